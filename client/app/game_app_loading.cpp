// The loading screen's part in the run: the start-up road with its remote configuration and version check and
// menu models, the login check that every reset ends in, the way back into a match whose link was lost, and the
// way from a match's end back to the menu.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "client/app/game_app.h"
#include "client/audio/audio_manager.h"
#include "client/backend/account_manager.h"
#include "client/backend/backend_manager.h"
#include "client/data/config/constant.h"
#include "client/loading/hero_skin_loader.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/map_bundle_loader.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/room/realtime_manager.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "platform/base/log.h"
#include "platform/engine/device/device_info.h"
#include "protocol/account_records.h"
#include "protocol/records.h"
#include "protocol/session_records.h"
#include "sim/match/match_assembly.h"

namespace Game {

void GameApp::OpenMenuModels(const HeroListFile& heroes, const SkinFile& skins) {
    menuModels_.emplace(bundleManager_);
    bundleManager_.SetMenuModelLoader(*menuModels_);
    for (const HeroItemConfig& hero : heroes.listHeroItemConfigs) {
        const auto type = static_cast<Lockstep::HeroType>(hero.heroType);
        const std::string path = std::string(HeroAndSkinAssetBundleLoader::kPath) +
                                 HeroAndSkinAssetBundleLoader::ModelNameOf(type) +
                                 HeroAndSkinAssetBundleLoader::kExtension;
        HeroModel model{.heroType = type,
                        .assetBundleName = path.substr(menuModels_->assetBundleFolderContainName.size(),
                                                       path.size() - menuModels_->assetBundleFolderContainName.size() -
                                                           std::string_view(".glb").size()),
                        .listSkinName = {}};
        // Skin n's model is the hero's own name with "_skin" and n; the first is the hero's plain model.
        int32_t last = 0;
        for (const SkinItemConfig& entry : skins.arraySkinConfig)
            if (entry.heroType == hero.heroType)
                for (const SkinConfigInfo& skin : entry.arraySkinInfo) last = std::max(last, skin.skinId % 100);
        for (int32_t n = 0; n <= last; ++n)
            model.listSkinName.push_back(n == 0 ? model.assetBundleName
                                                : model.assetBundleName + "_skin" + std::to_string(n));
        menuModels_->listPath.push_back(std::move(model));
    }
}

// Every mode plays the map its rules name; the match's sticks and buttons are common to every mode, its
// game-over screen the same in each.
HeroIcon GameApp::HeroIconOf(int32_t heroType) const {
    const HeroItemConfig* config = gameData_ ? gameData_->heroDataConfig.GetHeroConfig(heroType) : nullptr;
    if (!config || !menuModels_) return {};
    return {.portrait = menuModels_->GetHeroPortrait(static_cast<Lockstep::HeroType>(heroType)).value_or(""),
            .rarityFrame = RarityFrameSprite(config->heroRare)};
}

void GameApp::OpenMatchLoads() {
    Engine::Object& maps = scene_.Create("MapLoader", nullptr, [this](Engine::Object& o) {
        MapPrefabAssetBundleLoader& loader = o.Add<MapPrefabAssetBundleLoader>();
        loader.bundles = &bundleManager_;
        loader.offlinePlayer = &*offline_;
        // Each mode's maps by arena are the runtime configuration's, so the map shown is the one played.
        for (const InGameMode mode : {InGameMode::TEAM_COLLECT_STAR, InGameMode::SOLO_SURVIVAL,
                                      InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL, InGameMode::KING}) {
            MapKeyByIngameMode byArena{.InGameMode = mode, .listMapPath = {}};
            const MapByArenaConfigInfo played =
                gameData_->runtimeConfig.GetMapConfigByArena(static_cast<Lockstep::InGameMode>(mode));
            std::string file = Lockstep::MapFileOfGuid(played.mapLink);
            file.resize(file.size() - std::min(file.size(), std::string_view(".txt").size()));
            byArena.listMapPath.push_back({.arenaType = played.arenaType, .mapPrefabName = file});
            loader.listMapPathByIngameMode.push_back(std::move(byArena));
            bundleManager_.gameOver.push_back({.mode = mode, .Name = "game_over"});
        }
        // The tutorial's battle is a team star one, on that mode's map.
        loader.tutorialMapName = loader.MapNameOf(InGameMode::TEAM_COLLECT_STAR);
        // Every ship of the cosmetics with its picture; the player's ship is its own.
        for (const ProfileItemEntity& ship : cosmetics_->avatarDatabase.ship)
            if (const std::optional<std::string> sprite = cosmetics_->SprIcon(ship))
                loader.listBattleShipPath.push_back({.ID = ship.id, .battleShipSpriteName = *sprite});
        loader.mainPlayerShip = [this] { return user_->GetMainPlayer().ship; };
    });
    scene_.KeepAcrossLoads(maps);
    mapLoader_ = Engine::Ref<MapPrefabAssetBundleLoader>(&maps.Require<MapPrefabAssetBundleLoader>());
    bundleManager_.SetMapLoader(*mapLoader_);
    bundleManager_.currentMode = [this] { return static_cast<InGameMode>(nextChoice_.mode); };
    bundleManager_.battleCount = [this] { return user_->GetMainPlayer().playerMatch.battle; };
    bundleManager_.isLoadingSceneLoaded = [this] { return loading_ && loading_->IsLoadingSceneLoaded(); };
    bundleManager_.arr_ingame_controller_general = {
        {.ControlType = INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, .Name = "controls"}};
    // Every mode plays on the same controller and shows the same in-match GUI and the same UI over each hero.
    for (const InGameMode mode : {InGameMode::TEAM_COLLECT_STAR, InGameMode::SOLO_SURVIVAL, InGameMode::DUAL_SURVIVAL,
                                  InGameMode::SQUAD_SURVIVAL, InGameMode::KING})
        bundleManager_.arr_ingame_controller.push_back(
            {.mode = mode,
             .prefabNameConfig = {{.ControlType = INGAME_CONTROLER::GAME_CONTROLER, .Name = kGameControllerTemplate},
                                  {.ControlType = INGAME_CONTROLER::GUI, .Name = "game_play_gui"},
                                  {.ControlType = INGAME_CONTROLER::PLAYERUI, .Name = "my_player_gui"}}});
    // The controller waits for its match under the map loader, which outlasts the game scene's load; the match
    // takes it over when it is built.
    bundleManager_.makeGameController = [this](const Base::JsonValue& layout) {
        return std::make_shared<const GameControllerInstance>(InstantiateGameController(
            scene_, &mapLoader_->Owner(), layout, env_, std::string("ui/layouts/") + kGameControllerTemplate));
    };
    bundleManager_.destroyGameController = [this] {
        const std::shared_ptr<const GameControllerInstance>& made = bundleManager_.GameCTroller;
        if (made && made->controller) scene_.Destroy(made->controller->Owner());
    };
    bundleManager_.despawnGameOver = [this] { WorldGameOver::Instance(scene_).DespawnAll(); };
    bundleManager_.makeGameOver = [this](const Base::JsonValue& layout) {
        if (gameOverScreen_) scene_.Destroy(*gameOverScreen_);
        Engine::Object& screen = MakeScreen(layout, std::string("ui/layouts/") + kGameOverScreen + ".json");
        screen.SetActive(false);
        gameOverScreen_ = Engine::Ref<Engine::Object>(screen);
    };
}

void GameApp::WireLoadingScreen() {
    // Until the start-up asks the backend, the remote values are the ones last kept, or the defaults.
    remoteFetch_.emplace(RemoteConfigFetchNeeds{
        .config = remoteConfig_,
        .cache = *remoteCache_,
        .connect = [this]() -> Backend::ServiceClient* {
            backend_->Connect();
            return backend_->Service();
        },
        .regions = [this](const std::vector<Protocol::RealtimeRegion>& regions) { TakeRealtimeRegions(regions); }});
    remoteFetch_->Begin(false);
    backend_->clientVersion = Protocol::kBuiltClientVersion;
    backend_->appVersion = FRACAS_APP_VERSION;
    loading_->SetVersion(backend_->clientVersion, backend_->appVersion);

    LoadingSceneHooks& hooks = loading_->hooks;
    hooks.shutDownRunners = [this] { return ShutDownRunners(); };
    hooks.hasRunningGame = [this] { return match_ != nullptr; };
    hooks.checkCanReconnect = [this] { return status_->CheckCanReconnect(); };
    hooks.bannedBattleDialog = [this] { DialogSystem::Instance(scene_).BannedBattleDialog(); };
    // A login check that ends in the start-up road plays on local data from then on.
    hooks.startingOver = [this] { nextChoice_.online.reset(); };
    // The party and the room go with the match's road.
    hooks.leaveMatch = [this] { pending_.reset(); };
    hooks.pauseMusic = [this] { AudioManager::Instance(scene_).PauseMusic(); };
    hooks.stopBattleEndLoopSFX = [this] { AudioManager::Instance(scene_).StopBattleEndLoopSFX(); };
    hooks.allowDisconnectDialog = [this] { DialogSystem::Instance(scene_).SetShowDisconnectDialog(false); };
    // The menu loaded at once starts the game's sounds over with it.
    loading_->onMenuLoadedAtOnce = [this] { AudioManager::Instance(scene_).SetGameInit(false); };

    DialogSystem& dialog = DialogSystem::Instance(scene_);
    // A match left too late to go back into lets the match's loads go and waits on the loading screen.
    dialog.unloadAllAssetBundle = [this] { bundleManager_.UnloadAllAssetBundle(); };
    dialog.showLoading = [this] { loading_->ShowLoading(); };
    dialog.timeRemainBattle = [this] { return status_->GetTimeRemainBattle(); };
    backend_->showDisconnectDialog = [&dialog](std::string_view source) { dialog.DisconnectDialog(source); };
    backend_->allowDisconnectDialog = hooks.allowDisconnectDialog;

    // The full reset every fatal failure ends in. A match being prepared keeps its road (its room and link)
    // until the reset has left the room and dropped the link. A reset during fake-data play goes back to the
    // tutorial choice, any other to the login check.
    BackendManager::ResetSteps& reset = backend_->resetSteps;
    reset.stopNetworkChecks = [this] { network_->Network().isCanCheckNetwork = false; };
    reset.unloadAllBundles = [this] { bundleManager_.UnloadAllAssetBundle(); };
    reset.resetMatchmaking = [this] {
        if (pending_) pending_->Road().ResetMatchmaking();
        roadWalked_ = false;
    };
    reset.dropLatencyCallback = [this] { network_->Network().onLatencyChangedCallback = nullptr; };
    reset.resetNetworkCounters = [this] { network_->Network().ResetWhenReconnect(); };
    reset.deviceId = [] { return Engine::DeviceId(); };
    reset.forceHideDialog = [&dialog] { dialog.ForceHideDialog(); };
    // A play-again still loading keeps its party (a custom battle's aside); the reset's login check leads home.
    reset.resetParty = [this] {
        if (PartyController* party = social_->Parties().GetCurrentPartyController()) party->ResetWhenDisconnected();
    };
    reset.shutDownRunners = hooks.shutDownRunners;
    reset.inRoom = [this] { return pending_ && pending_->Road().Room().InRoom(); };
    reset.leaveRoom = [this] {
        if (pending_) pending_->Road().Room().LeaveRoom();
    };
    reset.realtimeReady = [this] { return pending_ && pending_->LinkReady(); };
    reset.disconnectRealtime = [this] {
        if (RealtimeManager* link = pending_ ? pending_->Road().Link() : nullptr) link->Disconnect();
    };
    reset.playingTutorial = [this] { return accounts_ && accounts_->CheckPlayingTutorial(); };
    reset.startTutorial = [this] {
        pending_.reset();
        accounts_->StartTutorialChoice();
    };
    reset.checkToLogin = [this] {
        pending_.reset();
        nextChoice_.rejoin = false;
        loading_->CheckToLogin();
    };

    // The game scene builds the match whose road is walked (a new one or a rejoined one); its play ends the
    // loading once the local player is found.
    Engine::SceneDefinition game;
    game.build = [this](Engine::Scene&) {
        if (!pending_ || !roadWalked_) return;
        roadWalked_ = false;
        try {
            BuildMatch();
        } catch (const std::exception& e) {
            OnRoadFailed(e);
        }
        nextChoice_.rejoin = false;
    };
    scene_.Define(Constant::SCENE_NAME_GAME, std::move(game));
}

VersionCheckActions GameApp::VersionActions() {
    return {.showPopupNewVersion = [this] { loading_->ShowPopupNewVersion(); },
            .showMaintenance =
                [this](const std::string& until, std::function<void()> ok) {
                    DialogSystem& dialog = ShowDialog(EDialogType::DIALOG_005, {until});
                    dialog.SetEvent(std::move(ok));
                    dialog.SetActiveButtonClose(false);
                },
            // Between frames, as every reset.
            .forceDisconnect = [this] { wantsForceDisconnect_ = true; },
            .forceStopLoading = [this] { loading_->ForceStopLoading(); }};
}

// What the loading screen's sequences work with: the start-up road, the tutorial's, the way into a match (its
// road sets out once the mode's map is loaded; the game scene builds the match once the road is walked) and back
// to the menu, and the way back into the stored match (its road walked again with the rejoin asked for, its link
// dialled by the road's link manager; once the road is walked the rejoin counts as accepted).
void GameApp::WireLoadingSequences() {
    LoadingSequenceNeeds& sequences = loading_->sequences;
    sequences.start = {.bundles = &bundleManager_,
                       .accounts = &*accounts_,
                       .backend = &*backend_,
                       .userStatus = &*status_,
                       .remoteConfig = &remoteConfig_,
                       .remoteFetch = &*remoteFetch_,
                       .versionCheck = VersionActions(),
                       // Each match's road links its own room, in offline mode on local data: what a new link
                       // starts over is the connection monitor's count.
                       .connectRealtime = [this] { network_->Network().ResetWhenReconnect(); },
                       .despawnGameOver = [this] { WorldGameOver::Instance(scene_).DespawnAll(); }};
    sequences.login = &bundleManager_;
    sequences.tutorial = {.bundles = &bundleManager_,
                          .accounts = &*accounts_,
                          .remoteConfig = &remoteConfig_,
                          .clientVersion = backend_->clientVersion,
                          .versionCheck = VersionActions(),
                          .logDoneTutorialStart = [this] { ads_->Analytics().LogDoneTutorial(0); }};

    MenuToGameNeeds& toGame = sequences.menuToGame;
    toGame.bundles = &bundleManager_;
    toGame.despawnGameOver = sequences.start.despawnGameOver;
    toGame.startMatchmaking = [this] {
        try {
            StartMatch();
        } catch (const std::exception& e) {
            OnRoadFailed(e);
        }
    };
    toGame.isStarted = [this] { return pending_ && roadWalked_; };
    toGame.loadAssetInGame = [this] { pending_->LoadAssetInGame(); };
    toGame.hasRunningGame = [this] { return match_ != nullptr; };
    toGame.customBattleAlone = [this] {
        const PartyController* party = pending_ ? pending_->Road().Parties().GetCurrentPartyController() : nullptr;
        return party && party->gameMode() == GameMode::CUSTOM_MODE && party->GetPlayersCount() <= 1;
    };
    sequences.menuToReplay = {.bundles = &bundleManager_, .hasRunningGame = toGame.hasRunningGame};
    sequences.gameToMenu = {.bundles = &bundleManager_, .unloadMatch = [this] {
                                match_.reset();
                                pending_.reset();
                                if (gameOverScreen_) scene_.Destroy(*gameOverScreen_);
                            }};

    ReconnectNeeds& back = sequences.reconnect;
    back.bundles = &bundleManager_;
    back.accounts = &*accounts_;
    back.userStatus = &*status_;
    back.isLoadingSceneLoaded = [this] { return loading_->IsLoadingSceneLoaded(); };
    back.allowDisconnectDialog = loading_->hooks.allowDisconnectDialog;
    // A rejoin walks a road of its own: whatever was being prepared goes.
    back.resetMatchmaking = [this] {
        pending_.reset();
        roadWalked_ = false;
    };
    back.connectRealtime = [this] { BeginRejoin(); };
    back.realtimeReady = [this] { return pending_ && pending_->LinkReady(); };
    back.rejoinRoom = [this](const std::string& roomName) {
        std::printf("online: rejoining room %s\n", roomName.c_str());
        std::fflush(stdout);
        if (!pending_ || !pending_->Road().RejoinRoom(roomName)) ReconnectError("the room could not be asked for");
    };
    back.reconnectError = [this] { ReconnectError("no rejoin in time"); };
    back.hasMatchPlayers = [this] { return pending_ && roadWalked_; };
    back.loadAssetInGame = toGame.loadAssetInGame;
    back.loadDataSocial = [this] { backend_->LoadDataSocial(accounts_->CheckPlayingFakeOrDataLocal()); };
    back.utcSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

// Logged in, the way back is the backend's: the device knows only the room it kept (it may have restarted since
// it left), and the backend hands a ticket for it, with its relay, while the match runs and the player is on its
// roster. Offline the room is the local party's own.
void GameApp::BeginRejoin() {
    if (pending_) return;
    nextChoice_.rejoin = true;
    if (accounts_ && !accounts_->CheckPlayingFakeOrDataLocal()) return AskRejoinTicket();
    StartRejoin();
}

void GameApp::AskRejoinTicket() {
    const std::optional<RoomStatus>& kept = status_->DataModel().roomStatus;
    const std::string roomName = kept ? kept->roomName : std::string();
    Backend::ServiceClient* service = backend_->Service();
    if (roomName.empty() || !service) return ReconnectError("no room to go back to");
    rejoinReplies_.Send(
        *service, Backend::EventRequest::Ticket(roomName), [this, roomName](const Backend::Reply& reply) {
            std::optional<Protocol::TicketReply> ticket;
            if (!reply.HasErrors()) try {
                    ticket = Protocol::ReadRecord<Protocol::TicketReply>(reply.ScriptData());
                } catch (const Protocol::RecordError&) {
                }
            const std::optional<Realtime::ServerAddress> server =
                ticket ? Realtime::ParseServerAddress(ticket->server) : std::nullopt;
            if (!server)
                return ReconnectError(reply.HasErrors() ? reply.Errors().ToText() : "no ticket for room " + roomName);
            OnlineParty party;
            party.server = *server;
            party.ticket = ticket->ticket;
            party.userId = user_->MainPlayerId();
            party.name = roomName;
            const std::optional<PartyStatus>& played = status_->DataModel().partyStatus;
            if (played) {
                party.partyId = played->partyId;
                nextChoice_.mode = static_cast<Lockstep::InGameMode>(played->inGameMode);
            }
            nextChoice_.online = std::move(party);
            nextChoice_.playerName = user_->GetMainPlayer().playerName;
            StartRejoin();
        });
}

void GameApp::StartRejoin() {
    try {
        StartMatch();
    } catch (const std::exception& e) {
        OnRoadFailed(e);
    }
}

// A rejoin that cannot be had gives the stored room up and starts over on local data; while no rejoin is waited
// for, the reconnect road's step tries again.
void GameApp::ReconnectError(const std::string& why) {
    pending_.reset();
    roadWalked_ = false;
    if (!status_->ReconnectError()) return;
    std::printf("online: the match could not be rejoined (%s); starting over on local data\n", why.c_str());
    std::fflush(stdout);
    loading_->ForceStopLoading();
    ads_->Analytics().ReconnectError();
    nextChoice_.online.reset();
    nextChoice_.rejoin = false;
    loading_->LoadingStart();
}

// A running match is shut down: it leaves its room first, while the room still stands. Left as inactive, the
// player may rejoin it.
bool GameApp::ShutDownRunners(bool leaveInactive) {
    if (!match_) return false;
    if (Realtime::RoomClient* room = match_->OnlineRoom(); room && room->InRoom()) room->LeaveRoom(leaveInactive);
    match_.reset();
    return true;
}

// The app going to the background and coming back: the status file keeps the time and decides what the
// return asks for.
void GameApp::OnApplicationPause(bool pause) {
    const MainPlayer& player = user_->GetMainPlayer();
    const PauseFacts facts{
        .loggedIn = loading_ && loading_->IsLoadingSceneLoaded() && backend_ && backend_->IsHaveData(),
        .battleCount = player.playerMatch.battle,
        // Guild roles come with the guilds: a member of one has none yet.
        .isInGuild = !player.clanId.empty(),
        .mainPlayerStatus = player.status,
        .backendConnected = backend_ && backend_->IsBackendConnected(),
        .realtimeReady = pending_ && pending_->LinkReady(),
        .disconnectDialogShown = DialogSystem::Instance(scene_).IsShowDisconnectDialog()};
    auto stopMatch = [this](bool leaveInactive) {
        ShutDownRunners(leaveInactive);
        bundleManager_.UnloadAllAssetBundle();
    };
    switch (status_->OnApplicationPause(pause, facts)) {
        case PauseAction::NONE:
        // No party screen of this build looks for a match or waits ready.
        case PauseAction::CANCEL_FINDING:
        case PauseAction::SEND_NOT_READY:
            return;
        case PauseAction::FORCE_DISCONNECT:
            wantsForceDisconnect_ = true;
            return;
        case PauseAction::SHOW_DISCONNECT_DIALOG:
            DialogSystem::Instance(scene_).DisconnectDialog("UserStatus");
            return;
        case PauseAction::RENEW_REALTIME:
            network_->Network().ResetWhenReconnect();
            return;
        case PauseAction::RECONNECT:
            stopMatch(true);
            return loading_->LoadingToReconnect();
        case PauseAction::RESTART:
            stopMatch(false);
            if (pending_ && pending_->Road().Room().InRoom()) pending_->Road().Room().LeaveRoom();
            if (RealtimeManager* link = pending_ ? pending_->Road().Link() : nullptr) link->Disconnect();
            return loading_->LoadingStart();
        case PauseAction::BANNED:
            return DialogSystem::Instance(scene_).BannedBattleDialog();
        case PauseAction::CHECK_REJOIN:
            stopMatch(true);
            return loading_->CheckCanReconnect();
    }
}

}  // namespace Game
