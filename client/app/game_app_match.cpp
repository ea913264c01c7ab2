// The match road of the run: the start of a match from the player's record, the wait while its room fills, the
// match built once the road is walked with its game-over wiring, and what a road that cannot be walked ends in.
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "client/app/game_app.h"
#include "client/app/screen_types.h"
#include "client/audio/audio_manager.h"
#include "client/backend/account_manager.h"
#include "client/backend/backend_manager.h"
#include "client/backend/status_request.h"
#include "client/loading/loading_scene.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/hud/game_score_board.h"
#include "client/match/hud/match_hud.h"
#include "client/match/room/realtime_manager.h"
#include "client/match/view/hero/idle_warning.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/time/time.h"

namespace Game {
namespace {

constexpr const char* kControlsLayout = "ui/layouts/controls.json";

}  // namespace

// The match is built once its road is walked; the road of an online party takes its frames.
void GameApp::StartMatch() {
    match_.reset();
    // The tutorial's battle is drawn at medium whatever the player chose.
    nextChoice_.tutorial = accounts_ && accounts_->IsPlayingTutorial;
    nextChoice_.graphics = graphics_->MatchLevel(nextChoice_.tutorial);
    const MainPlayer& player = user_->GetMainPlayer();
    // The bots are chosen by the player's real record: its battles, last early score, streak, arena and the
    // trophies its matchmaking would carry.
    nextChoice_.player =
        PlayerMatchRecord{.battle = player.playerMatch.battle,
                          .lastTotalScoreFinish = status_->DataModel().LastTotalScoreFinish,
                          .curWinSK = player.playerMatch.curWinSK,
                          .maxArena = player.maxArena,
                          .trophies = user_->GetMyTrophie(player.totalTrophie, player.playerMatch.curWSMRank,
                                                          player.heroUsing, player.skillOne, player.skillTwo)};
    TakePlayersChoice(nextChoice_, options_.match, *user_, *heroChoices_);
    nextChoice_.level = player.level;
    nextChoice_.arena = player.arena;
    nextChoice_.star = player.star;
    nextChoice_.avatar = player.avatar;
    nextChoice_.firstBattles = remoteConfig_.GetGameDataRemoteConfig();
    nextChoice_.clock = [this] { return scene_.GetTime().RealTime(); };
    nextChoice_.randomHeroesPool = remoteConfig_.RandomHeroesPool();
    nextChoice_.localRoomRecord = [this](const InGameChooseInfo& info, GameMode partyMode) {
        return ParsePlayerRoomProps(*user_, info, partyMode, accounts_->CheckPlayingFakeOrDataLocal());
    };
    pending_ = std::make_unique<MatchPreparation>(bundles_, nextChoice_,
                                                  mapLoader_->MapOf(static_cast<InGameMode>(nextChoice_.mode)).mapText);
    if (!nextChoice_.rejoin) ShowMatchingWait();
}

void GameApp::ShowMatchingWait() {
    switch (PartyModeOf(nextChoice_.mode)) {
        case GameMode::KING:
            matchingWait_->maxPlayerCount = 8;
            break;
        case GameMode::SURVIVAL:
            matchingWait_->maxPlayerCount = 12;
            break;
        default:
            matchingWait_->maxPlayerCount = 6;
            break;
    }
    matchingWait_->SetCountPlayer(1);
    matchingWait_->Owner().SetActive(true);
}

void GameApp::BuildMatch() {
    matchingWait_->Owner().SetActive(false);
    // The match takes the controller over, with its parts.
    const std::shared_ptr<const GameControllerInstance> made = std::move(bundleManager_.GameCTroller);
    if (!made || !made->controller)
        throw std::runtime_error("the match has no controller: its mode's control objects name no game controller");
    match_ = std::make_unique<MatchScene>(scene_, display_, bundles_, std::move(pending_), simLog_, *made);
    const ControlTemplate gui = bundleManager_.GetControlObjectByType(INGAME_CONTROLER::GUI, /*isByMode=*/true);
    const ControlTemplate playerUi =
        bundleManager_.GetControlObjectByType(INGAME_CONTROLER::PLAYERUI, /*isByMode=*/true);
    match_->AttachHud(*interfaceRoot_, env_, bundles_, gui.get(), playerUi.get(),
                      bundleManager_.BattleHelpTutorialPrefab().get());
    match_->AttachAudio(bundles_, AudioManager::Instance(scene_));
    // There is no menu scene yet: the game's own screens (the result, the rewards) are up from the first match
    // on, and their sounds may play.
    AudioManager::Instance(scene_).SetGameInit(true);
    const ControlTemplate joystick =
        bundleManager_.GetControlObjectByType(INGAME_CONTROLER::JOYSTICK_MOVE_CANVAS, /*isByMode=*/false);
    match_
        ->AttachControls(*canvas_, joystick ? *joystick : Engine::ReadBundleJson(bundles_, kControlsLayout),
                         ScreenTypes(screenServices_), env_)
        .InitEmotes(user_->GetMainPlayer().emotes, cosmetics_->emoteAnimConfig);
    WireGameOver();
    WireIdleWarning();
    // A live match that loses its link asks the player to go back in.
    match_->onLinkLost = [this] {
        ads_->Analytics().LogConnectionLost(PlayerStatus::IN_BATTLE, false, "RealtimeInGame", 1);
        ShowLinkLostDialog();
    };
    // A match with no place for this device cannot be played here.
    match_->Manager().onHandOverFailed = [this] { startAbandoned_ = true; };
    if (network_ && network_->Network().IsWarningIconShown()) match_->Hud()->NetworkStats().ShowWeakConnection(true);
}

void GameApp::WireGameOver() {
    GameOverManager& over = match_->Root().Add<GameOverManager>();
    match_->Controller().OnGameOver.Connect(over, [this, rejoined = nextChoice_.rejoin] {
        ads_->Analytics().LogEndGame(rejoined, 0);
        mapLoader_->Start(bundleManager_.DoLoadGameOver(static_cast<InGameMode>(match_->Controller().GameMode)));
    });
    over.Prepare(
        {.controller = &match_->Controller(),
         .manager = &match_->Manager(),
         .camera = &match_->Camera(),
         .battleEnd = &*battleEnd_,
         .questOf = [this](uint8_t id) { return match_->Hud() ? match_->Hud()->QuestOf(id) : PlayerQuestData{}; },
         .streakOf = [this](uint8_t id) { return match_->Hud() ? match_->Hud()->StreakOf(id) : MyStreakScore{}; },
         .kingRank =
             [this](uint8_t playerId) {
                 const GameScoreBoard* board = match_->Hud() ? match_->Hud()->ScoreBoard() : nullptr;
                 return board ? board->Ranking().RankOf(playerId) : 0;
             },
         .screens = {.loadScreen = [this](const std::string& name) -> Engine::Object& { return LoadScreen(name); },
                     .text = env_.text,
                     .texts = &*texts_,
                     .playSound = [this](MenuSfxType sound) { AudioManager::Instance(scene_).PlayFX(sound); },
                     .cosmetics = &*cosmetics_,
                     .panels = &screens_->Panels(),
                     .heroIcon = [this](int32_t heroType) { return HeroIconOf(heroType); },
                     .world = [this]() -> WorldGameOver& { return WorldGameOver::Instance(scene_); }},
         .record = {.nextMatch = [this] { wantsNextMatch_ = true; },
                    .playAgain =
                        [this](int32_t secondsLeft) {
                            PartyController* party = social_->Parties().GetCurrentPartyController();
                            if (!party) return;
                            party->IsPlayAgain = true;
                            party->waitingForPartyTimeLeft = secondsLeft;
                            party->startPlayAgainTimer = true;
                            // The backend sees the player back in a party at once; the regroup follows in the menu.
                            if (!accounts_->CheckPlayingFakeOrDataLocal())
                                user_->ChangeStatus(PlayerStatus::IN_PARTY, true);
                        },
                    .leaveForPlayAgain =
                        [this](const std::string& playAgainPartyId, int32_t secondsLeft) {
                            if (party_) party_->Lobby().LeaveAfterMatch(playAgainPartyId, secondsLeft);
                        },
                    .botFill = &match_->BotFill(),
                    .otherPlayers = &social_->OtherPlayers(),
                    .countFinishedBattle = [this] { features_.MatchEnded(); },
                    .setLastTotalScore = [this](int32_t score) { status_->SetLastTotalScore(score); },
                    .clearRoomStatus = [this] { status_->SaveRoomStatus({}, 0, false, -1); },
                    .analytics = &ads_->Analytics()},
         .live = {.room = match_->OnlineRoom(),
                  .matchKey = [this] { return match_->MatchKey(); },
                  .accountOfSlot = [this](int32_t slot) { return match_->AccountOfSlot(slot); }},
         .party = social_->Parties().ControllerOf(PartyModeOf(nextChoice_)),
         .fakeData = accounts_ && accounts_->IsPlayWithFakeData});
    match_->onClosing = [&over] { over.ForgetRoom(); };
    // Out of a solo survival match for good: the match stored for a rejoin is not offered again.
    match_->Controller().OnLocalKnockedOut.Connect(over, [this] { status_->SetWasKilledInSoloMode(); });
    match_->Controller().OnLoadingDone.Connect(over, [this, rejoined = nextChoice_.rejoin] {
        if (loading_) loading_->DoneLoading(0.15);
        if (const Lockstep::MatchAssembly* match = match_->Manager().Match()) {
            const Lockstep::RuntimeConfig& config = match->Config();
            ads_->Analytics().LogStartGame(rejoined, true, config.countPlayer + config.countBot, config.countPlayer, 0);
        }
    });
    match_->gameOverResult = [&over]() -> std::optional<int> {
        if (!over.Data()) return std::nullopt;
        return static_cast<int>(over.Data()->result);
    };
}

// A player who leaves the hero standing is asked whether it is there; still away, the match shows the
// reconnect dialog, whose OK takes the hero back from the bot that played it meanwhile; away once more after
// that, the player is banned from battles for a while. Every match the player plays is watched but the
// tutorial's, on its fake data, and none while the client is being reset.
void GameApp::WireIdleWarning() {
    IdleWarningServices& idle = match_->IdleServices();
    idle.watched = [this] {
        return !(accounts_ && accounts_->IsPlayWithFakeData) && !(backend_ && backend_->IsForcingDisconnect());
    };
    idle.showDialog = [this](IdleDialog which, std::function<void()> onOk, bool hideClose) {
        DialogSystem& dialog = DialogSystem::Instance(scene_);
        switch (which) {
            case IdleDialog::DIALOG_824:
                dialog.ShowDialog(EDialogType::DIALOG_824);
                break;
            case IdleDialog::DIALOG_825:
                dialog.SetShowDisconnectDialog(true);
                dialog.ShowDialog(EDialogType::DIALOG_825);
                onOk = [this, back = std::move(onOk)] {
                    DialogSystem::Instance(scene_).SetShowDisconnectDialog(false);
                    if (back) back();
                };
                break;
            case IdleDialog::BANNED_BATTLE:
                return dialog.BannedBattleDialog();
        }
        dialog.SetEvent(std::move(onOk));
        if (hideClose) dialog.SetActiveButtonClose(false);
    };
    idle.disconnectDialogShown = [this] { return DialogSystem::Instance(scene_).IsShowDisconnectDialog(); };
    idle.loadingScreen = [this](bool shown) {
        if (!loading_) return;
        if (shown)
            loading_->ShowLoading();
        else
            loading_->HideLoading();
    };
    idle.banBattle = [this] { status_->BannedBattle(); };
    idle.reloadToReconnect = [this] {
        bundleManager_.UnloadAllAssetBundle();
        loading_->LoadingToReconnect();
    };
}

// The match cannot go on without an answer: OK, the full reset between frames, is the only way out; its login
// check finds the stored match and goes back into it.
void GameApp::ShowLinkLostDialog() {
    DialogSystem& dialog = DialogSystem::Instance(scene_);
    if (dialog.IsShowDisconnectDialog()) return;
    dialog.SetShowDisconnectDialog(true);
    dialog.ShowDialog(EDialogType::DIALOG_825);
    dialog.SetEvent([this] { wantsForceDisconnect_ = true; });
    dialog.SetActiveButtonClose(false);
}

// The start is over before it began: the loading gives way to the dialog, and OK, the only way on, resets the
// client between frames. A reset already under way says all there is to say.
void GameApp::ShowStartFailedDialog() {
    if (backend_ && backend_->IsForcingDisconnect()) return;
    if (loading_) loading_->DoneLoading(0.0);
    DialogSystem& dialog = DialogSystem::Instance(scene_);
    dialog.DialogErrorOccured();
    dialog.SetActiveButtonClose(false);
}

// A road that cannot be walked. A rejoin's is the reconnect's failure; an online party whose server went away
// plays on local data. Any other start that fails ends a strict run with its message; otherwise the loading
// gives way to the start's failure dialog, as a start the room abandoned does, and nothing is left hanging.
void GameApp::OnRoadFailed(const std::exception& e) {
    if (nextChoice_.rejoin) return ReconnectError(e.what());
    const bool abandoned = dynamic_cast<const MatchStartAbandoned*>(&e) != nullptr;
    if (nextChoice_.online && !abandoned) return PlayLocally(e);
    if (!abandoned && options_.strict) throw;
    std::printf("%sthe match could not be started (%s)\n", nextChoice_.online ? "online: " : "", e.what());
    std::fflush(stdout);
    pending_.reset();
    startAbandoned_ = true;
}

// An online road that cannot be walked (its room is gone, or its server is) ends on local data.
void GameApp::PlayLocally(const std::exception& e) {
    std::printf("online: the match could not be started (%s); playing on local data\n", e.what());
    std::fflush(stdout);
    pending_.reset();
    nextChoice_.online.reset();
    StartMatch();
}

// Between frames: a step of the road being walked, or the next match (or a rejoin) that the player asked for.
void GameApp::StepMatchRoad() {
    if (wantsForceDisconnect_) {
        wantsForceDisconnect_ = false;
        backend_->ForceDisconnect();
        return;
    }
    // A road given up takes its wait with it.
    if (!pending_) matchingWait_->Owner().SetActive(false);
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
            if (nextChoice_.rejoin) status_->SetReconnectSuccess(true);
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
        loading_->DoneLoading(0.15);
        if (accountsFeature_ && accountsFeature_->HoldsTheMenu()) return;
        // The home screen stays until its battle button starts a match; playing straight on, it starts now.
        if (options_.straightToMatch) loading_->LoadingMenuToGame();
        return;
    }
    if (!wantsNextMatch_) return;
    wantsNextMatch_ = false;
    // The reward screen stands where the home screen will: the weak links of the match are told of here.
    ads_->Analytics().CheckCountConnectionLostWhenHome();
    ++nextChoice_.seed;
    loading_->LoadingGameToMenu();
}

}  // namespace Game
