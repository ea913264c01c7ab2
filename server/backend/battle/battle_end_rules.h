// What a verified battle end pays one player, as plain functions of the verified outcome, the player's standing
// and the league table: trophies by mode and place (team star: the arena's bonus and thirty a result step; solo
// survival and king: the place tables, king's crown bonus included; duo and squad survival: none), experience
// and battle keys (no more than the mode's key allowance, which they lower), the move between arenas, and the match
// statistics the player's data keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/battle_end_records.h"
#include "protocol/player_records.h"
#include "protocol/player_requests.h"
#include "rules/battle_end_rewards.h"
#include "rules/bot_rows.h"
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
    // The keys the mode's battles may still pay (lowered by what they pay); none: the mode has no allowance.
    std::optional<int32_t> keyAllowance;
    Protocol::PlayerMatchInfo stats;
    // A special event's battle: the player's trophies in that event, which its trophies move instead of the
    // league's; none when the event is not known.
    std::optional<int32_t> eventTrophies;
};

struct BattleEndDecision {
    Protocol::RewardBattleEnd reply;
    BattleStanding after;
};

// Below this many trophies the matching's win-minus-loss count stays at 0.
inline constexpr int32_t kRankedCountFloor = 389;

// Only ranked, survival and king matches move the matching's win-minus-loss count (party modes).
bool CountsForMatching(int32_t gameMode);

int32_t TrophiesOf(const VerifiedPlayer& me, int32_t inGameMode, int32_t arenaBonus,
                   const Rules::ModeRewardTables& places);
// `gameMode` is the party mode the match was played in. A special event's battle moves no league trophies: the
// trophies it earns move the event's (never below none), the reply's `trophieChange` is 0 and its `trophy` the
// event trophies taken or given, signed, as the reward screen shows them.
BattleEndDecision DecideBattleEnd(const VerifiedPlayer& me, int32_t inGameMode, int32_t gameMode,
                                  const Rules::ArenaConfig& league, const Rules::ModeRewardTables& places,
                                  const BattleStanding& before);

// A battle-key or experience boost with battles left doubles what the battle pays of its kind and uses one
// battle; a kind the battle paid none of uses none. The key allowance stays lowered by the keys before doubling,
// as the game lowers the one it shows. Season points and glory, which battles do not pay yet, use no boost.
void ApplyBoosts(BattleEndDecision& decision, Protocol::BoostData& boosts);

// A match no server saw is paid by the player's own report, within limits that keep a forged run of them small: it
// follows a battle status the game told for it and held for a plausible match's length, is paid once, and only so
// many are paid an hour. The game plays such a match only for a newcomer alone (fewer than kBattlesWithBotsOnly
// battles) or for a player with no realtime region to go to: anyone else's is refused.
inline constexpr int32_t kBattlesWithBotsOnly = Rules::kBattlesWithBotsOnly;
inline constexpr int32_t kInBattleStatus = 6;
inline constexpr int32_t kOnlineStatus = 2;
inline constexpr int64_t kUnseenShortestSeconds = 10;
inline constexpr int64_t kUnseenLongestSeconds = 20 * 60;
inline constexpr int32_t kUnseenPerHour = 12;

struct UnseenBattle {
    int32_t status = 0;       // the playing status the game last told
    int64_t statusSince = 0;  // since when, Unix seconds
    int64_t nowSeconds = 0;
    int32_t paidLastHour = 0;  // such matches paid to the player in the hour before now
    int32_t gameMode = 0;      // the report's party mode: a custom battle pays nothing
    int32_t inGameMode = 0;
    int32_t battlesPlayed = 0;  // the battles the server paid the player before this one
    bool regionLive = false;    // a realtime node of some region was up for the player to play on
};
// Why such a battle end is paid nothing; empty when it is paid.
std::string RefuseUnseenBattle(const UnseenBattle& battle);
// The player as the report tells it, the result and place kept to what a match can end with.
VerifiedPlayer ReportedPlayer(const Protocol::BattleLogModel& report, const std::string& playerId);

// The titles a tracking event claims that the verified match bears out: MVP only for the verified MVP, a triple
// kill only when the longest run of kills in quick succession was exactly three, a mega kill only when it was
// longer; likes are not counted here.
Protocol::LeaderboardTrackingModel AllowedTitles(const Protocol::LeaderboardTrackingModel& claimed,
                                                 const VerifiedPlayer& me);

}  // namespace Server
