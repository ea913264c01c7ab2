// The own fields blocks of the map's entities: base zones, environment objects,
// items, bombs and boxes.
#pragma once

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct BaseZoneFields {
    FP initRadius{};
    FP currentTime{};
    FP radius{};
    TeamId teamID{};
    AssetRefBaseZoneSpec _BaseZoneSpec{};

    LOCKSTEP_VALUES_FIRST_RECORD(BaseZoneFields, 251, initRadius, currentTime, radius, teamID, _BaseZoneSpec)
};

struct EnvirObjectFields {
    FP currentTime{};
    bool isDestroy{};
    int16_t ViewData{};    // grassGroup * 1000 + DifferType * 10 + isInverted of its spawner
    int16_t colliderID{};  // its entry in the static-collider table, or -1
    int16_t SpawnerIndex{};
    AssetRefBasicEnvirSpec _EnvirSpec{};

    LOCKSTEP_RECORD(EnvirObjectFields, 263, currentTime, isDestroy, ViewData, colliderID, SpawnerIndex, _EnvirSpec)
};

// A base item has no fields of its own; nothing of it is serialised.
struct BaseItemFields {
    LOCKSTEP_RECORD(BaseItemFields, 271)
};

struct BaseItemDynamicFields {
    FPVector2 originalPos{};  // where a dropped star fell from

    LOCKSTEP_RECORD(BaseItemDynamicFields, 277, originalPos)
};

struct BoomEntityFields {
    FP currentTimeDestroy{};
    FP currentTimeState{};
    FP speed{};
    BoomState currentState{};
    bool WasKilledByDamaged{};
    AssetRefBoomData _boomData{};
    EntityRefHero targetHero{};

    LOCKSTEP_RECORD(BoomEntityFields, 383, currentTimeDestroy, currentTimeState, speed, currentState,
                    WasKilledByDamaged, _boomData, targetHero)
};

struct BoxItemFields {
    int16_t colliderID{};  // 0 = none
    AssetRefBoxItemData _BoxItemData{};
    FP currentTimeDelay{};
    uint8_t BigBoxIndex{};
    bool isDestroy{};
    bool WasMarkedCantLoop{};
    uint8_t itemDrops{};
    bool HasBoom{};

    LOCKSTEP_VALUES_FIRST_RECORD(BoxItemFields, 389, colliderID, _BoxItemData, currentTimeDelay, BigBoxIndex, isDestroy,
                                 WasMarkedCantLoop, itemDrops, HasBoom)
};

}  // namespace Lockstep
