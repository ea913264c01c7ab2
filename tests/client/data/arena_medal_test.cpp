/*
 * Checks how trophies turn into a place in the league: arena, division and stars.
 * ParseToArenaMedal computes a place from an arena number and the trophies inside it, and
 * MainPlayer keeps such a place up to date as battles add or take trophies. Both read one league
 * table, in which a star is worth 30 trophies.
 */
#include "client/data/player/arena_medal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "client/data/player/account/main_player.h"
#include "platform/base/log_listener.h"
#include "rules/league.h"

namespace Game {
namespace {

// Nine arenas of three divisions of five stars, the champion's without either.
Rules::ArenaConfig FiveStarLeague() {
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (int32_t i = 0; i < 9; ++i) {
        // Arena numbers start at 1 while the vector starts at 0, so arena 9, the champion's, is
        // the entry at index 8.
        arenas[static_cast<std::size_t>(i)].medalType = static_cast<Rules::ArenaType>(i + 1);
        arenas[static_cast<std::size_t>(i)].countDevision = i < 8 ? 3 : 0;
        arenas[static_cast<std::size_t>(i)].starPerDevision = i < 8 ? 5 : 0;
    }
    return Rules::ArenaConfig::FromArenas(arenas);
}

TEST(ArenaMedalData, CountsTheStarsAndTrophiesOfItsArenaAndDivision) {
    const Rules::ArenaConfig league = FiveStarLeague();
    const ArenaMedalData silver = ParseToArenaMedal(league, 4, 200);
    EXPECT_EQ(silver.maxTrophieOnArena, 450) << "15 stars of 30 trophies";
    EXPECT_EQ(silver.maxStarOnArena, 15);
    // 200 / 30 gives 6 whole stars, with 20 trophies left over.
    EXPECT_EQ(silver.starOnArena, 6);
    EXPECT_EQ(silver.maxStarOnDevision, 5);
    EXPECT_EQ(silver.maxTrophieOnDivision, 150);
    EXPECT_EQ(silver.starOnDevision, silver.trophieOnDivision / 30);
    EXPECT_EQ(silver.config, &league.Arena(4));

    const ArenaMedalData champion = ParseToArenaMedal(league, 9, 3000);
    EXPECT_EQ(champion.maxTrophieOnArena, std::numeric_limits<int32_t>::max()) << "no top";
    EXPECT_EQ(champion.maxStarOnArena, 0);
    // Stars still count without divisions: 3000 / 30 = 100.
    EXPECT_EQ(champion.starOnArena, 100);
    EXPECT_EQ(champion.maxTrophieOnDivision, 0);
    EXPECT_TRUE(champion.IsChampion());
}

// A battle's trophies move the player and answer the new place; the league's reading keeps the place too.
TEST(ArenaMedalData, TheMainPlayersPlaceFollowsItsTrophies) {
    const Rules::ArenaConfig league = FiveStarLeague();
    MainPlayer player;
    player.arena = 2;
    player.trophieInCurrentArena = 400;
    player.ParseLeague(league);
    EXPECT_EQ(player.arenaDataModel->arena, 2);
    // Divisions count down: 400 fills two of 150, leaving 100 in division 1.
    EXPECT_EQ(player.arenaDataModel->devision, 1);
    EXPECT_EQ(player.arenaDataModel->trophieOnDivision, 100);

    // 400 + 80 = 480 passes the arena's 450, so 30 carry over into arena 3, at its lowest
    // division, 3.
    const ArenaMedalData& up = player.UpOrDownArena(league, 80);
    // The result refers to the player's own place, so it must be read before the next call changes
    // it.
    EXPECT_EQ(&up, &*player.arenaDataModel);
    EXPECT_EQ(up.arena, 3);
    EXPECT_EQ(up.trophieOnArena, 30);
    EXPECT_EQ(up.devision, 3);
    EXPECT_EQ(up.config, &league.Arena(3));
    EXPECT_EQ(player.UpOrDownArena(league, -60).arena, 2) << "and back down";
    // 30 - 60 falls 30 below zero, and 450 - 30 = 420, which is 14 stars.
    EXPECT_EQ(player.arenaDataModel->trophieOnArena, 420);

    Base::LogCapture debug(Base::LogLevel::Debug);
    player.arenaDataModel->Prinf(nullptr, league);
    EXPECT_TRUE(debug.Contains("[debug] devision = 1"));
    EXPECT_TRUE(debug.Contains("[debug] total star on arena = 14"));
}

}  // namespace
}  // namespace Game
