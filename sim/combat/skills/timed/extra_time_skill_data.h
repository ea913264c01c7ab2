// The base of the skills that run through three timed phases once active: a
// boot (wind-up), an active phase and an end phase, after which the skill ends.
// Each phase begins on the update after the previous one ran out, so a phase
// of zero length still takes one tick. The phase time is the skill's
// ActivationTime field; the active phase lasts the data's ActivationTime.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

class ExtraTimeSkillData : public SkillData {
public:
    FP bootTime;
    FP effectEndTime;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* hero) const override;

    // Counts the phase down, runs the phase's own update, and steps on when it is over.
    virtual void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const;
    virtual void UpdateBootTime(Frame&, Skill&, Hero*) const {}
    virtual void UpdateActiveTime(Frame&, Skill&, Hero*) const {}
    virtual void UpdateEndTime(Frame&, Skill&, Hero*) const {}
    // The steps into each phase.
    virtual void BootTime(Frame& f, Skill& skill, Hero* hero) const;
    virtual void ActiveTime(Frame& f, Skill& skill, Hero* hero) const;
    virtual void EndTime(Frame& f, Skill& skill, Hero* hero) const;

    void NextStep(Frame& f, Skill& skill, Hero* hero) const;
};
BOOST_DESCRIBE_STRUCT(ExtraTimeSkillData, (SkillData), (bootTime, effectEndTime))

}  // namespace Lockstep
