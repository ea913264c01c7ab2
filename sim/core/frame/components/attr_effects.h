// A hero's twenty status-effect slots.
#pragma once

#include <stdexcept>

#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct AttrEffectController {
    FP ExpireTime{};
    FP Amount{};
    FP Interval{};
    bool IsActive{};
    AssetRefAttrEffect _AttrEffectRef{};
    EntityRef Owner_Ref{};
    uint8_t SkillType{};
    MyRobotFxType FxType{};
    bool isUnique{};

    LOCKSTEP_VALUES_FIRST_RECORD(AttrEffectController, 149, ExpireTime, Amount, Interval, IsActive, _AttrEffectRef,
                                 Owner_Ref, SkillType, FxType, isUnique)
};

struct EntityAttrEffects {
    static constexpr int AttrEffectsSize = 20;

    AttrEffectController AttrEffects_[AttrEffectsSize]{};

    // Returns the slot itself, so writes through the reference change the record. Indexes 0 to 19
    // pass, while -1 and 20 throw std::out_of_range instead of touching memory outside the array.
    // Indexing AttrEffects_ directly skips this check.
    AttrEffectController& AttrEffects(int i) {
        if (i < 0 || i >= AttrEffectsSize) throw std::out_of_range("AttrEffects index");
        return AttrEffects_[i];
    }

    // Lists the array member, not the accessor; the slot count is fixed by the type, so no length
    // is stored.
    LOCKSTEP_RECORD(EntityAttrEffects, 167, AttrEffects_)
};

}  // namespace Lockstep
