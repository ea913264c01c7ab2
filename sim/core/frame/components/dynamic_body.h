// The physics body carried inline by bases, heroes, skills, skill pieces and
// bombs. This record holds only what the rules read and write until the 2D
// physics layer supplies its own body record, which takes this one's place
// field for field (the frame registers the body with the physics scene).
#pragma once

#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct DynamicBody {
    FPVector2 Velocity;
    FP AngularVelocity;
    FP CircleRadius;
    bool IsTrigger = false;
    bool IsKinematic = false;
    bool Enabled = false;
    int32_t Layer = 0;

    constexpr int32_t GetHashCode() const {
        return HashFields(421, Velocity, AngularVelocity, CircleRadius, IsTrigger, IsKinematic, Enabled, Layer);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, Velocity, AngularVelocity, CircleRadius, IsTrigger, IsKinematic, Enabled, Layer);
    }
};

}  // namespace Lockstep
