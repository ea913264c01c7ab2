// Fixed-point vectors. Arithmetic is componentwise FP arithmetic, so the same
// wrap and rounding rules hold. Magnitude is the root of the FP square sum
// (products floored), exactly as the rules write it; Normalized works on the
// raw components instead, so that tiny and huge vectors keep their direction.
#pragma once

#include "platform/lockstep/math/fixed_point.h"
#include "platform/lockstep/math/fp_math.h"

namespace Lockstep {

struct FPVector2 {
    FP X;
    FP Y;

    static constexpr FPVector2 Zero() { return {}; }
    static constexpr FPVector2 One() { return {FP::_1, FP::_1}; }
    static constexpr FPVector2 Up() { return {FP::_0, FP::_1}; }
    static constexpr FPVector2 Right() { return {FP::_1, FP::_0}; }

    friend constexpr FPVector2 operator+(FPVector2 a, FPVector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FPVector2 operator-(FPVector2 a, FPVector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FPVector2 operator*(FPVector2 a, FP k) { return {a.X * k, a.Y * k}; }
    friend constexpr FPVector2 operator*(FP k, FPVector2 a) { return {k * a.X, k * a.Y}; }
    friend constexpr FPVector2 operator/(FPVector2 a, FP k) { return {a.X / k, a.Y / k}; }
    constexpr FPVector2 operator-() const { return {-X, -Y}; }
    constexpr FPVector2& operator+=(FPVector2 b) { return *this = *this + b; }
    constexpr FPVector2& operator-=(FPVector2 b) { return *this = *this - b; }
    friend constexpr bool operator==(FPVector2 a, FPVector2 b) = default;

    constexpr FP SqrMagnitude() const { return X * X + Y * Y; }
    static constexpr FP Dot(FPVector2 a, FPVector2 b) { return a.X * b.X + a.Y * b.Y; }
    static constexpr FP Cross(FPVector2 a, FPVector2 b) { return a.X * b.Y - a.Y * b.X; }
    static constexpr FP DistanceSquared(FPVector2 a, FPVector2 b) { return (a - b).SqrMagnitude(); }

    FP Magnitude() const { return FPMath::Sqrt(SqrMagnitude()); }
    static FP Distance(FPVector2 a, FPVector2 b) { return (a - b).Magnitude(); }
    // The unit vector of the same direction: each component is below the exact
    // one by less than 1 raw (never above it); the zero vector stays zero.
    FPVector2 Normalized() const;
    // Shortened to maxLength when longer, the direction kept; a length of zero
    // or less gives the zero vector.
    static FPVector2 ClampMagnitude(FPVector2 v, FP maxLength);

    // Turned counter-clockwise by the angle in radians, with FP products of the
    // sine and cosine: Up turned by r is exactly (Sin(-r), Cos(-r)).
    static FPVector2 Rotate(FPVector2 v, FP radians);
    // The angle between the two directions in radians, in [0, Pi]; 0 when
    // either is the zero vector.
    static FP Angle(FPVector2 a, FPVector2 b);
    // The same in degrees, through FP::Rad2Deg.
    static FP AngleDegrees(FPVector2 a, FPVector2 b) { return Angle(a, b) * FP::Rad2Deg; }
    // The turn in radians, in [-Pi, Pi] and counter-clockwise positive, that
    // brings from's direction onto to's: Rotate(from, SignedAngle(from, to))
    // points along to. 0 when either is the zero vector.
    static FP SignedAngle(FPVector2 from, FPVector2 to);

    // a + (b - a) * t, t limited to [0, 1].
    static constexpr FPVector2 Lerp(FPVector2 a, FPVector2 b, FP t) { return LerpUnclamped(a, b, FPMath::Clamp01(t)); }
    static constexpr FPVector2 LerpUnclamped(FPVector2 a, FPVector2 b, FP t) { return a + (b - a) * t; }
};

struct FPVector3 {
    FP X;
    FP Y;
    FP Z;

    friend constexpr FPVector3 operator+(FPVector3 a, FPVector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr FPVector3 operator-(FPVector3 a, FPVector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr FPVector3 operator*(FPVector3 a, FP k) { return {a.X * k, a.Y * k, a.Z * k}; }
    friend constexpr FPVector3 operator/(FPVector3 a, FP k) { return {a.X / k, a.Y / k, a.Z / k}; }
    constexpr FPVector3 operator-() const { return {-X, -Y, -Z}; }
    friend constexpr bool operator==(FPVector3 a, FPVector3 b) = default;

    constexpr FP SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
    FP Magnitude() const { return FPMath::Sqrt(SqrMagnitude()); }
    FPVector3 Normalized() const;
    constexpr FPVector2 XZ() const { return {X, Z}; }
    constexpr FPVector2 XY() const { return {X, Y}; }
    static constexpr FP Dot(FPVector3 a, FPVector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
};

}  // namespace Lockstep
