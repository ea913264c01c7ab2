// The navigation agent carried inline by heroes and bombs. Like DynamicBody it
// keeps only what the rules use until the navigation layer supplies its agent
// record, which takes this one's place (registered by the frame at construction).
#pragma once

#include "sim/core/frame/records/asset_ref.h"
#include "sim/core/frame/records/record_hash.h"

namespace Lockstep {

class NavMeshAgentConfig;

struct NavMeshAgent {
    FPVector2 Destination;
    FPVector2 Velocity;
    FP Speed;
    bool IsActive = false;
    bool HasDestination = false;
    AssetRef<NavMeshAgentConfig> Config;

    constexpr int32_t GetHashCode() const {
        return HashFields(431, Destination, Velocity, Speed, IsActive, HasDestination, Config);
    }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(Destination);
        s.Serialize(Velocity);
        s.Serialize(Speed);
        s.Serialize(IsActive);
        s.Serialize(HasDestination);
        s.Serialize(Config);
    }
};

}  // namespace Lockstep
