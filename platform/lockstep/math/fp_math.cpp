#include "platform/lockstep/math/fp_math.h"

#include <bit>

namespace Lockstep::FPMath {

namespace {

// Floor of the square root of high * 2^64 + low, digit by digit, two bits of
// the radicand at a time. With high below 2^62 the remainder (never above
// 2 * root) fits one word.
uint64_t WideSqrt(uint64_t high, uint64_t low) {
    const int bits = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
    uint64_t root = 0;
    uint64_t remainder = 0;
    for (int shift = (bits + 1) / 2 * 2 - 2; shift >= 0; shift -= 2) {
        const uint64_t pair = shift >= 64 ? (high >> (shift - 64)) & 3u : (low >> shift) & 3u;
        remainder = (remainder << 2) | pair;
        const uint64_t trial = (root << 2) | 1u;
        root <<= 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1u;
        }
    }
    return root;
}

}  // namespace

uint64_t IntegerSqrt(uint64_t x) { return WideSqrt(0, x); }

FP Sqrt(FP x) {
    if (x.RawValue <= 0) return FP::_0;
    // A 16.16 value with raw r has the root sqrt(r * 2^16) in raw units.
    const auto raw = static_cast<uint64_t>(x.RawValue);
    return FP::FromRaw(static_cast<int64_t>(WideSqrt(raw >> 48, raw << 16)));
}

}  // namespace Lockstep::FPMath
