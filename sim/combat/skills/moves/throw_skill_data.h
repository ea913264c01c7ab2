// Throws: the skill entity itself flies out of the caster's muzzle along its
// facing, over everything, and comes back. The rocket hook drags the first
// hero it touches back to where it was launched while the caster stays free;
// the ham throw flies to full range, waits, flies back dragging enemies, and
// holds its caster in a special move throughout. Both warn bots in the way.
#pragma once

#include "sim/combat/skills/moves/move_skill_data.h"

namespace Lockstep {

// What the hook and the throw share: the launch from the muzzle, the path,
// the walk that moves only the thrown thing, and the bots' warning.
class ThrowSkillData : public MoveSkillData {
public:
    DynamicShapeConfig botDetectColliderData;  // a box: the strip in which bots are warned

    void SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const override;
    void UpdatePlayerAndSkillPosition(Hero& caster, Skill& skill, FPVector2 position) const override;

    // One bot in the strip ahead is told to dodge; bots near it note the danger.
    void CheckDangerousZoneByMath(Frame& f, Hero& caster, Skill& skill) const;

protected:
    // Puts the skill entity at the caster's muzzle and sets the path from there.
    void Launch(Frame& f, Hero& caster, Skill& skill) const;
    CasterHolds HeldOnCaster(const Skill&) const override { return {}; }
};
BOOST_DESCRIBE_STRUCT(ThrowSkillData, (MoveSkillData), (botDetectColliderData))

// Phases: 1 out, 3 back. Sticky entry 0 is the hooked hero.
class RocketHook : public ThrowSkillData {
public:
    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;

    // Where a super-star carrier's drag stops: the first base zone on its way back, else (0, 0).
    FPVector2 SuperStarRayEndPos(Frame& f, FPVector2 posFire, FPVector2 playerPos, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(RocketHook, (ThrowSkillData), ())

// Phases: 1 out, 2 wait TimeStayMaxRange, 3 back.
class HamThrowSkillData : public ThrowSkillData {
public:
    FP TimeToPlayAnimCatch;  // seconds before the return ends at which the catch is announced
    FP TimeStayMaxRange;

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void DeactiveSkillByEffect(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return botDetectColliderData.BoxExtents.X; }
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;

    void CheckingOverLap(Frame& f, Skill& skill, Hero* caster) const;
    // The time of one leg of RangeMove under the walk's speed rule.
    FP CaculateSkillTime() const;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(HamThrowSkillData, (ThrowSkillData), (TimeToPlayAnimCatch, TimeStayMaxRange))

}  // namespace Lockstep
