// The pick-up component of base and dynamic items: its timer, visibility,
// owning team and spec.
#pragma once

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/asset_refs.h"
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

    constexpr int32_t GetHashCode() const {
        return HashFields(211, currentTime, canTakeItem, isTaken, isDestroy, teamIDBelong, _itemSpec, Value, isInMiddle,
                          WasMarkedCantLoop);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, currentTime, canTakeItem, isTaken, isDestroy);
        SerializeAs<int32_t>(s, teamIDBelong);
        SerializeFields(s, Value, isInMiddle, WasMarkedCantLoop, _itemSpec);
    }
};

}  // namespace Lockstep
