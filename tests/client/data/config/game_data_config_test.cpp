#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/localization_mgr.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

fs::path Content() { return fs::path(FRACAS_CONTENT_FILES); }

TEST(GameDataConfig, ShippedTablesLoadAndSurvivalModesShareAnEntry) {
    GameDataConfig config = GameDataConfig::Load(Content() / "tables");
    const GameModeConfig* solo = config.GetGameModeConfig(InGameMode::SOLO_SURVIVAL);
    ASSERT_NE(solo, nullptr);
    EXPECT_EQ(config.GetGameModeConfig(InGameMode::DUAL_SURVIVAL), solo);
    EXPECT_EQ(config.GetGameModeConfig(InGameMode::SQUAD_SURVIVAL), solo);
    EXPECT_NE(config.GetGameModeConfig(InGameMode::KING), nullptr);
    EXPECT_GE(config.profileLevels.Count(), 4);
    const SkillConfig* shield = config.skillConfig.GetConfigByType(1);
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->isFury);
    for (const SkillConfig* skill : config.skillConfig.GetOnlySkills()) EXPECT_FALSE(skill->isFury);
    ASSERT_NE(config.skillConfig.GetConfigByType(26), nullptr);
    EXPECT_TRUE(config.skillConfig.GetConfigByType(26)->isFury);
}

// The level-up gift's timings reach the configuration as authored; a file with a time or a scale the animation
// could not play stops the start, naming the file and every such field.
TEST(GameDataConfig, TheLevelUpGiftsTimingsLoadAndOnesItCouldNotPlayStopTheStart) {
    const fs::path folder = Content() / "tables";
    const LevelUpFlowEffectConfig shipped = GameDataConfig::Load(folder).levelUpFlowEffectConfig;
    EXPECT_EQ(shipped.scaleMedalEase, Engine::Ease::OutBack);
    EXPECT_EQ(shipped.moveMedalEase, Engine::Ease::InOutCubic);
    EXPECT_FLOAT_EQ(shipped.delayMoveMedal, 0.35f);
    EXPECT_TRUE(shipped.Check().empty());

    const TableSource damaged(
        [&](const std::string& file) {
            if (file == "level_up_flow_effect.json")
                return std::string(R"({"rewardScaleAmount1": 0, "delayShowButton": -1})");
            return TableSource(folder).Read(file);
        },
        "tables");
    try {
        GameDataConfig::Load(damaged);
        ADD_FAILURE() << "a negative time loads";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "tables/level_up_flow_effect.json: rewardScaleAmount1 is 0, a scale must be above 0; "
                     "delayShowButton is -1, a time cannot be negative");
    }
}

// Every text key a table names must have a text, or the player would see an empty label.
TEST(GameDataConfig, EveryKeyTheTablesNameHasAText) {
    GameDataConfig config = GameDataConfig::Load(Content() / "tables");
    TextTables texts = ReadTextTables(Content() / "texts" / "en.json");
    auto has = [&](const std::string& key) {
        for (const auto& [table, keys] : texts) {
            if (keys.contains(key)) return true;
        }
        return false;
    };
    for (const auto& [type, hero] : config.heroDataConfig.DicHeroData()) EXPECT_TRUE(has(hero.NameKey())) << type;
    for (const auto& [type, skill] : config.skillConfig.GetListSkillConfig()) {
        EXPECT_TRUE(has(skill.stats.name)) << skill.stats.name;
        EXPECT_TRUE(has(skill.stats.description)) << skill.stats.description;
    }
    for (const auto& [type, hero] : config.heroDataConfig.DicHeroData()) {
        for (const auto& skin : config.skinConfig.GetAllSkinInfoOfHero(type)) {
            EXPECT_TRUE(has(skin.skinName)) << skin.skinName;
        }
    }
    for (const auto& mode : config.gameModeConfigs) {
        EXPECT_TRUE(has(mode.localizedModeNameKey)) << mode.localizedModeNameKey;
        EXPECT_TRUE(has(mode.localizedModeRulesKey)) << mode.localizedModeRulesKey;
    }
}

}  // namespace

TEST(SkillConfig, ShownValuesByLevel) {
    SkillConfig skill;
    skill.stats.coolDown = 10;
    skill.stats.dmg = 100;
    skill.stats.effectTime = 2;
    skill.stats.criticalChance = 0.05f;
    skill.upgrade.coolDown = 0.5f;
    skill.upgrade.dmg = 0.1f;
    skill.upgrade.effectTime = 0.25f;
    EXPECT_FLOAT_EQ(skill.GetCooldown(1), 10);
    EXPECT_FLOAT_EQ(skill.GetCooldown(3), 9);
    EXPECT_FLOAT_EQ(skill.GetDamage(3), 120);
    EXPECT_FLOAT_EQ(skill.GetEffectTime(3), 2.5f) << "each level above the first adds the upgrade's amount";
    skill.stats.effectValue = 30;
    skill.upgrade.effectValue = 4;
    EXPECT_FLOAT_EQ(skill.GetEffectValue(1), 30);
    EXPECT_FLOAT_EQ(skill.GetEffectValue(4), 42);
    skill.stats.dmg = 333;
    skill.upgrade.dmg = 0.15f;
    EXPECT_FLOAT_EQ(skill.GetDamage(1), 333);
    EXPECT_FLOAT_EQ(skill.GetDamage(3), 333 + 0.15f * 666);
    skill.stats.dmg = 100;
    EXPECT_FLOAT_EQ(skill.GetCriticalChance(1), 0.05f);
    auto rows = skill.ParseDataShower(0);
    ASSERT_EQ(rows.size(), 1u) << "without the simulation's data only the cooldown is known";
    EXPECT_EQ(rows[0].type, SkillInfoType::COOL_DOWN);
    EXPECT_FLOAT_EQ(rows[0].values, 10) << "an unowned skill shows its first level";

    // The rows shown are those of the last level set, on each copy apart: a preview of the next level leaves
    // the skill's own rows be.
    skill.UpdateDataShower(0);
    EXPECT_EQ(skill.skillLevel, 1);
    ASSERT_NE(skill.listInfoShowers[0].config, nullptr);
    EXPECT_EQ(skill.listInfoShowers[0].config->descriptions, "SSNAME_COOL_DOWN");
    SkillConfig next = skill.Copy();
    next.UpdateDataShower(3);
    ASSERT_EQ(skill.GetListSkillInfoShower().size(), 1u);
    EXPECT_FLOAT_EQ(skill.GetListSkillInfoShower()[0].values, 10);
    EXPECT_FLOAT_EQ(next.GetListSkillInfoShower()[0].values, 9);
}
