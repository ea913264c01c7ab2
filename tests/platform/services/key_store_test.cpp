#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/file_io.h"
#include "platform/services/key_store.h"

namespace Services {
namespace {

class KeyStoreTest : public ::testing::Test {
protected:
    KeyStoreTest() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "key_store_test";
};

TEST_F(KeyStoreTest, SealsForThisKeyOnlyAndRefusesAChangedText) {
    const KeyStore keys = KeyStore::LoadOrCreate(folder / "key");
    const std::string sealed = keys.Seal("s3cret.value");
    EXPECT_TRUE(KeyStore::IsSealed(sealed));
    EXPECT_EQ(sealed.find("s3cret"), std::string::npos);
    EXPECT_NE(keys.Seal("s3cret.value"), sealed) << "a fresh nonce each time";
    EXPECT_EQ(keys.Open(sealed), "s3cret.value");
    EXPECT_EQ(KeyStore::LoadOrCreate(folder / "key").Open(sealed), "s3cret.value") << "the key is kept";
    EXPECT_EQ(keys.Open(keys.Seal("")), "");

    std::string changed = sealed;
    changed[changed.size() - 3] = changed[changed.size() - 3] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {changed, std::string("sealed1:"), std::string("sealed1:!!"), std::string("plain"),
                                   KeyStore::LoadOrCreate(folder / "other").Seal("x")})
        EXPECT_FALSE(keys.Open(bad)) << bad;

    const auto perms = std::filesystem::status(folder / "key").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(KeyStoreTest, ADamagedKeyFileIsRefusedNotReplaced) {
    ASSERT_TRUE(Base::WriteFileAtomic(folder / "key", "short"));
    EXPECT_THROW(KeyStore::LoadOrCreate(folder / "key"), std::runtime_error);
    EXPECT_EQ(*Base::ReadFile(folder / "key"), "short");
}

}  // namespace
}  // namespace Services
