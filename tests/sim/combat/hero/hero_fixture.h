// A small match for the hero rules: a frame with a test game mode that lists
// every status-effect and casting kind, heroes made to measure, a skill data
// with no behaviour of its own, and links that record what the rules raised.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/combat/hero/attr_effect_kinds.h"
#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/casting_effects.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "tests/sim/core/frame/frame_fixture.h"

namespace Lockstep::test {

// Stands in for the receivers of combat events and keeps them in order, so tests can check what
// was raised, how often and what came last. The vectors are not cleared between calls; a test that
// wants only later events clears them or compares sizes.
struct RecordingLinks : CombatLinks {
    struct Hit {
        EntityRefHero hero;
        // Negative for a heal: 500 points healed are recorded as -500.
        FP damage;
        bool isCritical;
        uint8_t skillType;
        EntityRefHero attacker;
    };
    struct Look {
        EntityRefHero hero;
        MyRobotFxType fx;
        bool isShow;
    };
    std::vector<Hit> hits;
    std::vector<Look> looks;
    // The hero that died comes first, the killer second.
    std::vector<std::pair<EntityRefHero, EntityRefHero>> deaths;
    std::vector<EntityRefSkill> cancelledSkills;
    std::vector<ForceType> forceMovesUp;
    std::vector<int32_t> levelUps;
    std::vector<FP> expPercents;
    int canclePrepares = 0;

    void OnHeroTakeDamage(Frame&, EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                          EntityRefHero attacker) override {
        hits.push_back({hero, damage, isCritical, skillType, attacker});
    }
    void OnShowEffect(Frame&, EntityRefHero hero, MyRobotFxType fx, bool isShow) override {
        looks.push_back({hero, fx, isShow});
    }
    void OnHeroDeath(Frame&, EntityRefHero hero, EntityRefHero killer) override { deaths.emplace_back(hero, killer); }
    void DeActiveSkillByEffect(Frame& f, Skill& skill) override {
        // The reference must be taken before the skill is destroyed, since it is read from the
        // entity itself. Destroying the skill here means a test may not use its Skill& after a
        // cancel.
        cancelledSkills.push_back(EntityRefSkill{skill._entity._ref._index, skill._entity._ref._version});
        f.DestroySkill(&skill);
    }
    void OnForceMoveUp(Frame&, EntityRefHero, ForceType type, FP, bool) override { forceMovesUp.push_back(type); }
    void OnLevelUp(Frame&, EntityRefHero, int32_t maxHealth, int32_t) override { levelUps.push_back(maxHealth); }
    void OnAddExp(Frame&, EntityRefHero, FP percent) override { expPercents.push_back(percent); }
    void CanclePrepare(Frame&, Hero&) override { ++canclePrepares; }
    // Base zones touch whoever stands within their radius of 1.5.
    bool IsPlayerCollisionBase(Frame&, const BaseZone& zone, FPVector2 center, FP radius) override {
        // The comparison is strict, so a distance equal to the sum does not touch. With a radius
        // of 0.4 a hero at distance 1.8 is inside the zone and one at 2 is outside.
        return FPVector2::Distance(zone.Transform2D.Position, center) < FP::FromText("1.5") + radius;
    }
};

// The figures of a test hero; health in thousands, armour in hundreds.
struct HeroSpec {
    // Whole numbers that Spawn turns into FP. Tests name the fields they change with designated
    // initializers, which must follow the order declared here.
    TeamId team = TeamId::BLUE;
    int maxHealth = 3000;
    int armor = 0;
    int damage = 600;
    int moveSpeed = 4;
};

// Owns all that a hero test needs. The frame is declared last and so destroyed first, while the
// links and assets it refers to still exist. Tests keep Hero& across later Spawn calls, so a spawn
// must not move the heroes already made.
struct HeroWorld {
    FrameFixture base;
    RecordingLinks links;
    // A plain pointer to the mode that the asset database owns. Tests change the mode through it
    // after the frame is built, for instance to take an effect out of its list.
    QuietMode* mode = nullptr;
    std::unique_ptr<Frame> frame;
    // Usable only once the constructor has made the frame.
    Frame& f() { return *frame; }

    HeroWorld() {
        auto modeAsset = std::make_unique<QuietMode>();
        mode = modeAsset.get();
        mode->timeForAssist = FP::FromInt(5);
        mode->HeroMaxLevel = FP::FromInt(15);
        // One entry for each of the 15 levels, so the list has to grow along with HeroMaxLevel.
        mode->ExpLevel = std::vector<FP>(15, FP::FromInt(320));
        mode->percentBonusMaxHealth = FP::_0_10;
        mode->percentBonusDmg = FP::_0_10;
        mode->percentUpgradeArmor = FP::_0_10;
        mode->percentUpgradeMoveSpeed = FP::_0_05;
        // The order of these calls is the order of arrSkillEffect, and one test erases the
        // damage-up entry by its position. New kinds belong at the end.
        AddEffect<DamagedEffect>(AttrEffectType::EF_DAMAGED);
        AddEffect<InvisibleEffect>(AttrEffectType::EF_INVISIBLE);
        AddEffect<DamageUpEffect>(AttrEffectType::EF_DAMAGE_UP);
        AddEffect<ArmorUpEffect>(AttrEffectType::EF_ARMOR_UP);
        AddEffect<SpeedUpEffect>(AttrEffectType::EF_SPEED_UP);
        AddEffect<AttackSpeedUpEffect>(AttrEffectType::EF_SPEED_ATK_UP);
        AddEffect<ArmorFixedEffect>(AttrEffectType::EF_ARMOR_FIXED);
        AddEffect<CleanseEffect>(AttrEffectType::EF_CLEANSE);
        AddEffect<AutoHealHQEffect>(AttrEffectType::EF_AUTO_HEAL_HQ);
        AddEffect<BleedHQEffect>(AttrEffectType::EF_BLEED_HQ);
        AddEffect<HealingUniqueEffect>(AttrEffectType::EF_HEAL_UNIQUE);
        AddEffect<StunEffect>(AttrEffectType::EF_STUN);
        AddEffect<FreezeEffect>(AttrEffectType::EF_FREEZE);
        AddEffect<SlowEffect>(AttrEffectType::EF_SLOW);
        AddEffect<ArmorDownEffect>(AttrEffectType::EF_ARMOR_DOWN);
        AddEffect<ExhaustEffect>(AttrEffectType::EF_EXHAUST);
        AddEffect<BleedSkillEffect>(AttrEffectType::EF_BLEED_SKILL);
        AddEffect<BlindEffect>(AttrEffectType::EF_BLIND);
        AddEffect<UsingSkillExclusivelyEffect>(AttrEffectType::EF_USE_SKILL_EXCLUSIVELY);
        // The normal casting is the only kind listed with isEffectBlockUseSkill set.
        AddCasting<CastingNormalEffect>(AttrCastingEffectType::EF_CASTING_NORMAL, true);
        AddCasting<CastingFixedMove>(AttrCastingEffectType::EF_CASTING_FIXED, false);
        AddCasting<CastingMoveEffect>(AttrCastingEffectType::EF_CASTING_MOVE, false);
        AddCasting<CastingFixedRotate>(AttrCastingEffectType::EF_CASTING_FIXROTATE, false);
        AddCasting<CastingExclusivelyEffect>(AttrCastingEffectType::EF_CASTING_EXCLUSIVE, false);
        // The mode goes into the database last, when its lists are complete. Moving the unique_ptr
        // hands over ownership without moving the object, so the pointer in mode stays good.
        AddAsset(base.assets, std::move(modeAsset), "mode-test");

        FrameSetup setup = base.Setup();
        setup.combatLinks = &links;
        frame = std::make_unique<Frame>(base.context, setup);
        // The controller lives in the frame's globals, so the mode can be set only after the frame
        // exists.
        f().Global().gameController._gameData = RefOf<BaseGameData>(mode);
    }

    // Adds one asset of kind T to the database and lists it in the mode under the same guid. The
    // guid comes from the number of the type, so each kind may be added once: a type with value 7
    // would become "effect-7".
    template <typename T>
    void AddEffect(AttrEffectType type) {
        auto effect = std::make_unique<T>();
        effect->type = type;
        const std::string guid = "effect-" + std::to_string(static_cast<int>(type));
        mode->arrSkillEffect.push_back({guid});
        AddAsset(base.assets, std::move(effect), guid);
    }

    // Works like AddEffect, with a guid prefix of its own, so an effect and a casting with the
    // same number do not clash.
    template <typename T>
    void AddCasting(AttrCastingEffectType type, bool blocksSkills) {
        auto casting = std::make_unique<T>();
        casting->casting_Type = type;
        casting->isEffectBlockUseSkill = blocksSkills;
        const std::string guid = "casting-" + std::to_string(static_cast<int>(type));
        mode->arrCastingEffect.push_back({guid});
        AddAsset(base.assets, std::move(casting), guid);
    }

    Hero& Spawn(HeroSpec spec = {}) {
        Hero& hero = *NotNull(f().CreateHero());
        hero.Fields.TeamId = spec.team;
        hero.DynamicBody.InitDynamic(Shape2D::Circle(FP::FromText("0.4")), FP::_1);
        HeroStatsData data;
        data.MaxHealth = FP::FromInt(spec.maxHealth);
        data.Armor = FP::FromInt(spec.armor);
        data.Damage = FP::FromInt(spec.damage);
        data.MoveSpeed = FP::FromInt(spec.moveSpeed);
        data.CriticalDmg = FP::FromText("1.5");
        // The order matters: the base figures must be in place before the attributes are set up,
        // and Reset comes after both to derive the current HeroStats and bring the hero to full
        // health.
        HeroEntityRules::Init(f(), hero, spec.team);
        HeroStatsRules::Init(hero, data, HeroUpgradeEquipment{}, 0);
        HeroAttrRules::Init(f(), hero);
        HeroStatsRules::Reset(f(), hero);
        HeroUpgradeRules::Init(hero.HeroUpgrade);
        return hero;
    }

    // A skill entity of `caster` bound to `data` (which must be in the database).
    Skill& MakeSkill(Hero& caster, const SkillData& data) {
        Skill& skill = *NotNull(f().CreateSkill());
        // Damage and heals of the skill are credited to this hero.
        skill.Fields.HeroRef = HeroRefOf(caster);
        skill.Fields._SkillDataRef = RefOf(&data);
        skill.Fields.LevelSkill = FP::_1;
        return skill;
    }

    // The guid must be new in this world. The reference returned is to the asset in the database,
    // which is what MakeSkill needs.
    const InertSkill& AddSkillData(std::string guid, SkillType type) {
        auto data = std::make_unique<InertSkill>();
        data->skillType = type;
        return AddAsset(base.assets, std::move(data), std::move(guid));
    }

    // Runs one tick's worth of the per-hero updates the hero component system drives.
    void Tick(Hero& hero) {
        // Effects are updated before the casting. The frame itself is not stepped, so time passes
        // for the hero only by these calls.
        AttrEffectRules::Update(f(), hero);
        HeroAttrRules::Update(f(), hero);
    }
};

// The stack type is NONE unless given. A test that depends on stacking or refreshing has to name
// it.
inline AttrEffectData Effect(AttrEffectType type, FP time, FP amount = FP::_0, StackType stack = StackType::NONE) {
    AttrEffectData data;
    data.type = type;
    data.expireTime = time;
    data.amount = amount;
    data.stackType = stack;
    // Kinds below 100 use their own number as the look, and the rest get 0: type 12 gives look 12,
    // type 120 gives look 0.
    data.fxType = static_cast<MyRobotFxType>(static_cast<int32_t>(type) < 100 ? static_cast<int32_t>(type) : 0);
    return data;
}

// A null attacker gives an empty EntityRef as the source. The critical multiplier is fixed at 2,
// so a critical hit of 100 becomes 200 whatever CriticalDmg the hero has. Callers keep the result
// in a variable, because taking the damage writes IsCritical and the final Damage back into it.
inline DamageDetail Hit(Hero* attacker, int damage, FP critChance = FP::_0, FP armorPen = FP::_0) {
    DamageDetail detail{};
    detail.SetData(attacker ? attacker->EntityRef() : EntityRef{}, FP::FromInt(damage), critChance, FP::FromInt(2),
                   armorPen, FP::_1);
    return detail;
}

}  // namespace Lockstep::test
