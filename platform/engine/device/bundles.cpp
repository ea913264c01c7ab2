#include "platform/engine/device/bundles.h"

#include <physfs.h>

#include <algorithm>

namespace Engine {

namespace {

std::string LastError() {
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

}  // namespace

Bundles::Bundles() {
    if (PHYSFS_isInit()) throw std::logic_error("only one set of bundles may be open at a time");
    if (!PHYSFS_init(nullptr)) throw BundleError("cannot start the bundle reader: " + LastError());
}

Bundles::~Bundles() { PHYSFS_deinit(); }

void Bundles::Mount(const std::filesystem::path& zip) {
    if (!std::filesystem::is_regular_file(zip))
        throw BundleError("the content bundle " + zip.string() +
                          " is missing; build the game with ./play --build-only");
    if (!PHYSFS_mount(zip.c_str(), nullptr, 1))
        throw BundleError("the content bundle " + zip.string() + " is damaged (" + LastError() +
                          "); build it again with ./play --build-only");
    mounted_.push_back(zip);
}

void Bundles::MountFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> zips;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".zip") zips.push_back(entry.path());
    if (error || zips.empty())
        throw BundleError("no content bundles in " + folder.string() + "; build the game with ./play --build-only");
    std::sort(zips.begin(), zips.end());
    for (const auto& zip : zips) Mount(zip);
}

bool Bundles::Has(const std::string& path) const { return PHYSFS_exists(path.c_str()) != 0; }

std::string Bundles::Read(const std::string& path) const {
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (!file) throw BundleError("no file " + path + " in the content bundles (" + LastError() + ")");
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    std::string bytes(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    const PHYSFS_sint64 read = PHYSFS_readBytes(file, bytes.data(), bytes.size());
    const std::string error = read != length ? LastError() : "";
    PHYSFS_close(file);
    if (length < 0 || read != length)
        throw BundleError("the content bundles hold a damaged " + path + " (" + error +
                          "); build them again with ./play --build-only");
    return bytes;
}

}  // namespace Engine
