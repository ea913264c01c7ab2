#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "client/data/config/tables/skill_tables.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/player/skill_data_model.h"
#include "platform/base/file_io.h"
#include "sim/core/frame/assets/skill_data.h"

using namespace Game;

namespace {

// A table of the given normal skills, each with its role, and one fury skill.
SkillDataConfig TableOf(const std::string& normalRows) {
    // The rows are spliced between the list's brackets, so normalRows is a comma-separated run of
    // JSON objects without a trailing comma. The fury skill has the SUPPORT role on purpose: a
    // role query that forgot to leave furies out would return 24 beside the normal support skills.
    const std::string stats = R"({"listSkills": [)" + normalRows + R"(],
        "listSkillFurys": [{"skillType": 24, "skillFilter": "SUPPORT"}]})";
    return SkillDataConfig::Load(TableSource(
        [stats](const std::string& file) {
            // Any other table the loader asks for reads as two empty lists, so a test sees just
            // the rows it gave. The text is captured by value, which keeps the reader valid even
            // if it is called after TableOf's locals are gone.
            return file == "skill_stats.json" ? stats : std::string(R"({"listSkills": [], "listSkillFurys": []})");
        },
        "test"));
}

TEST(SkillTables, RolesAreTheShippedTablesAndNeverOfferAFurySkill) {
    const SkillDataConfig shipped = SkillDataConfig::Load(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables");
    for (ESkillFilter role : {ESkillFilter::DAMAGE, ESkillFilter::SUPPORT, ESkillFilter::EFFECT}) {
        const std::vector<int32_t> types = shipped.GetSkillBySkillFilter(role);
        EXPECT_FALSE(types.empty()) << Base::EnumToString(role);
        for (int32_t type : types) EXPECT_FALSE(shipped.GetConfigByType(type)->isFury) << type;
    }
    const SkillDataConfig table = TableOf(R"({"skillType": 1, "skillFilter": "SUPPORT"}, {"skillType": 2},
                                           {"skillType": 5, "skillFilter": "SUPPORT"})");
    // Types 1 and 5 carry the role in the table, and fury 24 carries it too but must be missing.
    // Type 2 names no role and is counted as DAMAGE, which leaves EFFECT with an empty list and
    // not an error.
    EXPECT_EQ(table.GetSkillBySkillFilter(ESkillFilter::SUPPORT), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(table.GetSkillBySkillFilter(ESkillFilter::DAMAGE), std::vector<int32_t>{2}) << "a row without a role";
    EXPECT_TRUE(table.GetSkillBySkillFilter(ESkillFilter::EFFECT).empty());
}

TEST(SkillTables, DefaultPairNeedsThreeSkills) {
    // Two normal rows and the added fury make three, enough for a pair. The rows are given as 3, 1
    // and the pair comes back as 1, 3, so row order does not decide it.
    EXPECT_EQ(TableOf(R"({"skillType": 3}, {"skillType": 1})").GetDefaultSkill(), (std::pair{1, 3}))
        << "the fury skill makes the third";
    // One normal row and the fury make two, so the result is empty.
    EXPECT_FALSE(TableOf(R"({"skillType": 1})").GetDefaultSkill());
}

TEST(SkillTables, ARowIsLookedUpAmongTheSkillsBeforeTheFuries) {
    // The first argument is there to deduce the row type, which lets one helper build both stat
    // and upgrade rows; its contents are ignored.
    const auto row = []<class Row>(Row, int32_t id, int32_t type) {
        Row made;
        made.id = id;
        made.skillType = type;
        return made;
    };
    const SkillStatEntity stat;
    const SkillUpgradeEntity up;
    // The first inner list holds the skills and the second the furies. Type 24 is in both, and id
    // 1 from the skills must win over id 2; type 26 is found among the furies alone, as id 3.
    const SkillStatFile stats{{row(stat, 1, 24)}, {row(stat, 2, 24), row(stat, 3, 26)}};
    const SkillUpgradeFile upgrades{{}, {row(up, 4, 26), row(up, 5, 26)}};
    EXPECT_EQ(stats.GetSkillData(24)->id, 1);
    EXPECT_EQ(stats.GetSkillData(26)->id, 3);
    EXPECT_EQ(upgrades.GetSkillUpgrade(26)->id, 4) << "the first row of the type";
    EXPECT_EQ(stats.GetSkillData(9), nullptr);
    // Type 24 has no row in either upgrade list, and an absent type gives null instead of
    // throwing.
    EXPECT_EQ(upgrades.GetSkillUpgrade(24), nullptr);
}

// The id and damage are whole numbers; the rest are the table's numbers in fixed point.
TEST(SkillTables, RowsBecomeTheMatchsSkillRecords) {
    SkillStatEntity stat;
    stat.id = 7;
    stat.skillType = 9;
    stat.coolDown = 10.5f;
    // A float cannot hold 0.3 exactly, yet the record must equal the fixed-point value read from
    // the text 0.3. The float's small error must therefore not reach the match record.
    stat.effectValue = 0.3f;
    stat.dmg = 120;
    stat.criticalDmg = 1.5f;
    const Lockstep::SkillStatData data = stat.ParseToSkillStatData();
    EXPECT_EQ(data.id, Lockstep::FP::FromInt(7));
    EXPECT_EQ(data.skillType, Lockstep::SkillType::ICE_BALL);
    EXPECT_EQ(data.coolDown, Lockstep::FP::FromText("10.5"));
    EXPECT_EQ(data.effectValue, Lockstep::FP::FromText("0.3"));
    EXPECT_EQ(data.dmg, Lockstep::FP::FromInt(120));
    EXPECT_EQ(data.criticalDmg, Lockstep::FP::FromText("1.5"));

    SkillUpgradeEntity up;
    up.id = 7;
    up.skillType = 9;
    up.coolDown = 0.5f;
    // Damage is a whole number in a stat row but a fraction in an upgrade row, so the two
    // conversions can't share one rule for the field: treated as an integer, 0.06 would become 0.
    up.dmg = 0.06f;
    up.armorPen = 0.002f;
    const Lockstep::SkillUpgradeData lv = up.ParseToSkillUpgradeData();
    EXPECT_EQ(lv.id, Lockstep::FP::FromInt(7));
    EXPECT_EQ(lv.coolDown, Lockstep::FP::FromText("0.5"));
    EXPECT_EQ(lv.dmg, Lockstep::FP::FromText("0.06")) << "a fraction, not a whole number";
    EXPECT_EQ(lv.armorPen, Lockstep::FP::FromText("0.002"));
}

TEST(SkillTables, RandomPairIsTwoDifferentOwnableSkills) {
    const SkillDataConfig table = TableOf(R"({"skillType": 1}, {"skillType": 2}, {"skillType": 3})");
    // A fixed seed keeps the draws repeatable from run to run.
    std::mt19937 random(5);
    std::set<int32_t> drawn;
    // Each draw of two from three leaves one skill out, so a skill could be absent from the set
    // only if the same pair came up all 60 times.
    for (int i = 0; i < 60; ++i) {
        const auto [first, second] = table.GetListRandomeSkill(random);
        EXPECT_NE(first, second);
        drawn.insert({first, second});
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 3})) << "every skill is drawn, never the fury skill";
    // With a single normal skill there is no second one to draw, and the call throws where
    // GetDefaultSkill returns an empty result.
    EXPECT_THROW(TableOf(R"({"skillType": 1})").GetListRandomeSkill(random), std::logic_error);
}

TEST(SkillDataModel, AFakeIsOwnedAtTheFirstLevelWithNoCards) {
    const std::filesystem::path tables = std::filesystem::path(FRACAS_CONTENT_FILES) / "tables";
    const SkillDataConfig skills = SkillDataConfig::Load(tables);
    const Rules::UpgradeItemConfig costs =
        Rules::UpgradeItemConfig::FromJson(*Base::ReadFile(tables / "skill_upgrade_costs.json"));
    const SkillConfig& iceBall = *skills.GetConfigByType(9);
    SkillDataModel held;
    DTPlayerSkillModel record;
    record.typeID = 9;
    record.cards = 7;
    held.LoadData(iceBall, record, true, true, costs, costs);
    // The source must be locked here, otherwise the unlocked state checked below could simply have
    // been copied from it.
    ASSERT_FALSE(held.IsUnlock());

    std::unique_ptr<SkillDataModelFake> fake = held.ParseToModelFake();
    EXPECT_TRUE(fake->IsUnlock());
    EXPECT_EQ(fake->DtPlayerSkill().level, 1);
    EXPECT_EQ(fake->DtPlayerSkill().cards, 0);
    EXPECT_EQ(fake->SkillType(), 9);
    EXPECT_FALSE(fake->IsTrial());
    EXPECT_FALSE(fake->isNew);
    EXPECT_EQ(fake->DtPlayerSkill().maxLevel, costs.GetLevelMax(static_cast<int32_t>(iceBall.stats.rare)));
    // The copy stands at level 1, so its price is the cost row for level 2 of the same rarity.
    EXPECT_EQ(fake->CoinNeed(), costs.GetUpgradeConfig(static_cast<int32_t>(iceBall.stats.rare), 2).coinNeed)
        << "the next level's";
    EXPECT_EQ(held.DtPlayerSkill().cards, 7) << "the held model is left as it was";
}

}  // namespace
