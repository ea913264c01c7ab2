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

League FiveStarLeague() {
    std::vector<ArenaItemConfig> arenas;
    for (int32_t a = 1; a <= 9; ++a) arenas.push_back({a, a == 9 ? 0 : 5, a == 9 ? 0 : 3, 0, "", ""});
    return League::FromArenas(arenas);
}

TEST(League, DivisionFromTrophies) {
    League league = FiveStarLeague();
    struct Case {
        int32_t trophies, devision, inDivision;
    };
    for (auto c : {Case{160, 2, 10}, Case{0, 3, 0}, Case{-20, 3, 0}}) {
        LeaguePosition p{2, c.trophies};
        league.LoadDevision(p);
        EXPECT_EQ(p.devision, c.devision) << c.trophies;
        EXPECT_EQ(p.curTrophieDivision, c.inDivision) << c.trophies;
    }
}

TEST(League, TrophiesMoveBetweenArenasButNotPastTheEdges) {
    League league = FiveStarLeague();
    LeaguePosition first{1, 5};
    league.UpOrDownArena(first, -10);
    EXPECT_EQ(first.arena, 1);
    EXPECT_EQ(first.trophieInCurrentArena, 0);

    LeaguePosition third{3, 5, 0, 0, 3};
    league.UpOrDownArena(third, -10);
    EXPECT_EQ(third.arena, 2);
    EXPECT_EQ(third.trophieInCurrentArena, 450 - 5);

    LeaguePosition up{2, 440};
    league.UpOrDownArena(up, 20);
    EXPECT_EQ(up.arena, 3);
    EXPECT_EQ(up.trophieInCurrentArena, 10);
    EXPECT_EQ(up.maxArena, 3);

    LeaguePosition champion{9, 0, 0, 0, 9};
    league.UpOrDownArena(champion, 100000);
    EXPECT_EQ(champion.arena, 9);
}

TEST(RulesTables, ShippedTablesAreWellFormed) {
    League league = League::FromJson(*Base::ReadFile(Tables() / "arenas.json"));
    EXPECT_EQ(league.Arena(12).arenaType, 9);
    UpgradeCosts heroes = UpgradeCosts::FromJson(*Base::ReadFile(Tables() / "hero_upgrade_costs.json"));
    EXPECT_EQ(heroes.Row(0, 99).level, 11) << "past the table gives the last row";
    EXPECT_EQ(heroes.Row(7, 2).coins, 0) << "an unknown rarity costs nothing";
    EXPECT_GE(ProfileLevels::FromJson(*Base::ReadFile(Tables() / "profile_levels.json")).Count(), 4);
}

TEST(RulesTables, MalformedTablesAreRefusedByName) {
    EXPECT_THROW(League::FromJson(R"({"arenas":[{"arenaType":1}]})"), std::runtime_error);
    EXPECT_THROW(UpgradeCosts::FromJson(R"({"rarities":[{"rare":0,"rows":[{"level":2}]}]})"), std::runtime_error);
    EXPECT_THROW(UpgradeCosts::FromJson(R"({"rarities":[{"rare":0,"rows":[]}]})"), std::runtime_error);
    EXPECT_THROW(ProfileLevels::FromJson(R"({"levels":[{"level":1,"expRequire":0}]})"), std::runtime_error);
    EXPECT_THROW(ProfileLevels::FromJson("{"), std::runtime_error);
}

}  // namespace
