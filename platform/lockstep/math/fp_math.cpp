#include "platform/lockstep/math/fp_math.h"

#include <array>
#include <bit>

namespace Lockstep::FPMath {

namespace {

// --- Roots -----------------------------------------------------------------

// ceil(sqrt(i + 1) * 256) for i in [64, 256): an estimate from the leading
// eight bits that is never below the root.
constexpr std::array<uint16_t, 256> MakeRootSeeds() {
    std::array<uint16_t, 256> t{};
    for (uint32_t i = 64; i < 256; ++i) {
        const uint32_t target = (i + 1) << 16;  // (i + 1) * 256^2
        uint32_t r = 0;
        while (r * r < target) ++r;
        t[i] = static_cast<uint16_t>(r);
    }
    return t;
}
constexpr std::array<uint16_t, 256> kRootSeeds = MakeRootSeeds();

// Continues the digit-by-digit root of a number whose leading part has the
// exact root `root` and remainder `remainder`, over `pairs` more pairs of zero
// bits.
constexpr uint64_t ExtendRoot(uint64_t root, uint64_t remainder, int pairs) {
    for (int i = 0; i < pairs; ++i) {
        remainder <<= 2;
        const uint64_t trial = (root << 2) | 1u;
        root <<= 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1u;
        }
    }
    return root;
}

// --- Tables ------------------------------------------------------------------
//
// Both tables hold 1024 steps of a curve in Q30 (2^30 is 1.0) and are read by
// linear interpolation. They are computed at compile time from integer series
// in Q62, so every entry is the exact value rounded to Q30.

constexpr int kQ = 30;
constexpr int64_t kOneQ30 = int64_t{1} << kQ;
constexpr int kTableBits = 10;
constexpr int kSteps = 1 << kTableBits;
constexpr int64_t kPiQ30 = 3373259426;      // pi * 2^30, rounded
constexpr int64_t kPiHalfQ30 = 1686629713;  // pi / 2 * 2^30, rounded

__extension__ using Wide = unsigned __int128;
constexpr int kSeriesQ = 62;
constexpr uint64_t kOneQ62 = uint64_t{1} << kSeriesQ;
constexpr uint64_t kPiHalfQ62 = 7244019458077122842;  // pi / 2 * 2^62, rounded

constexpr uint64_t MulQ62(uint64_t a, uint64_t b) { return static_cast<uint64_t>((Wide{a} * b) >> kSeriesQ); }
constexpr uint64_t DivQ62(uint64_t a, uint64_t b) { return static_cast<uint64_t>((Wide{a} << kSeriesQ) / b); }
constexpr int32_t RoundQ62ToQ30(uint64_t v) {
    return static_cast<int32_t>((v + (uint64_t{1} << (kSeriesQ - kQ - 1))) >> (kSeriesQ - kQ));
}

// sin(x) for 0 <= x <= pi / 2 in Q62, by its Taylor series; the odd and even
// terms are summed apart so that everything stays unsigned.
constexpr uint64_t SinSeriesQ62(uint64_t x) {
    const uint64_t x2 = MulQ62(x, x);
    uint64_t term = x;
    uint64_t added = x;
    uint64_t taken = 0;
    for (uint64_t k = 1; term != 0; ++k) {
        term = MulQ62(term, x2) / ((2 * k) * (2 * k + 1));
        (k % 2 == 1 ? taken : added) += term;
    }
    return added - taken;
}

// atan(x) for 0 <= x <= 1 in Q62, by Euler's series
// atan x = sum (2^2n (n!)^2 / (2n + 1)!) x^(2n+1) / (1 + x^2)^(n+1),
// whose terms at least halve each time.
constexpr uint64_t AtanSeriesQ62(uint64_t x) {
    const uint64_t x2 = MulQ62(x, x);
    const uint64_t d = kOneQ62 + x2;
    const uint64_t y = DivQ62(x2, d);
    uint64_t term = DivQ62(x, d);
    uint64_t sum = term;
    for (uint64_t n = 1; term != 0; ++n) {
        term = static_cast<uint64_t>(Wide{MulQ62(term, y)} * (2 * n) / (2 * n + 1));
        sum += term;
    }
    return sum;
}

// One entry past the end, so that reading the last step's neighbour is safe.
using Table = std::array<int32_t, kSteps + 2>;

constexpr Table MakeQuarterSine() {
    Table t{};
    for (int i = 0; i <= kSteps; ++i) {
        const auto x = static_cast<uint64_t>(Wide{kPiHalfQ62} * static_cast<uint64_t>(i) / kSteps);
        t[i] = RoundQ62ToQ30(SinSeriesQ62(x));
    }
    t[kSteps + 1] = t[kSteps];
    return t;
}

constexpr Table MakeArcTangent() {
    Table t{};
    for (int i = 0; i <= kSteps; ++i) {
        t[i] = RoundQ62ToQ30(AtanSeriesQ62(static_cast<uint64_t>(i) << (kSeriesQ - kTableBits)));
    }
    t[kSteps + 1] = t[kSteps];
    return t;
}

constexpr Table kQuarterSine = MakeQuarterSine();
constexpr Table kArcTangent = MakeArcTangent();

static_assert(kQuarterSine[0] == 0 && kQuarterSine[kSteps] == kOneQ30);
static_assert(kQuarterSine[kSteps / 2] == 759250125);  // sin(pi / 4) * 2^30
static_assert(kArcTangent[kSteps] == 843314857);       // atan(1) * 2^30
static_assert(kArcTangent[kSteps] * 2 - 1 == kPiHalfQ30);

// The table value at a Q30 position in [0, 1].
constexpr int64_t Interpolate(const Table& t, uint32_t position) {
    constexpr int fractionBits = kQ - kTableBits;
    const uint32_t i = position >> fractionBits;
    const int64_t fraction = position & ((uint32_t{1} << fractionBits) - 1);
    return t[i] + (((t[i + 1] - t[i]) * fraction) >> fractionBits);
}

// Q30 to raw, rounding the magnitude so that the result stays symmetric.
constexpr FP RoundFromQ30(int64_t magnitude, bool negative) {
    const int64_t raw = (magnitude + (int64_t{1} << (kQ - FP::Precision - 1))) >> (kQ - FP::Precision);
    return FP::FromRaw(negative ? -raw : raw);
}
constexpr FP TruncateFromQ30(int64_t magnitude, bool negative) {
    const int64_t raw = magnitude >> (kQ - FP::Precision);
    return FP::FromRaw(negative ? -raw : raw);
}

// --- Angles ------------------------------------------------------------------

// A non-negative angle of raw radians as a binary angle: 2^32 per turn. The
// factor, 2^16 / (2 pi) binary units per raw unit, is held with 32 fraction
// bits, and only the product modulo 2^64 matters, so the wrapping multiply
// drops the whole turns for free.
constexpr uint32_t ToTurn(uint64_t raw) {
    constexpr uint64_t kTurnsPerRawQ32 = 44798133900177;  // 2^47 / pi, rounded
    return static_cast<uint32_t>((raw * kTurnsPerRawQ32) >> 32);
}

constexpr uint64_t AbsRaw(int64_t raw) { return raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw); }

// sin of a binary angle in Q30, as a magnitude and a sign.
constexpr int64_t SineOfTurn(uint32_t turn, bool& negative) {
    constexpr uint32_t quarter = uint32_t{1} << 30;
    const uint32_t quadrant = turn >> 30;
    uint32_t offset = turn & (quarter - 1);
    if (quadrant & 1u) offset = quarter - offset;  // the falling half of each hump
    negative = quadrant >= 2;
    return Interpolate(kQuarterSine, offset);
}

}  // namespace

uint64_t IntegerSqrt(uint64_t x) {
    if (x < 64) {
        uint64_t r = 0;
        while ((r + 1) * (r + 1) <= x) ++r;
        return r;
    }
    // x = m * 4^h with m in [64, 256): the seed table gives sqrt(m) to within
    // about 0.4 %, from above, and two Newton steps from above bring that to
    // within a unit or two of the root.
    const int h = ((63 - std::countl_zero(x)) >> 1) - 3;
    const uint64_t m = x >> (2 * h);
    uint64_t r = (uint64_t{kRootSeeds[m]} << h >> 8) + 1;
    r = (r + x / r) >> 1;
    r = (r + x / r) >> 1;
    // Integer Newton from above never falls below the floor of the root; a
    // few steps down reach it.
    while (r > 0xFFFFFFFFu || r * r > x) --r;
    return r;
}

FP Sqrt(FP x) {
    if (x.RawValue <= 0) return FP::_0;
    // A 16.16 value with raw r has the root sqrt(r * 2^16) in raw units.
    const auto raw = static_cast<uint64_t>(x.RawValue);
    if (raw < (uint64_t{1} << 48)) return FP::FromRaw(static_cast<int64_t>(IntegerSqrt(raw << 16)));
    // Past 64 bits: the root of raw, then eight more binary digits.
    const uint64_t root = IntegerSqrt(raw);
    return FP::FromRaw(static_cast<int64_t>(ExtendRoot(root, raw - root * root, 8)));
}

FP Sin(FP x) {
    bool negative = false;
    const int64_t magnitude = SineOfTurn(ToTurn(AbsRaw(x.RawValue)), negative);
    return RoundFromQ30(magnitude, negative != (x.RawValue < 0));
}

FP Cos(FP x) {
    bool negative = false;
    const int64_t magnitude = SineOfTurn(ToTurn(AbsRaw(x.RawValue)) + (uint32_t{1} << 30), negative);
    return RoundFromQ30(magnitude, negative);
}

FP Atan2(FP y, FP x) {
    uint64_t ax = AbsRaw(x.RawValue);
    uint64_t ay = AbsRaw(y.RawValue);
    if (ax == 0 && ay == 0) return FP::_0;
    // Bring both below 2^32 so that the Q30 ratio fits; only the ratio counts.
    const int bits = 64 - std::countl_zero(ax | ay);
    if (bits > 32) {
        ax >>= bits - 32;
        ay >>= bits - 32;
    }
    // The octant: atan of the smaller over the larger, then mirrored.
    int64_t angle;
    if (ay <= ax) {
        angle = Interpolate(kArcTangent, static_cast<uint32_t>((ay << kQ) / ax));
    } else {
        angle = kPiHalfQ30 - Interpolate(kArcTangent, static_cast<uint32_t>((ax << kQ) / ay));
    }
    if (x.RawValue < 0) angle = kPiQ30 - angle;
    // Truncated like the engine's angle constants, so that the axes give exactly
    // FP::PiHalf and FP::Pi.
    return TruncateFromQ30(angle, y.RawValue < 0);
}

}  // namespace Lockstep::FPMath
