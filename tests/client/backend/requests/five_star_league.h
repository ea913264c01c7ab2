// The league the request tests read ranks against: nine arenas (Recruit to the champion) of three divisions of
// five stars each; the champion arena has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/league.h"

namespace GameTest {

inline Rules::ArenaConfig FiveStarLeague() {
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (int32_t a = 0; a < 9; ++a) {
        Rules::ArenaItemConfig& arena = arenas[static_cast<std::size_t>(a)];
        arena.medalType = static_cast<Rules::ArenaType>(a + 1);
        arena.countDevision = a == 8 ? 0 : 3;
        arena.starPerDevision = a == 8 ? 0 : 5;
    }
    return Rules::ArenaConfig::FromArenas(std::move(arenas));
}

}  // namespace GameTest
