/*
 * Checks FPMath against exact integer conditions or long double references. Square roots are
 * tested by the inequality that defines a floor root, so no second root routine is needed. Sines,
 * cosines and arctangents are compared with the standard library, with errors measured in raw
 * units of 1/65536. Rounding and interpolation use small tables of exact results, with halves,
 * negatives, wrapping and turns past half a circle as the edge cases.
 */
#include "platform/lockstep/math/fp_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace Lockstep {
namespace {

// The exact floor root in raw units: r * r <= raw * 2^16 < (r + 1)^2.
bool IsFloorRoot(int64_t raw, int64_t root) {
    // The root of raw / 65536, expressed in raw units, is the root of raw * 65536. That product
    // can reach 2^79, too large for int64_t, hence long double. For raw 2 the radicand is 131072
    // and the root 362, since 362^2 = 131044 and 363^2 = 131769.
    const auto radicand = static_cast<long double>(raw) * 65536.0L;
    const auto r = static_cast<long double>(root);
    return r * r <= radicand && (r + 1) * (r + 1) > radicand;
}

TEST(FPMathSqrt, IsTheExactFloorRootAcrossTheRange) {
    for (int64_t raw : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{65535}, int64_t{65536}, int64_t{65537},
                        int64_t{4} << 16, int64_t{99} << 16, (int64_t{1} << 32) - 1, int64_t{1} << 40,
                        (int64_t{1} << 48) - 1, int64_t{1} << 48, int64_t{3037000499}, INT64_MAX - 1, INT64_MAX}) {
        const FP root = FPMath::Sqrt(FP::FromRaw(raw));
        EXPECT_TRUE(IsFloorRoot(raw, root.RawValue)) << "raw " << raw << " root " << root.RawValue;
    }
    // A sweep with a stride that hits every bit length.
    for (int64_t raw = 1; raw < INT64_MAX / 3; raw = raw * 3 + 7) {
        EXPECT_TRUE(IsFloorRoot(raw, FPMath::Sqrt(FP::FromRaw(raw)).RawValue)) << "raw " << raw;
    }
    EXPECT_EQ(FPMath::Sqrt(FP::FromInt(4)), FP::_2);
    EXPECT_EQ(FPMath::Sqrt(FP::_0_25), FP::_0_50);
}

TEST(FPMathSqrt, NegativeAndZeroGiveZero) {
    EXPECT_EQ(FPMath::Sqrt(FP::_0), FP::_0);
    EXPECT_EQ(FPMath::Sqrt(-FP::_1), FP::_0);
    EXPECT_EQ(FPMath::Sqrt(FP::MinValue), FP::_0);
}

// r * r <= x < (r + 1)^2, checked without overflow.
bool IsIntegerFloorRoot(uint64_t x, uint64_t r) { return r <= 0xFFFFFFFFu && r * r <= x && x - r * r <= 2 * r; }

TEST(FPMathSqrt, IntegerRootIsTheFloorEverywhere) {
    // The helper tests x - r * r <= 2 * r, which is the same as x < (r + 1)^2 but cannot overflow
    // at the largest root. ASSERT stops at the first failure instead of printing up to a hundred
    // thousand.
    for (uint64_t x = 0; x < 100000; ++x) ASSERT_TRUE(IsIntegerFloorRoot(x, FPMath::IntegerSqrt(x))) << x;
    // A multiplicative walk with an odd step visits every bit length with
    // scrambled low bits.
    uint64_t x = 1;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, which the walk relies on.
        x = x * 6364136223846793005u + 1442695040888963407u;
        // x itself is nearly always a large number, so the shifted copy supplies the shorter ones.
        // The remainder keeps the shift below 64, where it is defined.
        for (uint64_t v : {x, x >> (i % 64)}) ASSERT_TRUE(IsIntegerFloorRoot(v, FPMath::IntegerSqrt(v))) << v;
    }
}

TEST(FPMathSqrt, IntegerRootIsExactForPerfectSquaresAndTheirNeighbours) {
    for (uint64_t r : {uint64_t{0}, uint64_t{1}, uint64_t{12345}, uint64_t{4294967295}}) {
        EXPECT_EQ(FPMath::IntegerSqrt(r * r), r);
        // For zero, r * r - 1 would wrap to UINT64_MAX, whose root is not r - 1.
        if (r > 0) {
            EXPECT_EQ(FPMath::IntegerSqrt(r * r - 1), r - 1);
        }
    }
    EXPECT_EQ(FPMath::IntegerSqrt(UINT64_MAX), 4294967295u);
}

constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double Real(FP v) { return static_cast<long double>(v.RawValue) / 65536.0L; }
// Turns the distance from the exact value into raw units, so 0.5 is the best that rounding to the
// nearest raw value can promise in general.
long double ErrorInRaw(FP got, long double exact) { return std::fabs(Real(got) - exact) * 65536.0L; }

TEST(FPMathTrig, SinAndCosWithin053RawFromMinus8PiTo8Pi) {
    const auto limit = static_cast<int64_t>(8 * kPi * 65536);
    long double worstSin = 0, worstCos = 0;
    // The range is about 1.65 million raw units either way, so a step of 7 tries some 470,000
    // angles. The limit of 0.53 leaves just 0.03 beyond perfect rounding.
    for (int64_t raw = -limit; raw <= limit; raw += 7) {
        const FP x = FP::FromRaw(raw);
        worstSin = std::max(worstSin, ErrorInRaw(FPMath::Sin(x), std::sin(Real(x))));
        worstCos = std::max(worstCos, ErrorInRaw(FPMath::Cos(x), std::cos(Real(x))));
    }
    EXPECT_LT(worstSin, 0.53L);
    EXPECT_LT(worstCos, 0.53L);
}

TEST(FPMathTrig, LargeAnglesAreReducedByTheExactTurn) {
    // A turn rounded to raw units can be off by up to half a unit, and that error grows with each
    // turn removed. The first angle is 256 radians, about 40 turns, where it could already reach
    // 20 raw units and fail the limit.
    for (int64_t raw : {int64_t{1} << 24, (int64_t{1} << 31) - 1, -(int64_t{1} << 30) - 12345, int64_t{1} << 40,
                        (int64_t{1} << 44) - 1, -(int64_t{1} << 44) + 987654321}) {
        const FP x = FP::FromRaw(raw);
        EXPECT_LT(ErrorInRaw(FPMath::Sin(x), std::sin(Real(x))), 0.53L) << raw;
        EXPECT_LT(ErrorInRaw(FPMath::Cos(x), std::cos(Real(x))), 0.53L) << raw;
    }
    // Far beyond, the value is meaningless but still a sine.
    for (FP x : {FP::MaxValue, FP::MinValue, FP::FromRaw(int64_t{1} << 50)}) {
        EXPECT_LE(FPMath::Abs(FPMath::Sin(x)), FP::_1);
        EXPECT_LE(FPMath::Abs(FPMath::Cos(x)), FP::_1);
    }
}

TEST(FPMathTrig, KeyAnglesAndSymmetries) {
    EXPECT_EQ(FPMath::Sin(FP::_0), FP::_0);
    EXPECT_EQ(FPMath::Cos(FP::_0), FP::_1);
    // PiHalf is itself rounded, but a sine is so flat at its top that the result still rounds to
    // exactly one.
    EXPECT_EQ(FPMath::Sin(FP::PiHalf), FP::_1);
    EXPECT_EQ(FPMath::Cos(FP::Pi), -FP::_1);
    // Symmetry is checked for equality, not within a tolerance: a mirrored angle must give the
    // mirrored raw value. The range covers a little more than one full turn each way.
    for (int64_t raw = -500000; raw <= 500000; raw += 997) {
        EXPECT_EQ(FPMath::Sin(FP::FromRaw(-raw)), -FPMath::Sin(FP::FromRaw(raw)));
        EXPECT_EQ(FPMath::Cos(FP::FromRaw(-raw)), FPMath::Cos(FP::FromRaw(raw)));
    }
}

TEST(FPMathTrig, Atan2CoversAllQuadrantsTruncatedTowardZero) {
    // Thirteen sizes from one raw unit to nearly half the range give ratios from extremely flat to
    // extremely steep; the sign loops place each pair in all four quadrants.
    const int64_t values[] = {
        1, 3, 100, 6553, 32768, 65536, 65537, 98304, 200000, 1 << 20, 123456789, int64_t{1} << 40, INT64_MAX / 2};
    long double worst = 0;
    for (int64_t ax : values) {
        for (int64_t ay : values) {
            for (int sx : {1, -1}) {
                for (int sy : {1, -1}) {
                    const FP x = FP::FromRaw(sx * ax), y = FP::FromRaw(sy * ay);
                    // Only the ratio matters to atan2, so the raw values go in without being
                    // divided by 65536.
                    const long double exact =
                        std::atan2(static_cast<long double>(y.RawValue), static_cast<long double>(x.RawValue));
                    const FP got = FPMath::Atan2(y, x);
                    const long double error = ErrorInRaw(got, exact);
                    worst = std::max(worst, error);
                    EXPECT_LT(error, 1.01L) << "y " << y.RawValue << " x " << x.RawValue;
                    // Truncation may only bring the angle nearer to zero. The 1e-7 radians of
                    // slack, about 0.007 raw, matches the 0.01 allowed above one unit.
                    EXPECT_LE(std::fabs(Real(got)), std::fabs(exact) + 1e-7L)
                        << "y " << y.RawValue << " x " << x.RawValue;
                }
            }
        }
    }
    // A fine sweep of the unit circle.
    for (int64_t raw = -205887; raw <= 205887; raw += 3) {
        // The sweep covers -pi to pi on a circle of radius 3. The exact angle is taken from the
        // rounded x and y, so errors of Sin and Cos do not count against Atan2.
        const FP x = FPMath::Cos(FP::FromRaw(raw)) * 3, y = FPMath::Sin(FP::FromRaw(raw)) * 3;
        const long double exact =
            std::atan2(static_cast<long double>(y.RawValue), static_cast<long double>(x.RawValue));
        worst = std::max(worst, ErrorInRaw(FPMath::Atan2(y, x), exact));
    }
    EXPECT_LT(worst, 1.01L);
}

TEST(FPMathTrig, Atan2OnAxesAndAtTheOrigin) {
    EXPECT_EQ(FPMath::Atan2(FP::_0, FP::_0), FP::_0);
    EXPECT_EQ(FPMath::Atan2(FP::_0, FP::_1), FP::_0);
    EXPECT_EQ(FPMath::Atan2(FP::_1, FP::_0), FP::PiHalf);
    EXPECT_EQ(FPMath::Atan2(-FP::_1, FP::_0), -FP::PiHalf);
    EXPECT_EQ(FPMath::Atan2(FP::_0, -FP::_1), FP::Pi);
    // Neither argument can be negated within the range, so taking absolute values needs care here.
    // The exact angle is about -154415.6 raw, cut toward zero.
    EXPECT_EQ(FPMath::Atan2(FP::MinValue, FP::MinValue), FP::FromRaw(-154415));  // -3 pi / 4
}

TEST(FPMathRounding, ThreeRulesOnHalvesAndNegatives) {
    struct Case {
        const char* text;
        // RoundToInt takes halves upward, so -2.5 gives -2, while Round takes them to the even
        // neighbour, so 2.5 gives 2 and 3.5 gives 4.
        int32_t halfUp, up, down;
        int64_t halfEven;
    };
    for (auto [text, halfUp, up, down, halfEven] : {Case{"2.5", 3, 3, 2, 2},
                                                    {"3.5", 4, 4, 3, 4},
                                                    {"-2.5", -2, -2, -3, -2},
                                                    {"-1.5", -1, -1, -2, -2},
                                                    {"0.49999", 0, 1, 0, 0},
                                                    {"-0.3", 0, 0, -1, 0},
                                                    {"7", 7, 7, 7, 7},
                                                    {"-7", -7, -7, -7, -7}}) {
        // Exact halves, not the text rule's 0.5 (which is 32767 raw).
        FP x = FP::FromText(text);
        // Relies on AsInt rounding down: -2.5 must become -3 first, so that adding a half gives
        // exactly -2.5 again.
        if (std::string_view(text).ends_with(".5")) x = FP::FromInt(x.AsInt()) + FP::_0_50;
        EXPECT_EQ(FPMath::RoundToInt(x), halfUp) << text;
        EXPECT_EQ(FPMath::CeilToInt(x), up) << text;
        EXPECT_EQ(FPMath::FloorToInt(x), down) << text;
        EXPECT_EQ(FPMath::Round(x), FP::FromInt(halfEven)) << text;
        EXPECT_EQ(FPMath::Ceil(x), FP::FromInt(up)) << text;
        EXPECT_EQ(FPMath::Floor(x), FP::FromInt(down)) << text;
    }
    // One raw unit either side of a half decides.
    EXPECT_EQ(FPMath::Round(FP::FromRaw(2 * 65536 + 32769)), FP::FromInt(3));
    EXPECT_EQ(FPMath::Round(FP::FromRaw(3 * 65536 + 32767)), FP::FromInt(3));
    // The edges wrap instead of overflowing.
    EXPECT_EQ(FPMath::Ceil(FP::MaxValue), FP::MinValue);
}

TEST(FPMathLerp, ClampsTheShareAndFloorsTheProduct) {
    EXPECT_EQ(FPMath::Lerp(FP::FromInt(2), FP::FromInt(8), FP::_0_50), FP::FromInt(5));
    EXPECT_EQ(FPMath::Lerp(FP::FromInt(2), FP::FromInt(8), FP::_2), FP::FromInt(8));
    EXPECT_EQ(FPMath::Lerp(FP::FromInt(2), FP::FromInt(8), -FP::_1), FP::FromInt(2));
    // Without the clamp a share of 2 goes twice the distance: 2 + 2 * 6 = 14.
    EXPECT_EQ(FPMath::LerpUnclamped(FP::FromInt(2), FP::FromInt(8), FP::_2), FP::FromInt(14));
    // A glide toward zero with a floored product reaches zero instead of
    // creeping on at one raw unit.
    FP speed = FP::FromRaw(3);
    // The raw speed goes 3, 2, 1, 0: the product of -3 and the share is about -0.9 and floors to
    // -1. Truncation would give 0 and leave the speed at 3 for good.
    for (int i = 0; i < 3; ++i) speed = FPMath::Lerp(speed, FP::_0, 0.3_fp);
    EXPECT_EQ(speed, FP::_0);
}

// Degrees on the engine's full turn (the 1143-raw factor makes 360 degrees
// fall short of FP::PiTimes2).
FP Degrees(int d) { return FP::FromRaw(int64_t{d} * FP::PiTimes2.RawValue / 360); }

TEST(FPMathLerp, RadiansTurnTheShortWay) {
    struct Case {
        int from, to, expectedDelta;
    };
    for (auto [from, to, expected] :
         {Case{10, 30, 20}, {30, 10, -20}, {170, -170, 20}, {-170, 170, -20}, {0, 720 + 45, 45}, {-1000, 1000, -160}}) {
        // From -1000 to 1000 degrees is 2000, which is 200 past five full turns, and the short way
        // there is -160. The tolerance of two units covers the truncation in Degrees.
        const FP delta = FPMath::DeltaRadians(Degrees(from), Degrees(to));
        EXPECT_LE(FPMath::Abs(delta - Degrees(expected)), FP::FromRaw(2)) << from << " to " << to;
        EXPECT_GT(delta, -FP::Pi);
        EXPECT_LE(delta, FP::Pi);
    }
    EXPECT_EQ(FPMath::DeltaRadians(FP::_0, FP::Pi), FP::Pi);
    // The result lies above -Pi and up to Pi, so a half turn comes out as +Pi whichever way it was
    // asked for.
    EXPECT_EQ(FPMath::DeltaRadians(FP::_0, -FP::Pi), FP::Pi);
    // Half of the 20-degree short way from 170 to -170 degrees lands at 180.
    const FP mid = FPMath::LerpRadians(Degrees(170), Degrees(-170), FP::_0_50);
    EXPECT_LE(FPMath::Abs(mid - FP::Pi), FP::FromRaw(2));
    // The share is clamped to 0 and 1, so these calls must return the end angles exactly.
    EXPECT_EQ(FPMath::LerpRadians(FP::_1, FP::_2, FP::FromInt(5)), FP::_2);
    EXPECT_EQ(FPMath::LerpRadians(FP::_1, FP::_2, -FP::_1), FP::_1);
}

}  // namespace
}  // namespace Lockstep
