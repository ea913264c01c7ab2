// Scalar fixed-point math for the simulation: roots, trigonometry, angles,
// interpolation and rounding. Everything is integer arithmetic (the tables are
// built at compile time from integer series), so every device computes the
// same bits. Angles are FP radians; the bounds stated here are pinned by tests
// against high-precision references.
#pragma once

#include "platform/lockstep/math/fixed_point.h"

#include <cstdint>

namespace Lockstep::FPMath {

// --- Small helpers -------------------------------------------------------

// |x|; the most negative value has no positive twin and stays as it is.
constexpr FP Abs(FP x) { return x.RawValue < 0 ? -x : x; }
// -1, 0 or 1 as a whole FP.
constexpr FP Sign(FP x) { return x.RawValue > 0 ? FP::_1 : x.RawValue < 0 ? -FP::_1 : FP::_0; }
constexpr FP Min(FP a, FP b) { return b < a ? b : a; }
constexpr FP Max(FP a, FP b) { return a < b ? b : a; }
// x limited to [lo, hi]; lo wins when the bounds cross.
constexpr FP Clamp(FP x, FP lo, FP hi) { return x < lo ? lo : hi < x ? hi : x; }
constexpr FP Clamp01(FP x) { return Clamp(x, FP::_0, FP::_1); }

// --- Rounding --------------------------------------------------------------

// Whole values, as FP.
constexpr FP Floor(FP x) { return FP::FromRaw(x.RawValue & ~(FP::RawOne - 1)); }
constexpr FP Ceil(FP x) { return Floor(x + FP::FromRaw(FP::RawOne - 1)); }
// Nearest whole value; an exact half goes to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
constexpr FP Round(FP x) {
    const FP floor = Floor(x);
    const int64_t fraction = x.RawValue - floor.RawValue;
    constexpr int64_t half = FP::RawOne / 2;
    if (fraction < half) return floor;
    if (fraction > half) return floor + FP::_1;
    return (floor.RawValue >> FP::Precision) % 2 == 0 ? floor : floor + FP::_1;
}

// Whole numbers. The results wrap when they do not fit 32 bits.
constexpr int32_t FloorToInt(FP x) { return static_cast<int32_t>(x.RawValue >> FP::Precision); }
constexpr int32_t CeilToInt(FP x) { return FloorToInt(Ceil(x)); }
// Half up: the floor of x + 0.5, so -1.5 -> -1 and 1.5 -> 2.
constexpr int32_t RoundToInt(FP x) { return FloorToInt(x + FP::_0_50); }

// --- Roots -----------------------------------------------------------------

// The largest r with r * r <= x on the real values: the exact root rounded
// down to the raw unit. A negative argument gives 0.
FP Sqrt(FP x);
// The floor of the square root of a plain unsigned integer.
uint64_t IntegerSqrt(uint64_t x);

// --- Trigonometry ------------------------------------------------------------

// Sine and cosine of x radians, within 0.53 raw of the exact value for every
// |x| below 2^44 raw (some 268 million radians); beyond that the reduction of
// the angle loses precision, though the result stays deterministic and in
// [-1, 1]. Sin(-x) == -Sin(x) and Cos(-x) == Cos(x) exactly; Sin(0) is 0,
// Cos(0) is 1.
FP Sin(FP x);
FP Cos(FP x);

// The angle of the point (x, y) in radians, in [-Pi, Pi]: the exact angle
// truncated toward zero as the engine's constants are (less than 1.01 raw
// below it in magnitude, never more than 0.01 raw above);
// so the axes give exactly 0, FP::PiHalf, FP::Pi and -FP::PiHalf, and
// Atan2(0, 0) is 0. Only the ratio of the arguments counts.
FP Atan2(FP y, FP x);

// --- Interpolation -----------------------------------------------------------

// a + (b - a) * t with FP products, t limited to [0, 1].
constexpr FP Lerp(FP a, FP b, FP t) { return a + (b - a) * Clamp01(t); }
constexpr FP LerpUnclamped(FP a, FP b, FP t) { return a + (b - a) * t; }

// The short way from one angle to another, in (-Pi, Pi] (FP::Pi and
// FP::PiTimes2 as the engine's constants), whatever the turns in between.
constexpr FP DeltaRadians(FP from, FP to) {
    int64_t d = (to - from).RawValue % FP::PiTimes2.RawValue;
    if (d <= -FP::Pi.RawValue) d += FP::PiTimes2.RawValue;
    if (d > FP::Pi.RawValue) d -= FP::PiTimes2.RawValue;
    return FP::FromRaw(d);
}
// Turns from a toward b the short way by the share t (limited to [0, 1]). The
// result is a plus that turn, not brought back into any range.
constexpr FP LerpRadians(FP a, FP b, FP t) { return a + DeltaRadians(a, b) * Clamp01(t); }

}  // namespace Lockstep::FPMath
