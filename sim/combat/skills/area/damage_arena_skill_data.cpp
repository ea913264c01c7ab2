/*
 * Strikes a series of areas around the caster, one each time CurrentInterval runs out, at the
 * angles in listArenaAngle. UpdateSkillByTime keeps the clock and the index, ApplyEffectFromArena
 * places the area and collects the hits, and DoApplyEffect sorts the targets. The same class
 * serves weapon skills and ordinary skills, and IsWeaponSkill decides how damage is dealt and how
 * the skill ends. Activation must come first, as it stores the layer mask the overlaps use.
 */
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

void DamageArenaSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ByTimeSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.CurrentWave = FP::_0;
    // Zero lets the first area land on the first timed update instead of after a full interval.
    skill.Fields.CurrentInterval = FP::_0;
    if (!hero) return;
    skill.Fields.LayerTrigger = hero->Fields.layerEnemy;
    if (IsEffEnviroment) skill.Fields.LayerTrigger |= TagManager::Mask(TagManager::OBTACLES);
    ApplyEffectForPlayer(f, hero->_entity, skill);
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
}

// The areas stay where they fall: the caster is only their origin.
void DamageArenaSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    // The size test also covers an empty list, which would otherwise be indexed at 0.
    if (fields.IsDoneSkill || fields.currentIndex >= listArenaAngle.size()) return;
    fields.CurrentInterval = fields.CurrentInterval - f.DeltaTime();
    if (fields.CurrentInterval > FP::_0) return;
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
    if (hero) ApplyEffectFromArena(f, skill, *hero);
    // The index moves on even without a caster. With three angles it runs 0, 1, 2 and back to 0,
    // so the pattern repeats until the skill ends.
    fields.currentIndex = static_cast<uint8_t>(fields.currentIndex + 1);
    fields.CurrentInterval = intervalEffectFromArenaToAnother;
    if (fields.currentIndex >= listArenaAngle.size()) fields.currentIndex = 0;
}

void DamageArenaSkillData::ApplyEffectFromArena(Frame& f, Skill& skill, Hero& caster) const {
    // The listed angle is added to the caster's current facing, so turning between strikes turns
    // the rest of the pattern: facing 90 degrees with a listed 45 strikes at 135.
    const FP a = caster.Transform2D.Rotation + DegToRad(listArenaAngle[skill.Fields.currentIndex]);
    skill.Transform2D.Rotation = a;
    skill.Transform2D.Position = caster.Transform2D.Position + DirFromAngle_V2(a) * distanceFromPlayer;
    HitBuffer hits;
    const PhysicsScene scene = SceneOf(f);
    if (shapeConfig.Type == ShapeType::Circle) {
        scene.OverlapCircle(skill.Transform2D.Position, shapeConfig.CircleRadius, skill.Fields.LayerTrigger, hits);
    } else {
        scene.OverlapShape(shapeConfig, skill.Transform2D.Position, a, skill.Fields.LayerTrigger, hits);
    }
    DoApplyEffect(f, hits, skill, caster);
}

void DamageArenaSkillData::DoApplyEffect(Frame& f, const HitBuffer& hits, Skill& skill, Hero& caster) const {
    ForEachHitEntity(f, hits, true, [&](Entity& target) {
        if (target._ref._type == EntityTypes::EnvirObject) {
            BreakEnvironment(f, target);
            return;
        }
        // Targets without health are dropped; heroes must be enemies, while other things with
        // health are hit whatever their side.
        if (!HealthOf(target)) return;
        if (IsHeroEntity(target) && !IsEnemyHero(f, caster, target)) return;
        if (IsWeaponSkill(*this)) {
            HeroServicesOf(f).TakeDamageFromWeaponSkill(f, caster, static_cast<uint8_t>(SkillType::WEAPON_SKILL),
                                                        target, nullptr, nullptr);
        } else {
            ApplyEffectForOther(f, target, skill);
        }
    });
}

void DamageArenaSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // Copied first, because the base call ends the skill and the reference is still needed after
    // it.
    const EntityRefHero heroRef = skill->Fields.HeroRef;
    ByTimeSkillData::DeactiveSkill(f, skill);
    if (IsWeaponSkill(*this)) {
        Hero* hero = f.GetHero(heroRef);
        if (hero && hero->Weapon.IsFiring) OnFinishOneTrigger(f, hero->Weapon);
    } else {
        Events(f).PlayAimOfSKill(heroRef, static_cast<uint8_t>(skillType), 0);
    }
}

void DamageArenaSkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    if (!skill || IsWeaponSkill(*this)) return;
    Events(f).PlayAimOfSKill(skill->Fields.HeroRef, static_cast<uint8_t>(skillType), 0);
    DeactiveSkill(f, skill);
}

void DamageArenaSkillData::ActiveSkillInUsingState(Frame& f, Hero* hero, Skill&) const {
    if (hero && hero->HeroAttr.CastingEffect.IsActive) HeroAttrRules::CancleCasting(f, *hero);
}

// The number of areas a bot expects to land while it uses the skill.
FP DamageArenaSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    // A target exactly at Range still counts. With timeFixedUseSkill 3 and an interval of 0.5 the
    // result is 6.
    if (withDistance && Range < distance) return FP::_0;
    return SafeDivide(BotSkillInfo.timeFixedUseSkill, intervalEffectFromArenaToAnother);
}

}  // namespace Lockstep
