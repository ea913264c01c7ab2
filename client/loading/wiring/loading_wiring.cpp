// What the app hands the loading feature, and its screen's part in the run: the start-up road with its remote
// configuration and version check, the login check that every reset ends in, the way back into a match whose link
// was lost, and the way from a match's end back to the menu.
#include "client/loading/wiring/loading_wiring.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "client/ads/ads.h"
#include "client/app/run_managers.h"
#include "client/audio/audio_manager.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/data/config/constant.h"
#include "client/home/home.h"
#include "client/loading/loading_feature.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/version_check.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/match_feature.h"
#include "client/match/room/realtime_manager.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "platform/base/log.h"
#include "platform/engine/device/device_info.h"
#include "protocol/account_records.h"
#include "protocol/records.h"
#include "protocol/session_records.h"
#include "sim/match/match_assembly.h"

namespace Game {

namespace {

constexpr const char* kMatchingWaitLayout = "ui/layouts/matching_wait.json";

}  // namespace

// The loading screen stands between matches, a tip on it drawn for the player the status file knows and for the
// mode of the match it leads to.
template <>
LoadingNeeds GameApp::NeedsOf<LoadingNeeds>() {
    return LoadingNeeds{
        .loadLayout = [this](Engine::Object* parent, const std::string& path) -> Engine::Object& {
            return layouts_->Load(parent, path);
        },
        .interfaceRoot = *interfaceRoot_,
        .tipsJson = bundles_.Read("tables/loading_tips.json"),
        .texts = &*texts_,
        .status = *status_,
        .nextMode = [this] { return NextMode(); },
        // The wait of a search is part of the loading screen it shows on.
        .onScreen =
            [this](LoadingScene& screen) {
                features_.Get<SocialFeature>().TakeMatchingWait(layouts_->Load(&screen.Owner(), kMatchingWaitLayout));
            },
        // The backend is connected on the fetch's first use; the regions it serves go to the match feature.
        .remoteFetch = {.config = remoteConfig_,
                        .cache = *remoteCache_,
                        .connect = [this]() -> Backend::ServiceClient* {
                            backend_->Connect();
                            return backend_->Service();
                        },
                        .regions =
                            [this](const std::vector<Protocol::RealtimeRegion>& regions) {
                                features_.Get<MatchFeature>().TakeRealtimeRegions(regions);
                            }}};
}

void GameApp::WireLoadingScreen() {
    // Until the start-up asks the backend, the remote values are the ones last kept, or the defaults.
    features_.Get<LoadingFeature>().RemoteFetch().Begin(false);
    backend_->clientVersion = Protocol::kBuiltClientVersion;
    backend_->appVersion = FRACAS_APP_VERSION;
    LoadingScreen().SetVersion(backend_->clientVersion, backend_->appVersion);

    LoadingSceneHooks& hooks = LoadingScreen().hooks;
    hooks.shutDownRunners = [this] { return Matches().ShutDown(); };
    hooks.hasRunningGame = [this] { return Matches().Match() != nullptr; };
    hooks.checkCanReconnect = [this] { return status_->CheckCanReconnect(); };
    hooks.bannedBattleDialog = [this] { RunManager<DialogSystem>(scene_).BannedBattleDialog(); };
    // A login check that ends in the start-up road plays on local data from then on.
    hooks.startingOver = [this] { Matches().Choice().online.reset(); };
    // The party and the room go with the match's road.
    hooks.leaveMatch = [this] { Matches().DropRoad(); };
    hooks.pauseMusic = [this] { RunManager<AudioManager>(scene_).PauseMusic(); };
    hooks.stopBattleEndLoopSFX = [this] { RunManager<AudioManager>(scene_).StopBattleEndLoopSFX(); };
    hooks.allowDisconnectDialog = [this] { RunManager<DialogSystem>(scene_).SetShowDisconnectDialog(false); };
    hooks.holdShopPromotion = [this] { features_.Get<HomeFeature>().HoldShopPromotion(); };
    // The menu loaded at once starts the game's sounds over with it.
    LoadingScreen().onMenuLoadedAtOnce = [this] { RunManager<AudioManager>(scene_).SetGameInit(false); };

    DialogSystem& dialog = RunManager<DialogSystem>(scene_);
    // A match left too late to go back into lets the match's loads go and waits on the loading screen.
    dialog.unloadAllAssetBundle = [this] { bundleManager_.UnloadAllAssetBundle(); };
    dialog.showLoading = [this] { LoadingScreen().ShowLoading(); };
    dialog.timeRemainBattle = [this] { return status_->GetTimeRemainBattle(); };
    backend_->showDisconnectDialog = [&dialog](std::string_view source) { dialog.DisconnectDialog(source); };
    backend_->allowDisconnectDialog = hooks.allowDisconnectDialog;

    // The full reset every fatal failure ends in. A match being prepared keeps its road (its room and link)
    // until the reset has left the room and dropped the link. A reset during fake-data play goes back to the
    // tutorial choice, any other to the login check.
    BackendManager::ResetSteps& reset = backend_->resetSteps;
    reset.stopNetworkChecks = [this] { features_.Get<MatchFeature>().Network().isCanCheckNetwork = false; };
    reset.unloadAllBundles = [this] { bundleManager_.UnloadAllAssetBundle(); };
    reset.resetMatchmaking = [this] { Matches().ResetMatchmaking(); };
    reset.resetNetworkCounters = [this] {
        NetworkManager& network = features_.Get<MatchFeature>().Network();
        network.onLatencyChangedCallback.DisconnectAll();
        network.ResetWhenReconnect();
    };
    reset.deviceId = [] { return Engine::DeviceId(); };
    reset.forceHideDialog = [&dialog] { dialog.ForceHideDialog(); };
    // A play-again still loading keeps its party (a custom battle's aside); the reset's login check leads home.
    reset.resetParty = [this] {
        if (PartyController* party = features_.Get<SocialFeature>().Parties().GetCurrentPartyController())
            party->ResetWhenDisconnected();
    };
    reset.shutDownRunners = hooks.shutDownRunners;
    reset.inRoom = [this] { return Matches().InRoom(); };
    reset.leaveRoom = [this] { Matches().LeaveRoom(); };
    reset.realtimeReady = [this] { return Matches().LinkReady(); };
    reset.disconnectRealtime = [this] {
        if (RealtimeManager* link = Matches().Link()) link->Disconnect();
    };
    reset.playingTutorial = [this] { return accounts_ && accounts_->CheckPlayingTutorial(); };
    reset.startTutorial = [this] {
        Matches().DropRoad();
        accounts_->StartTutorialChoice();
    };
    reset.checkToLogin = [this] {
        Matches().DropRoad();
        Matches().Choice().rejoin = false;
        LoadingScreen().CheckToLogin();
    };

    // The game scene builds the match whose road is walked (a new one or a rejoined one); its play ends the
    // loading once the local player is found.
    Engine::SceneDefinition game;
    game.build = [this](Engine::Scene&) { Matches().BuildWalked(); };
    scene_.Define(Constant::SCENE_NAME_GAME, std::move(game));
}

VersionCheckActions GameApp::VersionActions() {
    return {.showPopupNewVersion = [this] { LoadingScreen().ShowPopupNewVersion(); },
            .showMaintenance =
                [this](const std::string& until, std::function<void()> ok) {
                    DialogSystem& dialog =
                        RunManager<DialogSystem>(scene_).ShowDialog(EDialogType::DIALOG_005, {until});
                    dialog.SetEvent(std::move(ok));
                    dialog.SetActiveButtonClose(false);
                },
            // Between frames, as every reset.
            .forceDisconnect = [this] { wantsForceDisconnect_ = true; },
            .forceStopLoading = [this] { LoadingScreen().ForceStopLoading(); }};
}

// What the loading screen's sequences work with: the start-up road, the tutorial's, the way into a match (its
// road sets out once the mode's map is loaded; the game scene builds the match once the road is walked) and back
// to the menu, and the way back into the stored match (its road walked again with the rejoin asked for, its link
// dialled by the road's link manager; once the road is walked the rejoin counts as accepted).
void GameApp::WireLoadingSequences() {
    LoadingSequenceNeeds& sequences = LoadingScreen().sequences;
    sequences.start = {.bundles = &bundleManager_,
                       .accounts = &*accounts_,
                       .backend = &*backend_,
                       .userStatus = &*status_,
                       .remoteConfig = &remoteConfig_,
                       .remoteFetch = &features_.Get<LoadingFeature>().RemoteFetch(),
                       .versionCheck = VersionActions(),
                       // Each match's road links its own room, in offline mode on local data: what a new link
                       // starts over is the connection monitor's count.
                       .connectRealtime = [this] { features_.Get<MatchFeature>().Network().ResetWhenReconnect(); },
                       .despawnGameOver = [this] { RunManager<WorldGameOver>(scene_).DespawnAll(); }};
    sequences.login = &bundleManager_;
    sequences.tutorial = {
        .bundles = &bundleManager_,
        .accounts = &*accounts_,
        .remoteConfig = &remoteConfig_,
        .clientVersion = backend_->clientVersion,
        .versionCheck = VersionActions(),
        .logDoneTutorialStart = [this] { features_.Get<AdsFeature>().Analytics().LogDoneTutorial(0); }};

    MenuToGameNeeds& toGame = sequences.menuToGame;
    toGame.bundles = &bundleManager_;
    toGame.despawnGameOver = sequences.start.despawnGameOver;
    toGame.startMatchmaking = [this] { Matches().Start(); };
    toGame.isStarted = [this] { return Matches().Walked(); };
    toGame.loadAssetInGame = [this] { Matches().LoadAssetInGame(); };
    toGame.hasRunningGame = LoadingScreen().hooks.hasRunningGame;
    toGame.customBattleAlone = [this] { return Matches().CustomBattleAlone(); };
    sequences.menuToReplay = {.bundles = &bundleManager_, .hasRunningGame = toGame.hasRunningGame};
    sequences.gameToMenu = {.bundles = &bundleManager_, .unloadMatch = [this] { Matches().Unload(); }};

    ReconnectNeeds& back = sequences.reconnect;
    back.bundles = &bundleManager_;
    back.accounts = &*accounts_;
    back.userStatus = &*status_;
    back.isLoadingSceneLoaded = [this] { return LoadingScreen().IsLoadingSceneLoaded(); };
    back.allowDisconnectDialog = LoadingScreen().hooks.allowDisconnectDialog;
    // A rejoin walks a road of its own: whatever was being prepared goes.
    back.resetMatchmaking = [this] { Matches().DropRoad(); };
    back.connectRealtime = [this] { Matches().BeginRejoin(); };
    back.realtimeReady = [this] { return Matches().LinkReady(); };
    back.rejoinRoom = [this](const std::string& roomName) { Matches().RejoinRoom(roomName); };
    back.reconnectError = [this] { Matches().ReconnectError("no rejoin in time"); };
    back.hasMatchPlayers = toGame.isStarted;
    back.loadAssetInGame = toGame.loadAssetInGame;
    back.loadDataSocial = [this] { backend_->LoadDataSocial(accounts_->CheckPlayingFakeOrDataLocal()); };
    back.utcSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

}  // namespace Game
