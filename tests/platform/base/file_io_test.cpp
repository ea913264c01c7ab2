/*
 * Checks whole-file reads and atomic writes against a real folder that is removed after each test.
 * The tests look at the bytes, the permission bits and the number of entries left, the last to
 * catch stray temporary files.
 */
#include "platform/base/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace Base {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart. The folder is only cleared, not made,
        // so the first write has to create it.
        dir = fs::temp_directory_path() / ("fracas-file-io-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::size_t FilesIn(const fs::path& folder) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path dir;
};

TEST_F(FileIo, WritesReplacesAndReadsWholeFiles) {
    fs::path file = dir / "saves" / "userStatus.dat";
    // The length of 12 keeps the zero byte inside: 5 letters, the zero, 6 letters.
    ASSERT_TRUE(WriteFileAtomic(file, std::string("first\0binary", 12))) << "creates the missing folders";
    auto first = ReadFile(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, std::string("first\0binary", 12));

    // Set by hand so that the check below shows that a replacing write without a mode keeps the
    // old file's mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    std::string big(300000, 'x');
    ASSERT_TRUE(WriteFileAtomic(file, big));
    EXPECT_EQ(ReadFile(file).Value(), big);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FilesIn(file.parent_path()), 1u) << "no temporary file is left behind";

    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFile(file).Value(), "");
}

// A secret's mode is set at creation, whatever the umask, and a named mode replaces a wider one.
TEST_F(FileIo, NamedModeHoldsFromCreationWhateverTheUmask) {
    // With no umask bits nothing narrows a new file's mode, so 0600 has to come from the writer.
    const mode_t before = ::umask(0);
    fs::path fresh = dir / "fresh.key";
    fs::path wide = dir / "wide.key";
    auto fresh_written = WriteFileAtomic(fresh, "secret", 0600);
    ASSERT_TRUE(WriteFileAtomic(wide, "old"));
    fs::permissions(wide, fs::perms::all);
    auto wide_written = WriteFileAtomic(wide, "secret", 0600);
    // umask returns the mask it replaces, so this restores the old one and shows that 0 was still
    // in force. It comes before the two ASSERTs that follow, which could end the test early.
    EXPECT_EQ(::umask(before), 0u) << "the process's umask is left alone";
    ASSERT_TRUE(fresh_written);
    ASSERT_TRUE(wide_written);
    const auto owner = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, owner);
    EXPECT_EQ(fs::status(wide).permissions() & fs::perms::all, owner);
    EXPECT_EQ(ReadFile(wide).Value(), "secret");
}

TEST_F(FileIo, MissingFileIsAnErrorOfItsOwnKind) {
    auto missing = ReadFile(dir / "nothing.json");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.NotFound());
    EXPECT_NE(missing.Error().message.find("nothing.json"), std::string::npos) << missing.Error().message;

    // A folder exists but cannot be read as a file, so it fails without counting as missing.
    fs::create_directories(dir);
    auto folder = ReadFile(dir);
    ASSERT_FALSE(folder);
    EXPECT_FALSE(folder.NotFound());
}

TEST_F(FileIo, FailedReplaceKeepsTheTargetAndCleansUp) {
    fs::path target = dir / "taken";
    // A file cannot be renamed over a folder, so the replace step fails.
    fs::create_directories(target / "inside");
    auto result = WriteFileAtomic(target, "new bytes");
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().message.find("cannot replace"), std::string::npos) << result.Error().message;
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(FilesIn(dir), 1u) << "the temporary file is removed";
}

}  // namespace
}  // namespace Base
