/*
 * Ties a match to what surrounds it: the regions and the network watch, the matches themselves,
 * the pay for a finished battle and the answer to the application being paused. Open builds these
 * in order of need and moves parts of needs_ into them, so it runs once, before MenuShown or
 * ApplicationPaused use what it built. A battle's report leaves through the functions that
 * LiveBattleEnds hands to the battle end, and the server's reward comes back through
 * onServerReward to the result screen. Two free functions gather the offered skins and register
 * the screen types.
 */
#include "client/match/match_feature.h"

#include <cstdio>

#include <fmt/format.h>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/requests/rewards/battle_end_request.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/user_status.h"
#include "client/loading/loading_feature.h"
#include "client/match/controls/controls_types.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/battle_end/battle_end_leaderboard.h"
#include "client/match/gameover/battle_end/battle_log_list_view.h"
#include "client/match/gameover/battle_end/game_over_screen.h"
#include "client/match/gameover/battle_end/player_info_battle.h"
#include "client/match/gameover/battle_end/reward_screen.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/match_scene.h"
#include "client/match/room/realtime_manager.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screen_type.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

void MatchFeature::Open() {
    // Reads the member at each call instead of copying the list, so regions that
    // TakeRealtimeRegions stores later are seen too. It has to be set before needs_.regions is
    // moved away.
    needs_.regions.availableRegions = [this] { return servedRegions_; };
    regions_.emplace(needs_.dataFolder, std::move(needs_.regions));
    regions_->Start();
    regions_->InitListRegion();
    // Copied out first, since the next statement moves needs_.network and its clock with it.
    const std::function<double()> now = needs_.network.now;
    network_.emplace(*regions_, std::move(needs_.network));
    network_->isCanCheckNetwork = true;
    // The clock's reading is kept inside the lambda and starts at the present time, so the first
    // update gets only the time since Open. Readings of 100.0 and then 100.5 pass on 0.5, not
    // 100.5.
    step_ = needs_.loop.On(Engine::Phase::EndOfFrame, [this, now, last = now()]() mutable {
        const double at = now();
        network_->Update(at - last);
        last = at;
    });
    // From here to the construction of matches_, the hooks and pointers are filled into
    // needs_.matches; once it is moved, changes to it would no longer reach the matches.
    needs_.matches.links.weakConnection = [this] { return network_->IsWarningIconShown(); };
    battleEnd_.emplace(needs_.matches.data.user, needs_.matches.data.offline, needs_.league, needs_.boosts,
                       needs_.playerValue);
    battleEnd_->SetOnline(LiveBattleEnds(needs_.matches.links.accounts));
    LocalBattleEnd& battleEnd = *battleEnd_;
    needs_.matches.data.battleEnd = &battleEnd;
    needs_.matches.first.content.offeredSkins = &needs_.offeredSkins;
    const ApplicationUser& user = needs_.matches.data.user;
    // Keeps what ApplicationPaused needs, taken while needs_.matches still holds it.
    pause_ = {.user = &needs_.matches.data.user,
              .status = &needs_.matches.data.status,
              .bundles = &needs_.matches.stage.bundleManager,
              .loading = needs_.matches.links.loading,
              .backend = needs_.matches.links.backend,
              .dialog = needs_.matches.links.dialog,
              .forceDisconnect = needs_.matches.links.forceDisconnect};
    matches_.emplace(std::move(needs_.matches));
    matches_->Open();
    // The result screen shows the server's trophies when its answer comes.
    battleEnd.onServerReward = [this, &battleEnd, &user](const std::string& matchId) {
        // Printed before the match is looked up, so a reward that arrives after the match is gone
        // is still reported.
        PrintServerReward(battleEnd, user, matchId);
        MatchScene* match = matches_->Match();
        if (!match) return;
        if (GameOverManager* over = match->Root().Get<GameOverManager>()) over->ShowServerReward(matchId);
    };
}

// Every match of a logged-in player is paid by the server, a bot match no server saw too (by its own rules): the
// report goes out as the match ends, and the result screen shows the server's trophies when its answer comes. The
// tutorial's battle and play on local data are the game's own to pay.
OnlineBattleEnd MatchFeature::LiveBattleEnds(std::function<AccountManager*()> accounts) {
    Backend::ServiceClient* service = needs_.service;
    // Without a service the hooks stay empty, and no report is sent from here.
    if (!service) return {};
    return {.live =
                [this, accounts = std::move(accounts)] {
                    const AccountManager* account = accounts ? accounts() : nullptr;
                    // This function is called before matches_ is built, so the hook tests for it
                    // first. The account is asked for at each call, so a login or a switch to
                    // local data after Open counts.
                    return matches_ && matches_->Match() && account && !account->CheckPlayingFakeOrDataLocal() &&
                           !account->CheckPlayingTutorial();
                },
            .send =
                [this, service](const Protocol::BattleEndAttributes& report,
                                std::function<void(std::optional<RewardBattleEnd>)> answer) {
                    SendBattleEnd(*service, battleEndReplies_, report, std::move(answer));
                },
            .sendTitles =
                [this, service](const LeaderboardTrackingModel& titles,
                                std::function<void(std::optional<LeaderboardTrackingModel>)> answer) {
                    // The game and the protocol each have a LeaderboardTrackingModel of their own;
                    // the titles are copied field by field on the way out and again on the way
                    // back.
                    SendBattleEndTitles(
                        *service, battleEndReplies_,
                        {.like = titles.like, .mvp = titles.mvp, .triple = titles.triple, .mega = titles.mega},
                        [answer = std::move(answer)](std::optional<Protocol::LeaderboardTrackingModel> counted) {
                            // No answer from the server is passed on as no value, so the caller
                            // can tell it from counts of 0.
                            if (!counted) return answer(std::nullopt);
                            answer(LeaderboardTrackingModel{.like = counted->like,
                                                            .mvp = counted->mvp,
                                                            .triple = counted->triple,
                                                            .mega = counted->mega});
                        });
                },
            .sendLikes = [this, service](int32_t likes) { SendBattleEndLikes(*service, battleEndReplies_, likes); }};
}

void MatchFeature::MenuShown() {
    // The last battle's glory is the guild's, handed over here; no guild is kept yet, so it is let go rather
    // than piled up from battle to battle.
    ApplicationUser& user = needs_.matches.data.user;
    user.tempGloryBattle = 0;
    user.tempExtraGloryBattle = 0;
    // network_ and regions_ are empty until Open has run, so the menu must not be reported before
    // that.
    network_->isCanCheckNetwork = true;
    regions_->InitListRegion();
}

// Gathers the facts at this moment, lets the user's status choose one action from them, and
// carries that action out. The choice itself is not made here, so a new action needs its own case
// in the switch.
void MatchFeature::ApplicationPaused(bool pause) {
    const MainPlayer& player = pause_.user->GetMainPlayer();
    const BackendManager* backend = pause_.backend ? pause_.backend() : nullptr;
    DialogSystem& dialog = pause_.dialog();
    const PauseFacts facts{
        .loggedIn = pause_.loading && pause_.loading->IsLoadingSceneLoaded() && backend && backend->IsHaveData(),
        .battleCount = player.playerMatch.battle,
        // Guild roles come with the guilds: a member of one has none yet.
        .isInGuild = !player.clanId.empty(),
        .mainPlayerStatus = player.status,
        .backendConnected = backend && backend->IsBackendConnected(),
        .realtimeReady = matches_->LinkReady(),
        .disconnectDialogShown = dialog.IsShowDisconnectDialog()};
    // The match is shut down before the asset bundles are unloaded, as its stage works with the
    // same bundle manager. The flag is true on the two ways that may lead back into the match, and
    // false for a restart, which gives the room up.
    auto stopMatch = [this](bool leaveInactive) {
        matches_->ShutDown(leaveInactive);
        pause_.bundles->UnloadAllAssetBundle();
    };
    switch (pause_.status->OnApplicationPause(pause, facts)) {
        case PauseAction::NONE:
        // No party screen of this build looks for a match or waits ready.
        case PauseAction::CANCEL_FINDING:
        case PauseAction::SEND_NOT_READY:
            return;
        case PauseAction::FORCE_DISCONNECT:
            if (pause_.forceDisconnect) pause_.forceDisconnect();
            return;
        case PauseAction::SHOW_DISCONNECT_DIALOG:
            dialog.DisconnectDialog("UserStatus");
            return;
        case PauseAction::RENEW_REALTIME:
            network_->ResetWhenReconnect();
            return;
        case PauseAction::RECONNECT:
            stopMatch(true);
            return pause_.loading->LoadingToReconnect();
        case PauseAction::RESTART:
            stopMatch(false);
            // The room is left while the link is still there to carry the message; only then is
            // the link cut.
            if (matches_->InRoom()) matches_->LeaveRoom();
            if (RealtimeManager* link = matches_->Link()) link->Disconnect();
            return pause_.loading->LoadingStart();
        case PauseAction::BANNED:
            return dialog.BannedBattleDialog();
        case PauseAction::CHECK_REJOIN:
            stopMatch(true);
            return pause_.loading->CheckCanReconnect();
    }
}

void MatchFeature::TakeRealtimeRegions(const std::vector<Protocol::RealtimeRegion>& regions) {
    std::vector<ServiceRegion> served = ServedRegions(regions);
    // The count is logged before the list is moved from.
    Base::Log::Info("realtime regions served: {}", served.size());
    servedRegions_ = std::move(served);
}

void MatchFeature::PrintServerReward(const LocalBattleEnd& battleEnd, const ApplicationUser& user,
                                     const std::string& matchId) {
    const std::optional<RewardBattleEnd> paid = battleEnd.GetRewardBattleEnd(matchId);
    const std::vector<BattleLogModel>& log = user.dTPlayerBattleLog.listNew;
    // The log's last entry must belong to the paid match, or the line would pair one match's pay
    // with another's places. The test for an empty log comes first because back() needs an entry.
    if (!paid || log.empty() || log.back().matchId != matchId) return;
    const BattleLogModel& seen = log.back();
    std::string places;
    for (const BattleLogPlayerModel& p : seen.listPlayers)
        places += fmt::format(" {}:{}:{}:{}:{}:{}:{}", p.teamId, p.heroId, p.isBot ? "bot" : "player", p.star, p.kill,
                              p.die, p.assist);
    std::printf("online: paid a %d, %d trophies; logged a %d, rank %d, blue %d red %d, places%s\n", paid->result,
                paid->trophieChange, static_cast<int>(seen.result), seen.rank, seen.totalScoreBlue, seen.totalScoreRed,
                places.c_str());
    // Output to a pipe or file is buffered, so without the flush the line could appear much later.
    std::fflush(stdout);
}

std::map<Lockstep::HeroType, std::vector<int32_t>> OfferedSkins(const SkinFile& skins) {
    std::map<Lockstep::HeroType, std::vector<int32_t>> offered;
    for (const SkinItemConfig& hero : skins.arraySkinConfig)
        for (const SkinConfigInfo& skin : hero.arraySkinInfo)
            offered[static_cast<Lockstep::HeroType>(hero.heroType)].push_back(skin.skinId % 100);
    return offered;
}

// The result screens are registered with the UI services they share; the controls and flow types
// need only the type table.
void AddMatchScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<GameOverScreen>(types, "GameOverScreen", services.ui);
    AddScreenType<RewardScreen>(types, "RewardScreen", services.ui);
    AddScreenType<PlayerInfoBattle>(types, "PlayerInfoBattle", services.ui);
    AddScreenType<BattleEndLeaderboard>(types, "BattleEndLeaderboard", services.ui);
    AddScreenType<BattleLogListView>(types, "BattleLogListView", services.ui);
    AddControlsTypes(types);
    AddFlowTypes(types);
}

}  // namespace Game
