#include "client/match/gameover/battle_end.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/log.h"

namespace Game {

LeaderboardTrackingModel LeaderboardTrackingModel::From(const PlayerScoreModel& main) {
    LeaderboardTrackingModel model;
    model.mega = main.maxConsecutiveKill > 3 ? 1 : 0;
    model.triple = main.maxConsecutiveKill == 3 ? 1 : 0;
    model.mvp = main.IsMVP() ? 1 : 0;
    return model;
}

void UpdateWhenBattleEnd(PlayerMatchInfo& info, GameMode mode, BattleEndResult result,
                         const LeaderboardTrackingModel& tracking, int32_t totalTrophie) {
    ++info.battle;
    switch (result) {
        case BattleEndResult::LOSE:
            ++info.defeat;
            info.curWinSK = 0;
            break;
        case BattleEndResult::WIN:
            ++info.win;
            ++info.curWinSK;
            info.winStreak = std::max(info.winStreak, info.curWinSK);
            break;
        case BattleEndResult::DRAW:
            info.curWinSK = 0;
            break;
    }
    if (mode == GameMode::RANKED || mode == GameMode::SURVIVAL || mode == GameMode::KING) {
        info.curWSMRank += static_cast<int32_t>(result);
        if (totalTrophie <= 389) info.curWSMRank = 0;
    }
    info.mvp += tracking.mvp;
    info.tripleKill += tracking.triple;
    info.megaKill += tracking.mega;
}

void ApplyBattleEndReward(ApplicationUser& user, BoostManager* boosts, const Rules::ArenaConfig* league,
                          const RewardBattleEnd& reward, GameMode mode, int32_t heroType,
                          PlayerValueManager* playerValue) {
    user.AddSeasonPoint(reward.seasonPoint);
    if (reward.seasonPoint != 0) {
        const std::shared_ptr<HeroDataModel> hero = user.GetHeroDataModel(heroType);
        if (hero->DoAddSeasonPoint(reward.seasonPoint)) hero->SetSeasonPointRequire(reward.newHeroSeasonRequire);
    }
    user.tempExp += reward.exp;
    user.tempGloryBattle += reward.glory;
    user.AddBattleKey(reward.battleKeyDevision + reward.battleKeyRank + reward.battleKeyHero);
    user.AddPigGKey(reward.pigKey);
    user.AddBattleKey(reward.battleKey);
    user.LevelUpKeysPaid(reward.levelUpBattleKey, reward.levelUpPigKey);

    MainPlayer& player = user.GetMainPlayer();
    player.SubMaxBattleKey(reward.isDoubleKey ? reward.battleKey / 2 : reward.battleKey, mode);
    if (boosts) {
        struct Doubled {
            bool doubled;
            int32_t amount;
            BoostType kind;
        };
        for (const Doubled& d : {Doubled{reward.isDoubleSeasonPoint, reward.seasonPoint, BoostType::BOOST_SEASON_POINT},
                                 Doubled{reward.isDoubleExp, reward.exp, BoostType::BOOST_EXP},
                                 Doubled{reward.isDoubleGlory, reward.glory, BoostType::BOOST_GLORY},
                                 Doubled{reward.isDoubleKey, reward.battleKey, BoostType::BOOST_BATTLE_KEY}})
            if (d.doubled && d.amount > 0) boosts->UseBoost(d.kind);
    }
    // A guild specialist's extra glory needs a guild role, which no player holds here.
    user.tempExtraGloryBattle = 0;

    player.totalTrophie = std::max(0, player.totalTrophie + reward.trophieChange);
    if (league) user.UpOrDownArena(*league, reward.trophieChange);

    if (!playerValue) return;
    for (const auto& [resource, amount] : {std::pair<const char*, int32_t>{"Battle_Key", reward.battleKey},
                                           {"Pig_Key", reward.pigKey},
                                           {"Season_Point", reward.seasonPoint}})
        playerValue->SendPlayerResourcesChange(true, resource, amount, "Battle_End", 1, "Battle_End_Popup");
}

bool TracksTitles(GameMode mode) {
    return mode == GameMode::RANKED || mode == GameMode::SPECIAL_EVENT || mode == GameMode::SURVIVAL ||
           mode == GameMode::KING;
}

void LocalBattleEnd::NewBattleEnd(BattleLogModel entry, GameMode mode, Lockstep::InGameMode inGameMode, int32_t skill1,
                                  int32_t skill2, BattleEndParty party) {
    // Whatever happens next, the reward held so far belongs to an earlier battle.
    rewardBattleEnd_ = {};
    rewardMatchId_ = entry.matchId;
    rewardMode_ = mode;
    rewardApplied_ = false;
    awaiting_ = false;
    answeredError_ = false;
    likesSent_ = true;
    likesOnAnswer_ = 0;
    creditOnAnswer_.reset();

    entry.gameMode = static_cast<int32_t>(mode);
    entry.inGameMode = static_cast<int32_t>(inGameMode);
    auto keep = [this](BattleLogModel kept) {
        user_.dTPlayerBattleLog.AddHistoryBattle(kept);
        UserDataFakeModel& record = offline_.DataModel();
        if (!record.dtBattleLog) record.dtBattleLog = DTPlayerBattleLogModel{};
        record.dtBattleLog->AddHistoryBattle(std::move(kept));
        offline_.UpdateFromMain(user_.GetMainPlayer());
    };
    if (party.own) {
        rewardBattleEnd_ = *party.own;
        entry.result = static_cast<BattleEndResult>(party.own->result);
        entry.trophie = party.own->trophieChange;
        keep(std::move(entry));
        // The tutorial's keys and experience are the offline record's at once.
        if (mode == GameMode::TUTORIAL) offline_.SaveBattleEnd(party.own->battleKey, party.own->exp);
        if (party.settled) party.settled(static_cast<BattleEndResult>(party.own->result));
        return;
    }
    if (online_.live && online_.send && online_.live()) {
        // The server pays by what it verified; until it answers there is nothing to credit, and an error
        // leaves nothing either.
        Protocol::BattleEndAttributes report{.data = entry, .heroId = entry.heroType, .s1 = skill1, .s2 = skill2};
        user_.dTPlayerBattleLog.AddHistoryBattle(std::move(entry));
        awaiting_ = true;
        online_.send(report, [this, matchId = report.data.matchId, mode,
                              party = std::move(party)](std::optional<RewardBattleEnd> reward) {
            if (matchId != rewardMatchId_) return;  // a later battle's report went out meanwhile
            awaiting_ = false;
            if (!reward) {
                Base::Log::Warn("battle end of {}: the backend answered an error; nothing is credited", matchId);
                creditOnAnswer_.reset();
                answeredError_ = true;
                if (onServerReward) onServerReward(matchId);
                return;
            }
            if (mode == GameMode::CUSTOM_MODE) {
                // A custom battle pays nothing; it counts as a battle played.
                Count(mode, BattleEndResult::DRAW, {});
                creditOnAnswer_.reset();
                return;
            }
            Paid(*reward, mode, party.titles);
            Base::Log::Info("battle end of {}: the server paid a {} ({} trophies)", matchId,
                            reward->result > 0   ? "win"
                            : reward->result < 0 ? "loss"
                                                 : "draw",
                            reward->trophieChange);
            if (party.settled) party.settled(static_cast<BattleEndResult>(reward->result));
            if (onServerReward) onServerReward(matchId);
        });
        return;
    }
    rewardBattleEnd_ = LocalReward(entry.result);
    // Trophies never go below 0, so a loss takes at most what the player has: a new player loses none, and
    // the screens show the change that is really credited.
    rewardBattleEnd_.trophieChange = std::max(rewardBattleEnd_.trophieChange, -user_.GetMainPlayer().totalTrophie);
    entry.trophie = rewardBattleEnd_.trophieChange;
    const BattleEndResult result = entry.result;
    // Local data counts every battle with its result and titles.
    MainPlayer& player = user_.GetMainPlayer();
    UpdateWhenBattleEnd(player.playerMatch, mode, result, party.titles, player.totalTrophie);
    keep(std::move(entry));
    if (party.settled) party.settled(result);
}

// The server's answer: the reward, the battle log's entry and the match statistics take its figures; the titles
// go out then, tied to the battle just paid, and count as far as the server counted them.
void LocalBattleEnd::Paid(const RewardBattleEnd& reward, GameMode mode, const LeaderboardTrackingModel& titles) {
    rewardBattleEnd_ = reward;
    const auto result = static_cast<BattleEndResult>(reward.result);
    for (BattleLogModel& logged : user_.dTPlayerBattleLog.listNew)
        if (logged.matchId == rewardMatchId_) {
            logged.result = result;
            logged.trophie = reward.trophieChange;
        }
    Count(mode, result, {});
    likesSent_ = !TracksTitles(mode);
    if (likesOnAnswer_ > 0) SendLikes(std::exchange(likesOnAnswer_, 0));
    // Every paid battle of the tracked modes is tracked, with or without a title: the server ties the tracking
    // to the battle it follows.
    if (TracksTitles(mode) && online_.sendTitles)
        online_.sendTitles(titles, [this, matchId = rewardMatchId_](std::optional<LeaderboardTrackingModel> counted) {
            if (!counted) {
                Base::Log::Warn("Track lb battle end error ({})", matchId);
                return;
            }
            PlayerMatchInfo& info = user_.GetMainPlayer().playerMatch;
            info.mvp += counted->mvp;
            info.tripleKill += counted->triple;
            info.megaKill += counted->mega;
            offline_.UpdateFromMain(user_.GetMainPlayer());
        });
    if (creditOnAnswer_) {
        const Credit credit = *creditOnAnswer_;
        creditOnAnswer_.reset();
        RewardPlayer(rewardMatchId_, credit.heroType, credit.skill1, credit.skill2);
        CreditPending();
    }
}

void LocalBattleEnd::SendLikes(int32_t likes) {
    if (likes <= 0 || !online_.sendLikes) return;
    // Likes before the answer wait for it: the server counts them for the battle it paid.
    if (awaiting_) {
        likesOnAnswer_ = likes;
        return;
    }
    if (likesSent_) return;
    likesSent_ = true;
    online_.sendLikes(likes);
}

// A paid battle of ranked, special events, survival and king counts its result (its titles come apart); one of
// another mode counts only as played.
void LocalBattleEnd::Count(GameMode mode, BattleEndResult result, const LeaderboardTrackingModel& titles) {
    MainPlayer& player = user_.GetMainPlayer();
    if (TracksTitles(mode))
        UpdateWhenBattleEnd(player.playerMatch, mode, result, titles, player.totalTrophie);
    else
        ++player.playerMatch.battle;
    offline_.UpdateFromMain(user_.GetMainPlayer());
}

std::optional<RewardBattleEnd> LocalBattleEnd::GetRewardBattleEnd(const std::string& matchId) const {
    if (matchId != rewardMatchId_ || awaiting_) return std::nullopt;
    return rewardBattleEnd_;
}

bool LocalBattleEnd::RewardPlayer(const std::string& matchId, int32_t heroType, int32_t skill1, int32_t skill2) {
    if (AwaitsServer(matchId) && !rewardApplied_) {
        creditOnAnswer_ = Credit{heroType, skill1, skill2};
        return false;
    }
    if (rewardApplied_ || matchId != rewardMatchId_) {
        Base::Log::Warn("battle-end reward of \"{}\" is not this screen's to apply", matchId);
        return false;
    }
    rewardApplied_ = true;
    const RewardBattleEnd& reward = rewardBattleEnd_;
    ApplyBattleEndReward(user_, boosts_, league_, reward, rewardMode_, heroType, playerValue_);

    // The hero's and skills' own trophies go to their models; the offline file keeps what the models now hold
    // of the heroes and skills it records, season progress included.
    const auto result = static_cast<BattleEndResult>(reward.result);
    UserDataFakeModel& record = offline_.DataModel();
    const std::shared_ptr<HeroDataModel> hero = user_.GetHeroDataModel(heroType);
    hero->AddTrophie(result);
    if (DTPlayerHeroModel* kept = record.GetHeroModel(heroType)) {
        const DTPlayerHeroModel& now = hero->DtPlayerHero();
        kept->trophie = now.trophie;
        kept->seasionLevel = now.seasionLevel;
        kept->seasonPoint = now.seasonPoint;
        kept->seasonPointRequire = now.seasonPointRequire;
    }
    for (int32_t skill : {skill1, skill2}) {
        const std::shared_ptr<SkillDataModel> model = user_.GetSkillCardModel(skill);
        if (!model) continue;
        model->AddTrophie(result);
        if (DTPlayerSkillModel* kept = record.GetSkillModel(skill)) kept->trophie = model->DtPlayerSkill().trophie;
    }
    // Mirrored after every change above, so that nothing of the reward waits for a later save.
    offline_.UpdateFromMain(user_.GetMainPlayer());
    return true;
}

void LocalBattleEnd::CreditPending() {
    user_.ApplyBattleKey();
    user_.ApplyPigGKey();
    if (user_.tempExp > 0) user_.DoAddAndSubExp(user_.tempExp, true, false);
    offline_.UpdateFromMain(user_.GetMainPlayer());
}

}  // namespace Game
