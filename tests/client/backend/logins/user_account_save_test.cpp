/*
 * Checks how saved accounts are kept in a file on the device: which entry becomes the current
 * account at start, how entries are replaced, and how passwords are sealed. Each test begins with
 * an emptied folder and puts entries there as a file or through a manager; two of them then open a
 * second manager on the same folder to see what reached the disk. Start comes before the other
 * calls, since it reads the file and runs the offline callback when no usable account is found.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/backend/logins/database_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"

namespace Game {
namespace {

class UserAccountSaveTest : public ::testing::Test {
protected:
    UserAccountSaveTest() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // For id a this gives the name u-a and the password pw-a, so a value in the file can be traced
    // to its entry.
    static AccountUserSave Entry(const std::string& id, double lastTime, AccountType type = AccountType::ACCOUNT_TEMP,
                                 LoginStatus status = LoginStatus::LOGIN) {
        return AccountUserSave(id, UserInfoAuthen{"u-" + id, "pw-" + id, "", 0}, type, status, lastTime);
    }
    void WriteFile(const std::string& data) {
        ASSERT_TRUE(Base::WriteFileAtomic(folder / UserAccountSaveManager::kFileName,
                                          R"({"record": "UserAccountSaveModel", "data": )" + data + "}"));
    }
    std::string ReadFile() const { return *Base::ReadFile(folder / UserAccountSaveManager::kFileName); }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / "user_account_save_test";
};

TEST_F(UserAccountSaveTest, TheMostRecentEntryIsTheAccountAndClearPasswordsAreSealedOnTheNextSave) {
    WriteFile(R"({"accountUserSaves": [
        {"userId": "old", "userName": "u-old", "pwd": "pw-old", "type": 1, "status": 0, "lastTime": 100},
        {"userId": "new", "userName": "u-new", "pwd": "pw-new", "type": 1, "status": 0, "lastTime": 200}]})");
    UserAccountSaveManager saves(folder);
    int offlineAsked = 0;
    saves.Start([&] { ++offlineAsked; });
    ASSERT_TRUE(saves.CurrentAcc());
    // The entry wins by lastTime, 200 against 100, although it stands second in the file.
    EXPECT_EQ(saves.CurrentAcc()->userId, "new");
    EXPECT_EQ(saves.CurrentAcc()->pwd, "pw-new") << "a clear password from an older file still reads";
    EXPECT_TRUE(saves.IsHaveAccount());
    EXPECT_EQ(offlineAsked, 0);

    saves.TestSave();
    const std::string file = ReadFile();
    EXPECT_LT(file.find("\"new\""), file.find("\"old\"")) << "the list is kept newest first";
    EXPECT_EQ(file.find("pw-new"), std::string::npos);
    EXPECT_EQ(file.find("pw-old"), std::string::npos);
    // A second manager on the same folder must unseal what the first wrote, so the key has to be
    // on disk and not just in the first one's memory.
    UserAccountSaveManager again(folder);
    again.Start();
    EXPECT_EQ(again.CurrentAcc()->pwd, "pw-new");
    EXPECT_EQ(again.DataModel().accountUserSaves[1].pwd, "pw-old");
}

TEST_F(UserAccountSaveTest, SavingReplacesAPlayersEntryInPlaceAndRefusesOneWithoutAnId) {
    UserAccountSaveManager saves(folder);
    int offlineAsked = 0;
    saves.Start([&] { ++offlineAsked; });
    EXPECT_EQ(offlineAsked, 1) << "no account: the offline player is needed";
    EXPECT_FALSE(saves.IsHaveAccount());
    DatabaseManager cloud(folder / "cloud", "device-1");
    saves.cloud = &cloud;

    saves.SaveAccount(Entry("", 1));
    EXPECT_FALSE(saves.IsHaveAccount());
    EXPECT_TRUE(saves.DataModel().accountUserSaves.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "cloud")) << "nor does it reach the cloud";

    saves.SaveAccount(Entry("a", 1));
    saves.SaveAccount(Entry("b", 2));
    AccountUserSave changed = Entry("a", 3);
    changed.userName = "renamed";
    saves.SaveAccount(changed);
    // A reference into the manager's own list, so the checks after UpdateAccount and Logout read
    // the changed entries.
    const auto& list = saves.DataModel().accountUserSaves;
    ASSERT_EQ(list.size(), 2U);
    // Entry a keeps index 0 although its lastTime of 3 is now the highest; saving does not sort
    // the list in memory.
    EXPECT_EQ(list[0].userName, "renamed") << "in place";
    EXPECT_EQ(list[1].userId, "b");
    EXPECT_TRUE(saves.IsHaveAccount());
    EXPECT_EQ(saves.CurrentAcc(), nullptr) << "saving does not change the account found at start";

    saves.UpdateAccount("b", "maker", "pw2", AccountType::ACCOUNT_TAVENDOR);
    saves.Logout("a");
    saves.UpdateAccount("nobody", "x", "y", AccountType::DEVICE);
    EXPECT_EQ(list[1].type, AccountType::ACCOUNT_TAVENDOR);
    EXPECT_EQ(saves.GetAccountByType(AccountType::ACCOUNT_TEMP), nullptr) << "logged out entries are skipped";
    ASSERT_TRUE(saves.GetAccountByType(AccountType::ACCOUNT_TAVENDOR));
    EXPECT_EQ(saves.GetAccountByType(AccountType::ACCOUNT_TAVENDOR)->userId, "b");
}

// The entry with lastTime 9 is picked first and its empty id judged after; there is no falling
// back to a, so the offline player is asked for.
TEST_F(UserAccountSaveTest, AMostRecentEntryWithoutAnIdIsNoAccount) {
    WriteFile(R"({"accountUserSaves": [{"userId": "a", "lastTime": 1}, {"userId": "", "lastTime": 9}]})");
    UserAccountSaveManager saves(folder);
    int offlineAsked = 0;
    saves.Start([&] { ++offlineAsked; });
    EXPECT_FALSE(saves.IsHaveAccount());
    EXPECT_EQ(offlineAsked, 1);
}

TEST_F(UserAccountSaveTest, APasswordSealedWithALostOrDamagedKeyIsKeptAsItWas) {
    // Cuts out the sealed password from its mark up to the closing quote, so the comparison
    // ignores the rest of the file.
    auto sealedOf = [](const std::string& text) {
        const auto at = text.find("sealed1:");
        return text.substr(at, text.find('"', at) - at);
    };
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged key" : "a lost key");
        std::filesystem::remove_all(folder);
        {
            // The block ends this manager before its key is lost or damaged, so the one below has
            // to look for the key on disk.
            UserAccountSaveManager saves(folder);
            saves.Start();
            saves.SaveAccount(Entry("a", 1));
        }
        const std::string sealedFile = ReadFile();
        if (damaged) {
            ASSERT_TRUE(Base::WriteFileAtomic(folder / "key_store", "cut short"));
        } else {
            std::filesystem::remove(folder / "key_store");
        }
        UserAccountSaveManager saves(folder);
        saves.Start();
        ASSERT_NE(saves.CurrentAcc(), nullptr) << "the game starts with its saved accounts";
        EXPECT_EQ(saves.CurrentAcc()->pwd, "") << "it cannot log in with it";
        // The unreadable password shows as empty in memory, yet the save must write back the
        // original sealed text rather than seal the empty one over it.
        saves.TestSave();
        EXPECT_EQ(sealedOf(ReadFile()), sealedOf(sealedFile)) << "nothing the player had is dropped";
    }
}

}  // namespace
}  // namespace Game
