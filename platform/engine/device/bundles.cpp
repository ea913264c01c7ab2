/*
 * Mounts zip bundles into one PhysFS search path and reads whole files from it, comparing each
 * with the checksum its zip's directory gives. Mount collects those checksums under the zip's
 * path, and Read asks PhysFS which zip a file came from to find the right table. Damage found
 * while reading goes through Fail, which remembers the first message. Mounting must come before
 * reading, and the constructor and destructor start and stop the global reader.
 */
#include "platform/engine/device/bundles.h"

#include <physfs.h>

#include <algorithm>
#include <fstream>

#include <boost/crc.hpp>

namespace Engine {

namespace {

// Fetching the code also clears it in PhysFS, so one failure can be asked about only once.
std::string LastError() {
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

// Takes the highest byte first, working down from the end: bytes 34 12 give 0x1234. The caller
// makes sure that at + size lies within the string.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The checksum of every file in a zip's central directory. The zip reader underneath checks the directory but
// not the files' bytes, so a bundle damaged in the middle would otherwise read as other data. Empty when the
// directory is not where a plain zip keeps it, which the reader then refuses anyway.
std::map<std::string, std::uint32_t> ReadChecksums(const std::filesystem::path& zip) {
    std::map<std::string, std::uint32_t> checksums;
    std::ifstream in(zip, std::ios::binary);
    std::string tail;
    in.seekg(0, std::ios::end);
    // A file that did not open reports -1 here, which becomes size 0 and ends in the empty result
    // below.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    // The directory's end record is 22 bytes, after it a comment of at most 65535.
    const std::size_t tailSize = std::min<std::size_t>(size, 22 + 65535);
    tail.resize(tailSize);
    in.seekg(static_cast<std::streamoff>(size - tailSize));
    if (!in.read(tail.data(), static_cast<std::streamsize>(tailSize)) || tailSize < 22) return checksums;
    // Searched from the back, because the end record follows everything but its own comment.
    const std::size_t end = tail.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > tail.size()) return checksums;
    const std::uint32_t count = Little(tail, end + 10, 2), length = Little(tail, end + 12, 4),
                        offset = Little(tail, end + 16, 4);
    // Added in 64 bits, since two 32-bit fields could wrap round and seem to fit.
    if (static_cast<std::uint64_t>(offset) + length > size) return checksums;
    std::string directory(length, '\0');
    in.seekg(offset);
    if (!in.read(directory.data(), static_cast<std::streamsize>(length))) return checksums;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < count && at + 46 <= directory.size(); ++i) {
        if (Little(directory, at, 4) != 0x02014b50) break;
        const std::uint32_t nameLength = Little(directory, at + 28, 2);
        // An entry is 46 fixed bytes, then name, extra field and comment: a 13-byte name with
        // neither of the others puts the next entry 59 bytes on.
        const std::size_t next = at + 46 + nameLength + Little(directory, at + 30, 2) + Little(directory, at + 32, 2);
        if (at + 46 + nameLength > directory.size()) break;
        checksums.emplace(directory.substr(at + 46, nameLength), Little(directory, at + 16, 4));
        at = next;
    }
    return checksums;
}

}  // namespace

std::string DamagedBundleMessage(const std::string& path, const std::string& why) {
    return "the content bundles hold a damaged " + path + " (" + why + "); build them again with ./play --build-only";
}

Bundles::Bundles() {
    // Throwing here leaves the open reader running, because the destructor does not run for an
    // object whose constructor threw.
    if (PHYSFS_isInit()) throw std::logic_error("only one set of bundles may be open at a time");
    if (!PHYSFS_init(nullptr)) throw BundleError("cannot start the bundle reader: " + LastError());
}

Bundles::~Bundles() { PHYSFS_deinit(); }

void Bundles::Mount(const std::filesystem::path& zip) {
    if (!std::filesystem::is_regular_file(zip))
        throw BundleError("the content bundle " + zip.string() +
                          " is missing; build the game with ./play --build-only");
    // The last argument appends to the search path, so when two zips hold the same file the one
    // mounted first wins.
    if (!PHYSFS_mount(zip.c_str(), nullptr, 1))
        throw BundleError("the content bundle " + zip.string() + " is damaged (" + LastError() +
                          "); build it again with ./play --build-only");
    mounted_.push_back(zip);
    // The key has to be the very text given to PHYSFS_mount, since Read looks it up by what
    // PHYSFS_getRealDir returns.
    checksums_[zip.string()] = ReadChecksums(zip);
}

void Bundles::MountFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> zips;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".zip") zips.push_back(entry.path());
    if (error || zips.empty())
        throw BundleError("no content bundles in " + folder.string() + "; build the game with ./play --build-only");
    // Directory order is unspecified, and mount order decides which zip wins, so a.zip takes
    // precedence over b.zip on every machine.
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
    // Taken before the close, which could replace the error.
    const std::string error = read != length ? LastError() : "";
    PHYSFS_close(file);
    // An unknown length is negative; it gave an empty buffer above and is refused here.
    if (length < 0 || read != length) Fail(DamagedBundleMessage(path, error));
    const char* zip = PHYSFS_getRealDir(path.c_str());
    // A file is compared only if its zip's table lists it; otherwise its bytes are returned as
    // read.
    if (const auto bundle = checksums_.find(zip ? zip : ""); bundle != checksums_.end()) {
        const auto entry = bundle->second.find(path);
        boost::crc_32_type crc;
        crc.process_bytes(bytes.data(), bytes.size());
        if (entry != bundle->second.end() && entry->second != crc.checksum())
            Fail(DamagedBundleMessage(path, "its checksum does not match"));
    }
    return bytes;
}

// Keeps the first message only, even if callers catch the error and read on. A file that is simply
// absent does not come through here.
void Bundles::Fail(const std::string& message) const {
    if (damage_.empty()) damage_ = message;
    throw BundleError(message);
}

void Bundles::UnmountAll() {
    while (!mounted_.empty()) {
        const std::filesystem::path& zip = mounted_.back();
        if (!PHYSFS_unmount(zip.c_str()))
            throw BundleError("cannot unmount the content bundle " + zip.string() + " (" + LastError() + ")");
        // The reference points into mounted_, so the table entry must go before pop_back ends the
        // path's life.
        checksums_.erase(zip.string());
        mounted_.pop_back();
    }
}

}  // namespace Engine
