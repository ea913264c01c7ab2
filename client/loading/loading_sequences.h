// The sequences the loading screen runs: the start-up, the login scene, the way into a match or a replay and
// back to the menu, the reconnect into a running match and the tutorial; and three that nothing starts (to the
// game-over, the pause and the tutorial's way to the menu). What a step builds is the caller's; the sequences
// decide the order, the waits and when each step counts as done. Bundles stay open for the run, so a bundle a
// step waits for is held at once once the start-up list is.
#pragma once

#include <functional>
#include <string>

#include "client/bundles/asset_bundle_manager.h"
#include "client/loading/loading.h"
#include "client/loading/version_check.h"

namespace Game {

class AccountManager;
class UserStatusDataManager;
class BackendManager;
class RemoteConfigFetch;
class RemoteConfigManager;

// What the start-up sequence works with. Without an account manager the run plays offline; the user status
// is the saved room its starter clears.
struct LoadingStartNeeds {
    AssetBundleManager* bundles = nullptr;
    AccountManager* accounts = nullptr;
    BackendManager* backend = nullptr;
    UserStatusDataManager* userStatus = nullptr;
    const RemoteConfigManager* remoteConfig = nullptr;
    // The remote configuration's fetch, which asks the backend when the run is to log in.
    RemoteConfigFetch* remoteFetch = nullptr;
    VersionCheckActions versionCheck;
    // Connects the realtime service by player id, in its offline mode while the game plays on fake data.
    std::function<void()> connectRealtime;
    // The return of the game-over world's objects to their pools.
    std::function<void()> despawnGameOver;
};

// Start-up, a login, a failed reconnect or the end of the tutorial match, to the menu scene: the start-up
// bundles, up to 3 s for remote configuration, the version check, the login or the offline data, the menu
// models, and the menu scene, which ends the loading once it is shown.
class LoadingStart : public Loading {
public:
    LoadingStart(LoadingScene& controller, LoadingStartNeeds needs);
    std::string GetNameLoading() const override { return "LoadingStart"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;
    Engine::Routine Step5() override;
    Engine::Routine Step6() override;

    double timeLoad = 0.0;

private:
    bool PlaysOffline() const;
    LoadingStartNeeds needs_;
};

// The in-game bundles (the first time in a run), the match's control objects and those of its mode, each
// waited for; the map of the mode is asked for on the way.
Engine::Routine LoadMatchAssets(AssetBundleManager& bundles);

// What the way into a match works with.
struct MenuToGameNeeds {
    AssetBundleManager* bundles = nullptr;
    // Returns the game-over world's models and medals to their pools.
    std::function<void()> despawnGameOver;
    // Sets out to find the match once its mode's map is loaded; `isStarted` once its start is decided and its
    // configuration of players and bots built.
    std::function<void()> startMatchmaking;
    std::function<bool()> isStarted;
    // Loads the resources of every player and bot of the match.
    std::function<void()> loadAssetInGame;
    // The match's simulation runs (the game scene built it).
    std::function<bool()> hasRunningGame;
    // A custom battle without other party members: the exit button shows from step 3 on, the player's way out
    // of a match that may never start.
    std::function<bool()> customBattleAlone;
};

// The mode's bundles and objects, the match's start, its players' resources and the game scene, which builds
// the match; the match ends the loading with DoneLoading once its play begins.
class LoadingMenuToGame : public Loading {
public:
    LoadingMenuToGame(LoadingScene& controller, MenuToGameNeeds needs);
    std::string GetNameLoading() const override { return "LoadingMenuToGame"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;

private:
    MenuToGameNeeds needs_;
};

// What the way into a replay works with.
struct MenuToReplayNeeds {
    AssetBundleManager* bundles = nullptr;
    // The replay's simulation runs (the replay scene started it).
    std::function<bool()> hasRunningGame;
};

// The mode's bundles and objects, then the replay scene in the background, shown once loaded; the replay's
// start ends the loading. The replay manager has returned the game-over world's objects before.
class LoadingMenuToWatchReplay : public Loading {
public:
    LoadingMenuToWatchReplay(LoadingScene& controller, MenuToReplayNeeds needs);
    std::string GetNameLoading() const override { return "LoadingMenuToReplay"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;

private:
    MenuToReplayNeeds needs_;
};

// What the way back to the menu works with.
struct GameToMenuNeeds {
    AssetBundleManager* bundles = nullptr;
    // Lets go of the match's templates and control objects; the bundles stay open for the run.
    std::function<void()> unloadMatch;
};

// A match, replay or the loading screen back to the menu: the match's objects are let go, the menu scene loads
// in the background while the bar moves and activates in the last step; the menu ends the loading.
class LoadingGameToMenu : public Loading {
public:
    LoadingGameToMenu(LoadingScene& controller, GameToMenuNeeds needs);
    std::string GetNameLoading() const override { return "LoadingGameToMenu"; }

    Engine::Routine Step1() override;
    Engine::Routine Step4() override;

private:
    GameToMenuNeeds needs_;
};

// What the way to the game-over works with.
struct ToGameOverNeeds {
    std::function<void()> resetMatchmaking;
    // Shuts every running simulation down at once; true when one ran.
    std::function<bool()> shutDownRunners;
    std::function<void()> leaveRoom;
};

// Two steps: a frame, then the pending scene shown once loaded, the search reset and the match shut down
// (leaving its room when it ran). Nothing starts it.
class LoadingToGameOver : public Loading {
public:
    LoadingToGameOver(LoadingScene& controller, ToGameOverNeeds needs);

    Engine::Routine Step2() override;

private:
    ToGameOverNeeds needs_;
};

// Three default steps, a frame each. Nothing starts it.
class LoadingPause : public Loading {
public:
    explicit LoadingPause(LoadingScene& controller);
};

// No steps: a driver started on it ends at once. Nothing starts it.
class LoadingTutorialToMenu : public Loading {
public:
    explicit LoadingTutorialToMenu(LoadingScene& controller) : Loading(controller) {}
    std::string GetNameLoading() const override { return "LoadingTutorialToMenu"; }
};

// What the reconnect sequence works with.
struct ReconnectNeeds {
    AssetBundleManager* bundles = nullptr;
    AccountManager* accounts = nullptr;
    UserStatusDataManager* userStatus = nullptr;
    // The loading screen's persistent objects have started.
    std::function<bool()> isLoadingSceneLoaded;
    std::function<void()> resetMatchmaking;
    std::function<void()> allowDisconnectDialog;
    // Connects the realtime service by player id before the wait for it.
    std::function<void()> connectRealtime;
    std::function<bool()> realtimeReady;
    std::function<void(const std::string& roomName)> rejoinRoom;
    // Leaves the room, forgets it and starts the start-up sequence; nothing unless a reconnect is waited for.
    std::function<void()> reconnectError;
    std::function<void()> loadDataSocial;
    // The rejoined match's configuration holds at least one player.
    std::function<bool()> hasMatchPlayers;
    std::function<void()> loadAssetInGame;
    // Unix seconds, for the wall-clock deadline of the realtime connection.
    std::function<int64_t()> utcSeconds;
};

// Back into a running match after a drop: login again, the realtime service, the saved room, the match's
// assets and the game scene reloaded; the match flow ends the loading once the local player is found.
class LoadingReConnect : public Loading {
public:
    LoadingReConnect(LoadingScene& controller, ReconnectNeeds needs);
    std::string GetNameLoading() const override { return "LoadingReconnect"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;
    Engine::Routine Step5() override;

private:
    ReconnectNeeds needs_;
};

// The login scene, once the start-up bundles are open: the login screen ends the loading when it starts.
class LoadingLogin : public Loading {
public:
    LoadingLogin(LoadingScene& controller, AssetBundleManager& bundles);
    std::string GetNameLoading() const override { return "LoadingLogin"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;

private:
    AssetBundleManager* bundles_;
};

// What the tutorial sequence works with.
struct TutorialNeeds {
    AssetBundleManager* bundles = nullptr;
    AccountManager* accounts = nullptr;
    const RemoteConfigManager* remoteConfig = nullptr;
    int32_t clientVersion = 0;
    VersionCheckActions versionCheck;
    // Reports tutorial step 0 to analytics.
    std::function<void()> logDoneTutorialStart;
};

// The tutorial scene on the tutorial's offline data, side by side with the old-account check.
class LoadingTutorial : public Loading {
public:
    LoadingTutorial(LoadingScene& controller, TutorialNeeds needs);
    std::string GetNameLoading() const override { return "LoadingTutorial"; }

    Engine::Routine Step1() override;
    Engine::Routine Step2() override;
    Engine::Routine Step3() override;
    Engine::Routine Step4() override;
    Engine::Routine Step5() override;

    double time = 0.0;

private:
    TutorialNeeds needs_;
};

}  // namespace Game
