/*
 * Follows a hero from the tables to the numbers shown to the player. HeroDataConfig joins
 * heroes.json, hero_stats.json and hero_upgrades.json; HeroDataModel::LoadData then combines one
 * joined hero with a player's record, the upgrade costs and the skill table. Tests that need a
 * changed table edit a temporary copy through TableCopy, others use the shipped content or rows
 * built in memory. An empty SkillDataConfig is passed where the fury does not matter, and once to
 * show what its absence does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/config/tables/hero_tables.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/config/tables/table_number.h"
#include "client/data/player/account/application_user.h"
#include "client/data/player/hero_data_model.h"
#include "platform/base/file_io.h"
#include "platform/base/log_listener.h"
#include "sim/core/frame/assets/hero_data.h"
#include "tests/client/data/config/shipped_game_data.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

fs::path Tables() { return fs::path(FRACAS_CONTENT_FILES) / "tables"; }

// The costs are a table of their own, apart from the three that HeroDataConfig::Load joins, so
// tests that load a model fetch them separately. The dereference needs the file to be present.
Rules::UpgradeItemConfig HeroCosts() {
    return Rules::UpgradeItemConfig::FromJson(*Base::ReadFile(Tables() / "hero_upgrade_costs.json"));
}

// Gives each test its own copy of the three files that HeroDataConfig::Load needs, so rows can be
// edited without touching the shipped content.
class TableCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // The name carries only the process id. That is enough because the tests of one process
        // run one after another and each SetUp empties the folder first.
        folder = fs::temp_directory_path() / ("fracas-tables-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"heroes.json", "hero_stats.json", "hero_upgrades.json"}) {
            fs::copy_file(Tables() / name, folder / name);
        }
    }
    void TearDown() override { fs::remove_all(folder); }
    // Changes only the first occurrence, and the text must match the file's spelling and spacing
    // exactly. A failed assertion leaves this helper but not the calling test, which then goes on
    // with the unchanged file.
    void Replace(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = *Base::ReadFile(folder / name);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(folder / name, std::ios::trunc) << text;
    }
    fs::path folder;
};

TEST(HeroTables, ShippedTablesJoinForEveryActiveHero) {
    HeroDataConfig config = HeroDataConfig::Load(Tables());
    // The list keeps all 20 rows while the dictionary holds the 16 active heroes. Hero 13 has a
    // row but is inactive, so looking it up gives null.
    ASSERT_EQ(config.listHeroItemConfigs.size(), 20u);
    EXPECT_EQ(config.DicHeroData().size(), 16u);
    EXPECT_EQ(config.GetHeroConfig(13), nullptr);
    const HeroItemConfig* starter = config.GetHeroConfig(0);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->NameKey(), "HERO_NAME_REDEMPTION_0a");
    EXPECT_GT(starter->stats.hp, 0);
    for (int32_t hero : config.GetRandomeHeroByHeroFilter(EHeroFilter::TANK)) {
        EXPECT_EQ(config.GetHeroConfig(hero)->heroFilter, EHeroFilter::TANK);
    }
    Rules::UpgradeItemConfig costs = HeroCosts();
    EXPECT_EQ(costs.GetLevelMax(0), 11);
    EXPECT_EQ(costs.GetLevelMax(1), 9);
    EXPECT_EQ(costs.GetLevelMax(2), 7);
}

// Draws land on published, active heroes only; a role's entries come in table order, inactive ones too.
TEST(HeroTables, RandomActiveHeroAndRoleLists) {
    HeroDataConfig config = HeroDataConfig::Load(Tables());
    // Hero 13 is now published but still inactive, so its absence from the draws shows that
    // publishing alone is not enough.
    config.listPublishHero.push_back(13);  // inactive in the table
    // The fixed seed makes the 200 draws repeat from run to run, which keeps the check on the
    // variety of heroes stable.
    std::mt19937 random(7);
    std::set<int32_t> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(config.GetRandomeActiveHero(random).heroType);
    EXPECT_FALSE(drawn.contains(13));
    EXPECT_GT(drawn.size(), 3u);
    for (int32_t hero : drawn) EXPECT_TRUE(config.CheckPublishHero(hero));
    // Leaves no hero that is both published and active, so there is nothing a draw could return.
    config.listPublishHero = {13};
    EXPECT_THROW(config.GetRandomeActiveHero(random), std::logic_error) << "no endless draw";

    const std::vector<HeroItemConfig> tanks = config.FilterHeroByRare(EHeroFilter::TANK);
    ASSERT_FALSE(tanks.empty());
    std::size_t counted = 0;
    // Each comparison adds 0 or 1, which counts the role over the whole list without going through
    // the filter under test.
    for (const HeroItemConfig& hero : config.listHeroItemConfigs) counted += hero.heroFilter == EHeroFilter::TANK;
    EXPECT_EQ(tanks.size(), counted);
    for (const HeroItemConfig& hero : tanks) EXPECT_EQ(hero.heroFilter, EHeroFilter::TANK);
}

// Each rarity's pictures have their colour in the hero table; a rarity without one is logged and reads white.
TEST(HeroTables, ColoursByRarity) {
    const HeroDataConfig config = HeroDataConfig::Load(Tables());
    struct Case {
        int32_t rare;
        const char* color;
    };
    // NONE reads white too, so the colour alone does not reveal a missing entry. The loop below
    // recognises the fallback by its logged error.
    for (Case c :
         {Case{static_cast<int32_t>(Rare::COMMON), "#B8C2E0"}, Case{static_cast<int32_t>(Rare::EPIC), "#C86BFF"},
          Case{static_cast<int32_t>(Rare::LEGENDARY), "#FFC531"}, Case{static_cast<int32_t>(Rare::NONE), "#FFFFFF"}}) {
        EXPECT_EQ(config.GetColorByRare(c.rare).ToText(), c.color) << c.rare;
    }
    for (int32_t rare : {-1, 4}) {
        // A fresh capture for each rarity, so that the error logged for -1 cannot satisfy the
        // check for 4.
        Base::LogCapture errors(Base::LogLevel::Error);
        EXPECT_EQ(config.GetColorByRare(rare), (Engine::ThemeColor{255, 255, 255, 255})) << rare;
        EXPECT_TRUE(errors.Contains("no colour for rarity")) << rare;
    }
}

// Only the ranked, survival and king modes put an unplayable pair back to shield and grape shot.
TEST(HeroTables, BattleSkillsFallBackWhereTheModeAsksForOwnedSkills) {
    // Builds an ownership test for a single skill. The inner lambda copies the number, so it stays
    // valid after the outer call returns.
    auto ownsOnly = [](int32_t owned) { return [owned](int32_t skill) { return skill == owned; }; };
    for (GameMode mode : {GameMode::RANKED, GameMode::SURVIVAL, GameMode::KING}) {
        HeroItemConfig hero;
        hero.skillBattle = {4, 7};
        // One missing skill replaces the whole pair: 4 is owned and 7 is not, yet the result is
        // {1, 2} and not {4, 2}.
        EXPECT_EQ(hero.SkillBattle(mode, ownsOnly(4)), (std::array<int32_t, 2>{1, 2})) << static_cast<int>(mode);
    }
    HeroItemConfig hero;
    hero.skillBattle = {4, 7};
    // Same pair and same ownership as in the loop, so only the mode can keep {4, 7}. The next
    // check turns this around: a ranked mode with everything owned.
    EXPECT_EQ(hero.SkillBattle(GameMode::SPECIAL_EVENT, ownsOnly(4)), (std::array<int32_t, 2>{4, 7}));
    EXPECT_EQ(hero.SkillBattle(GameMode::RANKED, [](int32_t) { return true; }), (std::array<int32_t, 2>{4, 7}));
}

TEST_F(TableCopy, AChangedRowChangesTheShownStat) {
    // The first row with 2950 has to belong to hero 0, since that is the hero loaded below.
    Replace("hero_stats.json", "\"hp\": 2950", "\"hp\": 3100");
    HeroDataConfig config = HeroDataConfig::Load(folder);
    Rules::UpgradeItemConfig costs = HeroCosts();
    HeroDataModel model;
    DTPlayerHeroModel record;
    record.typeID = 0;
    record.state = 1;
    record.level = 1;
    // At level 1 no upgrade bonus applies, so the shown health is the table's value itself.
    model.LoadData(*config.GetHeroConfig(0), record, false, false, costs, SkillDataConfig{});
    EXPECT_EQ(model.Stats().health, 3100);
    record.level = 3;
    // Loading again replaces the model's earlier state. Level 3 gives 1.16 times 3100, about 3596.
    // The expected value repeats the calculation in float because a product slightly above a whole
    // number would round up to the next one.
    model.LoadData(*config.GetHeroConfig(0), record, false, false, costs, SkillDataConfig{});
    // Two levels above the first at +8 % each, rounded up.
    EXPECT_EQ(model.Stats().health, std::ceil((1 + 0.08f * 2) * 3100.0f));
}

TEST_F(TableCopy, AnActiveHeroWithoutRowsIsRefusedByName) {
    // Moves the upgrade row from hero 4 to 44, which leaves hero 4 active but without a row. The
    // comma in the search text keeps it from matching a longer number that starts with 4.
    Replace("hero_upgrades.json", "\"heroType\": 4,", "\"heroType\": 44,");
    try {
        HeroDataConfig::Load(folder);
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("hero 4 has no upgrade row"), std::string::npos) << e.what();
    }
    Replace("heroes.json", "\"heroType\": 0,", "\"heroType\": \"zero\",");
    EXPECT_THROW(HeroDataConfig::Load(folder), std::runtime_error);
}

TEST_F(TableCopy, ABadRarityColourIsRefused) {
    // A colour that cannot be read stops the whole load, unlike a rarity without a colour, which
    // only logs an error and reads white.
    Replace("heroes.json", "\"#C86BFF\"", "\"purple\"");
    EXPECT_THROW(HeroDataConfig::Load(folder), std::runtime_error);
}

// Each of the nine bonuses lands in the match's field of its own meaning, from both the table's fractions and
// the room record's ten-thousandths.
TEST(HeroTables, UpgradeRowsBecomeTheMatchsPerLevelRecord) {
    using Eq = Lockstep::HeroUpgradeEquipment;
    // Ties together the three places where one bonus lives: the table row's float, the room
    // record's 16-bit integer and the match's fixed-point field. A new bonus needs a case here and
    // a higher count in both loops below.
    struct Case {
        float HeroUpLvEntity::*fraction;
        int16_t HeroUpgradeCustom::*tenThousandths;
        Lockstep::FP Eq::*field;
    };
    const Case cases[] = {
        {&HeroUpLvEntity::maxHp, &HeroUpgradeCustom::percentMaxHealth, &Eq::PercentMaxHealth},
        {&HeroUpLvEntity::moveSpeed, &HeroUpgradeCustom::percentMoveSpeed, &Eq::PercentMoveSpeed},
        {&HeroUpLvEntity::hpRegen, &HeroUpgradeCustom::percentRegen3s, &Eq::PercentRegen3s},
        {&HeroUpLvEntity::armor, &HeroUpgradeCustom::percentArmor, &Eq::PercentArmor},
        {&HeroUpLvEntity::armorPen, &HeroUpgradeCustom::percentArmorPen, &Eq::PercentArmorPen},
        {&HeroUpLvEntity::dmg, &HeroUpgradeCustom::percentDamage, &Eq::PercentDamage},
        {&HeroUpLvEntity::criticalChance, &HeroUpgradeCustom::percentCriticalChance, &Eq::PercentCriticalChance},
        {&HeroUpLvEntity::criticalDmg, &HeroUpgradeCustom::percentCriticalDmg, &Eq::PercentCriticalDmg},
        {&HeroUpLvEntity::atkSpeed, &HeroUpgradeCustom::percentAttackSpeed, &Eq::PercentAttackSpeed},
    };
    HeroUpLvEntity row;
    HeroUpgradeCustom custom;
    // Every bonus gets a value of its own, so two swapped fields would show. For i = 2 the row
    // holds 0.03 and the record -300 ten-thousandths, which is -0.03. The opposite signs also tell
    // the two sources apart.
    for (int i = 0; i < 9; ++i) {
        row.*cases[i].fraction = 0.01f * static_cast<float>(i + 1);
        custom.*cases[i].tenThousandths = static_cast<int16_t>(-100 * (i + 1));
    }
    const Eq fromRow = row.ParseToUpgardeLockstep();
    const Eq fromRecord = custom.ParseHeroUpgrade();
    for (int i = 0; i < 9; ++i) {
        // The row's value must match the direct conversion from float bit for bit, while the
        // record's value, scaled down from an integer, is compared within a tolerance.
        EXPECT_EQ((fromRow.*cases[i].field).RawValue, FromFloat(0.01f * static_cast<float>(i + 1)).RawValue) << i;
        EXPECT_NEAR((fromRecord.*cases[i].field).AsFloat(), -0.01f * static_cast<float>(i + 1), 1e-4) << i;
    }
}

TEST(HeroTables, RowsJoinByTheFirstRowOfTheHero) {
    // Rows made here and by upRow all belong to hero 4 and differ in id, which shows which of them
    // a lookup picked.
    const auto statRow = [](int32_t id, int32_t hp) {
        HeroStatEntity row;
        row.id = id;
        row.heroType = 4;
        row.hp = hp;
        return row;
    };
    const auto upRow = [](int32_t id, float maxHp) {
        HeroUpLvEntity row;
        row.id = id;
        row.heroType = 4;
        row.maxHp = maxHp;
        return row;
    };
    HeroStatFile stats{{statRow(1, 2000), statRow(2, 9000)}};
    stats.heroStats[0].rare = Rare::EPIC;
    stats.heroStats[0].heroFilter = EHeroFilter::TANK;
    const HeroUpgradeFile upgrades{{upRow(3, 0.1f), upRow(5, 0)}};
    ASSERT_NE(stats.GetHeroStatEntity(4), nullptr);
    EXPECT_EQ(stats.GetHeroStatEntity(4)->id, 1);
    EXPECT_EQ(upgrades.GetHeroUpLvEntity(4)->id, 3);
    EXPECT_EQ(stats.GetHeroStatEntity(5), nullptr);
    // An upgrade row with id 5 exists, but the lookup goes by heroType, so hero 5 has none and the
    // result is null.
    EXPECT_EQ(upgrades.GetHeroUpLvEntity(5), nullptr);

    HeroItemConfig hero;
    hero.heroType = 4;
    // Starts with a role other than the stat row's, so that the check below can tell an
    // overwritten role from a kept one.
    hero.heroFilter = EHeroFilter::ASSASSIN;
    hero.ApplyDataFromExcel(*stats.GetHeroStatEntity(4), *upgrades.GetHeroUpLvEntity(4));
    EXPECT_EQ(hero.heroRare, Rare::EPIC) << "the stat row decides the rarity";
    EXPECT_EQ(hero.heroFilter, EHeroFilter::TANK) << "and the role";
    EXPECT_EQ(hero.GetMaxHealth(), 2000);
    EXPECT_FLOAT_EQ(hero.heroUpgrade.maxHp, 0.1f);
}

TEST(HeroDataModel, UnlockWithCardsThenUpgradeTakesCoinsAndCards) {
    HeroDataConfig config = HeroDataConfig::Load(Tables());
    Rules::UpgradeItemConfig costs = HeroCosts();
    ApplicationUser user([] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}}));
    HeroDataModel model;
    DTPlayerHeroModel record;
    // Only the type is set. With its default state and level the record describes a hero not yet
    // unlocked, which can be neither used nor upgraded.
    record.typeID = 1;
    model.LoadData(*config.GetHeroConfig(1), record, false, false, costs, SkillDataConfig{});
    // The cost row of level 1 for the hero's rarity holds the price of unlocking; the row of level
    // 2 is the first real upgrade.
    int32_t unlockCost = costs.GetUpgradeConfig(static_cast<int32_t>(config.GetHeroConfig(1)->heroRare), 1).cardNeed;
    EXPECT_EQ(model.CardNeedUpgrade(), unlockCost);
    EXPECT_FALSE(model.CanUsing());
    EXPECT_FALSE(model.DoUpgrade(user, nullptr));

    bool unlocked = false;
    // The unlock takes its cost out of the added cards and leaves 12 at level 1. The callback must
    // have run by the time the call returns, since the flag is read right after it.
    model.DoAddCard(unlockCost + 12, nullptr, [&] { unlocked = true; });
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(model.DtPlayerHero().level, 1);
    EXPECT_EQ(model.DtPlayerHero().cards, 12);
    Rules::UpgradeByLevel next = costs.GetUpgradeConfig(static_cast<int32_t>(config.GetHeroConfig(1)->heroRare), 2);
    // With no coins the state depends on the cards: if 12 are enough only the coins are missing,
    // otherwise the upgrade is disabled. The steps that follow need the shipped table to ask for
    // at most 12 cards at level 2.
    EXPECT_EQ(model.GetUpgradeState(0), next.cardNeed <= 12 ? UpgradeState::NEED_COIN : UpgradeState::DISABLE);
    // Credits exactly the price, so the upgrade must bring the balance back to 0. The experience
    // gained is then read from tempExp.
    user.CreditCoin(next.coinNeed, false);
    EXPECT_EQ(model.GetUpgradeState(user.GetMainPlayer().coin), UpgradeState::CAN_UPGRADE);
    EXPECT_TRUE(model.DoUpgrade(user, nullptr));
    EXPECT_EQ(model.DtPlayerHero().level, 2);
    EXPECT_EQ(model.DtPlayerHero().cards, 12 - next.cardNeed);
    EXPECT_EQ(user.GetMainPlayer().coin, 0);
    EXPECT_EQ(user.tempExp, next.xpGain);
}

TEST(HeroDataModel, EveryShippedHeroCarriesItsOwnFurySkill) {
    GameDataConfig config = GameTest::ShippedGameData();
    ApplicationUser user([] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}}));
    user.SetConfig(&config);
    // An empty list of player records still gives a model for every active hero, as the size check
    // confirms. The configuration is set first because the models are built from it.
    user.AddHeroesData({});
    ASSERT_EQ(user.DicHeroDataModel().size(), config.heroDataConfig.DicHeroData().size());
    std::set<int32_t> furies;
    for (const auto& [type, model] : user.DicHeroDataModel()) {
        const SkillConfig* fury = model->FuryConfig();
        ASSERT_NE(fury, nullptr) << "hero " << type;
        EXPECT_TRUE(fury->isFury) << "hero " << type;
        ASSERT_NE(model->HeroConfig().heroConfigAsset, nullptr) << "hero " << type;
        EXPECT_EQ(static_cast<int32_t>(model->HeroConfig().heroConfigAsset->heroType), type);
        // Compares the skill that was found with the fury the hero's own configuration names, so a
        // fury taken from another hero would fail here.
        EXPECT_EQ(fury->stats.skillType, static_cast<int32_t>(model->HeroConfig().GetFuryType())) << "hero " << type;
        furies.insert(fury->stats.skillType);
    }
    // The set drops duplicates, so its size equals the number of heroes only if every fury is
    // different.
    EXPECT_EQ(furies.size(), user.DicHeroDataModel().size()) << "no two heroes share a fury";
    // A few as the roster names them.
    using Lockstep::SkillType;
    for (auto [hero, skill] : {std::pair{0, SkillType::SPREAD_SHOT}, std::pair{1, SkillType::CLOSE_UP},
                               std::pair{15, SkillType::MULTI_BIG_SHOT}})
        EXPECT_EQ(user.GetHeroDataModel(hero)->FuryConfig()->stats.skillType, static_cast<int32_t>(skill)) << hero;
    // A preview copy shows the same fury.
    EXPECT_EQ(user.GetHeroDataModel(0)->Copy()->FuryConfig(), user.GetHeroDataModel(0)->FuryConfig());
}

TEST(HeroDataModel, AFuryTheSkillTableLacksIsLoggedAndTheRestOfTheHeroStays) {
    const GameDataConfig config = GameTest::ShippedGameData();
    // The capture has to exist before LoadData, because the error is logged during the load.
    Base::LogCapture errors(Base::LogLevel::Error);
    DTPlayerHeroModel record;
    record.typeID = 1;
    record.state = 1;
    record.level = 2;
    HeroDataModel model;
    // Only the skill table is empty; hero and costs are the shipped ones. Level, health and coin
    // price can therefore be checked to see that loading went on after the missing fury.
    model.LoadData(*config.heroDataConfig.GetHeroConfig(1), record, false, false, config.heroUpgradeConfig,
                   SkillDataConfig{});
    EXPECT_EQ(model.FuryConfig(), nullptr);
    EXPECT_TRUE(errors.Contains("hero 1: the skill table has no fury CLOSE_UP"));
    EXPECT_EQ(model.DtPlayerHero().level, 2);
    EXPECT_GT(model.Stats().health, 0);
    EXPECT_GT(model.CoinNeedUpgrade(), 0);
}

TEST(HeroDataModel, SeasonRequirementGrowsTenALevel) {
    // The first level needs 100, the third 100 + 10 * 2 = 120 and level 200 needs 2090; no upper
    // limit applies within this range.
    for (int32_t level : {1, 2, 3, 50, 200})
        EXPECT_EQ(HeroDataModel::CalculateHeroSPRequirement(level), 100 + 10 * (level - 1)) << level;
}

TEST(HeroDataModel, SkinsCopiesAndUpgradeRecords) {
    HeroDataConfig config = HeroDataConfig::Load(Tables());
    Rules::UpgradeItemConfig costs = HeroCosts();
    // Works on a copy of the hero with bonuses set by hand, so the expected figures do not move
    // when the shipped upgrade table changes.
    HeroItemConfig hero = *config.GetHeroConfig(1);
    hero.heroUpgrade.dmg = 0.1f;
    hero.heroUpgrade.maxHp = 0.05f;
    hero.heroUpgrade.atkSpeed = -0.02f;
    DTPlayerHeroModel record;
    record.typeID = 1;
    record.state = 1;
    record.level = 3;
    record.listSkin = {101, 102};
    HeroDataModel model;
    model.LoadData(hero, record, false, false, costs, SkillDataConfig{});

    // The hero's own look has id 0 and comes after the skins from the record.
    EXPECT_EQ(model.GetListSkinUnlock(), (std::vector<int32_t>{101, 102, 0}));
    EXPECT_TRUE(model.HasSkinId(102));
    EXPECT_FALSE(model.HasSkinId(0)) << "the own look is added to the list, not to the record";

    // The room's record: two levels' fractions from the model, the fixed-level one counts every level.
    HeroUpgradeCustom shown = model.Stats().ParseHeroUpgradeCustom();
    // Level 3 is two levels above the first, so the damage bonus is 2 * 0.1 = 0.2, or 2000
    // ten-thousandths. In the same way 0.05 gives 1000 and -0.02 gives -400.
    EXPECT_EQ(shown.percentDamage, 2000);
    EXPECT_EQ(shown.percentMaxHealth, 1000);
    EXPECT_EQ(shown.percentAttackSpeed, -400) << "cut toward zero, sign kept";
    // Here the number passed is how many times the bonus applies: 1 gives 1000, and 2 equals the
    // record of the model at level 3.
    EXPECT_EQ(HeroStatsModel::ParseHeroUpgradeMaxLevel(hero, 1).percentDamage, 1000);
    EXPECT_EQ(HeroStatsModel::ParseHeroUpgradeMaxLevel(hero, 2), shown) << "the level as given, not one less";

    // A copy previews the next level without touching the model or raising its handlers.
    int raised = 0;
    // Subscribed before the copy is made, so a copy that took the handlers along would raise the
    // count when it emits below.
    Base::Subscription watch = model.AddEventDataChange([&] { ++raised; });
    std::unique_ptr<HeroDataModel> preview = model.Copy();
    DTPlayerHeroModel next = preview->DtPlayerHero();
    ++next.level;
    preview->LoadData(hero, next, false, false, costs, SkillDataConfig{});
    preview->OnUpdateUI.Emit();
    EXPECT_EQ(model.DtPlayerHero().level, 3);
    // The preview at level 4 counts the damage bonus three times, the model at level 3 only twice.
    EXPECT_GT(preview->Stats().damage, model.Stats().damage);
    EXPECT_EQ(raised, 0);
}

}  // namespace
