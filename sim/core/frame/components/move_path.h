// A straight path that a forced move or a move skill follows.
#pragma once

#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct MovePath {
    FP CurrentTimeMove{};
    FP CurrentSpeed{};  // units per second
    FPVector2 dirToMove{};
    FP distanceMoved{};
    FP DistanceToMove{};

    LOCKSTEP_RECORD(MovePath, 131, CurrentTimeMove, CurrentSpeed, dirToMove, distanceMoved, DistanceToMove)
};

}  // namespace Lockstep
