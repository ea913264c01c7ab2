// The grapple: the skill entity flies straight ahead at constant speed until
// it meets something (walls it passes); an enemy hero it meets is grabbed and
// takes the first enemy effect. After DelayTimeMove the caster dashes to it,
// stopping short of any wall on the way, and a grabbed enemy it reaches takes
// the second effect and is knocked back. Meeting nothing ends it at full range.
#pragma once

#include "sim/combat/skills/moves/move_skill_data.h"

namespace Lockstep {

// Phases: 0 flight, 1 delay, 2 dash. Sticky entry 0 is the grabbed enemy.
class CloseUpSkillData : public MoveSkillData {
public:
    static constexpr int32_t kFlight = 0;
    static constexpr int32_t kDelay = 1;
    static constexpr int32_t kDash = 2;

    FP DelayTimeMove;
    FP knockBackSpeed;
    FP knockBackRange;  // measured from the enemy's centre

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    void UpdatePlayerAndSkillPosition(Hero& caster, Skill& skill, FPVector2 position) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;

    virtual void MoveSkill(Frame& f, Skill& skill, Hero& caster) const;
    virtual void NextState(Frame& f, Skill& skill, Hero& caster) const;
    // The arrival strike on the grabbed enemy.
    virtual void DoEndSkill(Frame& f, Skill& skill, Hero& caster) const;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(CloseUpSkillData, (MoveSkillData), (DelayTimeMove, knockBackSpeed, knockBackRange))

}  // namespace Lockstep
