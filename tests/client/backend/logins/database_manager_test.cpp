/*
 * Runs the cloud account list against a real temporary folder, where a device's accounts are one
 * JSON file under NewUsersLive. Saves are checked in that file, loads through a manager's lookups
 * after the fixture has run the load routine for a few frames. Unsafe device ids and unreadable
 * lists must end the load as a failure and leave the disk as it was. The deep link test needs no
 * load: it passes links in and records what reaches the hooks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "client/backend/logins/database_manager.h"
#include "platform/base/file_io.h"
#include "platform/base/json_value.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

struct Host : Engine::Component {};

class DatabaseManagerTest : public ::testing::Test {
protected:
    DatabaseManagerTest() {
        // The folder name is fixed, so files left by another test or run would otherwise be loaded
        // as this test's data. It is not created again here, and one test relies on its absence.
        std::filesystem::remove_all(folder);
        host = &scene.Create("host", nullptr, [](Engine::Object& o) { o.Add<Host>(); }).Require<Host>();
    }
    // Starts the load as a routine on the host and runs three frames of 1/60 s. That must be
    // enough for it to end, since callers check the result straight after.
    void Read(DatabaseManager& cloud) {
        host->Start(cloud.LoadData());
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
    }
    Base::JsonValue Stored(const std::string& device = "device-1") const {
        return Base::ParseJson(*Base::ReadFile(folder / "NewUsersLive" / (device + ".json")));
    }
    static AccountUser Account(const std::string& id, AccountType type, double lastTime) {
        AccountUser a(UserInfoAuthen{"u-" + id, "secret-" + id, "", 0}, type);
        a.userId = id;
        a.lastTime = lastTime;
        return a;
    }
    static std::vector<std::string> Keys(const Base::JsonValue& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.AsObject()) keys.push_back(key);
        return keys;
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / "database_manager_test";
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Host* host = nullptr;
};

TEST_F(DatabaseManagerTest, TheCloudKeepsTheDevicesSecretButNoPasswordAndReadsItBack) {
    DatabaseManager cloud(folder, "device-1");
    cloud.playerName = [] { return std::string("Wren"); };
    cloud.InitDatabase();
    cloud.SaveAccount(Account("p1", AccountType::ACCOUNT_TEMP, 100));
    cloud.SaveAccount(Account("p2", AccountType::DEVICE, 200));
    // Kept in a named value because p1 refers into the parsed tree; a reference into the temporary
    // from Stored() would dangle.
    const Base::JsonValue stored = Stored();
    const Base::JsonValue& p1 = *stored.Find("p1");
    EXPECT_EQ(p1.Find("pwd"), nullptr) << "no password in the cloud";
    EXPECT_EQ(p1.Find("deviceSecret")->AsString(), "secret-p1");
    EXPECT_EQ(p1.Find("displayName")->AsString(), "Wren");
    EXPECT_EQ(p1.Find("deviceId")->AsString(), "device-1");
    // Compared for equality on the permission bits: 0600 passes, while 0644 fails because other
    // users could read the secrets.
    const auto perms = std::filesystem::status(folder / "NewUsersLive" / "device-1.json").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Shares only the folder with the first manager, so the accounts it returns must come from the
    // file.
    DatabaseManager reinstalled(folder, "device-1");
    reinstalled.InitDatabase();
    Read(reinstalled);
    ASSERT_TRUE(reinstalled.IsGetDataSuccess);
    const AccountCloud* last = reinstalled.GetLastAccount();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->userId, "p2");
    const AccountCloud* temp = reinstalled.GetAccountByType(AccountType::ACCOUNT_TEMP);
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->pwd, "secret-p1") << "the device's secret logs the account in";

    // An entry the list read last holds is updated by its seven keys; a logout writes its status only.
    AccountUser renamed = Account("p1", AccountType::ACCOUNT_TAVENDOR, 300);
    reinstalled.SaveAccount(renamed);
    EXPECT_EQ(Stored().Find("p1")->Find("type")->AsInt(), 2);
    reinstalled.Logout(renamed);
    EXPECT_EQ(Stored().Find("p1")->Find("status")->AsInt(), 1);
    EXPECT_EQ(Stored().Find("p1")->Find("userId")->AsString(), "p1") << "the rest stays";
    // The entry is still in the file with type 2, so the null shows that the lookup passes over a
    // logged-out account.
    EXPECT_EQ(reinstalled.GetAccountByType(AccountType::ACCOUNT_TAVENDOR), nullptr);
}

TEST_F(DatabaseManagerTest, AnEmptyOrUnsafeDeviceIdReadsAndWritesNothing) {
    // Joined into the file path as they stand, "../escape" would land above NewUsersLive and "a/b"
    // in a subfolder of it.
    for (const std::string device : {"", "../escape", "a/b"}) {
        DatabaseManager cloud(folder, device);
        cloud.InitDatabase();
        Read(cloud);
        EXPECT_TRUE(cloud.IsGetDataDone);
        EXPECT_FALSE(cloud.IsGetDataSuccess);
        cloud.SaveAccount(Account("p1", AccountType::DEVICE, 1));
        // Holds only if start-up, load and save all create no directory for such an id.
        EXPECT_FALSE(std::filesystem::exists(folder)) << device;
        EXPECT_EQ(cloud.GetAccountByType(AccountType::DEVICE), nullptr);
    }
}

TEST_F(DatabaseManagerTest, ADamagedListIsReadAsAFailureAndNotOverwritten) {
    std::filesystem::create_directories(folder / "NewUsersLive");
    ASSERT_TRUE(Base::WriteFileAtomic(folder / "NewUsersLive" / "device-1.json", "{not json"));
    DatabaseManager cloud(folder, "device-1");
    cloud.InitDatabase();
    Read(cloud);
    EXPECT_TRUE(cloud.IsGetDataDone);
    EXPECT_FALSE(cloud.IsGetDataSuccess);
    // A write here would replace entries that could not be read with a list holding p1 alone, so a
    // save after a failed load must leave the bytes unchanged.
    cloud.SaveAccount(Account("p1", AccountType::DEVICE, 1));
    EXPECT_EQ(*Base::ReadFile(folder / "NewUsersLive" / "device-1.json"), "{not json");
}

TEST_F(DatabaseManagerTest, DeepLinksAreKeptByTheirType) {
    // What a link must cause: the type and value pairs passed to saveDynamicLink, the codes passed
    // to applyReferenceCode, and the streamer id left on the manager.
    struct Case {
        std::string link;
        std::vector<std::pair<std::string, std::string>> kept;
        std::vector<std::string> referrals;
        std::string streamer;
    };
    const std::string base = "https://fracas.game/open";
    // Parameters are separated by a second "?", not "&", and "=" may arrive as "%3D". Each known
    // type reads its own parameter: refererId, streamerId or campaign. A missing or empty value
    // keeps nothing, and neither does an unknown type, even with a refererId. Only referFriend
    // also applies a referral code.
    const std::vector<Case> cases = {
        {base + "?type=referFriend?refererId=p42", {{"referFriend", "p42"}}, {"p42"}, ""},
        {base + "?type%3DreferFriend?refererId%3Dp42", {{"referFriend", "p42"}}, {"p42"}, ""},
        {base + "?type=streamerGift?streamerId=s7", {{"streamerGift", "s7"}}, {}, "s7"},
        {base + "?type=streamerGift?streamerId=", {}, {}, ""},
        {base + "?type=ads?campaign=spring", {{"ads", "spring"}}, {}, ""},
        {base + "?type=referFriend", {}, {}, ""},
        {base + "?type=unknown?refererId=p42", {}, {}, ""},
        {base, {}, {}, ""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, as ReceiveGiftFromStreamer stays on the manager: "s7" from the
        // third link would fail the fourth, which expects it empty.
        DatabaseManager cloud(folder, "device-1");
        std::vector<std::pair<std::string, std::string>> kept;
        std::vector<std::string> referrals;
        cloud.saveDynamicLink = [&](const std::string& type, const std::string& value) {
            kept.emplace_back(type, value);
        };
        cloud.applyReferenceCode = [&](const std::string& code) { referrals.push_back(code); };
        cloud.ProcessDynamicLink(c.link);
        EXPECT_EQ(kept, c.kept) << c.link;
        EXPECT_EQ(referrals, c.referrals) << c.link;
        EXPECT_EQ(cloud.ReceiveGiftFromStreamer, c.streamer) << c.link;
    }
    EXPECT_EQ(DatabaseManager::GetParamVal("?type=a?x=1", "x"), "1");
    EXPECT_EQ(DatabaseManager(folder, "d").CreateLongLink("?type=referFriend?refererId=p1"),
              base + "?type=referFriend?refererId=p1");
}

}  // namespace
}  // namespace Game
