// Timed skills that act on what stands in a circle of Radius every
// interval_updateTime seconds of their active phase: the plain area (allies
// get the ally effects, enemies the enemy effects), the storm that strikes one
// random target, the healing turret and the toxic pool that poisons each enemy
// once. Dead heroes are never visited: nothing heals or hurts them.
#pragma once

#include "platform/base/fields.h"
#include "sim/combat/skills/timed/extra_time_skill_data.h"

namespace Lockstep {

class ArenaEffectSkillData : public ExtraTimeSkillData {
public:
    FP interval_updateTime;
    bool isStickPos = false;  // false: the area follows the caster

    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    void UpdateActiveTime(Frame& f, Skill& skill, Hero* hero) const override;
    virtual void ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(ArenaEffectSkillData, (ExtraTimeSkillData), (interval_updateTime, isStickPos))

// One enemy, box or bomb in the circle, drawn at random, per interval.
class EyeOfTempestSkillData : public ArenaEffectSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
    void ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const override;

    void DoShakeCameraWhenDealingDamage(Frame& f, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(EyeOfTempestSkillData, (ArenaEffectSkillData), ())

// Heals allies inside; with enemy effects it also hurts enemies, boxes and
// bombs inside. A unique heal is kept on the allies inside and taken from
// those who leave, and from everyone when the turret ends. It stands longer
// at each level.
class HealingTurretSkillData : public ArenaEffectSkillData {
public:
    bool IsUnique = false;

    void ActiveSkillInUsingState(Frame& f, Hero* hero, Skill& skill) const override;
    void ActiveTime(Frame& f, Skill& skill, Hero* hero) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(HealingTurretSkillData, (ArenaEffectSkillData), (IsUnique))

// Each enemy that steps in is poisoned once a cast, eleven enemies at most.
class ToxicFluidSkillData : public ArenaEffectSkillData {
public:
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return Radius; }
    void CheckDangerousZone(Frame& f, Hero& caster, FPVector2 position, FP bonusImpactZone, FP bonusCheckZone,
                            Skill& skill, bool isNeedToChangeGoal) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
    void ActiveTime(Frame& f, Skill& skill, Hero* hero) const override;
    void ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const override;

    void ApplyToxicEffect(Frame& f, Entity& entity, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(ToxicFluidSkillData, (ArenaEffectSkillData), ())

}  // namespace Lockstep
