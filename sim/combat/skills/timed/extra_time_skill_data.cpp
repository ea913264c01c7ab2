/*
 * Drives a cast through its phases with one countdown and one step marker, both kept in the
 * skill's fields. An update counts down, runs the current phase's hook and, once the time is used
 * up, calls the virtual step into the next phase. That step must set both the new time and the new
 * marker, so an override has to call its parent version.
 */
#include "sim/combat/skills/timed/extra_time_skill_data.h"

#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

void ExtraTimeSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    SkillData::ActiveSkill(f, hero, skill);
    // With no step and no time left, the first timed update goes straight on to BootTime.
    skill.Fields.stepSkill = StepSkill::NONE;
    skill.Fields.ActivationTime = FP::_0;
}

void ExtraTimeSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* hero) const {
    SkillData::UpdateSkill(f, skill, hero);
    // Tested after the parent update, so a skill that is done or gone by then is not advanced.
    if (skill.Fields.IsActiveSkill && !skill.Fields.IsDoneSkill && skill._entity.IsLive()) {
        UpdateSkillByTime(f, skill, hero);
    }
}

void ExtraTimeSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    fields.ActivationTime = fields.ActivationTime - f.DeltaTime();
    switch (fields.stepSkill) {
        case StepSkill::BOOT_TIME:
            UpdateBootTime(f, skill, hero);
            break;
        case StepSkill::ACTIVE_SKILL:
            UpdateActiveTime(f, skill, hero);
            break;
        case StepSkill::END_SKILL:
            UpdateEndTime(f, skill, hero);
            break;
        case StepSkill::NONE:
            break;
    }
    // True at zero or below. The hook has already run this tick, so a phase of zero length still
    // gets one update.
    if (fields.ActivationTime.RawValue < 1) NextStep(f, skill, hero);
}

void ExtraTimeSkillData::NextStep(Frame& f, Skill& skill, Hero* hero) const {
    switch (skill.Fields.stepSkill) {
        case StepSkill::NONE:
            BootTime(f, skill, hero);
            break;
        case StepSkill::BOOT_TIME:
            ActiveTime(f, skill, hero);
            break;
        case StepSkill::ACTIVE_SKILL:
            EndTime(f, skill, hero);
            break;
        case StepSkill::END_SKILL:
            DeactiveSkill(f, &skill);
            break;
    }
}

void ExtraTimeSkillData::BootTime(Frame&, Skill& skill, Hero*) const {
    skill.Fields.ActivationTime = bootTime;
    skill.Fields.stepSkill = StepSkill::BOOT_TIME;
}

void ExtraTimeSkillData::ActiveTime(Frame&, Skill& skill, Hero*) const {
    skill.Fields.ActivationTime = ActivationTime;
    skill.Fields.stepSkill = StepSkill::ACTIVE_SKILL;
}

void ExtraTimeSkillData::EndTime(Frame&, Skill& skill, Hero*) const {
    skill.Fields.ActivationTime = effectEndTime;
    skill.Fields.stepSkill = StepSkill::END_SKILL;
}

}  // namespace Lockstep
