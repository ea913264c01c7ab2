// Timed skills that strike what stands in a shape near the caster once every
// intervalAffect seconds: the flame in front of the caster, the fan of three
// beams turning around it, and the laser traced to the first thing it meets.
// Each tick applies the data's enemy effects; the damage is in those effects.
#pragma once

#include "platform/base/fields.h"
#include "platform/lockstep/physics/physics_hit.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

class EffectUpdateSkillData : public ByTimeSkillData {
public:
    FP intervalAffect;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    // A second press cancels a wind-up still running; a cancelled wind-up ends the skill.
    void ActiveSkillInUsingState(Frame& f, Hero* hero, Skill& skill) const override;

protected:
    EffectUpdateSkillData() = default;
};
BOOST_DESCRIBE_STRUCT(EffectUpdateSkillData, (ByTimeSkillData), (intervalAffect))

// A box whose half-extent along its own y is its reach from the nozzle; it
// follows the caster and turns with it. Enemy bots inside are told to dodge.
class FlameThrowerSkillData : public EffectUpdateSkillData {
public:
    DynamicShapeConfig colliderData;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
    // Enemy bots within bonusCheckZone + Range of the position get a danger area.
    void CheckDangerousZone(Frame& f, Hero& caster, FPVector2 position, FP bonusImpactZone, FP bonusCheckZone,
                            Skill& skill, bool isNeedToChangeGoal) const override;
};
BOOST_DESCRIBE_STRUCT(FlameThrowerSkillData, (EffectUpdateSkillData), (colliderData))

// Three beams 120 degrees apart at Radius from the caster, turning by
// speedRotation degrees a second towards decreasing angles.
class LazerFanSkillData : public EffectUpdateSkillData {
public:
    DynamicShapeConfig colliderData;  // one beam
    FP speedRotation;                 // degrees per second

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return Radius; }
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
};
BOOST_DESCRIBE_STRUCT(LazerFanSkillData, (EffectUpdateSkillData), (colliderData, speedRotation))

// A beam from the muzzle along the caster's facing, Range long. Every
// updateRaycast seconds three parallel rays find what it touches first; every
// intervalAffect seconds that target receives the effects. It stops at walls,
// obstacles, environment objects, boxes and enemies, passes allies, pieces and
// allied skills; an enemy shield passes the hit on to its owner, reduced.
class LazerSkillData : public EffectUpdateSkillData {
public:
    FP updateRaycast = FP::FromRaw(13107);  // 0.2 s
    FP laserWidth = FP::_0_50;              // side rays' offset from the centre ray

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;

    void CheckLaserHitCollider(Frame& f, Skill& skill) const;
    // False when no hit along the ray is one the beam stops at. Otherwise
    // `entity` is what it stops at, or none with refPoint set for a bare wall.
    bool CheckRaycastLaser(Frame& f, const Hero& caster, FPVector2 start, FPVector2 direction, int32_t layerMask,
                           Entity*& entity, FPVector2& refPoint) const;
    // The target's distance measured along the beam.
    static FPVector2 ClampEndPosFire(FPVector2 start, FPVector2 end, FPVector2 direction);
};
BOOST_DESCRIBE_STRUCT(LazerSkillData, (EffectUpdateSkillData), (updateRaycast, laserWidth))

}  // namespace Lockstep
