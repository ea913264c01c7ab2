// The pick-up component of base and dynamic items: its timer, visibility,
// owning team and spec.
#pragma once

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct ItemInfo {
    FP currentTime{};
    bool canTakeItem{};
    bool isTaken{};
    bool isDestroy{};
    TeamId teamIDBelong{};
    AssetRefItemSpec _itemSpec{};  // property itemSpec, through Frame::FindAsset
    int32_t Value{};
    bool isInMiddle{};
    bool WasMarkedCantLoop{};

    LOCKSTEP_VALUES_FIRST_RECORD(ItemInfo, 211, currentTime, canTakeItem, isTaken, isDestroy, teamIDBelong, _itemSpec,
                                 Value, isInMiddle, WasMarkedCantLoop)
};

}  // namespace Lockstep
