/*
 * Checks how simulation assets written in YAML are checked, tuned from the hero and skill tables
 * and packed into one bundle. The first fixture copies shipped tables into a temporary content
 * folder, adds a few assets, builds, and either searches the error text or loads the bundle into
 * an asset database and compares it with the table rows. Some tests also load the screens' data
 * from the same build, so that shown and played numbers are held together. The second fixture
 * loads the already built shipped bundle once and checks its roster without changing it.
 */
#include "tools/content/kinds/asset_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>

#include <fmt/format.h>

#include "client/data/config/tables/hero_tables.h"
#include "client/data/config/tables/skill_tables.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/player/hero_data_model.h"
#include "platform/base/json_mapping.h"
#include "platform/lockstep/assets/asset_database.h"
#include "rules/upgrade_costs.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/skills/moves/leap_skill_data.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/core/frame/assets/asset_json.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/match/asset_classes.h"
#include "sim/match/match_assets.h"
#include "tools/content/content_build.h"

namespace {

namespace fs = std::filesystem;
using namespace Lockstep;

// Reads in binary, so line endings stay as they are on disk. A file that cannot be opened gives
// empty text here, and the failure shows later, in whatever parses or searches it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One hero with a weapon, its skill and bullet: the smallest set the tables can tune.
const char* const kHero = R"(- class: HeroConfig
  guid: hero-0
  data: {heroType: REDEMPTION_0a, heroRole: ASSASIN, weaponData: weapon-0, heroPosSkillData: pos-0,
         furyInfo: {skillType: SPREAD_SHOT}}
- {class: HeroPosSkillData, guid: pos-0, data: {posToCastSkill: [{skillType: WEAPON_SKILL, positionCast: [0, 0.4]}]}}
- {class: BuffSkillData, guid: fury-0, data: {skillType: SPREAD_SHOT, IsFurrySkill: true}}
)";
// The other half of kHero, whose weaponData names weapon-0; from there the links run to skill-0
// and bullet-0. It is a separate file so that a test can swap or extend the weapons alone. Tests
// quote exact columns and pieces of this text, so a change of layout here breaks them: `bullet-0`
// on the third line starts at column 35, as the GUID test expects.
const char* const kWeapon = R"(- {class: NormalWeaponData, guid: weapon-0, data: {skillWeapon: skill-0}}
- {class: GunOneShotSkillData, guid: skill-0, data: {skillType: WEAPON_SKILL, bulletData: bullet-0}}
- {class: BulletNormalData, guid: bullet-0, data: {ShapeConfig: {circle: 0.1}}}
)";

// A content folder with the shipped hero tables and a few asset files of the test's own.
class AssetContent : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("asset-kind-" + std::to_string(random()));
        // The tables come from the source tree, not from a build, and are copied so that Replace
        // can edit them without touching the shipped ones.
        const fs::path tables = fs::path(FRACAS_CONTENT_SOURCE) / "tables";
        fs::create_directories(Source() / "tables");
        // The six tables the asset build is given here. Without hero_upgrades.yaml, for one, the
        // build reports an error. copy_file refuses to overwrite, so SetUp needs a new folder each
        // time it runs.
        for (const char* table : {"heroes.yaml", "hero_stats.yaml", "hero_upgrades.yaml", "skill_stats.yaml",
                                  "skill_upgrades.yaml", "skill_upgrade_costs.yaml"}) {
            fs::copy_file(tables / table, Source() / "tables" / table);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((Source() / path).parent_path());
        std::ofstream(Source() / path, std::ios::binary | std::ios::trunc) << text;
    }
    // Changes the first match and no other, so `from` must be long enough to hit the intended row
    // first. If it is not found, the assertion records a failure and leaves this helper, but the
    // calling test carries on with the file unchanged.
    void Replace(const std::string& path, const std::string& from, const std::string& to) {
        std::string text = ReadText(Source() / path);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(path, text);
    }
    Content::BuildReport Build(bool checkOnly = false) {
        return Content::BuildContent(Content::StandardKinds(), {Source(), Out(), checkOnly, "tool-1"});
    }
    // Every message, one a line.
    std::string Errors(bool checkOnly = true) {
        std::string text;
        // Runs a whole build at every call, so the result reflects the files as they are now. By
        // default it is a check that writes nothing. Tests that stream `Errors(false)` into an
        // assertion pay for that second build just when the assertion fails.
        for (const auto& e : Build(checkOnly).errors) text += std::string(e.what()) + "\n";
        return text;
    }
    // The path as messages print it, with forward slashes on every platform.
    std::string Shown(const std::string& path) const { return (Source() / path).generic_string(); }

    fs::path Source() const { return root_ / "content"; }
    fs::path Out() const { return root_ / "out"; }
    fs::path root_;
};

TEST_F(AssetContent, MistakesAreNamedAtFileLineAndColumn) {
    struct Case {
        const char* what;
        const char* weapons;
        const char* message;  // after "file:"
    };
    // The column is that of the wrong key or the wrong value, counted from 1. In the dangling
    // link, `bullet-9` starts after 59 characters, so 1:60 is expected; for the key `date` it is
    // the key's own start, 1:38.
    const Case cases[] = {
        {"unknown class",
         "- {class: NormalWeaponData, guid: weapon-0, data: {skillWeapon: skill-0}}\n- {class: Gun, guid: x}\n",
         "2:11: unknown asset class 'Gun'"},
        {"unknown field", "- class: BulletNormalData\n  guid: b\n  data: {StartSped: 3}\n",
         "3:10: unknown field 'StartSped' in BulletNormalData"},
        {"wrong type", "- class: BulletNormalData\n  guid: b\n  data: {StartSpeed: fast}\n", "3:22: "},
        {"bad enum name",
         "- class: BulletNormalData\n  guid: b\n  data: {ShapeConfig: {circle: 0.1}}\n"
         "- {class: GunOneShotSkillData, guid: s, data: {skillType: ROCKET, bulletData: b}}\n",
         "4:59: unknown SkillType 'ROCKET'"},
        {"unknown entry key", "- {class: BulletNormalData, guid: b, date: {}}\n",
         "1:38: unknown key 'date' of an asset"},
        {"dangling link", "- {class: GunOneShotSkillData, guid: s, data: {bulletData: bullet-9}}\n",
         "1:60: GunOneShotSkillData 's': bulletData names 'bullet-9', which no asset has as its GUID"},
        {"link of the wrong class", "- {class: GunOneShotSkillData, guid: s, data: {bulletData: pos-0}}\n",
         "1:60: GunOneShotSkillData 's': bulletData wants a BulletData, but 'pos-0' is a HeroPosSkillData"},
    };
    // Stays in place for all cases, since the last one needs its pos-0 as a link target of the
    // wrong class. Most cases leave the hero's weapon-0 undefined, so the test looks for its
    // message among the others and does not count them.
    Write("sim/heroes.yaml", kHero);
    for (const Case& c : cases) {
        Write("sim/weapons.yaml", c.weapons);
        const std::string errors = Errors();
        EXPECT_NE(errors.find(Shown("sim/weapons.yaml") + ":" + c.message), std::string::npos) << c.what << "\n"
                                                                                               << errors;
    }
}

TEST_F(AssetContent, GuidsAreUniqueOverEveryFile) {
    Write("sim/heroes.yaml", kHero);
    Write("sim/weapons.yaml", kWeapon);
    // "sim/more" sorts before "sim/weapons", so this file takes bullet-0 first and the clash is
    // reported in the weapons file, even though that one was written earlier by the test.
    Write("sim/more/extra.yaml", "- {class: BulletNormalData, guid: bullet-0}\n");
    const std::string errors = Errors();
    // Files are read in path order, so the later one is named.
    EXPECT_NE(errors.find(Shown("sim/weapons.yaml") +
                          ":3:35: GUID 'bullet-0' is already used by BulletNormalData "
                          "'bullet-0' at " +
                          Shown("sim/more/extra.yaml") + ":1:3"),
              std::string::npos)
        << errors;
    // Paths are found by name as well, so they are unique too.
    Write("sim/more/extra.yaml",
          "- {class: QFSMStateIdle, guid: idle-1, path: fsmstateidle}\n"
          "- {class: QFSMStateIdle, guid: idle-2, path: fsmstateidle}\n");
    EXPECT_NE(Errors().find(Shown("sim/more/extra.yaml") + ":2:3: path 'fsmstateidle' is already the path of 'idle-1'"),
              std::string::npos);
    // The stats the build makes from the table are taken too.
    Write("sim/more/extra.yaml", "- {class: HeroStatsData, guid: hero-stats-0}\n");
    EXPECT_NE(Errors().find("GUID 'hero-stats-0' is already used"), std::string::npos);
}

TEST_F(AssetContent, AMissingTableIsNamed) {
    Write("sim/heroes.yaml", kHero);
    Write("sim/weapons.yaml", kWeapon);
    // The table is needed though no asset mentions it, and the message starts with the path where
    // it was looked for.
    fs::remove(Source() / "tables/hero_upgrades.yaml");
    EXPECT_NE(Errors().find(Shown("tables/hero_upgrades.yaml") +
                            ": missing: the simulation's assets are tuned from this table"),
              std::string::npos);
}

TEST_F(AssetContent, TheTableTunesTheHeroItsWeaponSkillAndBullet) {
    Write("sim/heroes.yaml", kHero);
    Write("sim/weapons.yaml", kWeapon);
    const auto report = Build(false);
    ASSERT_TRUE(report.Ok()) << Errors(false);

    AssetRegistry registry;
    // The registry has to know the asset classes before a bundle is loaded with it.
    RegisterMatchAssets(registry);
    AssetDatabase db;
    db.LoadBundle(registry, ReadText(Out() / "files" / Content::kAssetBundle));
    // Expected values come from the table as built, not from literals, so most of this test
    // survives a retuning of hero 0. The Replace near the end does quote the current range.
    const auto stats = Base::ReadJson<Game::HeroStatFile>(ReadText(Out() / "files/tables/hero_stats.json"));
    const Game::HeroStatEntity& row = stats.heroStats.at(0);
    ASSERT_EQ(row.heroType, 0);
    // Goes through decimal text so that the expected value is made from the digits of the table. A
    // float 0.38 prints as "0.38" and is parsed from that, while converting its binary value
    // directly could land on a neighbouring fixed-point number.
    auto fp = [](float v) { return FP::FromText(fmt::format("{}", v)); };

    const auto* hero = db.FindByGuid<HeroConfig>("hero-0");
    ASSERT_NE(hero, nullptr);
    // Links hold a GUID and are followed through the database that loaded the bundle, hence the
    // `db` at each step from hero to weapon, skill and bullet.
    const HeroStatsData* heroStats = hero->statsData.Instance(db);
    ASSERT_NE(heroStats, nullptr);
    EXPECT_EQ(heroStats->MaxHealth, FP::FromInt(row.hp));
    EXPECT_EQ(heroStats->Armor, fp(row.armor));
    EXPECT_EQ(heroStats->Damage, FP::FromInt(row.wpDmg));
    EXPECT_EQ(heroStats->ShapeConfig, Shape2D::Circle(fp(row.radius)));
    EXPECT_EQ(hero->furyInfo.furyNeed, FP::FromInt(row.furyCost));
    EXPECT_GT(hero->heroUpgrade.PercentMaxHealth, FP::_0) << "from the upgrade table";

    const WeaponData* weapon = hero->weaponData.Instance(db);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Range, fp(row.wpRange));
    EXPECT_EQ(weapon->TimeReload, fp(row.reloadTime));
    EXPECT_EQ(weapon->TotalTrigger, row.totalTrigger);
    EXPECT_EQ(weapon->TriggerTime, fp(row.triggerTime));
    // The link is typed more widely than needed here; the cast gives access to bulletData and
    // fails the test if the weapon's skill is not a gun skill.
    const auto* skill = dynamic_cast<const GunSkillData*>(weapon->skillWeapon.Instance(db));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Range, fp(row.wpRange));
    // One column may feed several assets: wpDmg is both the hero's Damage and the skill's dmg,
    // wpRange is the range of weapon and skill, and wpSpeed sets the bullet's start and top speed.
    EXPECT_EQ(skill->skillStatData.dmg, FP::FromInt(row.wpDmg));
    const BulletData* bullet = skill->bulletData.Instance(db);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->StartSpeed, fp(row.wpSpeed));
    EXPECT_EQ(bullet->MaxSpeed, fp(row.wpSpeed));

    // A changed row changes the played number with the shown one.
    Replace("tables/hero_stats.yaml", "wpRange: 3.0,", "wpRange: 3.5,");
    ASSERT_TRUE(Build(false).Ok());
    // A second database, because the first still holds the assets of the earlier build.
    AssetDatabase again;
    again.LoadBundle(registry, ReadText(Out() / "files" / Content::kAssetBundle));
    EXPECT_EQ(again.FindByGuid<WeaponData>("weapon-0")->Range, FP::FromText("3.5"));
}

TEST_F(AssetContent, AChangedRowChangesTheShownAndTheSimulatedStat) {
    Write("sim/heroes.yaml", kHero);
    Write("sim/weapons.yaml", kWeapon);
    // Needed by the hero screen's model, not by the asset build, so the fixture does not copy it.
    fs::copy_file(fs::path(FRACAS_CONTENT_SOURCE) / "tables/hero_upgrade_costs.yaml",
                  Source() / "tables/hero_upgrade_costs.yaml");
    AssetRegistry registry;
    RegisterMatchAssets(registry);
    // The hero screen's health and damage and the match hero's, at `level`, from what the build wrote.
    struct Stat {
        float shownHealth, shownDamage;
        FP playedHealth, playedDamage;
    };
    // Reads both sides from the output folder at each call, so it reports the latest Build(). The
    // shown half goes from the table files through the screen's model; the played half goes from
    // the bundle through the rules that set up a match hero.
    auto read = [&](int32_t level) {
        const fs::path tables = Out() / "files/tables";
        const Game::HeroDataConfig config = Game::HeroDataConfig::Load(tables);
        const auto costs = Rules::UpgradeItemConfig::FromJson(ReadText(tables / "hero_upgrade_costs.json"));
        Game::HeroDataModel model;
        Game::DTPlayerHeroModel record;
        record.typeID = 0;
        record.state = 1;
        record.level = level;
        model.LoadData(*config.GetHeroConfig(0), record, false, false, costs, Game::SkillDataConfig{});

        AssetDatabase db;
        db.LoadBundle(registry, ReadText(Out() / "files" / Content::kAssetBundle));
        const auto* hero = db.FindByGuid<HeroConfig>("hero-0");
        const HeroStatsData* data = hero ? hero->statsData.Instance(db) : nullptr;
        // Throws because the ASSERT macros can be used just in functions that return void, and
        // this lambda returns a Stat.
        if (!data) throw std::runtime_error("the built bundle lacks hero-0 or its stats");
        HeroStats played;
        // The screen counts levels from 1, the match counts upgrades from 0: level 1 passes 0 and
        // plays the bare row, level 5 passes 4.
        HeroStatsRules::InitUpgradeEquipment(played, *data, hero->heroUpgrade, level - 1);
        return Stat{model.Stats().health, model.Stats().damage, played.MaxHealthStart, played.DamageStart};
    };
    ASSERT_TRUE(Build(false).Ok()) << Errors(false);
    const Stat before = read(1);
    EXPECT_EQ(before.shownHealth, 2950.0f);
    EXPECT_EQ(before.playedHealth, FP::FromInt(2950));
    EXPECT_EQ(before.shownDamage, 300.0f);
    EXPECT_EQ(before.playedDamage, FP::FromInt(300));

    // Health goes up and damage goes down, so neither check can pass by a change in the wrong
    // direction or by numbers kept from the first build.
    Replace("tables/hero_stats.yaml", "hp: 2950,", "hp: 3400,");
    Replace("tables/hero_stats.yaml", "wpDmg: 300,", "wpDmg: 275,");
    ASSERT_TRUE(Build(false).Ok()) << Errors(false);
    const Stat after = read(1);
    EXPECT_EQ(after.shownHealth, 3400.0f);
    EXPECT_EQ(after.playedHealth, FP::FromInt(3400));
    EXPECT_EQ(after.shownDamage, 275.0f);
    EXPECT_EQ(after.playedDamage, FP::FromInt(275));

    // Above the first level both add the same upgrade fractions to the new row (the screen rounds up).
    const Stat upgraded = read(5);
    EXPECT_GT(upgraded.shownHealth, after.shownHealth);
    EXPECT_NEAR(upgraded.shownHealth, upgraded.playedHealth.AsFloat(), 1.0f);
    EXPECT_NEAR(upgraded.shownDamage, upgraded.playedDamage.AsFloat(), 1.0f);
}

// A skill's shown cool-down, hit and stun are the numbers its match data plays, all from its row of the skill
// table: a changed row changes both.
TEST_F(AssetContent, AChangedSkillRowChangesTheShownAndTheSimulatedValues) {
    Write("sim/heroes.yaml", kHero);
    // The stun is written without an expireTime on purpose: the build fills it from the effectTime
    // of the skill's row, and writing it here would be an error.
    Write("sim/weapons.yaml", std::string(kWeapon) +
                                  "- {class: MeteorSlamSkillData, guid: slam, data: {skillType: METEOR_SLAM, Range: 4, "
                                  "effectDataForEnemy: [{type: EF_DAMAGED}, {type: EF_STUN, stackType: NO_STACK}]}}\n");
    AssetRegistry registry;
    RegisterMatchAssets(registry);
    struct Values {
        float shownCoolDown, shownDamage, shownStun;
        FP playedCoolDown, playedDamage, playedStun;
    };
    // The skill screen's rows at a level of the player's skill, and what a cast of it at that level plays before
    // the match's own level-ups.
    auto read = [&](int32_t level) {
        const fs::path tables = Out() / "files/tables";
        Game::SkillDataConfig config = Game::SkillDataConfig::Load(tables);
        AssetDatabase db;
        db.LoadBundle(registry, ReadText(Out() / "files" / Content::kAssetBundle));
        // The skill screen's rows draw on the match data as well as on the table, so the config is
        // given the loaded bundle before rows are made.
        config.AttachSimData(db);
        // Rows are made on a copy, which leaves the entry inside the config as it was loaded.
        Game::SkillConfig shown = config.GetConfigByType(static_cast<int32_t>(SkillType::METEOR_SLAM))->Copy();
        shown.UpdateDataShower(level);
        // Finds one shown row by its type. A missing row throws, so it cannot be mistaken for a
        // value of 0.
        auto row = [&](Game::SkillInfoType type) {
            for (const Game::SkillInfoShower& r : shown.GetListSkillInfoShower())
                if (r.type == type) return r.values;
            throw std::runtime_error("no shown row " + Base::EnumToString(type));
        };
        const auto* slam = db.FindByGuid<MeteorSlamSkillData>("slam");
        // Guards against a missing slam, so the one check below covers the asset and both its
        // effects before anything is dereferenced.
        const AttrEffectData* hit =
            slam ? SkillData::GetEffectByType(slam->effectDataForEnemy, AttrEffectType::EF_DAMAGED) : nullptr;
        const AttrEffectData* stun =
            slam ? SkillData::GetEffectByType(slam->effectDataForEnemy, AttrEffectType::EF_STUN) : nullptr;
        if (!hit || !stun) throw std::runtime_error("the built bundle lacks the slam or its effects");
        Skill cast{};
        // The player's level becomes a number of upgrades, as for heroes: level 1 gives 0 and
        // level 4 gives 3. LevelSkill stays at 1, the state before a level-up within the match.
        cast.Fields.SkillUpgrade.LoadData(slam->skillStatData, slam->upgradeData, FP::FromInt(level - 1));
        cast.Fields.LevelSkill = FP::_1;
        return Values{row(Game::SkillInfoType::COOL_DOWN),
                      row(Game::SkillInfoType::DAMAGE),
                      row(Game::SkillInfoType::STUN_DURATION),
                      GetCoundDown(*slam, level - 1),
                      GetDamageAmount(*slam, cast, hit->amount, FP::_1),
                      stun->expireTime};
    };
    ASSERT_TRUE(Build(false).Ok()) << Errors(false);
    const Values before = read(1);
    EXPECT_EQ(before.shownCoolDown, 8.0f);
    EXPECT_EQ(before.playedCoolDown, FP::FromInt(8));
    EXPECT_EQ(before.shownDamage, 800.0f);
    EXPECT_EQ(before.playedDamage, FP::FromInt(800));
    // The shown value is a float and gets a tolerance; the played one is fixed point made from the
    // same digits and must match exactly.
    EXPECT_NEAR(before.shownStun, 0.8f, 1e-4);
    EXPECT_EQ(before.playedStun, FP::FromText("0.8"));

    // Cool-down and effect time are replaced as one piece, since the pair of values narrows the
    // match to the slam's row better than either alone. The damage below relies on the first `dmg:
    // 800,` being in that row too.
    Replace("tables/skill_stats.yaml", "coolDown: 8.0, effectTime: 0.8,", "coolDown: 7.0, effectTime: 1.1,");
    Replace("tables/skill_stats.yaml", "dmg: 800,", "dmg: 650,");
    ASSERT_TRUE(Build(false).Ok()) << Errors(false);
    const Values after = read(1);
    EXPECT_EQ(after.shownCoolDown, 7.0f);
    EXPECT_EQ(after.playedCoolDown, FP::FromInt(7));
    EXPECT_EQ(after.shownDamage, 650.0f);
    EXPECT_EQ(after.playedDamage, FP::FromInt(650));
    EXPECT_NEAR(after.shownStun, 1.1f, 1e-4);
    EXPECT_EQ(after.playedStun, FP::FromText("1.1"));

    // Above the first level both take the same upgrade row off the cool-down and onto the hit (to within the
    // fixed point's rounding of the upgrade's fraction, under half a point of damage).
    const Values upgraded = read(4);
    EXPECT_LT(upgraded.shownCoolDown, after.shownCoolDown);
    EXPECT_GT(upgraded.shownDamage, after.shownDamage);
    EXPECT_NEAR(upgraded.shownCoolDown, upgraded.playedCoolDown.AsFloat(), 1e-3);
    EXPECT_NEAR(upgraded.shownDamage, upgraded.playedDamage.AsFloat(), 0.5);
}

TEST_F(AssetContent, WhatTheTableOwnsIsWrittenOnlyThere) {
    Write("sim/heroes.yaml", kHero);
    // weapon-1 sets its own Range but is named by no hero. It shows that the ban depends on a hero
    // holding the weapon, not on the class or the field.
    Write("sim/weapons.yaml", std::string(kWeapon) + "- {class: NormalWeaponData, guid: weapon-1, data: {Range: 5}}\n");
    // Gives weapon-0 a Range of its own. The value is the 81st character of its line, which is
    // where the message points.
    Replace("sim/weapons.yaml", "data: {skillWeapon: skill-0}", "data: {skillWeapon: skill-0, Range: 5}");
    std::string errors = Errors();
    EXPECT_NE(errors.find(Shown("sim/weapons.yaml") +
                          ":1:81: NormalWeaponData 'weapon-0': Range comes from the wpRange column of hero 0"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("weapon-1"), std::string::npos) << "a weapon no hero holds keeps its own numbers";

    // Two heroes may not share a weapon: both rows would set it.
    Write("sim/weapons.yaml", kWeapon);
    // A second hero of another type that names weapon-0. The message has to give both heroes,
    // since either one may be the mistake.
    Write("sim/more.yaml",
          "- {class: HeroConfig, guid: hero-1, data: {heroType: VIPER_0b, heroRole: ASSASIN, "
          "weaponData: weapon-0}}\n");
    errors = Errors();
    EXPECT_NE(errors.find("NormalWeaponData 'weapon-0': tuned from the rows of both hero-0 and hero-1"),
              std::string::npos)
        << errors;
}

TEST_F(AssetContent, SkillsTakeTheirStatsFromTheSkillTables) {
    Write("sim/heroes.yaml", kHero);
    // Both new skills share bullet-0 with the hero's weapon skill, which the build accepts: a
    // bullet may be linked from several skills. One is an ordinary skill and one a fury, because
    // levels treat their cool-downs differently.
    Write("sim/weapons.yaml", std::string(kWeapon) +
                                  "- {class: GunOneShotSkillData, guid: rocket, data: {skillType: SUPER_ROCKET, "
                                  "bulletData: bullet-0}}\n"
                                  "- {class: GunOneShotSkillData, guid: fury, data: {skillType: MULTI_BIG_SHOT, "
                                  "IsFurrySkill: true, bulletData: bullet-0}}\n");
    ASSERT_TRUE(Build(false).Ok()) << Errors(false);
    AssetRegistry registry;
    RegisterMatchAssets(registry);
    AssetDatabase db;
    db.LoadBundle(registry, ReadText(Out() / "files" / Content::kAssetBundle));
    const auto stats = Base::ReadJson<Game::SkillStatFile>(ReadText(Out() / "files/tables/skill_stats.json"));
    const auto upgrades = Base::ReadJson<Game::SkillUpgradeFile>(ReadText(Out() / "files/tables/skill_upgrades.json"));
    auto fp = [](float v) { return FP::FromText(fmt::format("{}", v)); };
    for (const auto& row : stats.listSkills) {
        // Table rows store the skill type as a plain number, so the enum is converted for the
        // comparison.
        if (row.skillType != static_cast<int>(SkillType::SUPER_ROCKET)) continue;
        const auto* rocket = db.FindByGuid<SkillData>("rocket");
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->skillStatData.dmg, FP::FromInt(row.dmg));
        EXPECT_EQ(rocket->ReloadTime, fp(row.coolDown));
        for (const auto& up : upgrades.listSkills) {
            if (up.skillType != row.skillType) continue;
            EXPECT_EQ(rocket->upgradeData.dmg, fp(up.dmg));
            // Seconds off a level in the table; a fraction of the base cool-down in the match.
            EXPECT_EQ(rocket->upgradeData.coolDown, fp(up.coolDown) / fp(row.coolDown));
        }
    }
    const auto* fury = db.FindByGuid<SkillData>("fury");
    ASSERT_NE(fury, nullptr);
    EXPECT_GT(fury->skillStatData.dmg, FP::_0);
    // A fury's cool-down is its row's too (else it would be ready the tick after each cast); levels leave it be.
    for (const auto& row : stats.listSkills) {
        if (row.skillType == static_cast<int>(SkillType::MULTI_BIG_SHOT)) {
            EXPECT_EQ(fury->ReloadTime, fp(row.coolDown));
        }
    }
    // Also demands a real cool-down in case the loop above met no row of this type and so compared
    // nothing.
    EXPECT_GT(fury->ReloadTime, FP::_0);
    EXPECT_EQ(fury->upgradeData.coolDown, FP::_0);

    // What the table owns may not be written in the asset, and a type has one skill.
    Write("sim/xtra.yaml",
          "- {class: GunOneShotSkillData, guid: rocket-2, data: {skillType: SUPER_ROCKET, "
          "bulletData: bullet-0, skillStatData: {dmg: 5}}}\n"
          "- {class: GunOneShotSkillData, guid: not-fury, data: {skillType: CLOSE_UP, "
          "bulletData: bullet-0}}\n"
          "- {class: MeteorSlamSkillData, guid: slam, data: {skillType: METEOR_SLAM, "
          "effectDataForEnemy: [{type: EF_DAMAGED}, {type: EF_STUN, stackType: NO_STACK, expireTime: 2}]}}\n");
    const std::string errors = Errors();
    EXPECT_NE(errors.find(Shown("sim/xtra.yaml") +
                          ":3:165: MeteorSlamSkillData 'slam': effectDataForEnemy.1.expireTime comes from the "
                          "effectTime of skill type 10 in tables/skill_stats.yaml; set it there"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(Shown("sim/xtra.yaml") + ":1:66: GunOneShotSkillData 'rocket-2': rocket is the skill of "
                                                   "type SUPER_ROCKET already"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("'not-fury': IsFurrySkill is false but the row of type 23 is in the fury list"),
              std::string::npos)
        << errors;
}

// Each case breaks one rule in an otherwise valid set and looks for that rule's message. The same
// set without a change is built last and must give no errors.
TEST_F(AssetContent, TheCheckHoldsTheAssetsToWhatTheRulesAssume) {
    struct Case {
        const char* rule;
        const char* table;  // a change to a table, "tables/file.yaml|from=>to", or empty
        const char* extra;  // more assets
        // May be just the start of the message, enough to tell the rule apart from the others.
        const char* message;
    };
    // Some numbers behind the cases: speed 80 is 80/60 = 1.333 a tick, above the limit of 2 x 0.1
    // + 1 = 1.2. A dash of 4 at speed 10 lasts 0.4 s, longer than the 0.2 s of the ghost fade.
    // Four upgrades of 0.25 take away a whole cool-down. Radius 0.6 is matched as 0.5999, since
    // fixed point cannot hold 0.6 exactly. In the first charge case the skill agrees with itself,
    // 2 and 2, so the fault lies in the weapon's 3 steps.
    const Case cases[] = {
        {"a lobbed bullet ends by time", "",
         "- {class: BulletProjectile, guid: lob, data: {ShapeConfig: {circle: 0.1}}}\n",
         "BulletProjectile 'lob': a lobbed, bouncing or delayed bullet needs isDestroyByTime: true"},
        {"a bouncing bullet ends by time", "",
         "- {class: BulletBouncing, guid: bounce, data: {ShapeConfig: {circle: 0.1}}}\n",
         "BulletBouncing 'bounce': a lobbed"},
        {"charge arrays match the steps", "",
         "- {class: WeaponChargeStepData, guid: w, data: {skillWeapon: cs, gunChargeSteps: [0.4, 0.4, 0.4]}}\n"
         "- {class: GunChargeStepOneShotSkillDatacs, guid: cs, data: {bulletData: bullet-0, "
         "gunChargeSteps: [bullet-0, bullet-0], chargeDameUpPercent: [0, 0.5]}}\n",
         "WeaponChargeStepData 'w': has 3 charge steps, but its skill 'cs' has 2 step bullets and 2 step bonuses"},
        {"a step bullet for each bonus", "",
         "- {class: GunChargeStepOneShotSkillDatacs, guid: cs, data: {bulletData: bullet-0, "
         "gunChargeSteps: [bullet-0], chargeDameUpPercent: [0, 0.5]}}\n",
         "GunChargeStepOneShotSkillDatacs 'cs': needs one bullet and one bonus per charge step, has 1 and 2"},
        {"no tunnelling", "",
         "- {class: BulletNormalData, guid: fast, data: {StartSpeed: 80, MaxSpeed: 80, ShapeConfig: {circle: 0.1}}}\n",
         "BulletNormalData 'fast': speed 80 moves 1.333 a tick, not below its diameter 0.2 plus a wall (1)"},
        {"stun and freeze do not stack", "",
         "- {class: GunOneShotSkillData, guid: chill, data: {bulletData: bullet-0, "
         "effectDataForEnemy: [{type: EF_STUN, expireTime: 1}, {type: EF_FREEZE, expireTime: 1}]}}\n",
         "GunOneShotSkillData 'chill': stuns and freezes at once"},
        {"upgrades keep a cool-down", "",
         "- {class: GunOneShotSkillData, guid: cd, data: {bulletData: bullet-0, ReloadTime: 10, "
         "upgradeData: {coolDown: 0.25}}}\n",
         "GunOneShotSkillData 'cd': upgradeData.coolDown 0.25 brings the cool-down to 0 by level"},
        {"a fury needs a cost",
         "tables/hero_stats.yaml|furyCost: 3000, percentFuryRegen: 0.02, radius: 0.38}=>furyCost: 0, "
         "percentFuryRegen: 0.02, radius: 0.38}",
         "", "HeroConfig 'hero-0': furyInfo.furyNeed must be above 0"},
        {"a fury has a cool-down",
         "tables/skill_stats.yaml|skillType: 24, skillActiveType: ACTIVE_PICK_UP, rare: LEGENDARY, group: DEFENCE, "
         "maxLevel: 7, coolDown: 12.0=>"
         "skillType: 24, skillActiveType: ACTIVE_PICK_UP, rare: LEGENDARY, group: DEFENCE, maxLevel: 7, coolDown: 0.0",
         "", "BuffSkillData 'fury-0': needs a cool-down (ReloadTime) above 0"},
        {"the roster's scale", "tables/hero_stats.yaml|radius: 0.38}=>radius: 0.6}", "",
         "hero 0 (REDEMPTION_0a): radius 0.5999"},
        {"every hero's fury has data",
         "sim/heroes.yaml|skillType: SPREAD_SHOT, IsFurrySkill=>skillType: CLOSE_UP, IsFurrySkill", "",
         "HeroConfig 'hero-0': its fury SPREAD_SHOT has no fury skill data"},
        {"a stun is refreshed, not stacked", "",
         "- {class: GunOneShotSkillData, guid: stack, data: {bulletData: bullet-0, "
         "effectDataForEnemy: [{type: EF_STUN, stackType: STACK, expireTime: 1}]}}\n",
         "GunOneShotSkillData 'stack': a EF_STUN effect must not stack"},
        {"the grapple acts at once", "",
         "- {class: CloseUpSkillData, guid: grab, data: {skillType: CLOSE_UP, IsFurrySkill: true, "
         "castingEffectData: {type: EF_CASTING_NORMAL, expireTime: 0.5}}}\n",
         "CloseUpSkillData 'grab': acts the moment it is cast"},
        {"the upper cut acts at once", "",
         "- {class: UpercutSkillData, guid: cut, data: {skillType: UPPER_CUT, IsFurrySkill: true, "
         "castingEffectData: {type: EF_CASTING_FIXED, typeCasting: CASTING_PREPARE}}}\n",
         "UpercutSkillData 'cut': acts the moment it is cast"},
        {"the ghost fade outlasts its dash", "",
         "- {class: GhostFadeSkillData, guid: ghost, data: {skillType: GHOST_FADE, ActivationTime: 0.2, "
         "moveInfo: {MinSpeed: 10, RangeMove: 4}}}\n",
         "GhostFadeSkillData 'ghost': ActivationTime 0.2 must outlast its dash of 0.4 s"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that an edited table or an extra asset does not reach the
        // next one. The test framework's own TearDown then removes the last folder.
        TearDown();
        SetUp();
        Write("sim/heroes.yaml", kHero);
        Write("sim/weapons.yaml", std::string(kWeapon) + c.extra);
        // Applied after both asset files are written, because one case edits sim/heroes.yaml and
        // not a table.
        if (*c.table) {
            const std::string change = c.table;
            // Splits at the first `|` and the first `=>`, so neither may occur inside the path or
            // the replaced text. In "tables/hero_stats.yaml|radius: 0.38}=>radius: 0.6}" the bar
            // is at 22 and the arrow at 36, so the old text is the 36 - 22 - 1 = 13 characters
            // from 23, and the new text starts at 38.
            const auto bar = change.find('|');
            const auto arrow = change.find("=>");
            Replace(change.substr(0, bar), change.substr(bar + 1, arrow - bar - 1), change.substr(arrow + 2));
        }
        const std::string errors = Errors();
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.rule << "\n" << errors;
    }
    // The fixture itself passes, so each message above is the rule's own.
    TearDown();
    SetUp();
    Write("sim/heroes.yaml", kHero);
    Write("sim/weapons.yaml", kWeapon);
    EXPECT_EQ(Errors(), "");
}

// ---- The shipped roster ------------------------------------------------------------------------------------

class ShippedAssets : public ::testing::Test {
protected:
    // Loads the bundle once for the whole suite, since the tests here just read it. It is the
    // output of a content build made beforehand, so these tests see what that build wrote and not
    // the current YAML.
    static void SetUpTestSuite() {
        registry_ = new AssetRegistry;
        RegisterMatchAssets(*registry_);
        db_ = new AssetDatabase;
        db_->LoadBundle(*registry_, ReadText(fs::path(FRACAS_CONTENT_FILES) / Content::kAssetBundle));
    }
    static void TearDownTestSuite() {
        // Released in the reverse order of creation, the database before the registry it was
        // loaded with.
        delete db_;
        delete registry_;
    }
    // Relies on the naming rule "hero-" plus the type number. A type without an asset gives null,
    // which is what the roster test expects for inactive heroes.
    static const HeroConfig* Hero(int type) { return db_->FindByGuid<HeroConfig>(fmt::format("hero-{}", type)); }
    static AssetRegistry* registry_;
    static AssetDatabase* db_;
};
AssetRegistry* ShippedAssets::registry_ = nullptr;
AssetDatabase* ShippedAssets::db_ = nullptr;

TEST_F(ShippedAssets, EveryActiveHeroResolvesItsStatsWeaponSkillAndBullet) {
    // Types with no hero asset. They must be absent from the bundle, so adding one of these heroes
    // means taking its number out of this list and raising the count at the end of the test.
    const std::set<int> inactive = {13, 14, 18, 19};
    // Maps the classes of weapon, skill and bullet to the first hero that has them, so that a
    // clash can name both heroes.
    std::map<std::tuple<std::string, std::string, std::string>, int> kinds;
    std::set<SkillType> furies;
    for (int type = 0; type < kHeroTypeCount; ++type) {
        const HeroConfig* hero = Hero(type);
        if (inactive.count(type)) {
            EXPECT_EQ(hero, nullptr) << type;
            continue;
        }
        ASSERT_NE(hero, nullptr) << type;
        EXPECT_EQ(static_cast<int>(hero->heroType), type);
        // These assertions stop the test at the first broken link, because the following lines
        // dereference what was resolved.
        ASSERT_NE(hero->statsData.Instance(*db_), nullptr) << type;
        ASSERT_NE(hero->heroPosSkillData.Instance(*db_), nullptr) << type;
        const WeaponData* weapon = hero->weaponData.Instance(*db_);
        ASSERT_NE(weapon, nullptr) << type;
        const auto* skill = dynamic_cast<const GunSkillData*>(weapon->skillWeapon.Instance(*db_));
        ASSERT_NE(skill, nullptr) << type;
        const BulletData* bullet = skill->bulletData.Instance(*db_);
        ASSERT_NE(bullet, nullptr) << type;
        EXPECT_GE(weapon->Range, FP::_2);
        EXPECT_LE(weapon->Range, FP::FromInt(7));
        // insert reports false in `second` when the type is already in the set, so two heroes with
        // one fury are caught at the second of them.
        EXPECT_TRUE(furies.insert(hero->furyInfo.skillType).second) << "fury shared by hero " << type;
        // Each hero's weapon is a combination of its own.
        const auto kind = std::make_tuple(std::string(typeid(*weapon).name()), std::string(typeid(*skill).name()),
                                          std::string(typeid(*bullet).name()));
        // emplace keeps the existing entry when the key is taken, so on a clash `at` still points
        // at the earlier hero.
        const auto [at, fresh] = kinds.emplace(kind, type);
        EXPECT_TRUE(fresh) << "heroes " << at->second << " and " << type << " have the same kind of weapon";
    }
    // One kind for each active hero; a shared combination would make the map smaller.
    EXPECT_EQ(kinds.size(), 16u);
}

TEST_F(ShippedAssets, TheHeroesTheRulesNameHaveTheirWeapons) {
    // Gives null for a missing hero. A dynamic_cast of null is null too, so the checks below fail
    // with the hero's number and do not crash.
    auto weaponOf = [](int type) -> const WeaponData* {
        const HeroConfig* hero = Hero(type);
        return hero ? hero->weaponData.Instance(*db_) : nullptr;
    };
    for (int type : {3, 4, 12}) EXPECT_NE(dynamic_cast<const WeaponChargeStepData*>(weaponOf(type)), nullptr) << type;
    for (int type : {7, 10}) {
        // This class of weapon has a second link, skillMoveWeapon, beside its ordinary skill. It
        // must resolve to a skill that moves the hero, so both the class and the link are checked.
        const auto* dash = dynamic_cast<const WeaponMoveChargeStepData*>(weaponOf(type));
        ASSERT_NE(dash, nullptr) << type;
        EXPECT_NE(dynamic_cast<const MoveWeaponSkillData*>(dash->skillMoveWeapon.Instance(*db_)), nullptr) << type;
    }
    for (int type : {5, 8}) {
        const WeaponData* weapon = weaponOf(type);
        ASSERT_NE(weapon, nullptr) << type;
        const auto* skill = dynamic_cast<const GunSkillData*>(weapon->skillWeapon.Instance(*db_));
        ASSERT_NE(skill, nullptr) << type;
        const BulletData* bullet = skill->bulletData.Instance(*db_);
        // Either class will do. A bullet link that does not resolve fails here as well, since both
        // casts then give null.
        EXPECT_TRUE(dynamic_cast<const BulletProjectile*>(bullet) || dynamic_cast<const BulletBouncing*>(bullet))
            << type << " lobs over walls";
    }
    // The tutorial's two heroes fire the furies of its skill list.
    for (auto [type, fury] : {std::pair{0, SkillType::SPREAD_SHOT}, {15, SkillType::MULTI_BIG_SHOT}}) {
        // The pairs tie a hero type to the fury it must carry, so changing the fury of hero 0 or
        // 15 in the content fails here.
        const HeroConfig* hero = Hero(type);
        ASSERT_NE(hero, nullptr) << type;
        EXPECT_EQ(hero->furyInfo.skillType, fury);
    }
}

TEST_F(ShippedAssets, TheGunSkillsAreThere) {
    std::set<SkillType> found;
    for (const char* guid : {"skill-grape-shot", "skill-super-rocket", "skill-bullet-volley", "fury-spread-shot",
                             "fury-falling-rocket", "fury-tripe-bomb", "fury-multi-big-shot"}) {
        const auto* skill = db_->FindByGuid<GunSkillData>(guid);
        ASSERT_NE(skill, nullptr) << guid;
        ASSERT_NE(skill->bulletData.Instance(*db_), nullptr) << guid;
        found.insert(skill->skillType);
        // The GUID prefix and the flag have to agree both ways: a "fury-" skill must be marked as
        // a fury, and a "skill-" one must not be.
        EXPECT_EQ(skill->IsFurrySkill, std::string_view(guid).starts_with("fury-")) << guid;
    }
    // Seven GUIDs must give these seven types. If two assets had the same type the set would come
    // out smaller, and a swapped type would show up as an unexpected member.
    EXPECT_EQ(found, (std::set<SkillType>{SkillType::GRAPE_SHOT, SkillType::SUPER_ROCKET, SkillType::BULLET_VOLLEY,
                                          SkillType::SPREAD_SHOT, SkillType::SUPER_FALLING_ROCKET,
                                          SkillType::SUPER_TRIPEBOMB, SkillType::MULTI_BIG_SHOT}));
}

}  // namespace
