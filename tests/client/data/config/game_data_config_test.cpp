/*
 * Loads the shipped JSON tables through GameDataConfig::Load and checks the joined result: lookups
 * by mode and skill type, the refusal of unplayable level-up timings, and the text keys that
 * heroes, skills, skins and modes name. Each test loads its own configuration, so no change
 * carries over from one to the next. FRACAS_CONTENT_FILES must be defined by the build as the path
 * of the content folder.
 */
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
    // Stops on null here, because the two equalities below would also hold if all three lookups
    // returned null.
    ASSERT_NE(solo, nullptr);
    EXPECT_EQ(config.GetGameModeConfig(InGameMode::DUAL_SURVIVAL), solo);
    EXPECT_EQ(config.GetGameModeConfig(InGameMode::SQUAD_SURVIVAL), solo);
    EXPECT_NE(config.GetGameModeConfig(InGameMode::KING), nullptr);
    EXPECT_GE(config.profileLevels.Count(), 4);
    const SkillConfig* shield = config.skillConfig.GetConfigByType(1);
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->isFury);
    // Type 26 below is a fury, so the table holds at least one entry that GetOnlySkills has to
    // leave out.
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

    // The callback swaps in one file and passes every other name on to the real folder, so only
    // that file can stop the load. The second argument is the prefix that the error message puts
    // before the file name.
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
        // The whole message is compared, which fixes the order of the fields and the separator
        // between them. The limits differ: a scale of 0 is already refused, while a time is
        // refused for being below 0.
        EXPECT_STREQ(e.what(),
                     "tables/level_up_flow_effect.json: rewardScaleAmount1 is 0, a scale must be above 0; "
                     "delayShowButton is -1, a time cannot be negative");
    }
}

// Every text key a table names must have a text, or the player would see an empty label.
TEST(GameDataConfig, EveryKeyTheTablesNameHasAText) {
    GameDataConfig config = GameDataConfig::Load(Content() / "tables");
    TextTables texts = ReadTextTables(Content() / "texts" / "en.json");
    // A key counts as found in whichever text table holds it, so this does not prove that it sits
    // in a particular table.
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
    // Skins are reached through the heroes in DicHeroData, so a skin is checked only if its hero
    // is listed there.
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
