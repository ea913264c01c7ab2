// The simulation's random generator: 32 bits of state kept in the frame, so it
// is copied, serialised and hashed with it and every peer draws the same
// sequence from the same seed. Every draw advances the state exactly once
// (except a draw over an empty range, which does not advance at all), so the
// order of draws is part of the result: never make two draws in one
// expression.
#pragma once

#include "platform/lockstep/math/fixed_point.h"

#include <cstdint>
#include <type_traits>

namespace Lockstep {

class BitStream;

// A permuted congruential generator: a full-period 32-bit linear congruential
// state (every seed, zero included, runs through all 2^32 states) with an
// output permutation that hides the weak low bits of the plain recurrence.
struct RNGSession {
    uint32_t State = 0;

    RNGSession() = default;
    explicit RNGSession(uint32_t seed);

    // 32 uniform bits.
    uint32_t NextUInt32();

    // An integer in [min, max): the upper bound is excluded. The bounds may come
    // in either order; equal bounds give min without a draw.
    int32_t Next(int32_t min, int32_t max);
    // A fixed-point value drawn uniformly from [min, max) on raw units, with the
    // same rules for the bounds.
    FP Next(FP min, FP max);

    void Serialize(BitStream& stream);
    int32_t GetHashCode() const;

    friend bool operator==(const RNGSession&, const RNGSession&) = default;
};

// The frame copies and checksums its records as raw bytes.
static_assert(sizeof(RNGSession) == 4 && std::is_trivially_copyable_v<RNGSession>);

}  // namespace Lockstep
