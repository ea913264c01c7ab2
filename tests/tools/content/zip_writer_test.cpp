/*
 * Checks that archives built by ZipWriter can be read through PhysicsFS, come out identical for
 * identical input, and refuse unusable names. MountedBundle carries the first check: it writes the
 * finished bytes to a temporary file, mounts that and reads entries by name. PhysicsFS state is
 * global to the process, so only one MountedBundle may live at a time.
 */
#include <gtest/gtest.h>
#include <physfs.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/content/zip_writer.h"

namespace {

// What the game sees of a bundle: it mounts the file with PhysicsFS and reads files by name.
class MountedBundle {
public:
    explicit MountedBundle(const std::vector<uint8_t>& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("bundle-" + std::to_string(std::random_device{}()) + ".zip")) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before it is mounted.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_NE(PHYSFS_init(nullptr), 0) << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        mounted_ = PHYSFS_mount(path_.c_str(), nullptr, 0) != 0;
    }
    ~MountedBundle() {
        // Shutting PhysicsFS down first releases the archive before its file is deleted.
        PHYSFS_deinit();
        std::filesystem::remove(path_);
    }

    bool Mounted() const { return mounted_; }

    std::string Read(const char* name) const {
        PHYSFS_File* file = PHYSFS_openRead(name);
        // Failures come back as marker texts, so a missing entry differs from an empty one, which
        // reads as "".
        if (!file) return "<missing>";
        std::string text(static_cast<std::size_t>(PHYSFS_fileLength(file)), '\0');
        const auto got = PHYSFS_readBytes(file, text.data(), text.size());
        PHYSFS_close(file);
        return got == static_cast<PHYSFS_sint64>(text.size()) ? text : "<short read>";
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

TEST(ZipWriter, TheGameReadsEveryEntryBack) {
    Content::ZipWriter zip;
    zip.Add("ui/theme.json", std::string_view("{\"gridUnit\": 12}\n"));
    zip.Add("ui/layouts/home.json", std::string_view("{}"));
    zip.Add("empty.txt", std::string_view(""));
    // 70000 bytes is more than 16 bits can count (65535), and the pattern below runs through all
    // 256 byte values, zero included.
    std::string binary(70000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    zip.Add("sounds/hit.wav", binary);

    MountedBundle bundle(zip.Finish());
    ASSERT_TRUE(bundle.Mounted()) << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    EXPECT_EQ(bundle.Read("ui/theme.json"), "{\"gridUnit\": 12}\n");
    EXPECT_EQ(bundle.Read("ui/layouts/home.json"), "{}");
    EXPECT_EQ(bundle.Read("empty.txt"), "");
    EXPECT_EQ(bundle.Read("sounds/hit.wav"), binary);
}

TEST(ZipWriter, TheSameEntriesGiveTheSameBytes) {
    auto build = [] {
        Content::ZipWriter zip;
        zip.Add("a.json", std::string_view("1"));
        zip.Add("b/c.json", std::string_view("2"));
        return zip.Finish();
    };
    EXPECT_EQ(build(), build());
}

TEST(ZipWriter, RefusesNamesThatCannotBeEntries) {
    // A ".." part is refused wherever it stands, even in "a/..", which would not climb above the
    // root.
    for (const char* name : {"", "/etc/passwd", "../up.json", "ui/../../up.json", "ui\\theme.json", "a/.."}) {
        Content::ZipWriter zip;
        EXPECT_THROW(zip.Add(name, std::string_view("x")), Content::ZipError) << name;
    }
    Content::ZipWriter zip;
    zip.Add("ui/theme.json", std::string_view("x"));
    EXPECT_THROW(zip.Add("ui/theme.json", std::string_view("y")), Content::ZipError);
    // The refused duplicate must not be counted as an entry.
    EXPECT_EQ(zip.Count(), 1u);
}

}  // namespace
