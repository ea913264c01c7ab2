// Dashes along the caster's facing. The crazy charge runs through obstacles,
// breaks them and pushes and hits each enemy it meets once; the ghost fade
// strikes ahead, dashes, and on a second press within ActivationTime walks
// back to where it began. Both stop one hero radius short of a wall.
#pragma once

#include "sim/combat/skills/moves/move_skill_data.h"

namespace Lockstep {

class CrazyChargeSkillData : public MoveSkillData {
public:
    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;
    int32_t GetLayerMove(const Hero& caster) const override;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(CrazyChargeSkillData, (MoveSkillData), ())

// Phases: 1 dash, 2 wait (the caster is free), 3 return.
class GhostFadeSkillData : public MoveSkillData {
public:
    static constexpr int32_t kDash = 1;
    static constexpr int32_t kWait = 2;
    static constexpr int32_t kReturn = 3;

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void ActiveSkillInUsingState(Frame& f, Hero* caster, Skill& skill) const override;
    void SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;
    int32_t GetLayerMove(const Hero& caster) const override;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;

private:
    // The box of colliderWeapon just ahead of the caster: enemies and other targets take the effects.
    void Strike(Frame& f, Hero& caster, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(GhostFadeSkillData, (MoveSkillData), ())

}  // namespace Lockstep
