/*
 * Checks that tables kept in the remote configuration cache replace the shipped ones, both in what
 * the screens read and in the rows handed to matches. Each test takes a shipped table, changes a
 * number or two in its JSON, puts it in the cache with Keep and calls LoadGameData, which gets the
 * cache and the Shipped reader to fall back on. The loaded configuration is then compared with one
 * loaded from shipped tables or with the number written. Keep must come before the load it is
 * meant to affect, since a configuration already loaded is not changed by it.
 */
#include "client/data/config/tables/remote_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "client/data/config/remote/remote_config_cache.h"
#include "client/data/config/tables/table_number.h"
#include "platform/base/file_io.h"
#include "platform/base/json_value.h"
#include "sim/core/frame/assets/skill_data.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// Passed to LoadGameData as its reader of shipped tables and also used to build the altered ones.
// An unreadable file throws, so a test fails with the file error instead of going on with empty
// text.
std::string Shipped(const std::string& file) {
    auto bytes = Base::ReadFile(fs::path(FRACAS_CONTENT_FILES) / "tables" / file);
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    return std::move(bytes).Value();
}

class RemoteTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's cache folder.
        folder = fs::temp_directory_path() / ("fracas-remote-tables-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The cache is built here because its folder is only known once SetUp runs; the optional
        // lets the fixture exist before that.
        cache.emplace(folder);
        cache->Start();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The shipped profile levels with the first level's experience changed, as an operator would serve them.
    static std::string LevelsWithFirstNeeding(int32_t exp) {
        Base::JsonValue table = Base::ParseJson(Shipped("profile_levels.json"));
        Base::JsonValue* levels = table.Find("levels");
        // Indexing row 0 of an empty array would be undefined behaviour, so a table without rows
        // ends the test with a clear message.
        if (!levels || levels->AsArray().empty()) throw std::runtime_error("the shipped levels have no rows");
        // Row 0 is the one ExpRequire(1) reads: levels count from 1, rows from 0.
        levels->AsArray()[0].Set("expRequire", Base::JsonValue(int64_t{exp}));
        return table.ToText();
    }

    // The shipped hero table with hero 0's health and weapon damage changed.
    static std::string HeroZeroWith(int64_t hp, int64_t damage) {
        Base::JsonValue table = Base::ParseJson(Shipped("hero_stats.json"));
        for (Base::JsonValue& row : table.Find("heroStats")->AsArray()) {
            if (row.Find("heroType")->AsInt() != 0) continue;
            row.Set("hp", Base::JsonValue(hp));
            row.Set("wpDmg", Base::JsonValue(damage));
        }
        return table.ToText();
    }

    // The shipped skill table with the grape shot's damage changed.
    static std::string GrapeShotDealing(int64_t damage) {
        Base::JsonValue table = Base::ParseJson(Shipped("skill_stats.json"));
        // Type 2 is the number the table holds for SkillType::GRAPE_SHOT, the name by which the
        // test finds the row again on the match side.
        for (Base::JsonValue& row : table.Find("listSkills")->AsArray())
            if (row.Find("skillType")->AsInt() == 2) row.Set("dmg", Base::JsonValue(damage));
        return table.ToText();
    }

    fs::path folder;
    // Left empty until SetUp fills it, so the tests may dereference it without checking.
    std::optional<RemoteConfigCache> cache;
};

// A replaced hero table is what the hero screens show and what the matches play, under the version of the
// configuration that last changed it; one the match could not play leaves both on the shipped rows.
TEST_F(RemoteTables, AReplacedHeroTableIsShownAndPlayedUnderItsVersion) {
    // Loaded before anything is kept, as the baseline: version 0 with no hero rows means the match
    // plays its built-in ones.
    const GameDataConfig shipped = LoadGameData(*cache, Shipped);
    EXPECT_EQ(shipped.matchTables.version, 0u);
    EXPECT_TRUE(shipped.matchTables.heroes.empty());
    // The two versions differ on purpose: the match tables must carry 7, the version that last
    // changed a table, and not 8, that of the whole configuration.
    cache->Keep({.version = 8,
                 .unchanged = false,
                 .tablesVersion = 7,
                 .values = {},
                 .tables = {{.file = "hero_stats.json", .content = HeroZeroWith(3456, 789)}}});
    const GameDataConfig served = LoadGameData(*cache, Shipped);
    EXPECT_EQ(served.heroDataConfig.GetHeroConfig(0)->GetMaxHealth(), 3456);
    EXPECT_EQ(served.heroDataConfig.GetHeroConfig(0)->GetAttackDmg(), 789);
    EXPECT_EQ(served.matchTables.version, 7u);
    // The row is looked up by hero type, so the test does not depend on row order; the assertion
    // after it guards the dereferences.
    const auto zero = std::find_if(served.matchTables.heroes.begin(), served.matchTables.heroes.end(),
                                   [](const Lockstep::HeroTuningRow& row) { return row.heroType == 0; });
    ASSERT_NE(zero, served.matchTables.heroes.end());
    EXPECT_EQ(zero->hp, Lockstep::FP::FromInt(3456));
    EXPECT_EQ(zero->wpDmg, Lockstep::FP::FromInt(789));

    // 99999 health is well-formed JSON but is refused for the match. The load then goes back to
    // the shipped health, not to the 3456 served before it, and the screens drop the row along
    // with the match.
    cache->Keep({.version = 9,
                 .unchanged = false,
                 .tablesVersion = 9,
                 .values = {},
                 .tables = {{.file = "hero_stats.json", .content = HeroZeroWith(99999, 789)}}});
    const GameDataConfig refused = LoadGameData(*cache, Shipped);
    EXPECT_EQ(refused.heroDataConfig.GetHeroConfig(0)->GetMaxHealth(),
              shipped.heroDataConfig.GetHeroConfig(0)->GetMaxHealth());
    EXPECT_EQ(refused.matchTables.version, 0u) << "the shipped rows, which every match of version 0 plays";
}

// A replaced skill table is what the skill screens show and what the matches play, with the shipped upgrade rows;
// a skill row the match could not play leaves both on the shipped rows.
TEST_F(RemoteTables, AReplacedSkillTableIsShownAndPlayedUnderItsVersion) {
    const GameDataConfig shipped = LoadGameData(*cache, Shipped);
    // Makes sure the shipped damage is not already 345, or the checks on the served value would
    // pass without any replacement.
    ASSERT_NE(shipped.skillConfig.GetConfigByType(2)->GetDamage(1), 345.0f);
    cache->Keep({.version = 4,
                 .unchanged = false,
                 .tablesVersion = 4,
                 .values = {},
                 .tables = {{.file = "skill_stats.json", .content = GrapeShotDealing(345)}}});
    const GameDataConfig served = LoadGameData(*cache, Shipped);
    EXPECT_EQ(served.skillConfig.GetConfigByType(2)->GetDamage(1), 345.0f);
    EXPECT_EQ(served.matchTables.version, 4u);
    EXPECT_TRUE(served.matchTables.heroes.empty()) << "the hero table stays the built one";
    const auto grape = std::find_if(
        served.matchTables.skills.begin(), served.matchTables.skills.end(),
        [](const Lockstep::SkillTuningRow& row) { return row.stats.skillType == Lockstep::SkillType::GRAPE_SHOT; });
    ASSERT_NE(grape, served.matchTables.skills.end());
    EXPECT_EQ(grape->stats.dmg, Lockstep::FP::FromInt(345));
    // The screen's float goes through FromFloat before the comparison, so both sides are fixed
    // point and can be compared exactly.
    EXPECT_EQ(grape->upgrade.dmg, Game::FromFloat(served.skillConfig.GetConfigByType(2)->upgrade.dmg))
        << "the shipped upgrade row";

    // The skill screens read a hit's damage off the simulation's data, which holds the served row too.
    GameDataConfig shown = LoadGameData(*cache, Shipped);
    shown.LoadSimContent(Shipped("../sim/assets.json"), "sim/assets.json");
    const Lockstep::SkillData* grapeShot = shown.skillConfig.GetConfigByType(2)->data;
    ASSERT_NE(grapeShot, nullptr);
    ASSERT_FALSE(grapeShot->effectDataForEnemy.empty());
    EXPECT_EQ(grapeShot->effectDataForEnemy[0].amount, Lockstep::FP::FromInt(345));

    // Negative damage is the refused case here; screens and match both return to the shipped skill
    // rows, with version 0.
    cache->Keep({.version = 5,
                 .unchanged = false,
                 .tablesVersion = 5,
                 .values = {},
                 .tables = {{.file = "skill_stats.json", .content = GrapeShotDealing(-5)}}});
    const GameDataConfig refused = LoadGameData(*cache, Shipped);
    EXPECT_EQ(refused.skillConfig.GetConfigByType(2)->GetDamage(1),
              shipped.skillConfig.GetConfigByType(2)->GetDamage(1));
    EXPECT_EQ(refused.matchTables.version, 0u);
    EXPECT_TRUE(refused.matchTables.skills.empty());
}

TEST_F(RemoteTables, AKeptTableReplacesTheShippedOneAndTheRestStayShipped) {
    const GameDataConfig shipped = LoadGameData(*cache, Shipped);
    ASSERT_NE(shipped.profileLevels.ExpRequire(1), 777);
    // No tablesVersion is given, so it takes its default; this test looks only at the tables and
    // not at the version matches would carry.
    cache->Keep({.version = 5,
                 .unchanged = false,
                 .values = {},
                 .tables = {{.file = "profile_levels.json", .content = LevelsWithFirstNeeding(777)}}});
    const GameDataConfig served = LoadGameData(*cache, Shipped);
    EXPECT_EQ(served.profileLevels.ExpRequire(1), 777);
    // Level 2 is unchanged because the served table differs from the shipped one in its first row
    // only.
    EXPECT_EQ(served.profileLevels.ExpRequire(2), shipped.profileLevels.ExpRequire(2));
    EXPECT_EQ(served.heroDataConfig.listHeroItemConfigs.size(), shipped.heroDataConfig.listHeroItemConfigs.size());
}

TEST_F(RemoteTables, ATableThatDoesNotLoadGivesWayToTheShippedOnes) {
    // The levels table is good and would load by itself. The arenas text is valid JSON of the
    // wrong shape, a string where rows belong, so the failure comes from reading the table and not
    // from parsing the text.
    cache->Keep({.version = 6,
                 .unchanged = false,
                 .values = {},
                 .tables = {{.file = "profile_levels.json", .content = LevelsWithFirstNeeding(777)},
                            {.file = "arenas.json", .content = R"({"arenas": "all of them"})"}}});
    const GameDataConfig config = LoadGameData(*cache, Shipped);
    EXPECT_NE(config.profileLevels.ExpRequire(1), 777) << "a bad table sends back every replaced one, not half";
}

}  // namespace
