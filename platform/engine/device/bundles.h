// The content bundles the game reads: zip files mounted read-only, their files found by path ("ui/theme.json").
// A bundle that is missing, not a zip or damaged is a BundleError with a message a player can act on; so is
// asking for a file that no bundle holds, and reading one whose bytes no longer match the bundle's checksum. One
// Bundles at a time: the zip reader underneath is global.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "the content bundles hold a damaged PATH (WHY); build them again with ./play --build-only"
std::string DamagedBundleMessage(const std::string& path, const std::string& why);

class Bundles {
public:
    Bundles();
    ~Bundles();
    Bundles(const Bundles&) = delete;
    Bundles& operator=(const Bundles&) = delete;

    // Mounts one zip; its top folders become visible to Read.
    void Mount(const std::filesystem::path& zip);
    // Mounts every .zip in a folder, in name order.
    void MountFolder(const std::filesystem::path& folder);

    bool Has(const std::string& path) const;
    // The whole file. Throws BundleError for a missing or unreadable one.
    std::string Read(const std::string& path) const;
    const std::vector<std::filesystem::path>& Mounted() const { return mounted_; }
    // Unmounts every bundle; Read finds nothing until the next Mount. The damage seen so far is kept.
    void UnmountAll();

    // The message of the first damaged file Read came upon, empty while there was none. Whoever caught that
    // error, the game cannot go on trusting its content, so the program ends with this message.
    const std::string& Damage() const { return damage_; }

private:
    [[noreturn]] void Fail(const std::string& message) const;

    std::vector<std::filesystem::path> mounted_;
    // Each mounted zip's checksums of its files, by the zip's path as mounted.
    std::map<std::string, std::map<std::string, std::uint32_t>> checksums_;
    mutable std::string damage_;
};

}  // namespace Engine
