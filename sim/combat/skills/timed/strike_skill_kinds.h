// Timed skills that strike once, on the step into their end phase: the deadly
// beam hits everything in a long box ahead of the caster's cast point, the
// timer bomb everything in a circle, breaking the bushes and obstacles there.
// Both warn enemy bots at activation and withdraw the warning when they strike
// or end. Allies among the hits are passed over; the strike goes on.
#pragma once

#include "platform/base/fields.h"
#include "sim/combat/skills/timed/extra_time_skill_data.h"
#include "sim/core/frame/assets/shape_config.h"

namespace Lockstep {

class DeadlyBeam : public ExtraTimeSkillData {
public:
    DynamicShapeConfig colliderData;           // box: half its width along x, half its length along y
    DynamicShapeConfig botDetectColliderData;  // the box the bots are warned of

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return colliderData.BoxExtents.X; }
    void EndTime(Frame& f, Skill& skill, Hero* hero) const override;

    // The first bot standing in the beam's path is told where to step aside;
    // bots before it within 5 units of the beam get a danger area.
    void CheckDanagerousZoneByMath(Frame& f, Hero& caster, Skill& skill) const;
    // The centre of a box of half-length `halfLength` laid along the skill's facing.
    static FPVector2 BeamCenter(const Skill& skill, FP halfLength);
};
BOOST_DESCRIBE_STRUCT(DeadlyBeam, (ExtraTimeSkillData), (colliderData, botDetectColliderData))

class TimerBoom : public ExtraTimeSkillData {
public:
    DynamicShapeConfig colliderData;  // circle

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return colliderData.CircleRadius; }
    void EndTime(Frame& f, Skill& skill, Hero* hero) const override;
};
BOOST_DESCRIBE_STRUCT(TimerBoom, (ExtraTimeSkillData), (colliderData))

}  // namespace Lockstep
