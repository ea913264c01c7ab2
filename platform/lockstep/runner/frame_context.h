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
