// The enemy skill and gun skill a bot must get away from.
#pragma once

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct SkillDodgeInfo {
    EntityRefSkill skillToDodge{};
    FPVector2 posToDodge{};
    bool isMustToDodge{};

    LOCKSTEP_VALUES_FIRST_RECORD(SkillDodgeInfo, 239, skillToDodge, posToDodge, isMustToDodge)
};

struct GunSkillDodgeInfo {
    EntityRefSkill skillToDodge{};
    FPVector2 centerPos{};
    int16_t skillReActive{};

    LOCKSTEP_VALUES_FIRST_RECORD(GunSkillDodgeInfo, 241, skillToDodge, centerPos, skillReActive)
};

}  // namespace Lockstep
