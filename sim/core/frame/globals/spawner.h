// A baked spawn point of the map (heroes, environment, items, zones, boxes); the
// star spawners are also copied into the globals and carry runtime state there.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct Spawner {
    bool IsActive{};
    EntityRef SpawnedEntity{};
    Lockstep::SpawnType SpawnType{};
    EnvirType envirType{};
    uint8_t isInverted{};
    FPVector2 position{};  // world x, world z
    int16_t DifferType{};
    int16_t grassGroup{};
    FPVector2 BoxCollider{};
    FPVector3 offsetChild{};
    FP scaleChild{};
    int32_t collisionStaticIndex{};  // 1 + static collider index; 0 = none

    LOCKSTEP_VALUES_FIRST_RECORD(Spawner, 227, IsActive, SpawnedEntity, SpawnType, envirType, isInverted, position,
                                 DifferType, grassGroup, BoxCollider, offsetChild, scaleChild, collisionStaticIndex)
};

}  // namespace Lockstep
