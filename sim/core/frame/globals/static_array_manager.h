// The static-collider table: entry i holds the reference of the entity that
// stands for the map's static collider with id i (0 = no collider). Entries are
// never cleared; a destroyed entity's entry simply stops resolving.
#pragma once

#include <stdexcept>

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct StaticArrayManager {
    static constexpr int staticStatusSize = 1500;

    EntityRef staticStatus_[staticStatusSize]{};
    int16_t maxStaticInMaps{};

    EntityRef& staticStatus(int i) {
        if (i < 0 || i >= staticStatusSize) throw std::out_of_range("staticStatus index");
        return staticStatus_[i];
    }
    const EntityRef& staticStatus(int i) const { return const_cast<StaticArrayManager*>(this)->staticStatus(i); }

    LOCKSTEP_VALUES_FIRST_RECORD(StaticArrayManager, 109, staticStatus_, maxStaticInMaps)
};

}  // namespace Lockstep
