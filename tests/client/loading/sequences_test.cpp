/*
 * Drives the loading screen through its sequences and checks the steps, progress, scenes and
 * callbacks that result. The fixture defines small scenes that count their builds and leave a
 * named root object, so a test can tell loaded from shown. A test fills a struct of pointers and
 * callbacks, starts the sequence through the screen or with Run, lets frames pass, and flips
 * captured flags that the sequence is waiting on. Those callbacks mostly capture test locals by
 * reference, so the locals must outlive the last frame that may call them. The first two tests
 * need no screen and cover the scene paths and the version check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/backend/logins/account_manager.h"
#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/menu_model_loader.h"
#include "client/common/helper.h"
#include "client/data/config/constant.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/save/user_status.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/version_check.h"
#include "platform/base/log_listener.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_load.h"
#include "tests/client/loading/loading_screen_fixture.h"

namespace Game {
namespace {

// One version list and what the check must make of it for a client at version 1234, asked once
// online and once offline.
struct Row {
    std::vector<NewGameVersion> list;
    bool online, offline;  // stopped
    int panels, dialogs;   // online + offline together
};

NewGameVersion Version(int32_t number, bool maintenance = false, bool forced = false) {
    NewGameVersion v;
    v.version = number;
    v.isMaintenance = maintenance;
    v.isForceTutorial = forced;
    return v;
}

// Scenes are defined and loaded by full paths: every one is a scene file under Assets/Scenes, each its own.
TEST(ScenePaths, EveryScenesPathIsItsOwnSceneFileUnderTheScenesFolder) {
    const std::vector<std::string> paths = {Constant::SCENE_NAME_TUTORIAL, Constant::SCENE_NAME_GAME,
                                            Constant::SCENE_NAME_LOADING,  Constant::SCENE_NAME_LOGGING,
                                            Constant::SCENE_NAME_MENU,     Constant::SCENE_NAME_PRELOADING,
                                            Constant::SCENE_NAME_REPLAY};
    // The fixture below names its build counts and root objects by stem, so two paths with the
    // same stem would be taken for one scene.
    std::set<std::string> stems;
    for (const std::string& path : paths) {
        const std::filesystem::path file(path);
        EXPECT_EQ(file.parent_path(), "Assets/Scenes") << path;
        EXPECT_EQ(file.extension(), Constant::SCENE_FILE_EXTENSION) << path;
        EXPECT_FALSE(file.stem().empty()) << path;
        stems.insert(file.stem().string());
    }
    EXPECT_EQ(stems.size(), paths.size()) << "two scenes share a name";
}

TEST(VersionCheck, TheFirstEntryOfTheClientsVersionDecides) {
    const NewGameVersion other = Version(1233);
    const NewGameVersion both = Version(1234, true, true);
    const NewGameVersion forced = Version(1234, false, true);
    const NewGameVersion maintenance = Version(1234, true);
    const NewGameVersion plain = Version(1234);
    // The counts are sums over both runs. An empty list stops neither, and a list without 1234
    // stops the online run alone. A forced entry stops the offline run alone, while maintenance
    // stops both and so gives two dialogs. In the last row the plain entry comes first, so the
    // maintenance entry after it has no effect.
    const std::vector<Row> rows = {
        {{}, false, false, 0, 0},
        {{other}, true, false, 1, 0},
        {{both}, true, true, 1, 1},
        {{forced}, false, true, 1, 0},
        {{maintenance}, true, true, 0, 2},
        {{plain}, false, false, 0, 0},
        {{plain, maintenance}, false, false, 0, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Fresh for each row but not cleared between its two calls, which is why the row holds
        // sums.
        int panels = 0, dialogs = 0, resets = 0, stops = 0;
        std::vector<std::string> until;
        VersionCheckActions actions;
        actions.showPopupNewVersion = [&] { ++panels; };
        actions.showMaintenance = [&](const std::string& text, const std::function<void()>& ok) {
            ++dialogs;
            until.push_back(text);
            // Presses OK at once, inside the call, so the resets and stops must match the number
            // of dialogs.
            ok();
        };
        actions.forceDisconnect = [&] { ++resets; };
        actions.forceStopLoading = [&] { ++stops; };
        const ListGameVersion list{rows[i].list};
        EXPECT_EQ(CheckUpdateVersion(list, 1234, false, actions), rows[i].online) << i;
        EXPECT_EQ(CheckUpdateVersion(list, 1234, true, actions), rows[i].offline) << i;
        EXPECT_EQ(panels, rows[i].panels) << i;
        EXPECT_EQ(dialogs, rows[i].dialogs) << i;
        EXPECT_EQ(resets, dialogs) << "OK resets the backend client";
        EXPECT_EQ(stops, dialogs);
        // Version sets no time on its entries, so the text handed to the dialog is the day of
        // timestamp zero.
        for (const std::string& text : until) EXPECT_EQ(text, Helper::GetDayByTimestamp(0));
    }
}

// The loading screen of the built content with a menu, a game and a tutorial scene to switch between. Each
// scene is defined under its full path and counted and shown by its file's stem ("MenuGame").
class SequencesTest : public LoadingScreenTest {
protected:
    SequencesTest() : screen(&LoadLoadingScreen()) {
        for (const char* path : {Constant::SCENE_NAME_MENU, Constant::SCENE_NAME_GAME, Constant::SCENE_NAME_TUTORIAL,
                                 Constant::SCENE_NAME_LOGGING, Constant::SCENE_NAME_REPLAY}) {
            Engine::SceneDefinition definition;
            const std::string name = std::filesystem::path(path).stem().string();
            // The name is captured by value because the scene keeps this function long after the
            // loop's local is gone. The count rises when the scene is built, not when its load is
            // asked for.
            definition.build = [this, name](Engine::Scene& s) {
                ++builds[name];
                s.Create(name + "Root");
            };
            scene.Define(path, std::move(definition));
        }
        Frame();
    }
    bool Shows(const std::string& name) const { return scene.FindObject(name + "Root") != nullptr; }
    // This and the next lookup use names from the built layout and must change together with it.
    bool Black() const { return screen->Owner().Find("blackScreen")->ActiveSelf(); }
    bool Waiting() const { return screen->Owner().Find("canvasUI/back/objLoading")->ActiveSelf(); }
    AccountManager& Accounts() {
        AccountManager* accounts = manager.CreateAccountManager(scene, {});
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_NE(accounts, nullptr);
        Frame();  // its start-up check plays on local data: nothing is wired to start
        return *accounts;
    }

    LoadingScene* screen;
    std::map<std::string, int> builds;
};

// The account manager is made, wired and kept across scene loads only once the loading screen's bundle is held.
TEST_F(SequencesTest, TheAccountManagerIsMadeOnceTheLoadingBundleIsHeld) {
    // A second manager over the same bundles. It must refuse to make the account manager, and must
    // neither run the set-up callback nor leave an object in the scene.
    AssetBundleManager unopened{bundles, FRACAS_CONTENT_BUNDLES};  // has opened nothing itself
    EXPECT_EQ(unopened.CreateAccountManager(scene, [](AccountManager&) { ADD_FAILURE() << "set up"; }), nullptr);
    EXPECT_EQ(scene.FindObject(AccountManager::kSingletonName), nullptr);

    int wired = 0;
    AccountManager* accounts = manager.CreateAccountManager(scene, [&](AccountManager& m) {
        ++wired;
        m.loadingStart = [] {};
    });
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(scene.Find<AccountManager>(true), accounts);
    // Loading another scene is the real test of lifetime: the same pointer must still be found
    // afterwards.
    scene.Load(Constant::SCENE_NAME_MENU);
    Frame();
    EXPECT_EQ(scene.Find<AccountManager>(true), accounts) << "it lives for the run";
}

TEST_F(SequencesTest, StartUpClearsTheSavedRoomAndEndsInTheMenuWhichEndsTheLoading) {
    AccountManager& accounts = Accounts();
    // Set beforehand so that the check below proves the sequence clears it as it starts, before a
    // frame has run.
    accounts.isReconnectingToGame = true;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "start_up_test";
    UserStatusDataManager status(folder, [] { return 1000; });
    status.Start();
    status.SaveRoomStatus("room-7", 990, true, 2);
    int connected = 0;
    // A reference into the screen, so the needs are in place when LoadingStart is called without
    // arguments.
    LoadingStartNeeds& needs = screen->sequences.start;
    needs.bundles = &manager;
    needs.accounts = &accounts;
    needs.userStatus = &status;
    needs.connectRealtime = [&] { ++connected; };
    screen->LoadingStart();
    ASSERT_NE(screen->CurrentLoading(), nullptr);
    EXPECT_EQ(screen->CurrentLoading()->GetNameLoading(), "LoadingStart");
    EXPECT_FALSE(accounts.isReconnectingToGame);
    // Clearing keeps the record and empties it: the room status is still there, with no name and a
    // region of -1.
    ASSERT_TRUE(status.DataModel().roomStatus);
    EXPECT_TRUE(status.DataModel().roomStatus->roomName.empty());
    EXPECT_EQ(status.DataModel().roomStatus->curRegion, -1);
    RunFor(3);
    EXPECT_TRUE(screen->CurrentLoading()->DoneLoading());
    EXPECT_EQ(connected, 1) << "local data connects the realtime service once its data is in place";
    EXPECT_TRUE(Shows("MenuGame")) << "the menu activates by itself once loaded";
    EXPECT_TRUE(screen->CheckIsInMenuScene());
    EXPECT_EQ(screen->ProgressShown(), 99.0f);
    // Here the test makes the call that ends the loading, after the bar has stopped at 99.
    screen->DoneLoading(0.15);
    EXPECT_EQ(screen->GetCurrentScene(), Constant::SCENE_NAME_PRELOADING) << "the finished menu is not tracked";
    EXPECT_FALSE(screen->CheckCanShowLoginTavendor());
    std::filesystem::remove_all(folder);
}

TEST_F(SequencesTest, StartUpWaitsUpToThreeSecondsForRemoteConfigurationAndStopsOnAForcedVersion) {
    RemoteConfigManager remote;
    int panels = 0, loaded = 0;
    LoadingStartNeeds needs;
    needs.bundles = &manager;
    needs.remoteConfig = &remote;
    needs.versionCheck.showPopupNewVersion = [&] { ++panels; };
    // Offline play connects the realtime service once the check has let it on.
    needs.connectRealtime = [&] { ++loaded; };
    auto start = std::make_shared<LoadingStart>(*screen, needs);
    screen->Run(start);
    RunFor(2);
    // At 2 s the sequence is held in step 3, with neither a fetch nor the time limit to let it on.
    EXPECT_EQ(start->CurrentStep(), 3);
    EXPECT_EQ(loaded, 0);
    // The entry names version 0, which is this client's version here, and is forced, which stops
    // offline play as in the version table above.
    remote.OnFetchCompleted(FetchStatus::SUCCESS,
                            {{"listVersions", R"({"listVersions": [{"version": 0, "isForceTutorial": true}]})"}});
    RunFor(0.5);
    EXPECT_EQ(panels, 1) << "the fetch came at 2 s: the check ran at once on its list";
    EXPECT_EQ(loaded, 0) << "a stopped check applies no data";

    // This one receives no fetch result, so just the time limit can release the second run. At 2.5
    // s it must still wait, and at 3.5 s it must have gone on.
    RemoteConfigManager silent;
    needs.remoteConfig = &silent;
    auto again = std::make_shared<LoadingStart>(*screen, needs);
    screen->Run(again);
    RunFor(2.5);
    EXPECT_EQ(loaded, 0);
    RunFor(1.0);
    EXPECT_EQ(loaded, 1) << "after 3 s the sequence goes on without the fetch";
}

TEST_F(SequencesTest, BackgroundLoadsAreHeldAtNinetyPercentUntilShown) {
    screen->LoadSceneAsyn(Constant::SCENE_NAME_GAME);
    EXPECT_EQ(screen->SceneInAsyncLoad(), Constant::SCENE_NAME_GAME);
    // Asked before a frame has run, so the load cannot have got to its holding point yet.
    EXPECT_FALSE(screen->IsLoadSceneGameSuccess());
    RunFor(0.5);
    EXPECT_TRUE(screen->IsLoadSceneGameSuccess()) << "loaded and held back";
    EXPECT_FALSE(Shows("Game"));
    // A repeated request for the scene already being loaded. The single build after ShowScene
    // confirms that it did not queue a second load.
    screen->LoadSceneAsyn(Constant::SCENE_NAME_GAME);
    RunFor(0.2);
    EXPECT_EQ(builds["Game"], 0) << "the current scene is not asked for again";
    screen->ShowScene();
    Frame();
    EXPECT_TRUE(Shows("Game"));
    EXPECT_EQ(builds["Game"], 1);

    // Without the second argument, loading the current scene does nothing and the count stays at
    // 1. With it set to true the count goes to 2.
    screen->LoadSceneSync(Constant::SCENE_NAME_GAME);
    EXPECT_EQ(builds["Game"], 1);
    screen->LoadSceneSync(Constant::SCENE_NAME_GAME, true);
    EXPECT_EQ(builds["Game"], 2) << "forced, the current scene loads again";
    int menuSounds = 0;
    screen->onMenuLoadedAtOnce = [&] { ++menuSounds; };
    screen->LoadSceneSync(Constant::SCENE_NAME_MENU);
    EXPECT_TRUE(screen->CheckIsInMenuScene());
    EXPECT_EQ(menuSounds, 1);
    // Unlike the game scene above, the menu is built again here without being forced, so its count
    // goes from 1 to 2.
    screen->LoadSceneSync(Constant::SCENE_NAME_MENU);
    EXPECT_EQ(builds["MenuGame"], 2) << "asking for the menu from the menu leaves it and loads it again";
}

TEST_F(SequencesTest, GameToMenuLetsTheMatchGoAndShowsTheMenuInItsLastStep) {
    // Starts in the game scene, so that its absence at the end shows the sequence really left it.
    screen->LoadSceneSync(Constant::SCENE_NAME_GAME);
    int unloaded = 0, sounds = 0;
    // The needs not named here keep their defaults, so the sequence has to run with just the
    // bundles and the unload callback.
    screen->sequences.gameToMenu = {.bundles = &manager, .unloadMatch = [&] { ++unloaded; }};
    screen->hooks.stopBattleEndLoopSFX = [&] { ++sounds; };
    screen->LoadingGameToMenu();
    EXPECT_EQ(sounds, 1) << "the looping battle-end sound stops first";
    EXPECT_TRUE(Black()) << "the overlay fades in over the black cover";
    RunFor(2);
    EXPECT_FALSE(Black());
    EXPECT_TRUE(screen->CurrentLoading()->DoneLoading());
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(Shows("MenuGame"));
    EXPECT_FALSE(Shows("Game"));
    EXPECT_EQ(screen->ProgressShown(), 99.0f) << "the menu ends the loading";
}

TEST_F(SequencesTest, AReplayLoadsItsSceneInTheBackgroundAndWaitsForItsStart) {
    int paused = 0;
    // The replay's start, as the sequence sees it. While this is false the sequence stays in step
    // 3, although its scene is already shown.
    bool running = false;
    screen->hooks.pauseMusic = [&] { ++paused; };
    screen->sequences.menuToReplay = {.bundles = &manager, .hasRunningGame = [&] { return running; }};
    screen->LoadingMenuToReplay();
    Loading* replay = screen->CurrentLoading();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->GetNameLoading(), "LoadingMenuToReplay");
    EXPECT_EQ(paused, 1);
    RunFor(2);
    EXPECT_TRUE(Shows("ReplayGame"));
    EXPECT_EQ(replay->CurrentStep(), 3) << "the replay's simulation has not started";
    running = true;
    RunFor(1);
    EXPECT_EQ(replay->CurrentStep(), 4);
    EXPECT_EQ(screen->ProgressShown(), 99.0f) << "the replay's start ends the loading";
    // Reaching 99 does not hide the overlay. It goes once DoneLoading is called and its delay and
    // fade have passed.
    screen->DoneLoading(0.15);
    RunFor(1);
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(SequencesTest, TheLoginSequenceFillsItsBarAndShowsTheLoginScene) {
    // This sequence needs nothing but the bundle manager.
    screen->sequences.login = &manager;
    screen->LoadingLogin();
    ASSERT_NE(screen->CurrentLoading(), nullptr);
    EXPECT_EQ(screen->CurrentLoading()->GetNameLoading(), "LoadingLogin");
    RunFor(3);
    EXPECT_TRUE(Shows("LoginScene"));
    EXPECT_TRUE(screen->CheckIsInLoginScene());
    // Other sequences here stop at 99 and wait to be ended. This bar reaches 100, which stops the
    // loading but leaves the overlay up.
    EXPECT_EQ(screen->ProgressShown(), 100.0f);
    EXPECT_FALSE(screen->IsLoadingSceneActive()) << "a bar capped at 100 stops by itself";
    EXPECT_TRUE(screen->IsShown()) << "the login screen ends the loading";
}

// The way to the game-over, which nothing starts: the pending scene is let go once loaded, the search is reset
// and the match shut down, its room left only when a simulation ran.
TEST_F(SequencesTest, TheWayToTheGameOverShowsThePendingSceneAndEndsTheMatch) {
    // Both rounds use the same screen. The first shows the game after a simulation that ran, the
    // second shows the menu with none, and the expected calls differ by the final leave.
    for (const bool ran : {true, false}) {
        std::vector<std::string> done;
        // The load is left pending and the test does not call ShowScene, so the scene can only
        // appear through the sequence.
        screen->LoadSceneAsyn(ran ? Constant::SCENE_NAME_GAME : Constant::SCENE_NAME_MENU);
        // The comma in shutDownRunners records the call and then returns the round's flag, which
        // decides whether the room is left. The captured locals belong to the round, so the
        // sequence has to finish before the round ends.
        auto over = std::make_shared<LoadingToGameOver>(
            *screen, ToGameOverNeeds{.resetMatchmaking = [&] { done.push_back("reset"); },
                                     .shutDownRunners = [&] { return done.push_back("shut down"), ran; },
                                     .leaveRoom = [&] { done.push_back("leave"); }});
        screen->Run(over);
        RunFor(1);
        EXPECT_TRUE(over->DoneLoading());
        EXPECT_TRUE(Shows(ran ? "Game" : "MenuGame"));
        const std::vector<std::string> expected = ran ? std::vector<std::string>{"reset", "shut down", "leave"}
                                                      : std::vector<std::string>{"reset", "shut down"};
        EXPECT_EQ(done, expected);
    }
}

TEST_F(SequencesTest, ChangeToWaitAndDoneShowsTheWaitThenEndsTheLoadingASecondLater) {
    // Gives the screen a running loading, so the check for none below shows that
    // ChangeToWaitAndDone dropped it.
    screen->Run(std::make_shared<LoadingPause>(*screen));
    RunFor(0.5);
    EXPECT_FALSE(Waiting());
    int called = 0;
    screen->ChangeToWaitAndDone([&] { ++called; });
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(screen->CurrentLoading(), nullptr);
    // 0.9 s falls just short of the one-second wait and the next 0.2 s goes past it. The last
    // second leaves time for the fade and shows that the callback does not run again.
    RunFor(0.9);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(screen->IsShown());
    RunFor(0.2);
    EXPECT_EQ(called, 1);
    RunFor(1);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(called, 1);
    screen->ShowLoading();
    EXPECT_FALSE(Waiting()) << "the bar is back for the next wait";
}

// The login check's answer by the reconnect code: a match to go back into, a banned one, or the start-up road;
// a running match is shut down first and the check waits until it has stopped.
TEST_F(SequencesTest, TheLoginCheckGoesBackIntoAStoredMatchOrStartsOver) {
    // Needed by the case with code 0, which starts the start-up sequence from these needs.
    screen->sequences.start.bundles = &manager;
    struct Case {
        int32_t code;
        const char* expected;
    };
    // The hooks outlive the cases, so what they count does too.
    std::vector<std::string> ran;
    int startingOver = 0, promotionsHeld = 0;
    screen->hooks.bannedBattleDialog = [&] { ran.push_back("banned"); };
    screen->hooks.startingOver = [&] { ++startingOver; };
    screen->hooks.holdShopPromotion = [&] { ++promotionsHeld; };
    for (const Case& c :
         {Case{1, "LoadingReconnect"}, Case{-1, "banned"}, Case{-2, "banned"}, Case{0, "LoadingStart"}}) {
        ran.clear();
        startingOver = promotionsHeld = 0;
        // The code is copied into the lambda, because the hook stays on the screen after this case
        // is over.
        screen->hooks.checkCanReconnect = [code = c.code] { return code; };
        screen->CheckToLogin();
        // The dialog hook and the running loading write to the same list, so one comparison proves
        // both what happened and that nothing else did. With code 1 the list is just
        // LoadingReconnect, and with -1 it is just banned.
        if (const Loading* running = screen->CurrentLoading()) ran.push_back(running->GetNameLoading());
        EXPECT_EQ(ran, std::vector<std::string>{c.expected}) << c.code;
        EXPECT_EQ(startingOver, c.code == 0 ? 1 : 0) << c.code;
        EXPECT_EQ(promotionsHeld, c.code == 1 ? 1 : 0) << "the way back into a match holds the shop's promotion";
        // Ends what this case started, or the next case would find its loading still current.
        screen->ForceStopLoading();
    }
    bool running = true;
    int shutDowns = 0;
    screen->hooks.checkCanReconnect = [] { return 0; };
    screen->hooks.hasRunningGame = [&] { return running; };
    // Counts the call and answers true, but does not clear the running flag. Asking for the
    // shutdown and the match having stopped are thus two separate moments.
    screen->hooks.shutDownRunners = [&] { return ++shutDowns > 0; };
    startingOver = 0;
    // Moves to the menu first, so that the return to the preloading scene can be seen as a change.
    screen->LoadSceneSync(Constant::SCENE_NAME_MENU);
    screen->CheckToLogin();
    EXPECT_EQ(screen->GetCurrentScene(), Constant::SCENE_NAME_PRELOADING);
    EXPECT_EQ(shutDowns, 1);
    RunFor(0.2);
    EXPECT_EQ(screen->CurrentLoading(), nullptr) << "the check waits while the match still runs";
    // The check is polling the flag, so it goes on within 0.1 s without being called a second
    // time.
    running = false;
    RunFor(0.1);
    ASSERT_NE(screen->CurrentLoading(), nullptr);
    EXPECT_EQ(screen->CurrentLoading()->GetNameLoading(), "LoadingStart");
    EXPECT_EQ(startingOver, 1);
}

TEST_F(SequencesTest, TheNewVersionPanelStopsTheLoadingAndTheExitButtonLeavesOnlyARunningMatch) {
    RemoteConfigManager remote;
    // The list holds version 7 alone. The client is at version 0, and online a version missing
    // from the list stops the loading.
    remote.OnFetchCompleted(FetchStatus::SUCCESS, {{"listVersions", R"({"listVersions": [{"version": 7}]})"}});
    AccountManager& accounts = Accounts();
    accounts.IsPlayingDataLocal = false;
    LoadingStartNeeds needs;
    needs.bundles = &manager;
    needs.accounts = &accounts;
    needs.remoteConfig = &remote;
    needs.versionCheck.showPopupNewVersion = [this] { screen->ShowPopupNewVersion(); };
    EXPECT_FALSE(screen->IsNewVersionShown());
    screen->Run(std::make_shared<LoadingStart>(*screen, needs));
    RunFor(1);
    EXPECT_TRUE(screen->IsNewVersionShown()) << "online, version 0 is not on the list";
    EXPECT_EQ(screen->CurrentLoading(), nullptr);
    EXPECT_TRUE(screen->IsShown()) << "the overlay stays up under the panel";

    bool running = false;
    std::vector<std::string> ran;
    int paused = 0;
    // Returns the old value and clears it, so a running match is reported to one shutdown call and
    // is gone for the next.
    screen->hooks.shutDownRunners = [&] { return std::exchange(running, false); };
    screen->hooks.leaveMatch = [&] { ran.push_back("leave"); };
    screen->hooks.pauseMusic = [&] { ++paused; };
    screen->sequences.gameToMenu.bundles = &manager;
    // The start and the running game are reported at once, so the sequence is not held before the
    // step that shows the exit button.
    MenuToGameNeeds& toGame = screen->sequences.menuToGame;
    toGame.bundles = &manager;
    toGame.isStarted = [] { return true; };
    toGame.hasRunningGame = [] { return true; };
    toGame.customBattleAlone = [] { return true; };
    screen->LoadingMenuToGame();
    EXPECT_EQ(paused, 1) << "the menu's music pauses behind the loading";
    RunFor(1);
    EXPECT_TRUE(screen->IsExitButtonShown()) << "a lone custom battle shows its way out from step 3";
    // The first click finds no match running, so it must change nothing. The second, after the
    // flag is set, leaves the match and starts the way back to the menu.
    screen->OnClickExitButton();
    EXPECT_TRUE(ran.empty()) << "no simulation runs: nothing to leave";
    EXPECT_EQ(screen->CurrentLoading()->GetNameLoading(), "LoadingMenuToGame");
    running = true;
    screen->OnClickExitButton();
    EXPECT_EQ(ran, (std::vector<std::string>{"leave"}));
    EXPECT_EQ(screen->CurrentLoading()->GetNameLoading(), "LoadingGameToMenu");
    EXPECT_FALSE(screen->IsExitButtonShown());
    // Changed through the reference into the screen, so the next LoadingMenuToGame takes the new
    // answer.
    toGame.customBattleAlone = [] { return false; };
    screen->LoadingMenuToGame();
    RunFor(1);
    EXPECT_FALSE(screen->IsExitButtonShown()) << "any other match keeps it hidden";
}

TEST_F(SequencesTest, AReconnectRejoinsTheSavedRoomAndReloadsTheGameScene) {
    AccountManager& accounts = Accounts();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reconnect_test";
    UserStatusDataManager status(folder, [] { return 1000; });
    status.Start();
    status.SaveRoomStatus("room-7", 990, false, 2);
    status.isWaitingReconnect = true;
    // The first build of the game scene. The count of 2 at the end is the reload done by the
    // reconnect.
    screen->LoadSceneSync(Constant::SCENE_NAME_GAME);
    // The reconnect's own clock, moved by hand and separate from the fixed one given to the user
    // status. The deadline thus passes by these steps and not by the frames run.
    int64_t now = 5000;
    bool ready = false;
    int errors = 0, dialogsAllowed = 0;
    bool sceneLoaded = false;
    std::vector<std::string> rejoined;
    ReconnectNeeds needs;
    needs.bundles = &manager;
    needs.accounts = &accounts;
    needs.userStatus = &status;
    needs.isLoadingSceneLoaded = [&] { return sceneLoaded; };
    needs.allowDisconnectDialog = [&] { ++dialogsAllowed; };
    needs.realtimeReady = [&] { return ready; };
    needs.rejoinRoom = [&](const std::string& room) {
        rejoined.push_back(room);
        // Reports success from inside the call, so the sequence has no further answer to wait for
        // once it has asked to rejoin.
        status.SetReconnectSuccess(true);
    };
    needs.reconnectError = [&] { ++errors; };
    needs.utcSeconds = [&] { return now; };
    auto reconnect = std::make_shared<LoadingReConnect>(*screen, needs);
    screen->Run(reconnect);
    RunFor(0.5);
    EXPECT_EQ(reconnect->CurrentStep(), 1) << "the login waits for the realtime layer to start";
    EXPECT_EQ(dialogsAllowed, 0);
    // Lets step 1 go. The realtime link is still down, so the sequence stops again in step 2.
    sceneLoaded = true;
    RunFor(1);
    EXPECT_EQ(dialogsAllowed, 1) << "a disconnect dialog may show again";
    EXPECT_EQ(reconnect->CurrentStep(), 2) << "local data logs in at once; the realtime link is not up";
    // 9 s is still inside the deadline. The next test shows that even 10 s raises no error.
    now += 9;
    ready = true;
    // Capture starts here, so it holds the lines logged from the moment the link is up. Other
    // lines may be among them, hence the filter on the step's prefix.
    const Base::LogCapture log(Base::LogLevel::Info);
    RunFor(1);
    EXPECT_EQ(errors, 0);
    std::vector<std::string> progress;
    for (const Base::LogLine& line : log.Lines())
        if (line.text.find("Step4_") != std::string::npos) progress.push_back(line.text);
    EXPECT_EQ(progress,
              (std::vector<std::string>{
                  "AD: Load Reconnect - Step4_DoneLoadSocial", "AD: Load Reconnect - Step4_DoneLoadAssetBundle",
                  "AD: Load Reconnect - Step4_DoneLoadAssetBundleInGame", "AD: Load Reconnect - Step4_DoneRealtime",
                  "AD: Load Reconnect - Step4_DoneLoadCore"}))
        << "the progress goes to the admin log, in order";
    EXPECT_EQ(rejoined, (std::vector<std::string>{"room-7"}));
    EXPECT_TRUE(accounts.isReconnectingToGame);
    EXPECT_EQ(builds["Game"], 2) << "the current game scene is loaded again";
    EXPECT_FALSE(status.isWaitingReconnect);
    EXPECT_TRUE(reconnect->DoneLoading());
    std::filesystem::remove_all(folder);
}

TEST_F(SequencesTest, AReconnectWithoutARealtimeLinkEndsInTheErrorPath) {
    AccountManager& accounts = Accounts();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reconnect_error_test";
    UserStatusDataManager status(folder, [] { return 1000; });
    status.Start();
    int64_t now = 5000;
    int errors = 0;
    ReconnectNeeds needs;
    needs.bundles = &manager;
    needs.accounts = &accounts;
    needs.userStatus = &status;
    // The link stays down for the whole test, so step 2 can be left only by way of the deadline.
    needs.realtimeReady = [] { return false; };
    // Turns any rejoin into a failure, since no room may be asked for before the link is up.
    needs.rejoinRoom = [](const std::string&) { FAIL() << "no link, no rejoin"; };
    needs.reconnectError = [&] { ++errors; };
    needs.utcSeconds = [&] { return now; };
    auto reconnect = std::make_shared<LoadingReConnect>(*screen, needs);
    screen->Run(reconnect);
    RunFor(1);
    // The clock goes from 5000 to 5010, exactly 10 s, which is not yet past the deadline. One
    // second more, at 5011, brings the error.
    now += 10;
    RunFor(0.5);
    EXPECT_EQ(errors, 0) << "the deadline counts whole seconds past it";
    now += 1;
    RunFor(0.5);
    // At least one, because the test leaves open how often the error is reported while the clock
    // stays past the deadline.
    EXPECT_GE(errors, 1);
    EXPECT_EQ(reconnect->CurrentStep(), 2);
    std::filesystem::remove_all(folder);
}

TEST_F(SequencesTest, TheTutorialWaitsForTheOldAccountCheckThenPlaysOnFakeData) {
    AccountManager& accounts = Accounts();
    accounts.IsPlayingDataLocal = false;
    int assets = 0, logged = 0;
    // The tutorial's hero models only, and the game-over world's dictionary given once they are in.
    MenuModelAssetBundleLoader& models = manager.MakeMenuModels();
    // Two heroes are listed but the tutorial uses one. The count of 2 below is that hero's base
    // model and its one skin, with the other hero left out.
    models.listPath = {{Lockstep::HeroType::THUNDER_0d, "thunder", {"thunder"}},
                       {Lockstep::HeroType::REDEMPTION_0a, "redemption", {"redemption", "redemption_skin1"}}};
    manager.loadHeroDictionary = [&](const MenuModelAssetBundleLoader& loaded) {
        ++assets;
        // The callback must be given the manager's own loader, the one whose list was set above,
        // and be called just once.
        EXPECT_EQ(&loaded, &models);
    };
    TutorialNeeds needs;
    needs.bundles = &manager;
    needs.accounts = &accounts;
    needs.logDoneTutorialStart = [&] { ++logged; };
    auto tutorial = std::make_shared<LoadingTutorial>(*screen, needs);
    screen->Run(tutorial);
    std::vector<float> targets;
    for (int i = 0; i < 240; ++i) {
        // Notes a target only when it differs from the last one, so 240 frames come down to the
        // order of the stops. A skipped, repeated or reversed stop would change the list.
        if (targets.empty() || targets.back() != screen->ProgressTarget()) targets.push_back(screen->ProgressTarget());
        if (i == 60) {
            EXPECT_EQ(tutorial->CurrentStep(), 1) << "1 s in, the check has not finished";
        }
        Frame();
    }
    EXPECT_EQ(targets, (std::vector<float>{0, 20, 40, 61, 80, 100}));
    EXPECT_TRUE(tutorial->DoneLoading());
    EXPECT_TRUE(accounts.IsPlayingTutorial);
    EXPECT_TRUE(accounts.IsPlayWithFakeData);
    EXPECT_EQ(assets, 1);
    EXPECT_EQ(models.Count(), 2u) << "both skins of the tutorial's hero";
    EXPECT_FALSE(models.GetHeroSkinModel(Lockstep::HeroType::THUNDER_0d, 0)) << "no other hero";
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(Shows("Tutorial"));
    EXPECT_TRUE(manager.IsHeld("sim")) << "the tutorial scene's bundles";

    // The second run starts with the check already done and an account found. The tutorial flag is
    // cleared by hand, since the first run left it true and would hide a wrong start.
    accounts.IsDoneCheckOldAccount = true;
    accounts.IsHaveOldAccount = true;
    accounts.IsPlayingTutorial = false;
    auto found = std::make_shared<LoadingTutorial>(*screen, needs);
    screen->Run(found);
    RunFor(1);
    EXPECT_EQ(found->CurrentStep(), 1) << "an old account found first keeps step 2 from recording";
    EXPECT_FALSE(accounts.IsPlayingTutorial);
}

}  // namespace
}  // namespace Game
