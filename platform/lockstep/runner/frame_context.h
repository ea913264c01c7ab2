// What all frames of one running match share and read but never own: the
// player count, the tick length, the runtime configuration bytes, the asset
// database and the prediction area. The runner owns it and keeps its address
// fixed for the life of the match.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/lockstep/math/fixed_point.h"
#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

class AssetDatabase;

inline constexpr int32_t kTicksPerSecond = 60;

// Entities far from the local player need not be shown exactly on predicted
// frames. The area's centre is a 3D point: its X and Z are compared with an
// entity's 2D X and Y.
struct PredictionArea {
    bool Active = false;
    FPVector3 Centre;
    FP Radius;

    // Whether an entity at this 2D position lies outside the area. Compared
    // squared, in fixed point, so that every device culls the same entities;
    // a point exactly on the circle is inside.
    constexpr bool Excludes(FPVector2 position) const {
        if (!Active) return false;
        const FP dx = position.X - Centre.X;
        const FP dz = position.Y - Centre.Z;
        return Radius * Radius < dx * dx + dz * dz;
    }
};

struct FrameContext {
    int32_t PlayerCount = 1;
    int32_t TickRate = kTicksPerSecond;
    FP DeltaTime = FP::FromRaw(FP::RawOne / kTicksPerSecond);
    std::vector<uint8_t> RuntimeConfig;  // the match's configuration, in the game's own encoding
    const AssetDatabase* Assets = nullptr;
    PredictionArea Prediction;  // updated by the runner between ticks
};

}  // namespace Lockstep
