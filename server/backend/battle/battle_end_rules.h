// What a verified battle end pays one player, as plain functions of the verified outcome, the player's standing
// and the league table: trophies by mode and place (team star: the arena's bonus and thirty a result step; solo
// survival and king: the place tables, king's crown bonus included; duo and squad survival: none), experience
// and battle keys (keys no further than the player's key allowance), the move between arenas, and the match
// statistics the player's data keeps.
#pragma once

#include <cstdint>

#include "protocol/battle_end_records.h"
#include "protocol/player_records.h"
#include "rules/league.h"
#include "server/realtime/verify/verified_match.h"

namespace Server {

struct BattleStanding {
    int32_t arena = 1;
    int32_t maxArena = 1;
    int32_t totalTrophie = 0;
    int32_t trophieInCurrentArena = 0;
    int32_t exp = 0;
    int32_t battleKey = 0;
    int32_t maxBattleKey = 0;
    Protocol::PlayerMatchInfo stats;
};

struct BattleEndDecision {
    Protocol::RewardBattleEnd reply;
    BattleStanding after;
};

// Below this many trophies the matching's win-minus-loss count stays at 0.
inline constexpr int32_t kRankedCountFloor = 389;

int32_t TrophiesOf(const VerifiedPlayer& me, int32_t inGameMode, int32_t arenaBonus);
BattleEndDecision DecideBattleEnd(const VerifiedPlayer& me, int32_t inGameMode, const Rules::ArenaConfig& league,
                                  const BattleStanding& before);

// The titles a tracking event claims that the verified match bears out: MVP only for the verified MVP, a triple
// kill only with three kills or more, a mega kill only with four or more; likes are not counted here.
Protocol::LeaderboardTrackingModel AllowedTitles(const Protocol::LeaderboardTrackingModel& claimed,
                                                 const VerifiedPlayer& me);

}  // namespace Server
