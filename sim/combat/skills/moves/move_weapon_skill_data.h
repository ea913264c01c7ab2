// Moving weapons: a weapon trigger that is a slashing dash. The hero slides
// along its facing, stopped one hero radius short of a wall, and deals its
// plain weapon damage once to every enemy its blade circle touches. The caster
// stays free; the weapon is busy until the dash ends its trigger.
#pragma once

#include "sim/combat/skills/moves/move_skill_data.h"

namespace Lockstep {

class MoveWeaponSkillData : public MoveSkillData {
public:
    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    // Clears the weapon's dash and ends its trigger, then destroys the skill.
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool isCaculateWithEnemy) const override;
    void SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    // Range; before play starts, no farther than the edge of the hero's own base zone.
    virtual FP GetRangeMove(Frame& f, const Hero& hero, FPVector2 dirToMove) const;

protected:
    CasterHolds HeldOnCaster(const Skill&) const override { return {}; }
    FP KeepInOwnBase(Frame& f, const Hero& hero, FPVector2 dirToMove, FP range) const;

private:
    void CutWithBlade(Frame& f, Skill& skill, Hero& caster) const;
};
BOOST_DESCRIBE_STRUCT(MoveWeaponSkillData, (MoveSkillData), ())

class MoveWeaponNormadSkillData : public MoveWeaponSkillData {};
BOOST_DESCRIBE_STRUCT(MoveWeaponNormadSkillData, (MoveWeaponSkillData), ())

// The dash grows from minRange uncharged to Range fully charged.
class MoveWeaponChargeSkillData : public MoveWeaponSkillData {
public:
    FP minRange;

    FP GetRangeMove(Frame& f, const Hero& hero, FPVector2 dirToMove) const override;
};
BOOST_DESCRIBE_STRUCT(MoveWeaponChargeSkillData, (MoveWeaponSkillData), (minRange))

}  // namespace Lockstep
