// Each player's record in the special events it played, kept by the backend: the battles played in an event (an
// event may allow only so many, `fracas-server events add ... --battles N`), the trophies they brought and the
// event's own matching streak, which an event party queues with in place of the ranked ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

struct PlayerEventRecord {
    int32_t battles = 0;
    int32_t trophies = 0;
    int32_t matchingStreak = 0;
};

// The player's record in the event; all none before its first battle there.
PlayerEventRecord ReadPlayerEvent(Transaction& tx, const std::string& playerId, const std::string& eventId);
// A battle of the event paid: one battle more, the trophy change on the event's trophies (never below none), and
// the streak moved by the result as the game moves it: a win (1) raises it, a loss (-1) lowers it, a draw keeps it.
void RecordEventBattle(Transaction& tx, const std::string& playerId, const std::string& eventId, int32_t trophyChange,
                       int32_t result);

// The most battles a player plays in the event; none: as many as it runs for.
std::optional<int32_t> EventBattleLimit(Transaction& tx, const std::string& eventId);
// Sets the event's limit (a positive count), or lifts it (none). Throws std::invalid_argument for a count below 1.
void SetEventBattleLimit(Transaction& tx, const std::string& eventId, std::optional<int32_t> most);
// Whether the player has played every battle the event allows.
bool EventBattlesUsedUp(Transaction& tx, const std::string& playerId, const std::string& eventId);

}  // namespace Server
