// The loading screen (layout loading): the overlay with the progress bar, its percentage, the version label and
// a rotating tip, and the driver that runs one loading sequence at a time. Its starters are the one way the game
// starts a sequence: each builds its sequence from what the game handed in once. Before each step the bar's target
// moves to the share of the sequence done after it, capped by the sequence; the bar follows one percent a frame.
// The overlay stays up after the last step until the scene that was reached calls DoneLoading.
//
// The screen is also the scene switcher: it tracks the scene its own loads made current (PreLoading when
// none), loads a scene at once or in the background with its activation held back until a step lets it go,
// and answers the queries the sequences wait on. Leaving the menu unloads it first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/data/config/constant.h"
#include "client/loading/loading.h"
#include "client/loading/loading_sequences.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/scene_load.h"
#include "platform/engine/ui/controls/ui_slider.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class LockScreen;
class SeasonRewardConfigs;

// What the sequences this screen starts work with, handed in once by the game.
struct LoadingSequenceNeeds {
    LoadingStartNeeds start;
    // The bundles of the login scene's sequence.
    AssetBundleManager* login = nullptr;
    TutorialNeeds tutorial;
    MenuToGameNeeds menuToGame;
    MenuToReplayNeeds menuToReplay;
    GameToMenuNeeds gameToMenu;
    ReconnectNeeds reconnect;
};

// What the starters, the login check and the exit button do to the rest of the game.
struct LoadingSceneHooks {
    // Shuts every running simulation down at once; true when one was running.
    std::function<bool()> shutDownRunners;
    // Whether a simulation still runs (the runner's shut-down may take frames).
    std::function<bool()> hasRunningGame;
    // The user-status check of a match to go back into: 1 rejoin, -1 or -2 banned from it, else none.
    std::function<int32_t()> checkCanReconnect;
    std::function<void()> bannedBattleDialog;
    // The login check found no match to go back into: what the game lets go of before it starts over.
    std::function<void()> startingOver;
    // The exit button's way out of a match that never began: leaves the party, lets go of the match's bundles
    // and leaves the realtime room; the screen then runs the way back to the menu.
    std::function<void()> leaveMatch;
    // The menu's music pauses on the way into a match or a replay; the looping battle-end sound stops on the
    // way back.
    std::function<void()> pauseMusic;
    std::function<void()> stopBattleEndLoopSFX;
    // Clears the mark of a disconnect or ban dialog shown, so that the next loss may show its dialog.
    std::function<void()> allowDisconnectDialog;
    // The way back into a match holds the home's shop promotion back for the rest of the run.
    std::function<void()> holdShopPromotion;
};

class LoadingScene : public Engine::Component {
public:
    // The tip line to show now; empty when the game has none.
    std::function<std::string()> nextTip;
    LoadingSceneHooks hooks;
    // The game's page in the app store, which the new-version panel opens.
    std::string linkGame = "https://fracas.game/download";

    LoadingSequenceNeeds sequences;
    // The season's battle-pass tiers, whose configuration a login asks for; none until the game has them.
    SeasonRewardConfigs* seasonRewardConfigs = nullptr;

    // Stops the running sequence, if any, and runs `sequence` (built on this screen). The fade of the
    // scene-change sequences takes 0.2 s before the first step, over the black cover.
    void Run(std::shared_ptr<Loading> sequence, bool haveFade = false);
    // The starters: each prepares what its sequence needs and runs it. Start-up clears the account manager's
    // reconnect mark and the saved room first.
    void LoadingStart();
    void LoadingLogin();
    void LoadingTutorial();
    void LoadingToReconnect();
    void LoadingMenuToGame();
    void LoadingMenuToReplay();
    void LoadingGameToMenu();
    // The search's mini-game loads nothing behind the loading screen.
    void LoadingMiniGame() {}
    // After a login: the season's tiers ask the backend for their configuration, when the screen holds them.
    void GetConfigFromServer();

    // The login check: shuts a running match down (waiting until it has stopped), then CheckCanReconnect.
    void CheckToLogin();
    // A match to go back into runs the reconnect sequence; one the player is banned from shows its dialog;
    // otherwise the start-up sequence runs.
    void CheckCanReconnect();

    // Ends the loading: the bar shows 100 %, the tip empties, and after `timeWaitLoadScene` seconds of real
    // time the overlay hides and `callback` runs once. A sequence started meanwhile keeps the overlay up, and
    // the callback then runs when it starts.
    void DoneLoading(double timeWaitLoadScene = 0.0, std::function<void()> callback = {});
    // The bar gives way to the waiting indicator, and the loading ends a second later.
    void ChangeToWaitAndDone(std::function<void()> callback = {});
    // Shows the overlay at once with an empty bar, as the waits that have no sequence use it.
    void ShowLoading();
    void HideLoading();
    void ForceStopLoading();
    // Stops the loading on the new-version panel, whose button opens the store page.
    void ShowPopupNewVersion();
    void OpenLinkGame();
    bool IsNewVersionShown() const;
    // Leaves a match that never began, back to the menu; nothing when no simulation runs.
    void OnClickExitButton();
    void SetExitButtonShown(bool shown);
    bool IsExitButtonShown() const;

    // The bar's next target, as a share of the whole: the bar first jumps to the previous target.
    void UpdateProgessMax(float percent);

    // The run's realtime layer has started, which a reconnect waits for.
    void SetLoadingSceneLoaded() { isLoadingSceneLoaded_ = true; }
    bool IsLoadingSceneLoaded() const { return isLoadingSceneLoaded_; }

    Loading* CurrentLoading() const { return currentLoading_.get(); }
    bool IsLoading() const { return isLoading_ || progessCur_ < 100.0f; }
    bool IsLoadingSceneActive() const { return isLoading_; }
    bool IsShown() const;
    float ProgressShown() const { return progessCur_; }
    float ProgressTarget() const { return progressMax_; }
    const std::string& ProgressText() const { return txtProgress->text; }
    const std::string& TipText() const { return txtLoadingTip->text; }

    // "Ver_a.b.c.d_app" from the client version number (1234 reads 1.2.3.4) and the app's version string.
    static std::string VersionLabel(int clientVersion, const std::string& appVersion);
    void SetVersion(int clientVersion, const std::string& appVersion);
    const std::string& StrVersion() const { return strVersion_; }

    // Starts loading `scenePath` in the background, held back until ShowScene; the current scene does nothing.
    void LoadSceneAsyn(const std::string& scenePath);
    // Lets the pending background load activate its scene.
    void ShowScene();
    // Loads `scenePath` at once as the only scene; the current one again only when forced.
    void LoadSceneSync(const std::string& scenePath, bool isForceReloadScene = false);
    void LoadingAdditive(const std::string& sceneName);
    Engine::Routine LoadSceneSyncAdditive(std::string scenePath);
    void UnloadScene(const std::string& sceneName);
    void UnloadSceneCurrent();
    // Loads at once as the only scene without tracking it.
    void SynchronousLoad(const std::string& scenePath);
    Engine::Routine AsynchronousLoad(std::string scenePath);
    Engine::Routine UnloadSceneAsyn(std::string sceneName);
    // No background load is pending, or it waits for its activation, or it is done.
    bool IsLoadSceneGameSuccess() const;
    const std::string& GetCurrentScene() const { return scenePathCurrent_; }
    bool CheckIsInLoginScene() const { return scenePathCurrent_ == Constant::SCENE_NAME_LOGGING; }
    bool CheckIsInMenuScene() const { return scenePathCurrent_ == Constant::SCENE_NAME_MENU; }
    bool CheckCanShowLoginTavendor() const { return CheckIsInLoginScene() || CheckIsInMenuScene(); }
    const std::string& SceneInAsyncLoad() const { return sceneInAsyncLoad_; }
    // The lock over the screen while the game waits for a reply; nothing until a lock is given.
    void SetLockScreen(Game::LockScreen* lock) { lockScreen_ = lock; }
    void LockScreen();
    void LockScreenNow();
    void UnlockScreen();
    bool IsLocked() const;

    // Run when the menu is loaded at once: the game's sounds start over with it.
    std::function<void()> onMenuLoadedAtOnce;

private:
    void OnCreated() override;
    void OnUpdate() override;
    Engine::Routine StartLoading(std::shared_ptr<Loading> sequence, bool haveFade);
    Engine::Routine HideAfter(double seconds);
    // Runs, once, what the DoneLoading calls since the last hide were given to follow it.
    void RunAfterHide();
    void UpdateProgess();
    void LeaveMenu();
    void BringToFront();
    void RandomLoadingTip();
    Engine::Routine WaitToCheckLogin();

    Engine::Ref<Engine::Object> blackScreen;
    Engine::Ref<Engine::UiGroup> canvasUI;
    Engine::Ref<Engine::UiGroup> objNewVersion;
    Engine::Ref<Engine::Object> objLoading;
    Engine::Ref<Engine::UiButton> btnExit;
    Engine::Ref<Engine::UiSlider> sliderLoading;
    Engine::Ref<Engine::UiText> txtProgress;
    Engine::Ref<Engine::UiText> txtVersion;
    Engine::Ref<Engine::UiText> txtLoadingTip;
    ENGINE_FIELDS(LoadingScene, blackScreen, canvasUI, objNewVersion, objLoading, btnExit, sliderLoading, txtProgress,
                  txtVersion, txtLoadingTip)
    ENGINE_HANDLERS(LoadingScene, OnClickExitButton, OpenLinkGame)

    std::shared_ptr<Loading> currentLoading_;
    Engine::RoutineHandle coroutineLoading_;
    Engine::RoutineHandle hiding_;
    std::function<void()> afterHide_;
    Engine::RoutineHandle checkingLogin_;
    float progessCur_ = 0.0f;
    float progressMax_ = 0.0f;
    bool isLoading_ = false;
    bool isLoadingSceneLoaded_ = false;
    double nextTimeShowLoadingTips_ = -1.0;
    std::string strVersion_;
    std::string scenePathCurrent_ = Constant::SCENE_NAME_PRELOADING;
    std::shared_ptr<Engine::SceneLoad> ao_;
    std::string sceneInAsyncLoad_;
    Game::LockScreen* lockScreen_ = nullptr;
};

}  // namespace Game
