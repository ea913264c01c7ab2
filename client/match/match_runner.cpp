#include "client/match/match_runner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "client/ads/ads.h"
#include "client/audio/audio_manager.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/loading/loading_feature.h"
#include "client/match/audio/match_audio.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/match_scene.h"
#include "client/match/room/realtime_link.h"
#include "client/match/room/realtime_manager.h"
#include "client/match/view/hero/local_player/idle_warning.h"
#include "client/party/party_feature.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/realtime/room_client.h"
#include "protocol/records.h"
#include "protocol/session_records.h"
#include "sim/core/systems/player_commands.h"
#include "sim/match/match_assembly.h"

namespace Game {
namespace {

constexpr const char* kControlsLayout = "ui/layouts/controls.json";

}  // namespace

MatchRunner::MatchRunner(MatchRunnerNeeds needs)
    : stage_(std::move(needs.stage)),
      data_(std::move(needs.data)),
      links_(std::move(needs.links)),
      asked_(std::move(needs.asked)),
      strict_(needs.strict),
      straightToMatch_(needs.straightToMatch),
      choice_(std::move(needs.first)),
      link_(std::make_unique<RealtimeLink>()) {
    choice_.run.link = link_.get();
    link_->logDebug = [this](LogDebugType type, const std::string& function, const std::string& className,
                             const std::string& feature, const std::string& text) {
        data_.analytics.LogDebugAnalytic(type, function, className, feature, text);
    };
    link_->networkLost = [this] { return links_.networkLost && links_.networkLost(); };
    link_->showDisconnectDialog = [this] { links_.dialog().DisconnectDialog("RealtimeManager"); };
}

MatchRunner::~MatchRunner() {
    match_.reset();
    pending_.reset();
}

void MatchRunner::Open() {
    Engine::Scene& scene = stage_.scene;
    AssetBundleManager& bundleManager = stage_.bundleManager;
    Engine::Object& maps = scene.Create("MapLoader", nullptr, [this, &bundleManager](Engine::Object& o) {
        MapPrefabAssetBundleLoader& loader = o.Add<MapPrefabAssetBundleLoader>();
        loader.bundles = &bundleManager;
        loader.offlinePlayer = &data_.offline;
        // Each mode's maps by arena are the runtime configuration's, so the map shown is the one played.
        for (const InGameMode mode : {InGameMode::TEAM_COLLECT_STAR, InGameMode::SOLO_SURVIVAL,
                                      InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL, InGameMode::KING}) {
            MapKeyByIngameMode byArena{.InGameMode = mode, .listMapPath = {}};
            const MapByArenaConfigInfo played =
                data_.gameData.runtimeConfig.GetMapConfigByArena(static_cast<Lockstep::InGameMode>(mode));
            std::string file = Lockstep::MapFileOfGuid(played.mapLink);
            file.resize(file.size() - std::min(file.size(), std::string_view(".txt").size()));
            byArena.listMapPath.push_back({.arenaType = played.arenaType, .mapPrefabName = file});
            loader.listMapPathByIngameMode.push_back(std::move(byArena));
            bundleManager.gameOver.push_back({.mode = mode, .Name = kGameOverScreen});
        }
        // The tutorial's battle is a team star one, on that mode's map.
        loader.tutorialMapName = loader.MapNameOf(InGameMode::TEAM_COLLECT_STAR);
        // Every ship of the cosmetics with its picture; the player's ship is its own.
        for (const ProfileItemEntity& ship : data_.cosmetics.avatarDatabase.ship)
            if (const std::optional<std::string> sprite = data_.cosmetics.SprIcon(ship))
                loader.listBattleShipPath.push_back({.ID = ship.id, .battleShipSpriteName = *sprite});
        loader.mainPlayerShip = [this] { return data_.user.GetMainPlayer().ship; };
    });
    scene.KeepAcrossLoads(maps);
    mapLoader_ = Engine::Ref<MapPrefabAssetBundleLoader>(&maps.Require<MapPrefabAssetBundleLoader>());
    bundleManager.SetMapLoader(*mapLoader_);
    bundleManager.currentMode = [this] { return static_cast<InGameMode>(choice_.mode); };
    bundleManager.battleCount = [this] { return data_.user.GetMainPlayer().playerMatch.battle; };
    bundleManager.isLoadingSceneLoaded = [this] { return links_.loading && links_.loading->IsLoadingSceneLoaded(); };
    bundleManager.arr_ingame_controller_general = {
        {.ControlType = INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, .Name = "controls"}};
    // Every mode plays on the same controller and shows the same in-match GUI and the same UI over each hero.
    for (const InGameMode mode : {InGameMode::TEAM_COLLECT_STAR, InGameMode::SOLO_SURVIVAL, InGameMode::DUAL_SURVIVAL,
                                  InGameMode::SQUAD_SURVIVAL, InGameMode::KING})
        bundleManager.arr_ingame_controller.push_back(
            {.mode = mode,
             .prefabNameConfig = {{.ControlType = INGAME_CONTROLER::GAME_CONTROLER, .Name = kGameControllerTemplate},
                                  {.ControlType = INGAME_CONTROLER::GUI, .Name = "game_play_gui"},
                                  {.ControlType = INGAME_CONTROLER::PLAYERUI, .Name = "my_player_gui"}}});
    // The controller waits for its match under the map loader, which outlasts the game scene's load; the match
    // takes it over when it is built.
    bundleManager.makeGameController = [this](const Base::JsonValue& layout) {
        return std::make_shared<const GameControllerInstance>(
            InstantiateGameController(stage_.scene, &mapLoader_->Owner(), layout, stage_.env,
                                      std::string("ui/layouts/") + kGameControllerTemplate));
    };
    bundleManager.destroyGameController = [this] {
        const std::shared_ptr<const GameControllerInstance>& made = stage_.bundleManager.GameCTroller;
        if (made && made->controller) stage_.scene.Destroy(made->controller->Owner());
    };
    bundleManager.despawnGameOver = [this] { links_.world().DespawnAll(); };
    bundleManager.makeGameOver = [this](const Base::JsonValue& layout) {
        if (gameOverScreen_) stage_.scene.Destroy(*gameOverScreen_);
        Engine::Object& screen = stage_.makeScreen(layout, std::string("ui/layouts/") + kGameOverScreen + ".json");
        screen.SetActive(false);
        gameOverScreen_ = Engine::Ref<Engine::Object>(screen);
    };
}

bool MatchRunner::LinkReady() const { return pending_ && pending_->LinkReady(); }

RealtimeManager* MatchRunner::Link() const { return pending_ ? pending_->Road().Link() : nullptr; }

bool MatchRunner::InRoom() const { return pending_ && pending_->Road().Room().InRoom(); }

void MatchRunner::LeaveRoom() {
    if (pending_) pending_->Road().Room().LeaveRoom();
}

void MatchRunner::SetNickname(const std::string& name) { link_->Room().SetNickname(name); }

Realtime::RegionCode MatchRunner::LinkRegion() const {
    const Realtime::RoomClient* room = match_ ? match_->OnlineRoom() : nullptr;
    return room ? room->CurrentRegion() : Realtime::RegionCode::none;
}

bool MatchRunner::CustomBattleAlone() const {
    const PartyController* party = pending_ ? pending_->Road().Parties().GetCurrentPartyController() : nullptr;
    return party && party->gameMode() == GameMode::CUSTOM_MODE && party->GetPlayersCount() <= 1;
}

void MatchRunner::LoadAssetInGame() { pending_->LoadAssetInGame(); }

void MatchRunner::Start() {
    try {
        StartMatch();
    } catch (const std::exception& e) {
        OnRoadFailed(e);
    }
}

// The match is built once its road is walked; the road of an online party takes its frames.
void MatchRunner::StartMatch() {
    match_.reset();
    AccountManager* accounts = links_.accounts();
    // The tutorial's battle is drawn at medium whatever the player chose.
    choice_.tutorial = accounts && accounts->IsPlayingTutorial;
    choice_.graphics = data_.graphics.MatchLevel(choice_.tutorial);
    const MainPlayer& player = data_.user.GetMainPlayer();
    // The bots are chosen by the player's real record: its battles, last early score, streak, arena and the
    // trophies its matchmaking would carry.
    choice_.player =
        PlayerMatchRecord{.battle = player.playerMatch.battle,
                          .lastTotalScoreFinish = data_.status.DataModel().LastTotalScoreFinish,
                          .curWinSK = player.playerMatch.curWinSK,
                          .maxArena = player.maxArena,
                          .trophies = data_.user.GetMyTrophie(player.totalTrophie, player.playerMatch.curWSMRank,
                                                              player.heroUsing, player.skillOne, player.skillTwo)};
    TakePlayersChoice(choice_, asked_, data_.user, data_.heroChoices);
    choice_.level = player.level;
    choice_.arena = player.arena;
    choice_.star = player.star;
    choice_.avatar = player.avatar;
    choice_.firstBattles = data_.remoteConfig.GetGameDataRemoteConfig();
    choice_.run.clock = [this] { return stage_.scene.GetTime().RealTime(); };
    choice_.randomHeroesPool = data_.remoteConfig.RandomHeroesPool();
    choice_.records.localRoomRecord = [this](const InGameChooseInfo& info, GameMode partyMode) {
        AccountManager* manager = links_.accounts();
        return ParsePlayerRoomProps(data_.user, info, partyMode, manager->CheckPlayingFakeOrDataLocal());
    };
    pending_ = std::make_unique<MatchPreparation>(stage_.bundles, choice_,
                                                  mapLoader_->MapOf(static_cast<InGameMode>(choice_.mode)).mapText);
    if (!choice_.rejoin) ShowMatchingWait();
}

void MatchRunner::ShowMatchingWait() {
    MatchingTimeLeft& wait = *choice_.run.matchingWait;
    switch (PartyModeOf(choice_.mode)) {
        case GameMode::KING:
            wait.maxPlayerCount = 8;
            break;
        case GameMode::SURVIVAL:
            wait.maxPlayerCount = 12;
            break;
        default:
            wait.maxPlayerCount = 6;
            break;
    }
    wait.SetCountPlayer(1);
    wait.Owner().SetActive(true);
}

void MatchRunner::BuildMatch() {
    choice_.run.matchingWait->Owner().SetActive(false);
    AssetBundleManager& bundleManager = stage_.bundleManager;
    // The match takes the controller over, with its parts.
    const std::shared_ptr<const GameControllerInstance> made = std::move(bundleManager.GameCTroller);
    if (!made || !made->controller)
        throw std::runtime_error("the match has no controller: its mode's control objects name no game controller");
    match_ = std::make_unique<MatchScene>(stage_.scene, stage_.display, stage_.bundles, std::move(pending_),
                                          stage_.simLog, *made);
    const ControlTemplate gui = bundleManager.GetControlObjectByType(INGAME_CONTROLER::GUI, /*isByMode=*/true);
    const ControlTemplate playerUi =
        bundleManager.GetControlObjectByType(INGAME_CONTROLER::PLAYERUI, /*isByMode=*/true);
    match_->AttachHud(stage_.interfaceRoot, stage_.env, stage_.bundles, gui.get(), playerUi.get(),
                      bundleManager.BattleHelpTutorialPrefab().get());
    match_->AttachAudio(stage_.bundles, links_.audio());
    // There is no menu scene yet: the game's own screens (the result, the rewards) are up from the first match
    // on, and their sounds may play.
    links_.audio().SetGameInit(true);
    const ControlTemplate joystick =
        bundleManager.GetControlObjectByType(INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, /*isByMode=*/false);
    match_
        ->AttachControls(stage_.canvas, joystick ? *joystick : Engine::ReadBundleJson(stage_.bundles, kControlsLayout),
                         stage_.layoutTypes(), stage_.env)
        .InitEmotes(data_.user.GetMainPlayer().emotes, data_.cosmetics.emoteAnimConfig);
    WireGameOver();
    WireIdleWarning();
    // A live match that loses its link asks the player to go back in.
    match_->onLinkLost = [this] {
        data_.analytics.LogConnectionLost(PlayerStatus::IN_BATTLE, false, "RealtimeInGame", 1);
        ShowLinkLostDialog();
    };
    // A match with no place for this device cannot be played here.
    match_->Manager().onHandOverFailed = [this] { startAbandoned_ = true; };
    if (links_.weakConnection && links_.weakConnection()) match_->Hud()->NetworkStats().ShowWeakConnection(true);
}

// The game-over screen is the one its mode's game-over load made from its template, shown now.
Engine::Object& MatchRunner::LoadScreen(const std::string& name) {
    if (name == kGameOverScreen && gameOverScreen_) {
        Engine::Object& made = *gameOverScreen_;
        gameOverScreen_ = {};
        made.SetActive(true);
        return made;
    }
    return stage_.loadScreen(name);
}

void MatchRunner::WireGameOver() {
    GameOverManager& over = match_->Root().Add<GameOverManager>();
    match_->Controller().OnGameOver.Connect(over, [this, rejoined = choice_.rejoin] {
        data_.analytics.LogEndGame(rejoined, 0);
        mapLoader_->Start(stage_.bundleManager.DoLoadGameOver(static_cast<InGameMode>(match_->Controller().GameMode)));
    });
    over.Prepare(
        {.controller = &match_->Controller(),
         .manager = &match_->Manager(),
         .camera = &match_->Camera(),
         .battleEnd = data_.battleEnd,
         .questOf = [this](uint8_t id) { return match_->Hud() ? match_->Hud()->QuestOf(id) : PlayerQuestData{}; },
         .streakOf = [this](uint8_t id) { return match_->Hud() ? match_->Hud()->StreakOf(id) : MyStreakScore{}; },
         .kingRank =
             [this](uint8_t playerId) {
                 const GameScoreBoard* board = match_->Hud() ? match_->Hud()->ScoreBoard() : nullptr;
                 return board ? board->Ranking().RankOf(playerId) : 0;
             },
         .screens = {.loadScreen = [this](const std::string& name) -> Engine::Object& { return LoadScreen(name); },
                     .text = stage_.env.text,
                     .texts = &data_.texts,
                     .playSound = [this](MenuSfxType sound) { links_.audio().PlayFX(sound); },
                     .cosmetics = &data_.cosmetics,
                     .panels = &links_.screens->Panels(),
                     // The result cards picture each hero from the tables and the menu's models.
                     .heroIcon =
                         [this](int32_t heroType) {
                             return HeroIconOf(&data_.gameData, stage_.bundleManager.MenuModels(), heroType);
                         },
                     .world = [this]() -> WorldGameOver& { return links_.world(); }},
         .record = {.nextMatch = [this] { wantsNextMatch_ = true; },
                    .playAgain =
                        [this](int32_t secondsLeft) {
                            PartyController* party = data_.social.Parties().GetCurrentPartyController();
                            if (!party) return;
                            party->IsPlayAgain = true;
                            party->waitingForPartyTimeLeft = secondsLeft;
                            party->startPlayAgainTimer = true;
                            // The backend sees the player back in a party at once; the regroup follows in the menu.
                            if (!links_.accounts()->CheckPlayingFakeOrDataLocal())
                                data_.user.ChangeStatus(PlayerStatus::IN_PARTY, true);
                        },
                    .leaveForPlayAgain =
                        [this](const std::string& playAgainPartyId, int32_t secondsLeft) {
                            if (PartyFeature* party = links_.party())
                                party->Lobby().LeaveAfterMatch(playAgainPartyId, secondsLeft);
                        },
                    .leaveCustomParty =
                        [this] {
                            if (PartyFeature* party = links_.party()) party->Lobby().Leave();
                        },
                    .botFill = &match_->BotFill(),
                    .otherPlayers = &data_.social.OtherPlayers(),
                    .countFinishedBattle = [this] { links_.matchEnded(); },
                    .setLastTotalScore = [this](int32_t score) { data_.status.SetLastTotalScore(score); },
                    .clearRoomStatus = [this] { data_.status.SaveRoomStatus({}, 0, false, -1); },
                    .analytics = &data_.analytics,
                    .homeAfterBattle = links_.homeAfterBattle},
         .live = {.room = match_->OnlineRoom(),
                  .matchKey = [this] { return match_->MatchKey(); },
                  .accountOfSlot = [this](int32_t slot) { return match_->AccountOfSlot(slot); }},
         .party = data_.social.Parties().ControllerOf(PartyModeOf(choice_)),
         .fakeData = links_.accounts() && links_.accounts()->IsPlayWithFakeData});
    match_->onClosing = [&over] { over.ForgetRoom(); };
    // Out of a solo survival match for good: the match stored for a rejoin is not offered again.
    match_->Controller().OnLocalKnockedOut.Connect(over, [this] { data_.status.SetWasKilledInSoloMode(); });
    match_->Controller().OnLoadingDone.Connect(over, [this, rejoined = choice_.rejoin] {
        if (links_.loading) links_.loading->DoneLoading(0.15);
        if (const Lockstep::MatchAssembly* match = match_->Manager().Match()) {
            const Lockstep::RuntimeConfig& config = match->Config();
            data_.analytics.LogStartGame(rejoined, true, config.countPlayer + config.countBot, config.countPlayer, 0);
        }
    });
    // The announcer's result and the end sounds follow the server's verdict in a paid live match.
    if (MatchAudio* audio = match_->Audio()) {
        audio->verdictPending = [&over] { return over.AwaitsVerdict(); };
        over.onVerdict = [audio](BattleEndResult verified) { audio->SettleResult(verified); };
    }
    match_->gameOverResult = [&over]() -> std::optional<int> {
        if (!over.Data()) return std::nullopt;
        return static_cast<int>(over.Data()->result);
    };
}

// A player who leaves the hero standing is asked whether it is there; still away, the match shows the
// reconnect dialog, whose OK takes the hero back from the bot that played it meanwhile; away once more after
// that, the player is banned from battles for a while. Every match the player plays is watched but the
// tutorial's, on its fake data, and none while the client is being reset.
void MatchRunner::WireIdleWarning() {
    MatchScene& match = *match_;
    IdleWarningServices idle;
    idle.watched = [this] {
        AccountManager* accounts = links_.accounts();
        BackendManager* backend = links_.backend();
        return !(accounts && accounts->IsPlayWithFakeData) && !(backend && backend->IsForcingDisconnect());
    };
    idle.showDialog = [this](IdleDialog which, std::function<void()> onOk, bool hideClose) {
        DialogSystem& dialog = links_.dialog();
        switch (which) {
            case IdleDialog::DIALOG_824:
                dialog.ShowDialog(EDialogType::DIALOG_824);
                break;
            case IdleDialog::DIALOG_825:
                dialog.SetShowDisconnectDialog(true);
                dialog.ShowDialog(EDialogType::DIALOG_825);
                onOk = [this, back = std::move(onOk)] {
                    links_.dialog().SetShowDisconnectDialog(false);
                    if (back) back();
                };
                break;
            case IdleDialog::BANNED_BATTLE:
                return dialog.BannedBattleDialog();
        }
        dialog.SetEvent(std::move(onOk));
        if (hideClose) dialog.SetActiveButtonClose(false);
    };
    idle.hideDialog = [this](IdleDialog which) {
        DialogSystem& dialog = links_.dialog();
        const EDialogType type = which == IdleDialog::DIALOG_824 ? EDialogType::DIALOG_824 : EDialogType::DIALOG_825;
        if (dialog.ShownDialog() != type) return;
        dialog.ForceHideDialog();
        if (which == IdleDialog::DIALOG_825) dialog.SetShowDisconnectDialog(false);
    };
    idle.disconnectDialogShown = [this] { return links_.dialog().IsShowDisconnectDialog(); };
    idle.loadingScreen = [this](bool shown) {
        if (!links_.loading) return;
        if (shown)
            links_.loading->ShowLoading();
        else
            links_.loading->HideLoading();
    };
    idle.banBattle = [this] { data_.status.BannedBattle(); };
    idle.reloadToReconnect = [this] {
        stage_.bundleManager.UnloadAllAssetBundle();
        links_.loading->LoadingToReconnect();
    };
    // The match's own parts: its end, its sound, its runner and its room.
    idle.matchOver = [&match] { return match.IsOver(); };
    idle.matchSound = [&match](bool on) {
        if (MatchAudio* audio = match.Audio()) audio->TurnSound(on);
    };
    idle.matchRunning = [&match] {
        const Lockstep::Runner* runner = match.Controller().GetRunner();
        return runner && runner->IsRunning();
    };
    // The player is back: its hero comes back from the bot that took it over.
    idle.sendPlayerConnect = [&match] {
        Lockstep::Runner* runner = match.Controller().GetRunner();
        if (!runner || !runner->IsRunning() || runner->LocalPlayers().empty()) return;
        Lockstep::PlayerConnectCommand back;
        back.connectState = true;
        runner->SendCommand(runner->LocalPlayers().front(), Lockstep::CommandSetup::Encode(back));
    };
    idle.syncStateWhenLate = [&match] {
        NewGameController& controller = match.Controller();
        if (Lockstep::Frame* frame = controller.CurrentFrame()) controller.SyncStateWhenLate(*frame);
    };
    idle.shutdownRunners = [&match] {
        Lockstep::Runner* runner = match.Controller().GetRunner();
        if (!runner || !runner->IsRunning()) return false;
        runner->Shutdown();
        return true;
    };
    idle.leaveRoom = [&match] {
        if (Realtime::RoomClient* room = match.OnlineRoom(); room && room->InRoom()) room->LeaveRoom();
    };
    match.WatchIdle(std::move(idle));
}

// The match cannot go on without an answer: OK, the full reset between frames, is the only way out; its login
// check finds the stored match and goes back into it.
void MatchRunner::ShowLinkLostDialog() {
    DialogSystem& dialog = links_.dialog();
    if (dialog.IsShowDisconnectDialog()) return;
    dialog.SetShowDisconnectDialog(true);
    dialog.ShowDialog(EDialogType::DIALOG_825);
    dialog.SetEvent([this] { links_.forceDisconnect(); });
    dialog.SetActiveButtonClose(false);
}

// The start is over before it began: the loading gives way to the dialog, and OK, the only way on, resets the
// client between frames. A reset already under way says all there is to say.
void MatchRunner::ShowStartFailedDialog() {
    BackendManager* backend = links_.backend();
    if (backend && backend->IsForcingDisconnect()) return;
    if (links_.loading) links_.loading->DoneLoading(0.0);
    DialogSystem& dialog = links_.dialog();
    dialog.DialogErrorOccured();
    dialog.SetActiveButtonClose(false);
}

// A road that cannot be walked. A rejoin's is the reconnect's failure; an online party whose server went away
// plays on local data. Any other start that fails ends a strict run with its message; otherwise the loading
// gives way to the start's failure dialog, as a start the room abandoned does, and nothing is left hanging.
void MatchRunner::OnRoadFailed(const std::exception& e) {
    if (choice_.rejoin) return ReconnectError(e.what());
    const bool abandoned = dynamic_cast<const MatchStartAbandoned*>(&e) != nullptr;
    if (choice_.online && !abandoned) return PlayLocally(e);
    if (!abandoned && strict_) throw;
    std::printf("%sthe match could not be started (%s)\n", choice_.online ? "online: " : "", e.what());
    std::fflush(stdout);
    pending_.reset();
    startAbandoned_ = true;
}

// An online road that cannot be walked (its room is gone, or its server is) ends on local data.
void MatchRunner::PlayLocally(const std::exception& e) {
    std::printf("online: the match could not be started (%s); playing on local data\n", e.what());
    std::fflush(stdout);
    pending_.reset();
    choice_.online.reset();
    StartMatch();
}

void MatchRunner::Step() {
    // A road given up takes its wait with it.
    if (!pending_) choice_.run.matchingWait->Owner().SetActive(false);
    if (startAbandoned_) {
        startAbandoned_ = false;
        ShowStartFailedDialog();
        return;
    }
    if (pending_) {
        // A walked road waits for the loading to build its match in the game scene.
        if (roadWalked_) return;
        try {
            if (!pending_->Step()) return;
            roadWalked_ = true;
            if (choice_.rejoin) data_.status.SetReconnectSuccess(true);
        } catch (const std::exception& e) {
            OnRoadFailed(e);
            roadWalked_ = pending_ && pending_->Step();
        }
        return;
    }
    if (menuReached_) {
        // In the home screen's place: the loading ends, and the first match is loaded at once, unless the
        // progress is on its way to an account: the menu that follows that road loads it.
        menuReached_ = false;
        links_.loading->DoneLoading(0.15);
        if (links_.menuHeld && links_.menuHeld()) return;
        // The home screen stays until its battle button starts a match; playing straight on, it starts now.
        if (straightToMatch_) links_.loading->LoadingMenuToGame();
        return;
    }
    if (!wantsNextMatch_) return;
    wantsNextMatch_ = false;
    // The reward screen stands where the home screen will: the weak links of the match are told of here.
    data_.analytics.CheckCountConnectionLostWhenHome();
    ++choice_.seed;
    links_.loading->LoadingGameToMenu();
}

void MatchRunner::BuildWalked() {
    if (!pending_ || !roadWalked_) return;
    roadWalked_ = false;
    try {
        BuildMatch();
    } catch (const std::exception& e) {
        OnRoadFailed(e);
    }
    choice_.rejoin = false;
}

void MatchRunner::PlayLocal(Lockstep::InGameMode mode) {
    if (Busy()) return;
    links_.screens->HideAllPopups();
    choice_.mode = mode;
    choice_.online.reset();
    if (UIScreenBase* shown = links_.screens->CurrentScreen()) shown->OnScreenHide();
    links_.loading->LoadingMenuToGame();
}

void MatchRunner::PlayOnline(const OnlineParty& party, Lockstep::InGameMode mode) {
    if (Busy()) return;
    std::printf("online: into room %s with %d players\n", party.name.c_str(), party.matchPlayers);
    std::fflush(stdout);
    links_.screens->HideAllPopups();
    choice_.mode = mode;
    choice_.online = party;
    choice_.playerName = data_.user.GetMainPlayer().playerName;
    if (UIScreenBase* shown = links_.screens->CurrentScreen()) shown->OnScreenHide();
    links_.loading->LoadingMenuToGame();
}

void MatchRunner::DropRoad() {
    pending_.reset();
    roadWalked_ = false;
}

void MatchRunner::ResetMatchmaking() {
    if (pending_) pending_->Road().ResetMatchmaking();
    roadWalked_ = false;
}

void MatchRunner::Unload() {
    match_.reset();
    pending_.reset();
    if (gameOverScreen_) stage_.scene.Destroy(*gameOverScreen_);
}

// A running match is shut down: it leaves its room first, while the room still stands. Left as inactive, the
// player may rejoin it.
bool MatchRunner::ShutDown(bool leaveInactive) {
    if (!match_) return false;
    if (Realtime::RoomClient* room = match_->OnlineRoom(); room && room->InRoom()) room->LeaveRoom(leaveInactive);
    match_.reset();
    return true;
}

// Logged in, the way back is the backend's: the device knows only the room it kept (it may have restarted since
// it left), and the backend hands a ticket for it, with its relay, while the match runs and the player is on its
// roster. Offline the room is the local party's own.
void MatchRunner::BeginRejoin() {
    if (pending_) return;
    choice_.rejoin = true;
    AccountManager* accounts = links_.accounts();
    if (accounts && !accounts->CheckPlayingFakeOrDataLocal()) return AskRejoinTicket();
    Start();
}

void MatchRunner::AskRejoinTicket() {
    const std::optional<RoomStatus>& kept = data_.status.DataModel().roomStatus;
    const std::string roomName = kept ? kept->roomName : std::string();
    Backend::ServiceClient* service = links_.backend()->Service();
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
            party.userId = data_.user.MainPlayerId();
            party.name = roomName;
            const std::optional<PartyStatus>& played = data_.status.DataModel().partyStatus;
            if (played) {
                party.partyId = played->partyId;
                choice_.mode = static_cast<Lockstep::InGameMode>(played->inGameMode);
            }
            choice_.online = std::move(party);
            choice_.playerName = data_.user.GetMainPlayer().playerName;
            Start();
        });
}

void MatchRunner::RejoinRoom(const std::string& roomName) {
    std::printf("online: rejoining room %s\n", roomName.c_str());
    std::fflush(stdout);
    if (!pending_ || !pending_->Road().RejoinRoom(roomName)) ReconnectError("the room could not be asked for");
}

// A rejoin that cannot be had gives the stored room up and starts over on local data; while no rejoin is waited
// for, the reconnect road's step tries again.
void MatchRunner::ReconnectError(const std::string& why) {
    pending_.reset();
    roadWalked_ = false;
    if (!data_.status.ReconnectError()) return;
    std::printf("online: the match could not be rejoined (%s); starting over on local data\n", why.c_str());
    std::fflush(stdout);
    links_.loading->ForceStopLoading();
    data_.analytics.ReconnectError();
    choice_.online.reset();
    choice_.rejoin = false;
    links_.loading->LoadingStart();
}

}  // namespace Game
