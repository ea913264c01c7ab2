#include "sim/match/match_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/frame_hooks.h"
#include "sim/match/match_assembly.h"

namespace Lockstep {
namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(FRACAS_SOURCE_DIR) + "/" + path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string HeroRow(const std::string& type, const std::string& hp) {
    return R"({"heroType": )" + type + R"(, "name": "x", "hp": )" + hp +
           R"(, "armor": 200, "moveSpeed": 3.3, "wpDmg": 650, "wpRange": 4.5, "criticalDmg": 1.2, "radius": 0.4,
              "reloadTime": 1.1})";
}

std::string Table(const std::string& rows) { return R"({"heroStats": [)" + rows + "]}"; }

// Hero 0's row with that health, and every other hero's.
std::string Roster(const std::string& hp) {
    std::string rows = HeroRow("0", hp);
    for (int type = 1; type < kHeroTypeCount; ++type) rows += "," + HeroRow(std::to_string(type), "3000");
    return Table(rows);
}

TEST(MatchTables, ReadsThePlayedColumnsAsTheContentBuildDoes) {
    const std::vector<HeroTuningRow> rows = ReadMatchHeroRows(Roster("3100"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kHeroTypeCount));
    EXPECT_EQ(rows[0].heroType, 0);
    EXPECT_EQ(rows[0].hp, FP::FromInt(3100));
    EXPECT_EQ(rows[0].moveSpeed, FP::FromText("3.3")) << "through the float's shortest text, as the built assets";
    EXPECT_EQ(rows[0].wpRange, FP::FromText("4.5"));
    EXPECT_EQ(rows[7].heroType, 7);
    EXPECT_EQ(rows[7].hp, FP::FromInt(3000));
}

TEST(MatchTables, RefusesARowTheMatchCouldNotPlay) {
    struct Case {
        std::string table;
        const char* named;
    };
    for (const Case& c : {
             Case{"{", "does not read"},
             Case{R"({"heroes": []})", "heroStats"},
             Case{Table(R"({"heroType": 0, "hp": 3100})"), "armor"},
             Case{Table(HeroRow("0", "\"3100\"")), "hp is missing or not a number"},
             Case{Table(HeroRow("0", "90000")), "hp 90000 is outside the scale"},
             Case{Table(HeroRow("20", "3100")), "no hero type"},
             Case{Table(HeroRow("1.5", "3100")), "no hero type"},
             Case{Table(HeroRow("3", "3100") + "," + HeroRow("3", "3200")), "listed twice"},
             Case{Table(HeroRow("3", "3100")), "rows for 1 of the 20 hero types"},
         }) {
        try {
            ReadMatchHeroRows(c.table);
            ADD_FAILURE() << "accepted " << c.table;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// The rows reach the hero's stats, its weapon and the weapon's skill, and their version the configuration every
// device starts from; heroes the content lacks are passed over, and a started match takes no rows.
TEST(MatchTables, AMatchPlaysItsRowsUnderTheirVersion) {
    MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, ReadSource("tests/tools/sim/small_roster.json"),
                        ReadSource("content/maps/team_star.txt"), "small_roster.json");
    // The small roster holds heroes 0 to 2: the rows of the others change nothing.
    match.PlayTables({.version = 9, .heroes = ReadMatchHeroRows(Roster("3100"))});
    EXPECT_EQ(match.Config().tablesVersion, 9u);
    const auto* stats = match.Assets().FindByGuid<HeroStatsData>("stats-0");
    EXPECT_EQ(stats->MaxHealth, FP::FromInt(3100));
    EXPECT_EQ(stats->Armor, FP::FromInt(200));
    EXPECT_EQ(stats->Damage, FP::FromInt(650));
    EXPECT_EQ(stats->TimeRespawm, FP::FromInt(3)) << "what no column sets stays";
    EXPECT_EQ(match.Assets().FindByGuid<WeaponData>("weapon-0")->Range, FP::FromText("4.5"));
    EXPECT_EQ(match.Assets().FindByGuid<WeaponData>("weapon-0")->TimeReload, FP::FromText("1.2"));
    const auto* gun = match.Assets().FindByGuid<SkillData>("gun-0");
    EXPECT_EQ(gun->skillStatData.dmg, FP::FromInt(650)) << "the weapon's hits";
    EXPECT_EQ(gun->Range, FP::FromText("4.5"));
    EXPECT_EQ(match.Assets().FindByGuid<HeroStatsData>("stats-1")->MaxHealth, FP::FromInt(3000));

    struct Quiet final : SimLog {
        void Error(std::string_view) override {}
    } log;
    match.Start(log);
    EXPECT_THROW(match.PlayTables({.version = 10, .heroes = {}}), std::logic_error);
}

}  // namespace
}  // namespace Lockstep
