/*
 * Drives the loading screen through numbered coroutine steps, where a step starts work through the
 * bundle manager, the accounts or the screen, then suspends until a flag or callback reports it
 * done. Steps share state only through the sequence object: its needs, currentStep, and the flags
 * on the managers it points to. Later steps rely on earlier ones, so a scene is requested only
 * after its bundles and data are ready. The needs hold raw pointers, which must outlive the
 * running sequence. Callbacks tested before a call are optional; the untested ones must be set,
 * since calling an empty std::function throws.
 */
#include "client/loading/loading_sequences.h"

#include <fmt/format.h>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/requests/remote_config_fetch.h"
#include "client/common/helper.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/save/user_status.h"
#include "client/loading/loading_scene.h"
#include "platform/base/log.h"
#include "platform/engine/time/time.h"

namespace Game {

namespace {

// Bundles stay open for the run: the start-up list is all a menu or tutorial scene reads.
void EnsureGeneralBundles(AssetBundleManager& bundles) {
    // The done flag makes this a request at most: when the list is already loaded, for example on
    // a second start-up in the same run, nothing is asked for again. It does not wait; the calling
    // steps do.
    if (!bundles.DoneLoadGeneralAssetBundle) bundles.LoadGeneralAssetBundle();
}

// Until remote configuration has finished its fetch, at most 3 s of game time.
Engine::Routine WaitForRemoteConfig(const RemoteConfigManager* config, const Engine::Time& time) {
    // The null test has to come first, because the condition below uses config unguarded on every
    // check.
    if (!config || config->IsDoneFetch()) co_return;
    // The deadline is fixed when the wait begins: begun at game time 12.0, it gives up at the
    // first check at or after 15.0. The caller then goes on with whatever configuration is there.
    const double deadline = time.GameTime() + 3.0;
    co_await Engine::Until([config, &time, deadline] { return config->IsDoneFetch() || time.GameTime() >= deadline; });
}

// Until the backend answers the fetch, at most 3 s of game time.
Engine::Routine WaitForFetch(const RemoteConfigFetch& fetch, const Engine::Time& time) {
    // A fetch that is not waiting, or is already answered, costs no frame.
    if (!fetch.Waiting()) co_return;
    const double deadline = time.GameTime() + 3.0;
    co_await Engine::Until([&fetch, &time, deadline] { return !fetch.Waiting() || time.GameTime() >= deadline; });
}

// The fallback is static because the function returns a reference, which must stay valid after the
// call. Callers can thus run the version check without a configuration manager, against an empty
// list.
const ListGameVersion& VersionList(const RemoteConfigManager* config) {
    static const ListGameVersion kNone;
    return config ? config->ListVersion() : kNone;
}

}  // namespace

// The in-game bundles (the first time in a run), the match's control objects and those of its mode.
Engine::Routine LoadMatchAssets(AssetBundleManager& bundles) {
    // What is loaded already costs no frame.
    co_await bundles.AwaitInGameAssetBundle();
    // Progress depends on the manager's flag and not on the awaited call having returned. The
    // control objects are asked for only once the in-game bundles are reported loaded.
    if (!bundles.DoneLoadIngameAssetBundle)
        co_await Engine::Until([&bundles] { return bundles.DoneLoadIngameAssetBundle; });
    // Requested on every call, even when the bundles were loaded by an earlier match. The two
    // waits below have no time-out.
    bundles.LoadInGameControlObject();
    if (!bundles.isDoneLoadCoreAssetBundle)
        co_await Engine::Until([&bundles] { return bundles.isDoneLoadCoreAssetBundle; });
    if (!bundles.IsDoneLoadAssetByMode) co_await Engine::Until([&bundles] { return bundles.IsDoneLoadAssetByMode; });
}

// countStep has to agree with the number of steps the sequence is meant to run, here the six
// overridden below.
LoadingStart::LoadingStart(LoadingScene& screen, LoadingStartNeeds needs) : Loading(screen), needs_(std::move(needs)) {
    countStep = 6;
    maxProgress = 99;
}

// A missing account manager counts as offline. Code that runs only when this is false may
// therefore use needs_.accounts without a null test, as Step3 does for the login.
bool LoadingStart::PlaysOffline() const { return !needs_.accounts || needs_.accounts->CheckPlayingFakeOrDataLocal(); }

Engine::Routine LoadingStart::Step1() {
    currentStep = 1;
    timeLoad = controller->GetTime().RealTime();
    EnsureGeneralBundles(*needs_.bundles);
    // Either condition is enough: Step shows that a running load has moved on, while the done flag
    // covers a list finished before this sequence began.
    co_await Engine::Until([this] { return needs_.bundles->Step > 0 || needs_.bundles->DoneLoadGeneralAssetBundle; });
}

Engine::Routine LoadingStart::Step2() {
    currentStep = 2;
    // A start-up list of three bundles never has its Step pass 2; a list that is done is done.
    co_await Engine::Until([this] { return needs_.bundles->Step > 2 || needs_.bundles->DoneLoadGeneralAssetBundle; });
}

// Orders the decisions of the start: bundles complete, configuration fetched or timed out, version
// checked, and only then offline data or a login. A version check that returns true ends the step
// before any account data is touched.
Engine::Routine LoadingStart::Step3() {
    currentStep = 3;
    co_await Engine::Until([this] { return needs_.bundles->DoneLoadGeneralAssetBundle; });
    if (needs_.remoteFetch) {
        // The fetch is told whether the run is to log in. WaitOver follows on both outcomes, an
        // answer or the 3 s limit, so the fetch learns that nobody waits for it any more.
        needs_.remoteFetch->Begin(!PlaysOffline());
        co_await WaitForFetch(*needs_.remoteFetch, controller->GetTime());
        needs_.remoteFetch->WaitOver();
    }
    co_await WaitForRemoteConfig(needs_.remoteConfig, controller->GetTime());
    const int32_t clientVersion = needs_.backend ? needs_.backend->clientVersion : 0;
    if (PlaysOffline()) {
        if (CheckUpdateVersion(VersionList(needs_.remoteConfig), clientVersion, true, needs_.versionCheck)) co_return;
        if (needs_.accounts) needs_.accounts->ParseDataTutorial();
        co_await Engine::NextFrame();
        // Asked again and not remembered from the branch above, since the parsed data and the
        // frame in between may have changed the account's state.
        if (PlaysOffline() && needs_.connectRealtime) needs_.connectRealtime();
        co_return;
    }
    if (CheckUpdateVersion(VersionList(needs_.remoteConfig), clientVersion, false, needs_.versionCheck)) co_return;
    // Raised before either path below, so it is already set when the held data is applied or the
    // login is sent.
    if (needs_.backend) needs_.backend->isNeedLoadData = true;
    // Data the backend already holds is applied directly, without another login request. Step4
    // then waits for the account's success flag whichever path was taken.
    if (needs_.backend && needs_.backend->IsHaveData()) {
        needs_.backend->ApplyDataAuthenSuccess();
    } else {
        needs_.accounts->Authen(AuthenType::ACCOUNT, false);
    }
    // PlaysOffline was false when this path was chosen, so this connects only if one of the calls
    // since then switched the account to fake or local data.
    if (PlaysOffline() && needs_.connectRealtime) needs_.connectRealtime();
}

Engine::Routine LoadingStart::Step4() {
    currentStep = 4;
    co_await needs_.bundles->LoadMenuModel(false);
    // There is no time-out: a login that never succeeds holds the loading here. Without an account
    // manager the condition is true at once.
    co_await Engine::Until([this] { return !needs_.accounts || needs_.accounts->IsAuthenSuccess(); });
}

Engine::Routine LoadingStart::Step5() {
    currentStep = 5;
    needs_.bundles->DoLoadMenuScene();
    co_await Engine::Until([this] { return needs_.bundles->DoneLoadMenuScene; });
}

Engine::Routine LoadingStart::Step6() {
    currentStep = 6;
    // The game-over objects go back to their pools before the menu scene is requested.
    if (needs_.despawnGameOver) needs_.despawnGameOver();
    controller->LoadSceneAsyn(Constant::SCENE_NAME_MENU);
    co_await Engine::While([this] { return controller->IsLoadSceneGameSuccess(); });
    controller->ShowScene();
}

LoadingMenuToGame::LoadingMenuToGame(LoadingScene& screen, MenuToGameNeeds needs)
    : Loading(screen), needs_(std::move(needs)) {
    countStep = 4;
    maxProgress = 99;
}

// currentStep moves to 1 only after the assets are there, unlike the steps that set it on entry,
// so the wait for bundles still counts as before step 1.
Engine::Routine LoadingMenuToGame::Step1() {
    co_await LoadMatchAssets(*needs_.bundles);
    if (needs_.despawnGameOver) needs_.despawnGameOver();
    currentStep = 1;
    co_await Engine::NextFrame();
}

// No time-out: a start never decided keeps the loading here until a reset replaces it.
Engine::Routine LoadingMenuToGame::Step2() {
    currentStep = 2;
    if (needs_.startMatchmaking) needs_.startMatchmaking();
    // The players' resources below can be loaded only once the start is decided, because the
    // configuration of players and bots is built by then.
    co_await Engine::Until([this] { return needs_.isStarted(); });
    if (needs_.loadAssetInGame) needs_.loadAssetInGame();
    co_await Engine::EndOfFrame();
    controller->LoadSceneSync(Constant::SCENE_NAME_GAME);
    // The game scene builds the simulation, so this wait has to follow the scene load.
    co_await Engine::Until([this] { return needs_.hasRunningGame(); });
}

Engine::Routine LoadingMenuToGame::Step3() {
    currentStep = 3;
    // Without the callback the expression is false and the button is hidden, so a button shown by
    // an earlier loading does not stay.
    controller->SetExitButtonShown(needs_.customBattleAlone && needs_.customBattleAlone());
    co_await Engine::NextFrame();
}

Engine::Routine LoadingMenuToGame::Step4() {
    currentStep = 4;
    // Does no work of its own: it keeps the sequence alive until something outside, the match
    // itself, ends the loading.
    co_await Engine::While([this] { return controller->IsLoading(); });
}

LoadingMenuToWatchReplay::LoadingMenuToWatchReplay(LoadingScene& screen, MenuToReplayNeeds needs)
    : Loading(screen), needs_(std::move(needs)) {
    countStep = 4;
    maxProgress = 99;
}

Engine::Routine LoadingMenuToWatchReplay::Step1() {
    co_await LoadMatchAssets(*needs_.bundles);
    currentStep = 1;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingMenuToWatchReplay::Step2() {
    currentStep = 2;
    // Unlike the match's game scene, this one loads in the background and has to be shown
    // explicitly, after the screen reports success.
    controller->LoadSceneAsyn(Constant::SCENE_NAME_REPLAY);
    co_await Engine::Until([this] { return controller->IsLoadSceneGameSuccess(); });
    controller->ShowScene();
}

// No time-out: a replay whose simulation never starts keeps the loading here; its own error path goes back to
// the start-up loading.
Engine::Routine LoadingMenuToWatchReplay::Step3() {
    currentStep = 3;
    co_await Engine::Until([this] { return needs_.hasRunningGame(); });
}

Engine::Routine LoadingMenuToWatchReplay::Step4() {
    currentStep = 4;
    co_await Engine::While([this] { return controller->IsLoading(); });
}

// Only steps 1 and 4 are overridden; 2 and 3 are the default steps of a frame each, which let the
// bar move while the menu scene loads.
LoadingGameToMenu::LoadingGameToMenu(LoadingScene& screen, GameToMenuNeeds needs)
    : Loading(screen), needs_(std::move(needs)) {
    countStep = 4;
    maxProgress = 99;
}

Engine::Routine LoadingGameToMenu::Step1() {
    // The match's templates and control objects are let go before the bundle manager is told to
    // unload.
    if (needs_.unloadMatch) needs_.unloadMatch();
    AssetBundleManager& bundles = *needs_.bundles;
    bundles.UnloadAllAssetBundle();
    // Tested after the unload call, so a flag cleared by it leads to a new load, while one still
    // set skips both request and wait.
    if (!bundles.DoneLoadMenuScene) {
        bundles.DoLoadMenuScene();
        co_await Engine::Until([&bundles] { return bundles.DoneLoadMenuScene; });
    }
    controller->LoadSceneAsyn(Constant::SCENE_NAME_MENU);
    currentStep = 1;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingGameToMenu::Step4() {
    currentStep = 4;
    // Waits for the scene requested back in Step1; showing it is left to this last step.
    co_await Engine::Until([this] { return controller->IsLoadSceneGameSuccess(); });
    controller->ShowScene();
}

LoadingToGameOver::LoadingToGameOver(LoadingScene& screen, ToGameOverNeeds needs)
    : Loading(screen), needs_(std::move(needs)) {
    countStep = 2;
}

// Scenes here load within the frames that service them, so there is no background priority to raise.
Engine::Routine LoadingToGameOver::Step2() {
    currentStep = 2;
    // This sequence requests no scene itself: one must already be pending, or the wait does not
    // end.
    co_await Engine::Until([this] { return controller->IsLoadSceneGameSuccess(); });
    controller->ShowScene();
    if (needs_.resetMatchmaking) needs_.resetMatchmaking();
    // The order of the operands matters: the runners are shut down even when leaveRoom is empty,
    // and the room is left only if a simulation was really running.
    if (needs_.shutDownRunners && needs_.shutDownRunners() && needs_.leaveRoom) needs_.leaveRoom();
}

LoadingPause::LoadingPause(LoadingScene& screen) : Loading(screen) { countStep = 3; }

LoadingReConnect::LoadingReConnect(LoadingScene& screen, ReconnectNeeds needs)
    : Loading(screen), needs_(std::move(needs)) {
    countStep = 5;
    maxProgress = 99;
}

Engine::Routine LoadingReConnect::Step1() {
    currentStep = 1;
    // The start-up bundles are waited for only when the screen's persistent objects have not
    // started yet; without the callback the wait is skipped.
    if (needs_.isLoadingSceneLoaded && !needs_.isLoadingSceneLoaded()) {
        co_await Engine::Until([this] { return needs_.bundles->DoneLoadGeneralAssetBundle; });
    }
    // Must be cleared before the room is rejoined: Step4 waits for this flag, and a true left from
    // an earlier reconnect would end that wait at once.
    needs_.userStatus->SetReconnectSuccess(false);
    needs_.userStatus->UpdateRegionReconnect();
    if (needs_.resetMatchmaking) needs_.resetMatchmaking();
    co_await Engine::NextFrame();
}

Engine::Routine LoadingReConnect::Step2() {
    if (needs_.isLoadingSceneLoaded) co_await Engine::Until([this] { return needs_.isLoadingSceneLoaded(); });
    if (needs_.allowDisconnectDialog) needs_.allowDisconnectDialog();
    needs_.accounts->AuthenWhenReconnect();
    currentStep = 2;
    co_await Engine::Until([this] { return needs_.accounts->IsAuthenSuccess(); });
}

Engine::Routine LoadingReConnect::Step3() {
    if (needs_.connectRealtime) needs_.connectRealtime();
    // Wall-clock seconds with a strict comparison: begun at 1000, the wait gives up when the clock
    // reads 1011, so it lasts between 10 and 11 seconds.
    const int64_t deadline = needs_.utcSeconds() + 10;
    co_await Engine::Until([this, deadline] { return needs_.realtimeReady() || needs_.utcSeconds() > deadline; });
    // Success and time-out both end the wait, so readiness is asked again. On failure
    // reconnectError takes over and currentStep stays at 2.
    if (!needs_.realtimeReady()) {
        if (needs_.reconnectError) needs_.reconnectError();
        co_return;
    }
    currentStep = 3;
    const auto& room = needs_.userStatus->DataModel().roomStatus;
    // A missing room status is passed on as an empty name; the step does not stop for it. Whether
    // the rejoin worked shows only in Step4.
    needs_.rejoinRoom(room ? room->roomName : std::string());
    co_await Engine::NextFrame();
}

Engine::Routine LoadingReConnect::Step4() {
    // Measured in game time, unlike the wall-clock limit of Step3, and covering only the answer to
    // the rejoin. The asset waits further down have no limit.
    const double deadline = controller->GetTime().GameTime() + 10.0;
    co_await Engine::Until([this, deadline] {
        return needs_.userStatus->IsReconnectSuccess() || controller->GetTime().GameTime() >= deadline;
    });
    if (!needs_.userStatus->IsReconnectSuccess()) {
        if (needs_.reconnectError) needs_.reconnectError();
        co_return;
    }
    currentStep = 4;
    AssetBundleManager& bundles = *needs_.bundles;
    if (needs_.loadDataSocial) needs_.loadDataSocial();
    AdminLog::Log("Load Reconnect - Step4_DoneLoadSocial");
    co_await bundles.LoadMenuModel(false);
    AdminLog::Log("Load Reconnect - Step4_DoneLoadAssetBundle");
    co_await LoadMatchAssets(bundles);
    AdminLog::Log("Load Reconnect - Step4_DoneLoadAssetBundleInGame");
    // The match needs at least one player in its configuration before loadAssetInGame, which loads
    // resources per player.
    if (needs_.hasMatchPlayers) co_await Engine::Until([this] { return needs_.hasMatchPlayers(); });
    AdminLog::Log("Load Reconnect - Step4_DoneRealtime");
    co_await Engine::Until([&bundles] { return bundles.isDoneLoadCoreAssetBundle; });
    if (needs_.loadAssetInGame) needs_.loadAssetInGame();
    AdminLog::Log("Load Reconnect - Step4_DoneLoadCore");
    co_await Engine::EndOfFrame();
    controller->LoadSceneSync(Constant::SCENE_NAME_GAME, true);
    // Cleared only after the game scene is loaded. reconnectError acts only while a reconnect is
    // waited for, so it keeps its effect up to this point.
    needs_.userStatus->isWaitingReconnect = false;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingReConnect::Step5() {
    currentStep = 5;
    // Both conditions must clear: the loading scene is no longer active and the bar shown has
    // reached 100.
    co_await Engine::While(
        [this] { return controller->IsLoadingSceneActive() || controller->ProgressShown() < 100.0f; });
}

LoadingLogin::LoadingLogin(LoadingScene& screen, AssetBundleManager& bundles) : Loading(screen), bundles_(&bundles) {
    countStep = 2;
}

Engine::Routine LoadingLogin::Step1() {
    currentStep = 1;
    EnsureGeneralBundles(*bundles_);
    // The login scene needs the complete start-up list, so partial progress in Step is not enough
    // here.
    co_await Engine::Until([this] { return bundles_->DoneLoadGeneralAssetBundle; });
    co_await bundles_->LoadLoginScene();
}

Engine::Routine LoadingLogin::Step2() {
    currentStep = 2;
    controller->LoadSceneAsyn(Constant::SCENE_NAME_LOGGING);
    co_await Engine::Until([this] { return controller->IsLoadSceneGameSuccess(); });
    controller->ShowScene();
}

LoadingTutorial::LoadingTutorial(LoadingScene& screen, TutorialNeeds needs)
    : Loading(screen), needs_(std::move(needs)) {
    countStep = 5;
    maxProgress = 100;
}

Engine::Routine LoadingTutorial::Step1() {
    time = controller->GetTime().RealTime();
    currentStep = 1;
    EnsureGeneralBundles(*needs_.bundles);
    // Lets step 2 begin its old-account check while the rest of the list may still be loading;
    // Step2 waits for the complete list itself.
    co_await Engine::Until([this] { return needs_.bundles->Step > 2 || needs_.bundles->DoneLoadGeneralAssetBundle; });
}

Engine::Routine LoadingTutorial::Step2() {
    const double deadline = controller->GetTime().GameTime() + 1.5;
    // The check gets 1.5 s of game time. If it has not finished by then, IsHaveOldAccount is read
    // as it stands, and false means the tutorial goes on.
    co_await Engine::Until([this, deadline] {
        return needs_.accounts->IsDoneCheckOldAccount || controller->GetTime().GameTime() >= deadline;
    });
    // Returns with currentStep still at 1 and before IsPlayingTutorial is set, so the account is
    // not marked as being in the tutorial.
    if (needs_.accounts->IsHaveOldAccount) {
        Base::Log::Info("Loading tutorial: an old account of this device was found");
        co_return;
    }
    needs_.accounts->IsPlayingTutorial = true;
    Base::Log::Info("Loading tutorial step2 {}", controller->GetTime().GameTime());
    currentStep = 2;
    co_await Engine::Until([this] { return needs_.bundles->DoneLoadGeneralAssetBundle; });
}

Engine::Routine LoadingTutorial::Step3() {
    co_await needs_.bundles->DoLoadAssetBundleTutorial();
    // The tutorial passes true here, where the start-up and the reconnect pass false. currentStep
    // moves on only after both loads.
    co_await needs_.bundles->LoadMenuModel(true);
    currentStep = 3;
    co_await Engine::NextFrame();
}

Engine::Routine LoadingTutorial::Step4() {
    currentStep = 4;
    co_await needs_.bundles->LoadTutorialScene();
    co_await WaitForRemoteConfig(needs_.remoteConfig, controller->GetTime());
    if (CheckUpdateVersion(VersionList(needs_.remoteConfig), needs_.clientVersion, true, needs_.versionCheck)) {
        co_return;
    }
    // Set before the tutorial data is parsed, so the account already counts as playing on fake
    // data when that happens. The wait below relies on this offline data to bring the success
    // flag, as no login is sent here.
    needs_.accounts->IsPlayWithFakeData = true;
    needs_.accounts->ParseDataTutorial();
    co_await Engine::Until([this] { return needs_.accounts->IsAuthenSuccess(); });
}

Engine::Routine LoadingTutorial::Step5() {
    currentStep = 5;
    if (needs_.logDoneTutorialStart) needs_.logDoneTutorialStart();
    controller->LoadSceneAsyn(Constant::SCENE_NAME_TUTORIAL);
    co_await Engine::While([this] { return controller->IsLoadSceneGameSuccess(); });
    controller->ShowScene();
}

}  // namespace Game
