/*
 * Sums the streak and the trophy share in 64 bits, so large inputs cannot overflow, then shortens
 * and bounds the shift.
 */
#include "rules/matchmaking_trophies.h"

#include <algorithm>

namespace Rules {

int32_t MatchmakingTrophies(int32_t baseTrophies, int32_t winStreakMatching, int32_t heroTrophies,
                            int32_t skill1Trophies, int32_t skill2Trophies) {
    const int64_t count =
        int64_t{winStreakMatching} + (int64_t{heroTrophies} + int64_t{skill1Trophies} + int64_t{skill2Trophies}) / 20;
    // One step towards zero is dropped, yet a negative count costs at least 1: -1 and -2 both give
    // -1, while 13 and above give 12.
    const int64_t shift = count >= 0 ? std::clamp<int64_t>(count - 1, 0, kMostMatchingShift)
                                     : std::clamp<int64_t>(count + 1, -kMostMatchingShift, -1);
    return static_cast<int32_t>(baseTrophies + shift);
}

}  // namespace Rules
