// A hero's skill buttons: the fury button and the two chosen skills, each with
// its state, cool-down, data and the skill entity of its last activation.
#pragma once

#include <stdexcept>

#include "sim/core/frame/components/skill_upgrade_level.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

struct SkillButton {
    FP LevelUpgrade{};
    FP TimeCurrent{};
    FP DamgeToResetFurry{};
    FP DamgeNeedForFurry{};
    Lockstep::SkillState SkillState{};
    AssetRefSkillData _SkillDataRef{};
    EntityRefSkill SkillUsing{};
    SkillUpgradeLevel SkillUpgrade{};
    uint8_t skillButtonIndex{};  // 0 fury, 1 and 2 the chosen skills

    LOCKSTEP_VALUES_FIRST_RECORD(SkillButton, 197, LevelUpgrade, TimeCurrent, DamgeToResetFurry, DamgeNeedForFurry,
                                 SkillState, _SkillDataRef, SkillUsing, SkillUpgrade, skillButtonIndex)
};

struct SkillButtonController {
    static constexpr int SkillsSize = 3;

    SkillButton skillFire{};
    SkillButton Skills0{};
    SkillButton Skills1{};
    SkillButton Skills2{};

    const SkillButton& Skills(int i) const { return const_cast<SkillButtonController*>(this)->Skills(i); }
    SkillButton& Skills(int i) {
        switch (i) {
            case 0:
                return Skills0;
            case 1:
                return Skills1;
            case 2:
                return Skills2;
            default:
                throw std::out_of_range("Skills index");
        }
    }

    LOCKSTEP_RECORD(SkillButtonController, 199, skillFire, Skills0, Skills1, Skills2)
};

}  // namespace Lockstep
