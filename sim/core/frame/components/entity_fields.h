// The own fields blocks of the map's entities: base zones, environment objects,
// items, bombs and boxes.
#pragma once

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct BaseZoneFields {
    FP initRadius{};
    FP currentTime{};
    FP radius{};
    TeamId teamID{};
    AssetRefBaseZoneSpec _BaseZoneSpec{};

    constexpr int32_t GetHashCode() const {
        return HashFields(251, initRadius, currentTime, radius, teamID, _BaseZoneSpec);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, initRadius, currentTime, radius);
        SerializeAs<int32_t>(s, teamID);
        s.Serialize(_BaseZoneSpec);
    }
};

struct EnvirObjectFields {
    FP currentTime{};
    bool isDestroy{};
    int16_t ViewData{};    // grassGroup * 1000 + DifferType * 10 + isInverted of its spawner
    int16_t colliderID{};  // its entry in the static-collider table, or -1
    int16_t SpawnerIndex{};
    AssetRefBasicEnvirSpec _EnvirSpec{};

    constexpr int32_t GetHashCode() const {
        return HashFields(263, currentTime, isDestroy, ViewData, colliderID, SpawnerIndex, _EnvirSpec);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, currentTime, isDestroy, ViewData, colliderID, SpawnerIndex, _EnvirSpec);
    }
};

// A base item has no fields of its own; nothing of it is serialised.
struct BaseItemFields {
    constexpr int32_t GetHashCode() const { return 271; }
    template <typename S>
    void Serialize(S&) {}
};

struct BaseItemDynamicFields {
    FPVector2 originalPos{};  // where a dropped star fell from

    constexpr int32_t GetHashCode() const { return HashFields(277, originalPos); }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(originalPos);
    }
};

struct BoomEntityFields {
    FP currentTimeDestroy{};
    FP currentTimeState{};
    FP speed{};
    BoomState currentState{};
    bool WasKilledByDamaged{};
    AssetRefBoomData _boomData{};
    EntityRefHero targetHero{};

    constexpr int32_t GetHashCode() const {
        return HashFields(383, currentTimeDestroy, currentTimeState, speed, currentState, WasKilledByDamaged, _boomData,
                          targetHero);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, currentTimeDestroy, currentTimeState, speed, currentState, WasKilledByDamaged, _boomData,
                        targetHero);
    }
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

    constexpr int32_t GetHashCode() const {
        return HashFields(389, colliderID, _BoxItemData, currentTimeDelay, BigBoxIndex, isDestroy, WasMarkedCantLoop,
                          itemDrops, HasBoom);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, colliderID, currentTimeDelay, BigBoxIndex, isDestroy, WasMarkedCantLoop, itemDrops, HasBoom,
                        _BoxItemData);
    }
};

}  // namespace Lockstep
