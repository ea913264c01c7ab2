/*
 * Tests the league rules, the upgrade costs and the profile levels, partly on small tables built
 * here and partly on the shipped JSON files. A LeaguePosition holds a player's place and an
 * ArenaConfig moves it: trophies are counted inside the current arena, and the overflow or
 * shortfall carries into the neighbouring one. Cases on shipped tables depend on the numbers in
 * those files, so editing a table can require new expectations here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/file_io.h"
#include "rules/league.h"
#include "rules/profile_levels.h"
#include "rules/upgrade_costs.h"

namespace fs = std::filesystem;
using namespace Rules;

namespace {

fs::path Tables() { return fs::path(FRACAS_CONTENT_FILES) / "tables"; }

// Arenas 1 to 8 have 3 divisions of 5 stars, which is 15 stars or 450 trophies each. The ninth has
// no divisions and so no upper edge.
ArenaConfig FiveStarLeague() {
    std::vector<ArenaItemConfig> arenas;
    for (int32_t a = 1; a <= 9; ++a) {
        ArenaItemConfig arena;
        arena.medalType = static_cast<ArenaType>(a);
        arena.starPerDevision = a == 9 ? 0 : 5;
        arena.countDevision = a == 9 ? 0 : 3;
        arenas.push_back(arena);
    }
    return ArenaConfig::FromArenas(arenas);
}

TEST(ArenaConfig, ArenasByMedalTypeAndWhatTheyHold) {
    ArenaConfig league = FiveStarLeague();
    ASSERT_NE(league.GetConfigByType(ArenaType::SILVER), nullptr);
    // Comparing addresses shows that the lookup points into the league itself, so the pointer must
    // not outlive it.
    EXPECT_EQ(league.GetConfigByType(ArenaType::SILVER), &league.Arena(4));
    EXPECT_EQ(league.GetConfigByType(static_cast<ArenaType>(12)), nullptr);
    EXPECT_EQ(league.Arena(2).GetMaxStarOnArena(), 15);
    EXPECT_EQ(league.Arena(2).GetMaxTrophieOnArena(), 450);
    // The cards are 3 + 2 + 4, and the coins do not count. The extra parentheses keep the macro
    // from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((ArenaReward{.coin = 50, .heroCards = 3, .equips = 2, .skillCards = 4}.GetTotalCard()), 9);
}

TEST(ArenaConfig, DivisionFromTrophies) {
    ArenaConfig league = FiveStarLeague();
    struct Case {
        int32_t trophies, devision, inDivision;
    };
    // A division here spans 150 trophies and divisions count down from 3. So 160 trophies fill one
    // division and leave 10, giving division 2 with 10. A negative count is treated as 0.
    for (auto c : {Case{160, 2, 10}, Case{0, 3, 0}, Case{-20, 3, 0}}) {
        LeaguePosition p{2, c.trophies};
        league.LoadDevision(p);
        EXPECT_EQ(p.devision, c.devision) << c.trophies;
        EXPECT_EQ(p.curTrophieDivision, c.inDivision) << c.trophies;
    }
}

TEST(ArenaConfig, TrophiesMoveBetweenArenasButNotPastTheEdges) {
    ArenaConfig league = FiveStarLeague();
    LeaguePosition first{1, 5};
    // 5 - 10 falls below zero with no arena underneath, so the count stops at 0.
    league.UpOrDownArena(first, -10);
    EXPECT_EQ(first.arena, 1);
    EXPECT_EQ(first.trophieInCurrentArena, 0);

    LeaguePosition third{3, 5, 0, 0, 3};
    league.UpOrDownArena(third, -10);
    EXPECT_EQ(third.arena, 2);
    // The 5 trophies missing are taken from the top of the arena below, 450 - 5 = 445.
    EXPECT_EQ(third.trophieInCurrentArena, 450 - 5);

    LeaguePosition up{2, 440};
    league.UpOrDownArena(up, 20);
    EXPECT_EQ(up.arena, 3);
    // 440 + 20 = 460 passes the 450 that arena 2 holds, and the remaining 10 carry over. The
    // highest arena reached rises along with it.
    EXPECT_EQ(up.trophieInCurrentArena, 10);
    EXPECT_EQ(up.maxArena, 3);

    LeaguePosition champion{9, 0, 0, 0, 9};
    league.UpOrDownArena(champion, 100000);
    // The last arena holds 0 by its table, yet that must not push the player past the end of the
    // list.
    EXPECT_EQ(champion.arena, 9);
}

TEST(RulesTables, ShippedTablesAreWellFormed) {
    ArenaConfig league = ArenaConfig::FromJson(*Base::ReadFile(Tables() / "arenas.json"));
    // An arena number beyond the list gives the last arena.
    EXPECT_EQ(league.Arena(12).medalType, ArenaType::CHAMPION);
    EXPECT_EQ(league.currentLeauge, 1);
    EXPECT_EQ(league.arenaRewardIconArr.size(), 3u) << "coin, gem and card";
    const std::vector<ArenaItemConfig> list = league.GetList();
    // Fatal, because the loop below indexes nine entries.
    ASSERT_EQ(list.size(), 9u);
    for (int32_t a = 1; a <= 9; ++a)
        EXPECT_EQ(list[static_cast<std::size_t>(a - 1)].medalType, static_cast<ArenaType>(a));
    UpgradeItemConfig heroes = UpgradeItemConfig::FromJson(*Base::ReadFile(Tables() / "hero_upgrade_costs.json"));
    EXPECT_EQ(heroes.GetUpgradeConfig(0, 99).level, 11) << "past the table gives the last row";
    EXPECT_EQ(heroes.GetUpgradeConfig(7, 2).coinNeed, 0) << "an unknown rarity costs nothing";
    EXPECT_GE(ProfileLevels::FromJson(*Base::ReadFile(Tables() / "profile_levels.json")).Count(), 4);
}

// A season pays by the arena its trophies end in; the next starts in the first arena with what was inside the
// player's arena, as far as the first arena holds it.
TEST(ArenaConfig, ASeasonPaysByItsArenaAndTheNextStartsOver) {
    const ArenaConfig league = ArenaConfig::FromJson(*Base::ReadFile(Tables() / "arenas.json"));
    struct Case {
        int32_t total, arena, after;
    };
    // The first arena holds 270 trophies, so 269 stays in it and 270 opens the second. A total of
    // 600 less two arenas of 270 leaves 60 in the third, and those 60 are kept. For 5000 the
    // remainder is more than the first arena holds, so it is cut to 269, the most that does not
    // already belong to the second arena.
    for (auto c :
         {Case{0, 1, 0}, Case{269, 1, 269}, Case{270, 2, 0}, Case{600, 3, 60}, Case{5000, 9, 269}, Case{-5, 1, 0}}) {
        EXPECT_EQ(&league.SeasonReward(c.total), &league.Arena(c.arena).arenaReward) << c.total;
        LeaguePosition p;
        // The position must be placed first, since the next season starts from the trophies inside
        // the arena found here.
        league.PlaceByTotal(p, c.total);
        league.StartNextSeason(p);
        EXPECT_EQ(p.arena, 1) << c.total;
        EXPECT_EQ(p.trophieInCurrentArena, c.after) << c.total;
        EXPECT_EQ(p.maxArena, c.arena) << c.total << ": the highest arena reached stays";
        EXPECT_GE(p.devision, 1) << c.total << ": the trophies kept place the player inside the first arena";
    }
    EXPECT_GT(league.Arena(1).arenaReward.coin, 0) << "the first arena pays too";
    EXPECT_LT(league.Arena(1).arenaReward.gem, league.Arena(9).arenaReward.gem);
    LeaguePosition none{.arena = 4, .trophieInCurrentArena = 400};
    ArenaConfig{}.StartNextSeason(none);
    EXPECT_EQ(none.trophieInCurrentArena, 0) << "an empty league holds nothing";
}

// Rows are found by their level in file order, whatever order or gaps the file has; the caps stand apart.
TEST(UpgradeCostTable, RowsByLevelInFileOrderAndCapsOfTheirOwn) {
    const UpgradeItemConfig costs = UpgradeItemConfig::FromJson(R"({"EPIC_MAX_LEVEL": 4, "heroesUpgrade": [
        {"rare": 0, "upgradeByLevel": [{"level": 1, "coinNeed": 10}, {"level": 2, "coinNeed": 20}, {"level": 3, "coinNeed": 30}]},
        {"rare": 1, "upgradeByLevel": [{"level": 2, "coinNeed": 200}, {"level": 2, "coinNeed": 999}, {"level": 1, "coinNeed": 100}]},
        {"rare": 1, "upgradeByLevel": [{"level": 5, "coinNeed": 5000}]}]})");
    struct Case {
        int32_t rare, level, coins;
    };
    // Level 4 is missing for rarity 0, and so is level 0, so both give the last row, 30. Rarity 1
    // has two groups and the first one counts: level 5 is not in it, so its last row answers with
    // 100 and the 5000 is not reached. Of the two rows for level 2 the earlier wins, 200 and not
    // 999.
    for (const Case c : {Case{0, 3, 30}, Case{0, 4, 30}, Case{0, 0, 30}, Case{1, 5, 100}, Case{1, 2, 200}})
        EXPECT_EQ(costs.GetUpgradeConfig(c.rare, c.level).coinNeed, c.coins) << c.rare << " level " << c.level;
    // The caps: the authored epic one, the defaults of the others, none for rarity NONE.
    EXPECT_EQ(costs.GetLevelMax(0), 11) << "the common rows end at 3, the cap does not follow them";
    EXPECT_EQ(costs.GetLevelMax(1), 4);
    EXPECT_EQ(costs.GetLevelMax(2), 7) << "a rarity without rows keeps its cap";
    EXPECT_EQ(costs.GetLevelMax(3), 0);
}

TEST(RulesTables, MalformedTablesAreRefusedByName) {
    EXPECT_THROW(ArenaConfig::FromJson(R"({"arenas":[{"medalType":1}]})"), std::runtime_error);
    EXPECT_THROW(
        UpgradeItemConfig::FromJson(R"({"heroesUpgrade":[{"rare":0,"upgradeByLevel":[{"level":1,"coinNeed":-5}]}]})"),
        std::runtime_error);
    EXPECT_THROW(UpgradeItemConfig::FromJson(R"({"COMMON_MAX_LEVEL":-1,"heroesUpgrade":[]})"), std::runtime_error);
    // A group without rows must be refused on reading, because the fallback for an unknown level
    // needs a last row to give.
    EXPECT_THROW(UpgradeItemConfig::FromJson(R"({"heroesUpgrade":[{"rare":0,"upgradeByLevel":[]}]})"),
                 std::runtime_error);
    EXPECT_THROW(UpgradeByRare{}.GetHeroUpgrade(1), std::runtime_error) << "a rarity without rows has no answer";
    EXPECT_THROW(ProfileLevels::FromJson(R"({"levels":[{"level":1,"expRequire":0}]})"), std::runtime_error);
    // Text that does not parse must come out as the same exception type as a bad value, so callers
    // can handle both alike.
    EXPECT_THROW(ProfileLevels::FromJson("{"), std::runtime_error);
}

}  // namespace
