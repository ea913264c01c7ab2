// The 2D transform carried inline by every entity that has a place on the map.
#pragma once

#include "sim/core/frame/records/record_hash.h"

namespace Lockstep {

struct Transform2D {
    FPVector2 Position;
    FP Rotation;  // radians; rotation r faces (sin(-r), cos(-r))

    constexpr int32_t GetHashCode() const { return HashFields(419, Position, Rotation); }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(Position);
        s.Serialize(Rotation);
    }
};

}  // namespace Lockstep
