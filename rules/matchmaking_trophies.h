// The trophy value a player's matchmaking goes by: the player's base trophies (the event's in a special event,
// else its total), moved by the win-minus-loss count of its matching and a twentieth of the trophies its hero and
// two skills have taken, by at most twelve either way. The game's lobby sends it for its player, and the backend's
// queue weighs the party's host by it.
#pragma once

#include <cstdint>

namespace Rules {

inline constexpr int32_t kMostMatchingShift = 12;

// Examples: 500 trophies, a count of 3 and no hero or skill trophies give 502; a count of -3 gives 498; a count of
// 1 or 0 leaves 500, and -1 gives 499; 40 hero and skill trophies add two to the count.
int32_t MatchmakingTrophies(int32_t baseTrophies, int32_t winStreakMatching, int32_t heroTrophies,
                            int32_t skill1Trophies, int32_t skill2Trophies);

}  // namespace Rules
