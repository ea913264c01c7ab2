/*
 * Works out a battle end's pay from its arguments alone, with no database, clock or shared state.
 * DecideBattleEnd copies the standing it is given, settles trophies first, then experience and
 * keys, and the match statistics last, since those look at the new trophy total. ApplyBoosts edits
 * that finished decision in place, so it has to run afterwards. For a match without a verified
 * outcome, RefuseUnseenBattle screens the report and ReportedPlayer shapes it as a VerifiedPlayer,
 * so the same arithmetic can serve both cases. AllowedTitles stands apart and filters claimed
 * titles.
 */
#include "server/backend/battle/battle_end_rules.h"

#include <algorithm>
#include <array>

#include "rules/battle_end_rewards.h"
#include "server/backend/party/party_rules.h"

namespace Server {

namespace {

namespace Const = Rules::BattleEndConst;

// These are in-game modes, which choose the reward table. The party mode passed as `gameMode` is a
// separate numbering and must not be compared with them.
constexpr int32_t kTeamStar = 0, kSoloSurvival = 1, kKing = 5;

Rules::BattleEndRewards ResultReward(int32_t result) {
    if (result > 0) return {Const::TROPHIE_KEY_WIN, Const::EXP_WIN, Const::BATTLE_KEY_WIN};
    if (result < 0) return {Const::TROPHIE_KEY_LOSE, Const::EXP_LOSE, Const::BATTLE_KEY_LOSE};
    return {Const::TROPHIE_KEY_DRAW, Const::EXP_DRAW, Const::BATTLE_KEY_DRAW};
}

// Experience and keys: the place's row in the place modes, else the result's.
Rules::BattleEndRewards EarnedBy(const VerifiedPlayer& me, int32_t inGameMode, const Rules::ModeRewardTables& places) {
    if (inGameMode == kSoloSurvival)
        return Rules::PlaceRewardOf(places.survivalConfig.soloModeConfigs.rankConfigs, me.place);
    if (inGameMode == kKing) {
        const Rules::KingModeRewardsConfig& king = places.kingModeConfig;
        Rules::BattleEndRewards r = Rules::PlaceRewardOf(king.rankConfigs, me.place);
        if (me.superStar) {
            r.exp += king.kingBonusRewards.exp;
            r.key += king.kingBonusRewards.key;
        }
        return r;
    }
    return ResultReward(me.result);
}

// A draw ends the running streak as a defeat does, but the best streak stays: with both at 4, a
// win makes them 5 and 5, and a draw after it 0 and 5.
void CountResult(Protocol::PlayerMatchInfo& s, int32_t result, int32_t totalTrophie, int32_t gameMode) {
    s.battle += 1;
    if (result < 0) {
        s.defeat += 1;
        s.curWinSK = 0;
    } else if (result > 0) {
        s.win += 1;
        s.curWinSK += 1;
        s.winStreak = std::max(s.winStreak, s.curWinSK);
    } else {
        s.curWinSK = 0;
    }
    if (!CountsForMatching(gameMode)) return;
    s.curWSMRank += result;
    // The total is the one after this battle, and the floor itself counts as too low: at 389 the
    // count is cleared, at 390 it is kept.
    if (totalTrophie <= kRankedCountFloor) s.curWSMRank = 0;
}

}  // namespace

bool CountsForMatching(int32_t gameMode) {
    const auto mode = static_cast<PartyMode>(gameMode);
    return mode == PartyMode::RANKED || mode == PartyMode::SURVIVAL || mode == PartyMode::KING;
}

int32_t TrophiesOf(const VerifiedPlayer& me, int32_t inGameMode, int32_t arenaBonus,
                   const Rules::ModeRewardTables& places) {
    // Places count from 1. Place 0, or one past the table's end, brings no trophies and no arena
    // bonus either: with ten rows, place 11 gives 0.
    const auto placed = [&](const std::vector<Rules::GameModeFinalRankConfig>& rows) {
        return me.place >= 1 && me.place <= static_cast<int32_t>(rows.size());
    };
    switch (inGameMode) {
        case kTeamStar:
            return arenaBonus + me.result * Const::TROPHIE_KEY_WIN;
        case kSoloSurvival: {
            const auto& rows = places.survivalConfig.soloModeConfigs.rankConfigs;
            if (!placed(rows)) return 0;
            return Rules::PlaceRewardOf(rows, me.place).trophie + arenaBonus;
        }
        case kKing: {
            const Rules::KingModeRewardsConfig& king = places.kingModeConfig;
            if (!placed(king.rankConfigs)) return 0;
            return Rules::PlaceRewardOf(king.rankConfigs, me.place).trophie + arenaBonus +
                   (me.superStar ? king.kingBonusRewards.trophie : 0);
        }
        default:
            return 0;
    }
}

BattleEndDecision DecideBattleEnd(const VerifiedPlayer& me, int32_t inGameMode, int32_t gameMode,
                                  const Rules::ArenaConfig& league, const Rules::ModeRewardTables& places,
                                  const BattleStanding& before) {
    BattleEndDecision d;
    d.after = before;
    BattleStanding& after = d.after;
    Protocol::RewardBattleEnd& reply = d.reply;
    reply.result = me.result;

    // A player never holds fewer than no trophies; the change paid is what was really taken.
    const int32_t wanted = TrophiesOf(me, inGameMode, league.Arena(before.arena).bonusTrophie, places);
    if (gameMode == static_cast<int32_t>(PartyMode::SPECIAL_EVENT)) {
        // With 20 event trophies and -25 wanted, the change is max(-25, -20) = -20, which leaves
        // 0. An unknown event changes nothing and stays unset.
        const int32_t change = before.eventTrophies ? std::max(wanted, -*before.eventTrophies) : 0;
        if (before.eventTrophies) after.eventTrophies = *before.eventTrophies + change;
        reply.trophieChange = 0;
        reply.trophy = change;
    } else {
        const int32_t change = std::max(wanted, -before.totalTrophie);
        // UpOrDownArena moves this local position, and its arena fields are copied back below. It
        // gets the already limited change, the same one that is added to the total.
        Rules::LeaguePosition position{before.arena, before.trophieInCurrentArena, 0, 0, before.maxArena};
        league.UpOrDownArena(position, change);
        after.arena = position.arena;
        after.maxArena = position.maxArena;
        after.trophieInCurrentArena = position.trophieInCurrentArena;
        after.totalTrophie = before.totalTrophie + change;
        reply.trophieChange = change;
        reply.trophy = after.totalTrophie;
    }

    const Rules::BattleEndRewards earned = EarnedBy(me, inGameMode, places);
    reply.exp = std::max(0, earned.exp);
    after.exp = before.exp + reply.exp;
    reply.battleKey = std::max(0, earned.key);
    if (before.keyAllowance) {
        // With 20 keys earned and 15 left in the allowance, 15 are paid and 0 remain; a negative
        // allowance counts as 0.
        reply.battleKey = std::min(reply.battleKey, std::max(0, *before.keyAllowance));
        after.keyAllowance = std::max(0, *before.keyAllowance - reply.battleKey);
    }
    after.battleKey = before.battleKey + reply.battleKey;

    CountResult(after.stats, me.result, after.totalTrophie, gameMode);
    return d;
}

void ApplyBoosts(BattleEndDecision& d, Protocol::BoostData& boosts) {
    if (boosts.boostBattleKey > 0 && d.reply.battleKey > 0) {
        // The standing already holds the plain keys, so the same amount is added once more before
        // the reply is doubled. From 100 keys with 10 paid it goes to 110, then 120, and the reply
        // shows 20; doubling the reply first would add 20 here.
        d.after.battleKey += d.reply.battleKey;
        d.reply.battleKey *= 2;
        d.reply.isDoubleKey = true;
        --boosts.boostBattleKey;
    }
    if (boosts.boostExp > 0 && d.reply.exp > 0) {
        d.after.exp += d.reply.exp;
        d.reply.exp *= 2;
        d.reply.isDoubleExp = true;
        --boosts.boostExp;
    }
}

std::string RefuseUnseenBattle(const UnseenBattle& battle) {
    if (battle.gameMode == static_cast<int32_t>(PartyMode::CUSTOM_MODE)) return "a custom battle pays nothing";
    constexpr std::array kPlayedModes{kTeamStar, kSoloSurvival, 2, 3, kKing};
    if (std::find(kPlayedModes.begin(), kPlayedModes.end(), battle.inGameMode) == kPlayedModes.end())
        return "the report names no mode the game plays";
    if (battle.battlesPlayed >= kBattlesWithBotsOnly && battle.regionLive)
        return "a player of " + std::to_string(battle.battlesPlayed) +
               " battles with a realtime region up plays every match through the server";
    if (battle.status != kInBattleStatus) return "no battle status came before it";
    // Both limits are themselves accepted: 10 s and 1200 s pass, 9 s and 1201 s do not. A status
    // time later than now gives a negative length, refused as too soon.
    const int64_t lasted = battle.nowSeconds - battle.statusSince;
    if (lasted < kUnseenShortestSeconds)
        return "it ended " + std::to_string(lasted) + " s after its battle status, too soon for a match";
    if (lasted > kUnseenLongestSeconds)
        return "it ended " + std::to_string(lasted) + " s after its battle status, too late for a match";
    if (battle.paidLastHour >= kUnseenPerHour)
        return std::to_string(battle.paidLastHour) + " such matches were paid in the last hour";
    return {};
}

VerifiedPlayer ReportedPlayer(const Protocol::BattleLogModel& report, const std::string& playerId) {
    VerifiedPlayer me;
    me.playerId = playerId;
    me.team = report.teamOfMain;
    me.result = std::clamp(static_cast<int32_t>(report.result), -1, 1);
    const bool placed = report.inGameMode != kTeamStar;
    me.place = placed ? std::clamp(report.rank, 1, 12) : 0;
    me.hero = report.heroType;
    me.mvp = report.isMVP;
    me.superStar = report.hasSuperStar;
    for (const Protocol::BattleLogPlayerModel& p : report.listPlayers)
        if (p.playerId == playerId) {
            me.kills = p.kill;
            me.deaths = p.die;
            me.assists = p.assist;
            me.stars = p.star;
        }
    return me;
}

// However many of a title are claimed, at most one is allowed, and a match yields a triple or a
// mega, not both: a run of 3 is a triple, 4 or more a mega.
Protocol::LeaderboardTrackingModel AllowedTitles(const Protocol::LeaderboardTrackingModel& claimed,
                                                 const VerifiedPlayer& me) {
    Protocol::LeaderboardTrackingModel allowed;
    allowed.mvp = claimed.mvp > 0 && me.mvp ? 1 : 0;
    allowed.mega = claimed.mega > 0 && me.maxConsecutiveKill > 3 ? 1 : 0;
    allowed.triple = claimed.triple > 0 && me.maxConsecutiveKill == 3 ? 1 : 0;
    return allowed;
}

}  // namespace Server
