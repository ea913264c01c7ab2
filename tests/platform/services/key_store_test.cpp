/*
 * Checks that KeyStore seals text under a key kept in a file, and that Open gives nothing for text
 * that was changed, malformed or sealed under another key. Loading the same path again stands for
 * a restart. A damaged key file is moved aside and replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/file_io.h"
#include "platform/services/key_store.h"

namespace Services {
namespace {

class KeyStoreTest : public ::testing::Test {
protected:
    // Clears the folder before each test, as its name is fixed and an old key would be loaded
    // instead of created.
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
    // Open returns an optional, so an empty secret stays distinct from a refusal.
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

TEST_F(KeyStoreTest, ADamagedKeyFileIsKeptAsideAndANewKeyMade) {
    const std::string sealed = KeyStore::LoadOrCreate(folder / "key").Seal("s3cret.value");
    const std::string good = *Base::ReadFile(folder / "key");
    ASSERT_TRUE(Base::WriteFileAtomic(folder / "key", "short"));
    // Occupies the first name for a damaged key, which forces the next one to key.damaged-1.
    ASSERT_TRUE(Base::WriteFileAtomic(folder / "key.damaged", "earlier"));

    const KeyStore fresh = KeyStore::LoadOrCreate(folder / "key");
    // The replacement cannot read older sealed text, which is why the damaged file is kept and not
    // deleted.
    EXPECT_FALSE(fresh.Open(sealed)) << "a new key";
    EXPECT_EQ(fresh.Open(fresh.Seal("x")), "x");
    EXPECT_EQ(KeyStore::LoadOrCreate(folder / "key").Open(fresh.Seal("y")), "y") << "the new key is kept";
    EXPECT_EQ(*Base::ReadFile(folder / "key.damaged-1"), "short");
    EXPECT_EQ(*Base::ReadFile(folder / "key.damaged"), "earlier") << "one set aside before stays";

    // The old key put back by hand opens what it sealed.
    ASSERT_TRUE(Base::WriteFileAtomic(folder / "key", good));
    EXPECT_EQ(KeyStore::LoadOrCreate(folder / "key").Open(sealed), "s3cret.value");
}

}  // namespace
}  // namespace Services
