/*
 * Checks how the account manager chooses between tutorial, fake, local and online play, and how
 * offline progress or an old account is carried over. The fixture puts the manager in a scene
 * beside the backend manager, lends it an offline player and a user, and counts its loadingStart
 * calls. Tests step a virtual clock frame by frame, and the start-up check waits until the offline
 * player's Start() has run. Dialogs are hooks that keep the OK handler, so the state can be
 * compared before and after it is pressed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "client/ads/analytic_manager.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "platform/backend/websocket_service_client.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "tests/client/backend/logins/login_fixture.h"

namespace Game {
namespace {

class AccountManagerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder is emptied after offline is
    // constructed but before a test calls offline.Start(). What an earlier run stored there cannot
    // reach the next test.
    AccountManagerTest() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const GameTest::LoginManagers managers = GameTest::AddLoginManagers(scene, service, [this](AccountManager& m) {
            m.offlinePlayer = &offline;
            m.applicationUser = &user;
            // The start sequence is replaced by a counter, so starts tells how often play would
            // have begun, not that anything was loaded.
            m.loadingStart = [this] { ++starts; };
        });
        backend = &managers.backend;
        accounts = &managers.accounts;
    }
    // Time moves before the loop runs, so the frame already sees the new time. No frame passes by
    // itself; whatever the managers put off to a later frame waits for this call.
    void Frame() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }

    // Declaration order matters from here on: offline is built from folder, and loop from scene
    // and clock, so each must stay below what it uses.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "account_manager_test";
    UserDataFakeManager offline{folder, OfflineStart{"device", "Player", {}}};
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    Backend::WebSocketServiceClient service;
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    BackendManager* backend = nullptr;
    AccountManager* accounts = nullptr;
    int starts = 0;
};

TEST_F(AccountManagerTest, TheStartUpCheckWaitsForTheOfflineFileThenPlaysOnLocalData) {
    offline.Start();
    offline.DoneTutorialStep(1);
    // Read before the frames run, to compare with the step afterwards: choosing local play must
    // not move the tutorial on.
    const int32_t step = offline.TutorialCurrentStep();
    // The check needs one frame; the further ones show that it does not start the game again on
    // each frame.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(accounts->IsPlayingDataLocal);
    EXPECT_TRUE(accounts->CheckPlayingFakeOrDataLocal());
    EXPECT_FALSE(accounts->CheckPlayingTutorial());
    EXPECT_TRUE(accounts->IsAuthenSuccess()) << "local data counts as logged in";
    EXPECT_EQ(accounts->CurrentAccount(), nullptr);
    EXPECT_EQ(offline.TutorialCurrentStep(), step) << "the stored tutorial step is left alone";
    EXPECT_FALSE(service.Enabled()) << "local data needs no backend";
}

// The stored tutorial step chooses the play: the tutorial up to the tutorial battle's step, the fake data up
// to the last step, the local data from it on.
TEST_F(AccountManagerTest, TheTutorialStepChoosesTutorialFakeOrLocalData) {
    // The start-up check is spent here, so that each CheckAndAuthen() below is the only cause of
    // what its case counts.
    offline.Start();
    Frame();  // the check of the manager's start
    struct Case {
        int32_t step;
        bool tutorial, fake, local;
    };
    // The steps sit on both sides of each border: 4 is the last tutorial step and 5 the first on
    // fake data, 7 is the last on fake data and 8 the first on local data.
    for (const Case c : {Case{1, true, false, false}, Case{4, true, false, false}, Case{5, false, true, false},
                         Case{7, false, true, false}, Case{8, false, false, true}, Case{9, false, false, true}}) {
        // A case names the step to be played, so the step before it is reported done: for step 5,
        // step 4 is finished.
        offline.DoneTutorialStep(c.step - 1);
        int tutorials = 0;
        // The hook refers to a counter that lives for one pass. It is therefore set anew in each
        // pass and cleared after the loop, before more frames run.
        accounts->loadingTutorial = [&] { ++tutorials; };
        starts = 0;
        accounts->CheckAndAuthen();
        for (int i = 0; i < 3; ++i) Frame();
        // The two counters exclude each other: the tutorial is loaded instead of the start
        // sequence, never along with it.
        EXPECT_EQ(tutorials, c.tutorial ? 1 : 0) << c.step;
        EXPECT_EQ(starts, c.tutorial ? 0 : 1) << c.step;
        EXPECT_EQ(accounts->IsPlayWithFakeData, c.fake) << c.step;
        EXPECT_EQ(accounts->IsPlayingDataLocal, c.local) << c.step;
        if (c.tutorial) {
            EXPECT_TRUE(accounts->IsDoneCheckOldAccount) << "the old-account check ran behind it";
        }
    }
    // Without the tutorial in the build, every stored step plays on local data and stays as it was.
    accounts->loadingTutorial = nullptr;
    // With the tutorial hook set, these two would give the tutorial and fake data. Without it both
    // must fall through to local data.
    for (const int32_t done : {0, 5}) {
        offline.DoneTutorialStep(done);
        const int32_t step = offline.TutorialCurrentStep();
        starts = 0;
        accounts->CheckAndAuthen();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(starts, 1) << step;
        EXPECT_TRUE(accounts->IsPlayingDataLocal) << step;
        EXPECT_FALSE(accounts->IsPlayWithFakeData) << step;
        EXPECT_EQ(offline.TutorialCurrentStep(), step);
    }
}

TEST_F(AccountManagerTest, NoStartBeforeTheOfflineFileIsRead) {
    // Frames alone are not enough, however many pass. Once Start() has run, a single frame brings
    // the start that was held back.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(starts, 0);
    offline.Start();
    Frame();
    EXPECT_EQ(starts, 1);
}

TEST_F(AccountManagerTest, PlayModeQueriesFollowTheFlags) {
    struct Row {
        bool tutorial, fake, local;
        bool fakeOrLocal, playingTutorial, opening;
    };
    // Fake data counts as playing the tutorial but not as its opening, which the tutorial flag
    // alone marks. Local data is neither, and no flag at all answers false to all three queries.
    for (const Row& r : {Row{true, false, false, false, true, true}, Row{false, true, false, true, true, false},
                         Row{false, false, true, true, false, false}, Row{false, false, false, false, false, false}}) {
        accounts->IsPlayingTutorial = r.tutorial;
        accounts->IsPlayWithFakeData = r.fake;
        accounts->IsPlayingDataLocal = r.local;
        EXPECT_EQ(accounts->CheckPlayingFakeOrDataLocal(), r.fakeOrLocal);
        EXPECT_EQ(accounts->CheckPlayingTutorial(), r.playingTutorial);
        EXPECT_EQ(accounts->CheckPlayingTutorialOpening(), r.opening);
    }
    // The last row left all three flags false, so neither tutorial nor offline data can vouch for
    // the login, and the answer follows the backend's flag.
    EXPECT_FALSE(accounts->IsAuthenSuccess());
    backend->isAuthenSuccess = true;
    EXPECT_TRUE(accounts->IsAuthenSuccess());
}

TEST_F(AccountManagerTest, ARejoinOnLocalDataReadsTheOfflinePlayerAgainAndAnAccountConnects) {
    offline.Start();
    Frame();
    int botTables = 0;
    accounts->initListBot = [&] { ++botTables; };
    // A marker value: if the rejoin did not read the offline player again, the -1 would still be
    // there.
    user.GetMainPlayer().coin = -1;
    accounts->AuthenWhenReconnect();
    EXPECT_TRUE(accounts->isReconnectingToGame);
    EXPECT_NE(user.GetMainPlayer().coin, -1);
    EXPECT_EQ(user.GetPlayMode(), PlayMode::DATA_LOCAL);
    EXPECT_EQ(botTables, 1) << "the bot profiles start afresh with the offline data";
    EXPECT_FALSE(backend->IsConnect());

    // Right after the tutorial battle the offline data is fake data, whose spending the offline file does not
    // follow.
    accounts->IsPlayingDataLocal = false;
    accounts->IsPlayWithFakeData = true;
    accounts->AuthenWhenReconnect();
    EXPECT_EQ(user.GetPlayMode(), PlayMode::FAKE_DATA);
    accounts->IsPlayWithFakeData = false;

    // With the local and fake flags both off there is no offline data to go back to, so the same
    // call now connects the backend.
    accounts->AuthenWhenReconnect();
    EXPECT_TRUE(backend->IsConnect());
}

TEST_F(AccountManagerTest, MovingOfflineProgressAsksFirstThenStartsOverOnANewAccount) {
    offline.Start();
    Frame();
    std::function<void()> ok;
    bool unlocked = false;
    accounts->unlockScreen = [&] { unlocked = true; };
    accounts->showSyncDialog = [&](std::function<void()> handler) { ok = std::move(handler); };
    accounts->deviceId = [] { return std::string("device-9"); };
    // Set by hand so that finding it false after OK proves that the move dropped the old login.
    backend->isAuthenSuccess = true;
    accounts->SyncAccountToServer();
    EXPECT_TRUE(unlocked);
    ASSERT_TRUE(ok);
    // The one start counted here is that of the start-up check; the move's own comes only with
    // ok(), which makes it 2.
    EXPECT_EQ(starts, 1) << "nothing happens before OK";
    ok();
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(accounts->IsPlayingDataLocal);
    EXPECT_FALSE(backend->isAuthenSuccess);
    EXPECT_EQ(user.GetMainPlayer().id, "device-9");
}

// The device's old account is offered only when the check found one; taking it leaves the tutorial's play,
// lets the match and its loads go and starts over.
TEST_F(AccountManagerTest, AnOldAccountIsOfferedOnlyWhenFoundAndTakingItStartsOver) {
    offline.Start();
    Frame();
    // Keeps only the event names, which is enough to tell whether and how often passing the
    // tutorial was logged.
    struct Sink : Services::AnalyticsSink {
        void LogEvent(const std::string& name, const Services::AnalyticsParameters&) override { names.push_back(name); }
        std::vector<std::string> names;
    } sink;
    AnalyticManager analytics(sink, AnalyticsContext{});
    analytics.Initialization();
    accounts->logPassTutorial = [&] { analytics.LogPassTutorial(); };
    std::function<void()> ok;
    int offers = 0;
    std::vector<std::string> steps;
    accounts->showOldAccountDialog = [&](std::function<void()> handler) {
        ++offers;
        ok = std::move(handler);
    };
    accounts->unloadAllAssetBundle = [&] { steps.push_back("unload"); };
    accounts->shutDownRunners = [&] { steps.push_back("shut down"); };
    // Login and start are recorded under different names, so the expected list below also shows
    // which of the two ways was taken.
    accounts->loadingLogin = [&] { steps.push_back("login"); };
    accounts->loadingStart = [&] { steps.push_back("start"); };

    // Without a found account the call must leave no trace: no dialog, no connection and no
    // analytics event.
    accounts->IsHaveOldAccount = false;
    accounts->LoadOldAccount();
    EXPECT_EQ(offers, 0);
    EXPECT_FALSE(service.Enabled());
    EXPECT_TRUE(sink.names.empty());

    accounts->IsHaveOldAccount = true;
    accounts->IsPlayingTutorial = true;
    // Set along with the tutorial flag so that OK has both to clear; either one left on would keep
    // the player in the tutorial's play.
    accounts->IsPlayWithFakeData = true;
    accounts->LoadOldAccount();
    ASSERT_EQ(offers, 1);
    // Connecting and logging the event happen when the offer is made. Unloading, shutting down and
    // leaving the tutorial wait for OK.
    EXPECT_TRUE(backend->IsConnect());
    EXPECT_EQ(sink.names, std::vector<std::string>{"PassTutorial"});
    EXPECT_TRUE(steps.empty()) << "nothing happens before OK";
    EXPECT_TRUE(accounts->IsPlayingTutorial);
    ok();
    EXPECT_EQ(steps, (std::vector<std::string>{"unload", "shut down", "start"}))
        << "an account not logged out goes through the start sequence";
    EXPECT_FALSE(accounts->IsPlayingTutorial);
    EXPECT_FALSE(accounts->IsPlayWithFakeData);
    // The hook refers to the local analytics object, while the manager lives on until the fixture
    // is torn down, so it is taken away first.
    accounts->logPassTutorial = nullptr;
}

// A local-data player's login reply moves the offline progress before anything else: the offline record goes
// up as "SyncData". An error asks the player, whose OK resets the client with the local data still in play and
// its upload still to come; success (or a server that took the progress before) saves the account and hands
// over to the account's own sync.
TEST_F(AccountManagerTest, ALocalDataLoginReplyUploadsTheOfflineProgressFirst) {
    offline.Start();
    Frame();
    ASSERT_TRUE(accounts->IsPlayingDataLocal);
    // Keeps requests and their callbacks without answering, so each reply can be given by hand
    // after the state in between has been checked.
    GameTest::LoginService held;
    backend->SetService(held);
    backend->links.accounts = accounts;
    int resets = 0, asked = 0, synced = 0;
    std::function<void()> ok;
    backend->resetSteps.checkToLogin = [&] { ++resets; };
    backend->showSyncFailedDialog = [&](std::function<void()> handler) {
        ++asked;
        ok = std::move(handler);
    };
    // Stands for the account's own sync, which comes after a successful upload. It must stay apart
    // from asked, which counts failed uploads.
    accounts->showSyncDialog = [&](const std::function<void()>&) { ++synced; };
    std::vector<std::string> reported;
    backend->links.logAnalytics = [&](LogDebugType type, std::string_view function, std::string_view, std::string_view,
                                      const std::string& text) {
        EXPECT_EQ(type, LogDebugType::ERROR);
        reported.push_back(fmt::format("{}: {}", function, text));
    };
    // The reply is put in place by hand and applied directly, with no login request, so the first
    // request held is the upload itself.
    backend->userId = "p1";
    backend->dataAuthenticate = Base::ParseJson(R"({"account": {"authenType": 1}})");
    backend->ApplyDataAuthenSuccess();
    EXPECT_EQ(backend->accountTypeCur, AccountType::ACCOUNT_TEMP);
    ASSERT_EQ(held.requests.size(), 1U);
    EXPECT_EQ(held.requests[0].EventKey(), "SyncData");
    const auto* data = held.requests[0].Find("data");
    ASSERT_TRUE(data && std::holds_alternative<Base::JsonValue>(*data));
    EXPECT_EQ(std::get<Base::JsonValue>(*data).ToText(), Base::ToJson(offline.DataModel()).ToText());
    EXPECT_FALSE(backend->isAuthenSuccess) << "the sync's outcome decides what comes next";

    held.callbacks[0](Backend::Reply::Error(Base::ParseJson(R"({"error": "timeout"})")));
    EXPECT_EQ(asked, 1);
    // The reported text is the error's JSON written out again, which is why the space after the
    // colon in the reply is gone here.
    EXPECT_EQ(reported, (std::vector<std::string>{R"(SyncDataToServer: {"error":"timeout"})"}));
    EXPECT_EQ(resets, 0) << "nothing happens before OK";
    ok();
    EXPECT_TRUE(accounts->IsPlayingDataLocal) << "the upload is still to come";
    EXPECT_EQ(accounts->CurrentAccount(), nullptr) << "no account is kept without the progress on it";
    EXPECT_EQ(resets, 1);

    // The empty string stands for a plain success. The other answer arrives as an error, but
    // errorSyncDone says that the progress is already on the server, so it must end the same way.
    for (const char* answer : {"", R"({"errorSyncDone": "taken before"})"}) {
        backend->userId = "p1";
        backend->dataAuthenticate = Base::ParseJson(R"({"account": {"authenType": 0}})");
        backend->ApplyDataAuthenSuccess();
        // Earlier requests stay in the list, so the newest one is the one to answer.
        const std::size_t last = held.requests.size() - 1;
        held.callbacks[last](*answer ? Backend::Reply::Error(Base::ParseJson(answer))
                                     : Backend::Reply::Success(Base::JsonValue::MakeObject()));
        ASSERT_TRUE(accounts->CurrentAccount()) << answer;
        EXPECT_EQ(accounts->CurrentAccount()->userId, "p1");
    }
    EXPECT_EQ(synced, 2) << "the account's own sync asks the player next";
    EXPECT_EQ(asked, 1);

    // An upload that cannot start (nothing to upload from) is a failed one: the same dialog, the same reset.
    accounts->IsPlayingDataLocal = true;
    // Taking the offline player away leaves the upload without a source. The pointer is kept and
    // put back at the end.
    UserDataFakeManager* offlinePlayer = std::exchange(accounts->offlinePlayer, nullptr);
    const std::size_t sent = held.requests.size();
    reported.clear();
    backend->ApplyDataAuthenSuccess();
    EXPECT_EQ(held.requests.size(), sent);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(reported, (std::vector<std::string>{"SyncDataToServer: the upload cannot start"}));
    // The hook overwrote ok when the second dialog was asked for, so this presses the new dialog's
    // OK and not the first one's again.
    ok();
    EXPECT_EQ(resets, 2);
    accounts->offlinePlayer = offlinePlayer;
}

}  // namespace
}  // namespace Game
