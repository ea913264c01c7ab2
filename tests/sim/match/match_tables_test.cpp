/*
 * Checks how replacement tuning tables are read, refused and played. The readers turn JSON text
 * into rows or throw std::invalid_argument naming the fault, ReadMatchTables chooses between
 * replaced and shipped tables, and PlayTables writes the rows into the assets of a match that has
 * not started. Small helpers build the JSON from raw pieces, so that a case can spoil one value
 * and leave the rest good. Some matches use the small roster from the source tree, others the
 * built content.
 */
#include "sim/match/match_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Throws on a file that cannot be opened, so the test fails with the path instead of a parse error
// on empty text. Binary mode keeps the bytes as they are on disk.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ReadSource(const std::string& path) { return ReadWhole(std::string(FRACAS_SOURCE_DIR) + "/" + path); }

// Both arguments are pasted in as raw JSON, so a caller can pass a wrong kind of value: "\"3100\""
// makes hp a string and "1.5" makes the hero type a fraction.
std::string HeroRow(const std::string& type, const std::string& hp) {
    return R"({"heroType": )" + type + R"(, "name": "x", "hp": )" + hp +
           R"(, "armor": 200, "moveSpeed": 3.3, "wpDmg": 650, "wpRange": 4.5, "criticalDmg": 1.2, "radius": 0.4,
              "reloadTime": 1.1})";
}

std::string Table(const std::string& rows) { return R"({"heroStats": [)" + rows + "]}"; }

// Hero 0's row with that health, and every other hero's.
std::string Roster(const std::string& hp) {
    // Gives one row for each type from 0 to kHeroTypeCount - 1, in that order. The reader refuses
    // a table with fewer, so tests that need a good table start from this one.
    std::string rows = HeroRow("0", hp);
    for (int type = 1; type < kHeroTypeCount; ++type) rows += "," + HeroRow(std::to_string(type), "3000");
    return Table(rows);
}

TEST(MatchTables, ReadsThePlayedColumnsAsTheContentBuildDoes) {
    const std::vector<HeroTuningRow> rows = ReadMatchHeroRows(Roster("3100"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kHeroTypeCount));
    EXPECT_EQ(rows[0].heroType, 0);
    EXPECT_EQ(rows[0].hp, FP::FromInt(3100));
    // As a float 3.3 is slightly off, about 3.29999995, but its shortest text is "3.3" again, so
    // the fixed-point value equals the one read straight from that text.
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
    // Most of these tables hold a single row and so lack the other heroes too. The message must
    // still name the row's own fault, and only the last case, whose row is good, is about the
    // missing rows. Type 20 is the first number past the last hero, 19.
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
        // Only std::invalid_argument is caught; another exception type would escape and fail the
        // test.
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
    // Each match loads its own assets from the bundle text, so rows played here do not reach the
    // other tests.
    MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, ReadSource("tests/tools/sim/small_roster.json"),
                        ReadSource("content/maps/team_star.txt"), "small_roster.json");
    // The small roster holds heroes 0 to 2: the rows of the others change nothing.
    match.PlayTables({.version = 9, .heroes = ReadMatchHeroRows(Roster("3100")), .skills = {}, .heroUpgrades = {}});
    EXPECT_EQ(match.Config().tablesVersion, 9u);
    // The asset is looked up after PlayTables, so these checks see the values the match will play
    // with.
    const auto* stats = match.Assets().FindByGuid<HeroStatsData>("stats-0");
    EXPECT_EQ(stats->MaxHealth, FP::FromInt(3100));
    EXPECT_EQ(stats->Armor, FP::FromInt(200));
    EXPECT_EQ(stats->Damage, FP::FromInt(650));
    EXPECT_EQ(stats->TimeRespawm, FP::FromInt(3)) << "what no column sets stays";
    EXPECT_EQ(match.Assets().FindByGuid<WeaponData>("weapon-0")->Range, FP::FromText("4.5"));
    // The rows give a reloadTime of 1.1, so this 1.2 is not that column copied over.
    EXPECT_EQ(match.Assets().FindByGuid<WeaponData>("weapon-0")->TimeReload, FP::FromText("1.2"));
    const auto* gun = match.Assets().FindByGuid<SkillData>("gun-0");
    // The row's wpDmg of 650 has to arrive twice, in the hero's stats above and in the skill its
    // weapon fires.
    EXPECT_EQ(gun->skillStatData.dmg, FP::FromInt(650)) << "the weapon's hits";
    EXPECT_EQ(gun->Range, FP::FromText("4.5"));
    // Hero 1 takes the 3000 of its own row, not the 3100 of hero 0, so rows are matched by hero
    // type.
    EXPECT_EQ(match.Assets().FindByGuid<HeroStatsData>("stats-1")->MaxHealth, FP::FromInt(3000));

    struct Quiet final : SimLog {
        void Error(std::string_view) override {}
    } log;
    match.Start(log);
    // The lists are empty, so no row can be at fault: the refusal comes from the match having
    // started. It is a logic_error, a mistake of the caller, where bad table data gives
    // invalid_argument.
    EXPECT_THROW(match.PlayTables({.version = 10, .heroes = {}, .skills = {}, .heroUpgrades = {}}), std::logic_error);
}

// The built hero upgrade table read as a match reads it holds what the content build wrote into each hero, so a
// replaced table equal to it plays as the built content does; a changed row reaches the hero's configuration.
TEST(MatchTables, AMatchPlaysItsHeroUpgradeRows) {
    // Uses the built content, because the test compares the built upgrade table with what the same
    // build wrote into the heroes.
    MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, ReadWhole(FRACAS_CONTENT_FILES "/sim/assets.json"),
                        ReadSource("content/maps/team_star.txt"), "assets.json");
    std::vector<HeroUpgradeRow> rows =
        ReadMatchHeroUpgradeRows(ReadWhole(FRACAS_CONTENT_FILES "/tables/hero_upgrades.json"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kHeroTypeCount));
    // Compares field by field. A percentage added to HeroUpgradeEquipment must be added here too,
    // or a difference in it goes unnoticed.
    const auto same = [](const HeroUpgradeEquipment& a, const HeroUpgradeEquipment& b) {
        return a.PercentMaxHealth == b.PercentMaxHealth && a.PercentMoveSpeed == b.PercentMoveSpeed &&
               a.PercentRegen3s == b.PercentRegen3s && a.PercentArmor == b.PercentArmor &&
               a.PercentArmorPen == b.PercentArmorPen && a.PercentDamage == b.PercentDamage &&
               a.PercentCriticalChance == b.PercentCriticalChance && a.PercentCriticalDmg == b.PercentCriticalDmg &&
               a.PercentAttackSpeed == b.PercentAttackSpeed;
    };
    const HeroConfig* first = nullptr;
    for (const HeroConfig* hero : match.Assets().AllOf<HeroConfig>()) {
        // Finds the row by hero type, since the order of heroes in the database need not be the
        // order of the table.
        const auto row = std::ranges::find(rows, static_cast<int32_t>(hero->heroType), &HeroUpgradeRow::heroType);
        ASSERT_NE(row, rows.end());
        EXPECT_TRUE(same(row->upgrade, hero->heroUpgrade)) << static_cast<int32_t>(hero->heroType);
        // Kept across PlayTables below: the rows are written into the asset in place, so this
        // pointer shows the new value.
        if (hero->heroType == HeroType::REDEMPTION_0a) first = hero;
    }
    ASSERT_NE(first, nullptr);
    // Relies on rows[0] being the row of REDEMPTION_0a, the hero kept in first; for another hero's
    // row the check after PlayTables would fail.
    rows[0].upgrade.PercentDamage = FP::FromText("0.5");
    match.PlayTables({.version = 7, .heroes = {}, .skills = {}, .heroUpgrades = rows});
    EXPECT_EQ(first->heroUpgrade.PercentDamage, FP::FromText("0.5"));
    // The other columns of the changed row still carry the table's values.
    EXPECT_EQ(first->heroUpgrade.PercentMaxHealth, rows[0].upgrade.PercentMaxHealth);
}

TEST(MatchTables, RefusesAHeroUpgradeRowTheMatchCouldNotPlay) {
    // The damage is raw JSON text, like the arguments of HeroRow; the other columns are fixed and
    // valid.
    const auto row = [](int type, const std::string& dmg) {
        return R"({"heroType": )" + std::to_string(type) + R"(, "maxHp": 0.08, "dmg": )" + dmg +
               R"(, "hpRegen": 0.002, "atkSpeed": 0.01, "armor": 0.05, "criticalChance": 0.005, "moveSpeed": 0,
                  "armorPen": 0, "criticalDmg": 0.02})";
    };
    // The first row takes firstType and the rest run from 1 to count - 1. So a firstType of 1
    // lists hero 1 twice, and a count of 5 gives heroes 0 to 4, five rows.
    const auto table = [&](const std::string& firstDmg, int firstType = 0, int count = kHeroTypeCount) {
        std::string rows = row(firstType, firstDmg);
        for (int type = 1; type < count; ++type) rows += "," + row(type, "0.07");
        return R"({"listHero": [)" + rows + "]}";
    };
    // The unspoilt table must read, which shows that each refusal below comes from the one thing
    // its case changes.
    EXPECT_EQ(ReadMatchHeroUpgradeRows(table("0.07")).size(), static_cast<std::size_t>(kHeroTypeCount));
    struct Case {
        std::string table, named;
    };
    // The columns are fractions, so 1.5 falls outside -1..1. "[1, 2]" is valid JSON but an array,
    // which is a different fault from text that does not parse.
    for (const Case& c :
         {Case{table("1.5"), "dmg is not within -1..1"}, Case{table("\"x\""), "dmg is missing or not a number"},
          Case{table("0.07", 1), "hero 1 is listed twice"}, Case{table("0.07", 0, 5), "rows for 5 of the"},
          Case{R"({"listHero": [3]})", "row 0 is not an object"}, Case{"[1, 2]", "no JSON object"}}) {
        try {
            ReadMatchHeroUpgradeRows(c.table);
            ADD_FAILURE() << "accepted " << c.named;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// One row shape serves both the stats and the upgrade table. The meaning of a column depends on
// the table: dmg is a whole number in the stats and a fraction in the upgrades, while coolDown is
// the full time in one and the seconds taken off per level in the other.
std::string SkillRow(const std::string& type, const std::string& coolDown, const std::string& dmg) {
    return R"({"id": )" + type + R"(, "skillType": )" + type + R"(, "maxLevel": 11, "coolDown": )" + coolDown +
           R"(, "effectTime": 3.0, "effectValue": 0.25, "dmg": )" + dmg +
           R"(, "criticalChance": 0.05, "armorPen": 0.0, "criticalDmg": 1.5, "name": "x"})";
}

// The list a row stands in, not a column, is what marks it as a fury. Either argument may be
// empty, which gives an empty list.
std::string SkillTable(const std::string& skills, const std::string& furies) {
    return R"({"listSkills": [)" + skills + R"(], "listSkillFurys": [)" + furies + "]}";
}

// The timer bomb's rows and the smoke bomb's (a fury).
std::string Stats(const std::string& dmg = "1500") {
    return SkillTable(SkillRow("3", "10.0", dmg), SkillRow("29", "12.0", "220"));
}
// With maxLevel 11 a skill is upgraded ten times, so the default 0.5 takes 5 s off the timer
// bomb's 10 s and leaves 5 s, which passes.
std::string Upgrades(const std::string& coolDown = "0.5") {
    return SkillTable(SkillRow("3", coolDown, "0.06"), SkillRow("29", "0.2", "0.06"));
}

TEST(MatchTables, ReadsBothSkillTablesJoinedByType) {
    // Each result row pairs the stats and the upgrade of one skill type, so two rows in each table
    // give two rows here, not four.
    const std::vector<SkillTuningRow> rows = ReadMatchSkillRows(Stats(), Upgrades());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].stats.skillType, SkillType::TIMER_BOMB);
    EXPECT_FALSE(rows[0].fury);
    EXPECT_EQ(rows[0].stats.dmg, FP::FromInt(1500));
    EXPECT_EQ(rows[0].stats.effectValue, FP::FromText("0.25")) << "through the float's shortest text";
    EXPECT_EQ(rows[0].upgrade.coolDown, FP::FromText("0.5"));
    EXPECT_EQ(rows[0].upgrade.dmg, FP::FromText("0.06")) << "an upgrade's damage is a fraction";
    EXPECT_EQ(rows[1].stats.skillType, SkillType::SMOKE_BOMB);
    EXPECT_TRUE(rows[1].fury);
}

TEST(MatchTables, RefusesSkillRowsTheMatchCouldNotPlay) {
    struct Case {
        std::string stats, upgrades;
        const char* named;
    };
    // Where a stats table leaves its fury list empty, skill 29 is also missing from it while the
    // default upgrades have it. Those cases therefore check too that a row's own fault is the one
    // named. Skill 3 in both lists counts as a duplicate, because a type may appear once in a
    // table, whichever list holds it.
    for (const Case& c : {
             Case{"[", Upgrades(), "skill table does not read"},
             Case{R"({"listSkills": []})", Upgrades(), "no listSkillFurys list"},
             Case{Stats("15.5"), Upgrades(), "dmg is not a whole number"},
             Case{Stats("-1"), Upgrades(), "below 0"},
             Case{SkillTable(SkillRow("3", "\"10\"", "1500"), ""), Upgrades(), "coolDown is missing or not a number"},
             Case{SkillTable(SkillRow("254", "10.0", "1"), ""), Upgrades(), "skillType 254 is no skill"},
             Case{SkillTable(SkillRow("40", "10.0", "1"), ""), Upgrades(), "skillType 40 is no skill"},
             Case{SkillTable(SkillRow("3", "10.0", "1"), SkillRow("3", "10.0", "1")), Upgrades(), "listed twice"},
             Case{SkillTable(SkillRow("3", "10.0", "1"), ""), Upgrades(), "upgrade table has a row of skill 29"},
             Case{Stats(), SkillTable(SkillRow("3", "0.5", "0.06"), ""), "skill 29 has no row in the skill upgrade"},
             Case{Stats(), SkillTable(SkillRow("3", "0.5", "0.06") + "," + SkillRow("29", "0.2", "0.06"), ""),
                  "fury in one skill table and not in the other"},
             Case{SkillTable(SkillRow("3", "0.0", "1"), SkillRow("29", "12.0", "220")), Upgrades(), "above 0"},
             // Ten levels above the first take 1.0 s each off 10 s.
             Case{Stats(), Upgrades("1.0"), "brings the cool-down to 0 by level 11"},
         }) {
        try {
            ReadMatchSkillRows(c.stats, c.upgrades);
            ADD_FAILURE() << "accepted " << c.stats << " with " << c.upgrades;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// A replaced skill table brings the other one as shipped, so that a match always plays both rows of a skill.
TEST(MatchTables, AVersionReadsTheTablesReplacedAtItOverTheShippedOnes) {
    // Records which shipped tables are asked for, so the test can check what was not read as well
    // as what was.
    std::vector<std::string> shippedRead;
    const auto shipped = [&](std::string_view file) {
        shippedRead.emplace_back(file);
        // The shipped damage of 900 differs from the replaced 1500, so the value in the result
        // tells which table it came from.
        return file == kSkillStatsTable ? Stats("900") : Upgrades();
    };
    // The first callback gives the tables replaced at this version, with nullopt for one that was
    // not replaced; the second gives the shipped text.
    const MatchTables skills = ReadMatchTables(
        4, [](std::string_view file) { return file == kSkillStatsTable ? std::optional(Stats()) : std::nullopt; },
        shipped);
    EXPECT_EQ(skills.version, 4u);
    EXPECT_TRUE(skills.heroes.empty());
    ASSERT_EQ(skills.skills.size(), 2u);
    EXPECT_EQ(skills.skills[0].stats.dmg, FP::FromInt(1500)) << "the replaced table, not the shipped one";
    // Exactly one shipped read: the missing half of the skill pair. The replaced stats and the
    // untouched hero tables are not fetched.
    EXPECT_EQ(shippedRead, std::vector<std::string>{std::string(kSkillUpgradesTable)});

    // Needed because the list still holds the name from the first call, which would fail the final
    // check.
    shippedRead.clear();
    // With neither skill table replaced there is no pair to complete, so no shipped table is read
    // and the skill rows stay empty.
    const MatchTables heroes = ReadMatchTables(
        5, [](std::string_view file) { return file == kHeroStatsTable ? std::optional(Roster("3100")) : std::nullopt; },
        shipped);
    EXPECT_EQ(heroes.heroes.size(), static_cast<std::size_t>(kHeroTypeCount));
    EXPECT_TRUE(heroes.skills.empty()) << "the built skills stand";
    EXPECT_TRUE(shippedRead.empty());
}

// A skill row reaches every field the content build writes from it; a row in the other list than its skill's
// changes nothing.
TEST(MatchTables, AMatchPlaysItsSkillRows) {
    MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, ReadWhole(FRACAS_CONTENT_FILES "/sim/assets.json"),
                        ReadSource("content/maps/team_star.txt"), "assets.json");
    const auto* bomb = match.Assets().FindByGuid<SkillData>("skill-timer-bomb");
    ASSERT_NE(bomb, nullptr);
    ASSERT_EQ(bomb->effectDataForEnemy.at(0).type, AttrEffectType::EF_DAMAGED);
    // The built amount must differ from the 1500 played below, or the later check would pass even
    // if the row never arrived.
    ASSERT_NE(bomb->effectDataForEnemy.at(0).amount, FP::FromInt(1500));

    std::vector<SkillTuningRow> rows = ReadMatchSkillRows(Stats(), Upgrades());
    // Puts the row at odds with the content. Its damage of 5000 is a marker that must not turn up
    // in the smoke bomb afterwards.
    rows[1].fury = false;  // the smoke bomb is a fury in the content
    rows[1].stats.dmg = FP::FromInt(5000);
    match.PlayTables({.version = 6, .heroes = {}, .skills = rows, .heroUpgrades = {}});
    EXPECT_EQ(match.Config().tablesVersion, 6u);
    EXPECT_EQ(bomb->skillStatData.dmg, FP::FromInt(1500));
    EXPECT_EQ(bomb->effectDataForEnemy[0].amount, FP::FromInt(1500)) << "what a hit deals";
    EXPECT_EQ(bomb->ReloadTime, FP::FromInt(10));
    // The table says 0.5 s off per level and the base is 10 s, so the stored value is 0.5 / 10 =
    // 0.05.
    EXPECT_EQ(bomb->upgradeData.coolDown, FP::FromText("0.5") / FP::FromInt(10))
        << "the seconds off a level as the fraction of the base the buttons take";
    const auto* smoke = match.Assets().FindByGuid<SkillData>("fury-smoke-bomb");
    ASSERT_NE(smoke, nullptr);
    // Only the marker is ruled out, so the test does not depend on the damage the built content
    // gives this skill.
    EXPECT_NE(smoke->skillStatData.dmg, FP::FromInt(5000));
}

}  // namespace
}  // namespace Lockstep
