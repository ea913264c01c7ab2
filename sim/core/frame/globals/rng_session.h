// The frame's one random sequence, kept in the globals. Its whole state is 32
// bits, so copying, serialising and checksumming the frame covers it; every
// draw advances it, so the order of draws is part of the rules.
#pragma once

#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct RngSession {
    uint32_t State;

    // A zero seed would stall the generator, so it is mapped to a fixed value.
    constexpr void Seed(int32_t seed) {
        State = static_cast<uint32_t>(seed);
        if (State == 0) State = 0x9E3779B9u;
    }

    // The next 32 random bits (xorshift32).
    constexpr uint32_t NextBits() {
        if (State == 0) State = 0x9E3779B9u;
        uint32_t x = State;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        State = x;
        return x;
    }

    // An integer in [min, max); the bounds may come in either order; min when
    // both are equal (without a draw).
    constexpr int32_t Next(int32_t min, int32_t max) {
        if (min == max) return min;
        if (min > max) {
            const int32_t t = min;
            min = max;
            max = t;
        }
        const auto span = static_cast<uint64_t>(int64_t{max} - int64_t{min});
        return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(NextBits() % span));
    }

    // A fixed-point value in [min, max) (min when both are equal).
    constexpr FP Next(FP min, FP max) {
        if (min == max) return min;
        if (min > max) {
            const FP t = min;
            min = max;
            max = t;
        }
        const auto span = static_cast<uint64_t>(max.RawValue - min.RawValue);
        const uint64_t bits = (uint64_t{NextBits()} << 32) | NextBits();
        return FP::FromRaw(min.RawValue + static_cast<int64_t>(bits % span));
    }

    constexpr int32_t GetHashCode() const { return HashFields(449, State); }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(State);
    }
};

}  // namespace Lockstep
