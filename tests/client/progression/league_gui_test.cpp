/*
 * Checks how a trophy total becomes stars and trophies of an arena and its division, in an
 * ordinary arena and in the champion's, which has no divisions.
 */
#include "client/progression/league_gui.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "rules/league.h"

namespace Game {
namespace {

// Nine arenas of three divisions of five stars, the champion's without either.
Rules::League FiveStarLeague() {
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (int32_t i = 0; i < 9; ++i) {
        // Medal types start at 1, so index 3 is arena 4 and the last, index 8, is arena 9, the
        // champion's.
        arenas[static_cast<std::size_t>(i)].medalType = static_cast<Rules::ArenaType>(i + 1);
        arenas[static_cast<std::size_t>(i)].countDevision = i < 8 ? 3 : 0;
        arenas[static_cast<std::size_t>(i)].starPerDevision = i < 8 ? 5 : 0;
    }
    return Rules::League::FromArenas(arenas);
}

TEST(ArenaMedalData, CountsTheStarsAndTrophiesOfItsArenaAndDivision) {
    const Rules::League league = FiveStarLeague();
    const ArenaMedalData silver = ParseToArenaMedal(league, 4, 200);
    EXPECT_EQ(silver.maxTrophieOnArena, 450) << "15 stars of 30 trophies";
    EXPECT_EQ(silver.maxStarOnArena, 15);
    // 200 trophies at 30 a star make 6 whole stars; the 20 left over don't count.
    EXPECT_EQ(silver.starOnArena, 6);
    EXPECT_EQ(silver.maxStarOnDevision, 5);
    EXPECT_EQ(silver.maxTrophieOnDivision, 150);
    EXPECT_EQ(silver.starOnDevision, silver.trophieOnDivision / 30);
    // The result points into the league, which therefore has to outlive it.
    EXPECT_EQ(silver.config, &league.Arena(4));

    const ArenaMedalData champion = ParseToArenaMedal(league, 9, 3000);
    EXPECT_EQ(champion.maxTrophieOnArena, std::numeric_limits<int32_t>::max()) << "no top";
    EXPECT_EQ(champion.maxStarOnArena, 0);
    // Stars go on counting without a maximum: 3000 / 30 = 100.
    EXPECT_EQ(champion.starOnArena, 100);
    EXPECT_EQ(champion.maxTrophieOnDivision, 0);
    EXPECT_TRUE(champion.IsChampion());
}

}  // namespace
}  // namespace Game
