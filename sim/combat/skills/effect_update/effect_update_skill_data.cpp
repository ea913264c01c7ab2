/*
 * Flame thrower and rotating fan, two skills that strike what overlaps their shape each time
 * TimeRemain runs out. The shared base marks the step and lets a second press cancel casting. Each
 * update moves the shape first and only then tests the timer, so movement is continuous while hits
 * come in steps. The flame follows the caster and tells enemy bots to dodge; the fan turns on its
 * own. Both check for a danger zone at activation and remove it in DeactiveSkill, before the base
 * ends the skill.
 */
#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/effect_update/effect_update_skill_kinds.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

void EffectUpdateSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ByTimeSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.stepSkill = StepSkill::ACTIVE_SKILL;
}

void EffectUpdateSkillData::ActiveSkillInUsingState(Frame& f, Hero* hero, Skill&) const {
    if (hero && hero->HeroAttr.CastingEffect.IsActive) HeroAttrRules::CancleCasting(f, *hero);
}

// --- Flame thrower ----------------------------------------------------------

void FlameThrowerSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    EffectUpdateSkillData::ActiveSkill(f, hero, skill);
    // A new skill holds 0, so the first burn comes at the first update.
    skill.Fields.TimeRemain = skill.Fields.TimeRemain - intervalAffect;
    if (!hero) return;
    // Placed along the weapon's firing angle here; later updates use the caster's body rotation.
    skill.Transform2D.Position = PlaceMuzzle(f, skill, *hero, skillType, hero->Weapon.AngleFire);
    CheckDangerousZone(f, *hero, hero->Transform2D.Position, FP::_1, FP::_2, skill, true);
}

void FlameThrowerSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    if (!hero) return;
    const FP rotation = hero->Transform2D.Rotation;
    skill.Transform2D.Position = MuzzleOf(f, skill, *hero, rotation);
    skill.Transform2D.Rotation = rotation;
    // The box is centred half its length ahead, so its near side sits at the muzzle: BoxExtents.Y
    // of 3 puts the centre 3 out.
    const FPVector2 c = skill.Transform2D.Position + DirFromAngle_V2(rotation) * colliderData.BoxExtents.Y;
    SkillFields& fields = skill.Fields;
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    if (fields.TimeRemain > FP::_0) return;
    fields.TimeRemain = intervalAffect;
    HitBuffer hits;
    SceneOf(f).OverlapShape(colliderData, c, rotation, hero->Fields.layerEnemy, hits);
    const EntityRefSkill ref = RefCast<EntityRefSkill>(skill._entity._ref);
    ForEachHitEntity(f, hits, false, [&](Entity& target) {
        const EntityTypes type = target._ref._type;
        // BoxItem and BoomEntity targets are not heroes, so they must be handled before the enemy
        // test would drop them.
        if (type == EntityTypes::BoxItem || type == EntityTypes::BoomEntity) {
            ApplyEffectForOther(f, target, skill);
            return;
        }
        if (!IsEnemyHero(f, *hero, target)) return;
        Hero& enemy = reinterpret_cast<Hero&>(target);
        QHeroBrain* brain = BotBrainOf(f, enemy);
        // The test against skillToDodge keeps a bot already dodging this flame from being sent to
        // replan at every hit.
        if (brain && IsBotOfLevel(enemy, Constant::BOT_SELF_DECIDE_GOAL) && brain->SkillDodgeInfo.skillToDodge != ref) {
            brain->SkillDodgeInfo = SkillDodgeInfo{ref, c, true};
            if (brain->BotWorldState.numberSkillMove >= 1) {
                SetNextGoal(f, *brain, QGoal::DODGE);
                brain->QGoapAgent.isHasPlan = false;
            }
        }
        ApplyEffectForOther(f, target, skill);
    });
}

void FlameThrowerSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    if (Hero* hero = CasterOf(f, *skill)) RemoveDangerousZone(f, *hero, *skill);
    EffectUpdateSkillData::DeactiveSkill(f, skill);
}

FP FlameThrowerSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    // Out of reach scores 1. In reach, 3 seconds at an interval of 0.25 gives 12.
    if (withDistance && distance >= Range) return FP::_1;
    return SafeDivide(ActivationTime, intervalAffect);
}

void FlameThrowerSkillData::CheckDangerousZone(Frame& f, Hero& caster, FPVector2 position, FP, FP bonusCheckZone,
                                               Skill& skill, bool) const {
    if (!f.Global().gameController.IsHasBotLevelInter) return;
    const FP reach = bonusCheckZone + Range;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (!bot.Fields.IsBot || bot.Fields.TeamId == caster.Fields.TeamId || bot.HeroStats.IsDie) continue;
        QHeroBrain* brain = BotBrainOf(f, bot);
        if (!brain) continue;
        // Squared lengths are compared to avoid a root: with Range 6 and a bonus of 2, a bot 8
        // away is still inside.
        if (FPVector2::DistanceSquared(position, bot.Transform2D.Position) <= reach * reach) {
            AddDangerousSkill(f, *brain, RefCast<EntityRefSkill>(skill._entity._ref));
        }
    }
}

// --- Rotating fan -------------------------------------------------------------

void LazerFanSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    EffectUpdateSkillData::ActiveSkill(f, hero, skill);
    // Unlike the flame, the fan waits a full interval before its first hit.
    skill.Fields.TimeRemain = intervalAffect;
    if (hero) CheckDangerousZone(f, *hero, hero->Transform2D.Position, FP::_0, FP::FromInt(3), skill, false);
}

void LazerFanSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    EffectUpdateSkillData::UpdateSkillByTime(f, skill, hero);
    SkillFields& fields = skill.Fields;
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    // Subtracting makes the angle fall. At 90 degrees a second and an interval of 0.5 the beams
    // turn 45 degrees between hits.
    const FP a = RadToDeg(skill.Transform2D.Rotation) - speedRotation * f.DeltaTime();
    skill.Transform2D.Rotation = DegToRad(a);
    if (fields.TimeRemain > FP::_0) return;
    fields.TimeRemain = intervalAffect;
    if (!hero) return;
    constexpr FP kBeamStep = FP::FromInt(120);
    for (int k = 0; k < 3; ++k) {
        const FP g = a + kBeamStep * k;
        // Negates g and turns it into radians; the shift brings the product back to 16 fraction
        // bits. For g 120 the sine is -0.866 and the cosine -0.5, so that beam's centre lies at
        // (-0.866, -0.5) times Radius from the caster.
        const FP turned = FP::FromRaw((-(g.RawValue * kDegToRadRaw)) >> 16);
        const FPVector2 center =
            hero->Transform2D.Position + FPVector2{FPMath::Sin(turned) * Radius, FPMath::Cos(turned) * Radius};
        HitBuffer hits;
        SceneOf(f).OverlapShape(colliderData, center, DegToRad(g), hero->Fields.layerEnemy, hits);
        // A target inside two beams receives the effects twice.
        ForEachHitEntity(f, hits, false, [&](Entity& target) {
            // Only heroes are tested for side; other entities on the mask are hit as they are.
            if (IsHeroEntity(target) && !IsEnemyHero(f, *hero, target)) return;
            ApplyEffectForOther(f, target, skill);
        });
    }
}

void LazerFanSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    if (Hero* hero = CasterOf(f, *skill)) RemoveDangerousZone(f, *hero, *skill);
    EffectUpdateSkillData::DeactiveSkill(f, skill);
}

FP LazerFanSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    if (withDistance && Range < distance) return FP::_1;
    // The number of intervals is doubled: 4 seconds at an interval of 0.5 gives 16.
    return FP::_2 * SafeDivide(ActivationTime, intervalAffect);
}

}  // namespace Lockstep
