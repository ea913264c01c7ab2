#include "client/match/match_feature.h"

#include <cstdio>

#include <fmt/format.h>

#include "client/data/config/tables/table_files.h"
#include "client/data/player/account/application_user.h"
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/match_scene.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"

namespace Game {

void MatchFeature::Open() {
    needs_.regions.availableRegions = [this] { return servedRegions_; };
    regions_.emplace(needs_.dataFolder, std::move(needs_.regions));
    regions_->Start();
    regions_->InitListRegion();
    const std::function<double()> now = needs_.network.now;
    network_.emplace(*regions_, std::move(needs_.network));
    network_->isCanCheckNetwork = true;
    step_ = needs_.loop.On(Engine::Phase::EndOfFrame, [this, now, last = now()]() mutable {
        const double at = now();
        network_->Update(at - last);
        last = at;
    });
    needs_.matches.links.weakConnection = [this] { return network_->IsWarningIconShown(); };
    battleEnd_.emplace(needs_.matches.data.user, needs_.matches.data.offline, needs_.league, needs_.boosts,
                       needs_.playerValue);
    battleEnd_->SetOnline(std::move(needs_.online));
    LocalBattleEnd& battleEnd = *battleEnd_;
    needs_.matches.data.battleEnd = &battleEnd;
    needs_.matches.first.content.offeredSkins = &needs_.offeredSkins;
    const ApplicationUser& user = needs_.matches.data.user;
    matches_.emplace(std::move(needs_.matches));
    matches_->Open();
    // The result screen shows the server's trophies when its answer comes.
    battleEnd.onServerReward = [this, &battleEnd, &user](const std::string& matchId) {
        PrintServerReward(battleEnd, user, matchId);
        MatchScene* match = matches_->Match();
        if (!match) return;
        if (GameOverManager* over = match->Root().Get<GameOverManager>()) over->ShowServerReward(matchId);
    };
}

void MatchFeature::TakeRealtimeRegions(const std::vector<Protocol::RealtimeRegion>& regions) {
    std::vector<ServiceRegion> served = ServedRegions(regions);
    Base::Log::Info("realtime regions served: {}", served.size());
    servedRegions_ = std::move(served);
}

void MatchFeature::PrintServerReward(const LocalBattleEnd& battleEnd, const ApplicationUser& user,
                                     const std::string& matchId) {
    const std::optional<RewardBattleEnd> paid = battleEnd.GetRewardBattleEnd(matchId);
    const std::vector<BattleLogModel>& log = user.dTPlayerBattleLog.listNew;
    if (!paid || log.empty() || log.back().matchId != matchId) return;
    const BattleLogModel& seen = log.back();
    std::string places;
    for (const BattleLogPlayerModel& p : seen.listPlayers)
        places += fmt::format(" {}:{}:{}:{}:{}:{}:{}", p.teamId, p.heroId, p.isBot ? "bot" : "player", p.star, p.kill,
                              p.die, p.assist);
    std::printf("online: paid a %d, %d trophies; logged a %d, rank %d, blue %d red %d, places%s\n", paid->result,
                paid->trophieChange, static_cast<int>(seen.result), seen.rank, seen.totalScoreBlue, seen.totalScoreRed,
                places.c_str());
    std::fflush(stdout);
}

std::map<Lockstep::HeroType, std::vector<int32_t>> OfferedSkins(const SkinFile& skins) {
    std::map<Lockstep::HeroType, std::vector<int32_t>> offered;
    for (const SkinItemConfig& hero : skins.arraySkinConfig)
        for (const SkinConfigInfo& skin : hero.arraySkinInfo)
            offered[static_cast<Lockstep::HeroType>(hero.heroType)].push_back(skin.skinId % 100);
    return offered;
}

}  // namespace Game
