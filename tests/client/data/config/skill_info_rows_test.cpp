#include <gtest/gtest.h>

#include <cmath>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/config/tables/skill_tables.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/skills/timed/strike_skill_kinds.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "tests/client/data/config/shipped_game_data.h"

using namespace Game;
using Lockstep::AttrEffectData;
using Lockstep::AttrEffectType;
using Lockstep::FP;
using Lockstep::SkillType;
using Type = SkillInfoType;

namespace {

// A value in fixed point, to the nearest step, as the content build writes it.
FP Fx(double value) { return FP::FromRaw(std::llround(value * 65536)); }

AttrEffectData Effect(AttrEffectType type, float amount, float time) {
    AttrEffectData effect;
    effect.type = type;
    effect.amount = Fx(amount);
    effect.expireTime = Fx(time);
    return effect;
}

// A skill of the table: 10 s cooldown losing 0.5 s a level, 100 damage growing a tenth a level, 5 % critical
// chance, no armour piercing.
SkillConfig TableSkill() {
    SkillConfig skill;
    skill.stats.coolDown = 10;
    skill.stats.dmg = 100;
    skill.stats.criticalChance = 0.05f;
    skill.stats.criticalDmg = 0.5f;
    skill.upgrade.coolDown = 0.5f;
    skill.upgrade.dmg = 0.1f;
    return skill;
}

// The table's skill over the simulation's data `data`; its effects last a quarter longer a level.
SkillConfig Over(const Lockstep::SkillData& data) {
    SkillConfig skill = TableSkill();
    skill.data = &data;
    return skill;
}

// The skill showing the rows of a level.
SkillConfig At(SkillConfig skill, int32_t level) {
    skill.UpdateDataShower(level);
    return skill;
}

std::vector<Type> TypesOf(const std::vector<SkillInfoShower>& rows) {
    std::vector<Type> types;
    types.reserve(rows.size());
    for (const SkillInfoShower& row : rows) types.push_back(row.type);
    return types;
}

float ValueOf(const std::vector<SkillInfoShower>& rows, Type type) {
    for (const SkillInfoShower& row : rows)
        if (row.type == type) return row.values;
    ADD_FAILURE() << "no row " << Base::EnumToString(type);
    return 0;
}

TEST(SkillConfig, ShownValuesByLevel) {
    SkillConfig skill = TableSkill();
    skill.stats.effectTime = 2;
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

// A black hole: the damaging skill's rows in their order, a stun that lasts longer each level, the range; a
// piercing of 0 is in the rows but not shown.
TEST(SkillInfoRows, DamagingSkillWithAStunShowsItsRowsByLevel) {
    Lockstep::BlackHoleSkillData hole;
    hole.skillType = SkillType::BLACK_HOLE;
    hole.Range = FP::FromInt(6);
    hole.effectDataForEnemy = {Effect(AttrEffectType::EF_DAMAGED, 100, 0), Effect(AttrEffectType::EF_STUN, 0, 2)};
    hole.upgradeData.effectTime = Fx(0.25f);
    const SkillConfig skill = At(Over(hole), 1);

    const auto rows = skill.ParseDataShower(1);
    EXPECT_EQ(TypesOf(rows),
              (std::vector<Type>{Type::COOL_DOWN, Type::DAMAGE, Type::CRITICAL_CHANCE, Type::CRITICAL_DMG,
                                 Type::ARMOR_PEN, Type::STUN_DURATION, Type::RANGE}));
    EXPECT_NEAR(ValueOf(rows, Type::COOL_DOWN), 10, 0.005);
    EXPECT_NEAR(ValueOf(rows, Type::DAMAGE), 100, 0.005);
    EXPECT_NEAR(ValueOf(rows, Type::CRITICAL_CHANCE), 0.05f, 0.005);
    EXPECT_NEAR(ValueOf(rows, Type::STUN_DURATION), 2, 0.005);
    EXPECT_NEAR(ValueOf(rows, Type::RANGE), 6, 0.005);
    EXPECT_EQ(rows[0].config, nullptr) << "a built row is named when it is shown";
    ASSERT_EQ(TypesOf(skill.listInfoShowers), TypesOf(rows));
    for (const SkillInfoShower& row : skill.listInfoShowers) {
        ASSERT_NE(row.config, nullptr);
        EXPECT_EQ(row.config->descriptions, "SSNAME_" + std::string(Base::EnumToString(row.type)));
        EXPECT_EQ(row.isPercent,
                  row.type == Type::CRITICAL_CHANCE || row.type == Type::CRITICAL_DMG || row.type == Type::ARMOR_PEN);
    }

    const auto third = skill.ParseDataShower(3);
    EXPECT_NEAR(ValueOf(third, Type::COOL_DOWN), 9, 0.005);
    EXPECT_NEAR(ValueOf(third, Type::DAMAGE), 120, 0.005);
    EXPECT_NEAR(ValueOf(third, Type::STUN_DURATION), 3, 0.005);

    const auto shown = skill.GetListSkillInfoShower();
    EXPECT_EQ(shown.size(), rows.size() - 1);
    for (const SkillInfoShower& row : shown) EXPECT_NE(row.type, Type::ARMOR_PEN);
    EXPECT_FALSE(skill.HasProperty(Type::ARMOR_PEN));
    EXPECT_TRUE(skill.HasProperty(Type::STUN_DURATION));
    EXPECT_FALSE(skill.HasProperty(Type::HEAL_UP)) << "a kind the skill has no row of";
}

// One kind of data plays several skills: the rocket shows its hit and range, any other type its cooldown only.
TEST(SkillInfoRows, OneShotGunShowsTheRocketsHitOnly) {
    Lockstep::GunOneShotSkillData gun;
    gun.Range = FP::FromInt(7);
    gun.effectDataForEnemy = {Effect(AttrEffectType::EF_DAMAGED, 300, 0)};
    gun.upgradeData.dmg = Fx(0.1f);
    gun.skillType = SkillType::SUPER_ROCKET;
    const SkillConfig rocket = Over(gun);
    EXPECT_EQ(TypesOf(rocket.ParseDataShower(1)),
              (std::vector<Type>{Type::COOL_DOWN, Type::DAMAGE, Type::CRITICAL_CHANCE, Type::CRITICAL_DMG,
                                 Type::ARMOR_PEN, Type::RANGE}));
    EXPECT_NEAR(ValueOf(rocket.ParseDataShower(1), Type::DAMAGE), 300, 0.005);
    EXPECT_NEAR(ValueOf(rocket.ParseDataShower(2), Type::DAMAGE), 330, 0.005) << "the hit grows by the damage upgrade";

    gun.skillType = SkillType::GRAPE_SHOT;
    EXPECT_EQ(TypesOf(Over(gun).ParseDataShower(1)), (std::vector<Type>{Type::COOL_DOWN}));
}

// Buffs read what they give the caster: the shield its armour, grown by the effect upgrade; the invisibility
// a damage boost only when it gives one; both last their casting time, grown by the time upgrade.
TEST(SkillInfoRows, BuffsShowWhatTheyGiveTheCaster) {
    Lockstep::BuffSkillData buff;
    buff.ActivationTime = FP::FromInt(4);
    buff.upgradeData.effectTime = Fx(0.25f);
    buff.upgradeData.effectValue = Fx(0.5f);
    buff.effectDataForMine = {Effect(AttrEffectType::EF_ARMOR_FIXED, 200, 4)};
    buff.skillType = SkillType::SHIELD;
    const auto shield = Over(buff).ParseDataShower(3);
    EXPECT_EQ(TypesOf(shield), (std::vector<Type>{Type::COOL_DOWN, Type::ARMOR, Type::DURATION}));
    EXPECT_NEAR(ValueOf(shield, Type::ARMOR), 400, 0.005);
    EXPECT_NEAR(ValueOf(shield, Type::DURATION), 6, 0.005);

    buff.skillType = SkillType::INVISIBLE;
    buff.effectDataForMine = {Effect(AttrEffectType::EF_INVISIBLE, 0, 4), Effect(AttrEffectType::EF_SPEED_UP, 0.3f, 4)};
    EXPECT_FALSE(At(Over(buff), 1).HasProperty(Type::DAMAGE_UP)) << "no damage boost is given, so none is shown";
    buff.effectDataForMine.push_back(Effect(AttrEffectType::EF_DAMAGE_UP, 0.2f, 4));
    EXPECT_NEAR(ValueOf(Over(buff).ParseDataShower(5), Type::DAMAGE_UP), 0.2f, 0.005);

    Lockstep::NeutronShieldSkillData neutron;
    neutron.armorFixed = FP::FromInt(300);
    neutron.ActivationTime = FP::FromInt(5);
    neutron.upgradeData.effectValue = Fx(0.1f);
    const auto fury = Over(neutron).ParseDataShower(3);
    EXPECT_EQ(TypesOf(fury), (std::vector<Type>{Type::ARMOR, Type::DURATION}));
    EXPECT_NEAR(ValueOf(fury, Type::ARMOR), 360, 0.005);
    EXPECT_NEAR(ValueOf(fury, Type::DURATION), 5, 0.005);
}

// The smoke bomb's slow is the slow effect it gives, as the toxic pool shows its own.
TEST(SkillInfoRows, SmokeBombShowsItsSlow) {
    Lockstep::SmokeBombSKillData smoke;
    smoke.ActivationTime = FP::FromInt(3);
    smoke.Range = FP::FromInt(5);
    smoke.Radius = FP::FromInt(2);
    smoke.effectDataForEnemy = {Effect(AttrEffectType::EF_BLIND, 0, 3), Effect(AttrEffectType::EF_SLOW, 0.4f, 3)};
    const auto rows = Over(smoke).ParseDataShower(1);
    EXPECT_EQ(TypesOf(rows), (std::vector<Type>{Type::DURATION, Type::SPEED_SLOW, Type::FURY_RANGE, Type::RADIUS}));
    EXPECT_NEAR(ValueOf(rows, Type::SPEED_SLOW), 0.4f, 0.005);
}

// Every skill of the shipped tables finds its simulation data and shows a row; the timer bomb's radius is its
// blast's.
TEST(SkillInfoRows, ShippedSkillsAllShowTheirRows) {
    GameDataConfig config = GameTest::ShippedGameData();
    for (const auto& [type, skill] : config.skillConfig.GetListSkillConfig()) {
        SCOPED_TRACE(type);
        EXPECT_NE(skill.data, nullptr);
        EXPECT_EQ(skill.skillLevel, 1);
        EXPECT_FALSE(skill.GetListSkillInfoShower().empty());
    }
    const SkillConfig* bomb = config.skillConfig.GetConfigByType(static_cast<int32_t>(SkillType::TIMER_BOMB));
    ASSERT_NE(bomb, nullptr);
    const auto* data = dynamic_cast<const Lockstep::TimerBoom*>(bomb->data);
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(ValueOf(bomb->ParseDataShower(1), Type::RADIUS), data->colliderData.CircleRadius.AsFloat(), 0.005);
    EXPECT_NEAR(ValueOf(bomb->ParseDataShower(1), Type::DAMAGE), static_cast<float>(bomb->stats.dmg), 0.005);
    // A fury skill keeps the fury regeneration of its hero's row; the tutorial's first hero fires the spread shot.
    const SkillConfig* fury = config.skillConfig.GetConfigByType(static_cast<int32_t>(SkillType::SPREAD_SHOT));
    ASSERT_NE(fury, nullptr);
    EXPECT_GT(fury->FuryRegen, 0);
    EXPECT_NEAR(fury->FuryRegen, config.heroDataConfig.GetHeroConfig(0)->stats.percentFuryRegen, 0.0001);
    EXPECT_EQ(bomb->FuryRegen, 0) << "a skill a player picks has none";
}

float ShownOrNothing(const std::vector<SkillInfoShower>& rows, Type type) {
    for (const SkillInfoShower& row : rows)
        if (row.type == type) return row.values;
    return 0;
}

// What a shipped skill shows of its stun, freeze, heal and armour effects at a level grows as the match grows
// that effect: by the upgrade's time fraction when the effect's time grows in the match (EXPIRE_TIME), by its
// value fraction when its amount does (AMOUNT), not at all otherwise. A row that grew where the match does not,
// or the other way round, would promise the player what the match never plays.
TEST(SkillInfoRows, ShippedSkillsShowTheirEffectsGrowingAsTheMatchGrowsThem) {
    GameDataConfig config = GameTest::ShippedGameData();
    struct Watched {
        Type row;
        AttrEffectType effect;
        bool self;
        bool time;  // the row shows the effect's time, else its amount
    };
    const Watched watched[] = {{Type::STUN_DURATION, AttrEffectType::EF_STUN, false, true},
                               {Type::FREEZE_DURATION, AttrEffectType::EF_FREEZE, false, true},
                               {Type::HEAL_UP, AttrEffectType::EF_HEAL_HP, true, false},
                               {Type::ARMOR_DOWN, AttrEffectType::EF_ARMOR_DOWN, false, false},
                               {Type::ARMOR, AttrEffectType::EF_ARMOR_FIXED, true, false}};
    constexpr int32_t kLevel = 3;
    int checked = 0;
    for (const auto& [type, skill] : config.skillConfig.GetListSkillConfig()) {
        if (!skill.data) continue;
        for (const Watched& w : watched) {
            const float first = ShownOrNothing(skill.ParseDataShower(1), w.row);
            if (first <= 0) continue;
            const auto& effects = w.self ? skill.data->effectDataForMine : skill.data->effectDataForEnemy;
            for (const AttrEffectData& effect : effects) {
                if (effect.type != w.effect) continue;
                using Grows = Lockstep::EffectUpgradeType;
                const bool grows = effect.upgradeType == Grows::EXPIRE_TIME_AND_AMOUNT ||
                                   effect.upgradeType == (w.time ? Grows::EXPIRE_TIME : Grows::AMOUNT);
                const float fraction =
                    (w.time ? skill.data->upgradeData.effectTime : skill.data->upgradeData.effectValue).AsFloat();
                const float played = grows ? 1 + fraction * (kLevel - 1) : 1;
                EXPECT_NEAR(ShownOrNothing(skill.ParseDataShower(kLevel), w.row) / first, played, 0.001)
                    << "skill " << type << " row " << Base::EnumToString(w.row);
                ++checked;
                break;
            }
        }
    }
    EXPECT_GT(checked, 7) << "the shipped skills stun, freeze, heal, crack armour and shield";
}

}  // namespace
