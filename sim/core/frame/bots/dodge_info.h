// The enemy skill and gun skill a bot must get away from.
#pragma once

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct SkillDodgeInfo {
    EntityRefSkill skillToDodge{};
    FPVector2 posToDodge{};
    bool isMustToDodge{};

    constexpr int32_t GetHashCode() const { return HashFields(239, skillToDodge, posToDodge, isMustToDodge); }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, posToDodge, isMustToDodge, skillToDodge);
    }
};

struct GunSkillDodgeInfo {
    EntityRefSkill skillToDodge{};
    FPVector2 centerPos{};
    int16_t skillReActive{};

    constexpr int32_t GetHashCode() const { return HashFields(241, skillToDodge, centerPos, skillReActive); }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, centerPos, skillReActive, skillToDodge);
    }
};

}  // namespace Lockstep
