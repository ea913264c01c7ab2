// Fixed-size bit sets kept inside frame records: bit b lives in word b / 32 at
// position b % 32, least significant bit first. Callers pass only valid bits.
#pragma once

#include <cstdint>

#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

template <int Words, uint32_t Seed>
struct BitSet {
    static constexpr int BitsSize = Words * 32;

    uint32_t bits[Words] = {};

    constexpr void Set(int b) { bits[b / 32] |= 1u << (b % 32); }
    constexpr void Clear(int b) { bits[b / 32] &= ~(1u << (b % 32)); }
    constexpr bool IsSet(int b) const { return (bits[b / 32] & (1u << (b % 32))) != 0; }

    friend constexpr bool operator==(const BitSet&, const BitSet&) = default;

    LOCKSTEP_RECORD(BitSet, Seed, bits)
};

using BitSet128 = BitSet<4, 401>;
using BitSet256 = BitSet<8, 409>;

}  // namespace Lockstep
