// Moves that end in a strike on an area. The meteor slam leaps to the aimed
// point (rise, hang, fall), lands one hero radius short of a wall, and knocks
// up and hits what is around the landing. The upper cut charges along the
// caster's facing, which the player may still turn, stops at the first enemy,
// box, wall or blocking thing, strikes the area ahead and pushes enemies away.
#pragma once

#include "sim/combat/skills/moves/move_skill_data.h"

namespace Lockstep {

class MeteorSlamSkillData : public MoveSkillData {
public:
    FP h;          // rise, for the view's arc
    FP hInStage2;  // further rise while hanging, for the view
    FP timeDown;   // the fall, during which the caster travels
    FP timeUp;
    FP timeToWait;

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return colliderWeapon.CircleRadius; }
    void SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isObstacle) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;
    // The slam at the caster's position.
    virtual void ActiveSkillWhenFinishMove(Frame& f, Hero& caster, Skill& skill) const;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(MeteorSlamSkillData, (MoveSkillData), (h, hInStage2, timeDown, timeUp, timeToWait))

// Phases: 0 start, 1 charge, 2 strike, 3 closing.
class UpercutSkillData : public MoveSkillData {
public:
    DynamicShapeConfig colliDamageEndSkil;  // the area struck at the end of the charge
    FP centerDamageEditValue = FP::_0;      // how far ahead of the stop point the strike lies
    FP bootTime;
    FP effectEndTime;
    FP timeDelayEndSkill;
    FP knockBackSpeed = FP::_2;

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void DeactiveSkillByEffect(Frame& f, Skill* skill) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;

    virtual void NextStep(Frame& f, Skill& skill, Hero* caster) const;
    virtual void EndTime(Frame& f, Skill& skill) const;
    virtual void DoEndSkill(Frame& f, Skill& skill, Hero& caster) const;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;

private:
    // True when the first thing the charge circle touches stops it.
    bool IsStoppedByContact(Frame& f, Skill& skill, Hero& caster) const;
};
BOOST_DESCRIBE_STRUCT(UpercutSkillData, (MoveSkillData),
                      (colliDamageEndSkil, centerDamageEditValue, bootTime, effectEndTime, timeDelayEndSkill,
                       knockBackSpeed))

}  // namespace Lockstep
