// The packing of a fire point into one fixed-point value, as the client's
// input carries it: (x + 40, y + 40) kept to thousandths, the first part
// times 10,000,000 plus the second. A negative value means "no point". A
// value the encoder cannot produce (a part of 10,000,000 raw or more) is not
// a point either, so that nothing downstream multiplies a runaway coordinate.
#pragma once

#include <optional>

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/globals/input.h"

namespace Lockstep {

struct FirePoint {
    static constexpr int64_t kPartBase = 10'000'000;

    // Coordinates below -40 are clamped to -40; a coordinate must stay below
    // 112.58 to travel unchanged.
    static FP Encode(FPVector2 point);
    // The point, or nothing for a negative or out-of-range value.
    static std::optional<FPVector2> Decode(FP packed);
};

// The input as the rules read it: a pointing button whose point is neither
// "none" nor a point the encoder can make is no button at all.
Input EffectiveInput(const Input& input);

}  // namespace Lockstep
