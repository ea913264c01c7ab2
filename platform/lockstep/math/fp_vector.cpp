#include "platform/lockstep/math/fp_vector.h"

#include <algorithm>
#include <bit>

namespace Lockstep {

namespace {

uint64_t AbsRaw(int64_t raw) { return raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw); }

FP WithSign(int64_t source, uint64_t magnitude) {
    const auto value = static_cast<int64_t>(magnitude);
    return FP::FromRaw(source < 0 ? -value : value);
}

// Scales the components by one power of two so that the largest lies in
// [2^30, 2^31): the square sum of up to three then fits 64 bits unsigned and
// the root keeps some 31 significant bits whatever the original size.
template <size_t N>
bool ScaleForDirection(uint64_t (&c)[N]) {
    const uint64_t largest = *std::max_element(c, c + N);
    if (largest == 0) return false;
    const int shift = (63 - std::countl_zero(largest)) - 30;
    for (uint64_t& v : c) v = shift >= 0 ? v >> shift : v << -shift;
    return true;
}

template <size_t N>
void ToUnit(uint64_t (&c)[N]) {
    uint64_t sum = 0;
    for (uint64_t v : c) sum += v * v;
    // The root rounded up, so that no component overshoots the unit circle.
    uint64_t length = FPMath::IntegerSqrt(sum);
    if (length * length < sum) ++length;
    for (uint64_t& v : c) v = (v << FP::Precision) / length;
}

}  // namespace

FPVector2 FPVector2::Normalized() const {
    uint64_t c[2] = {AbsRaw(X.RawValue), AbsRaw(Y.RawValue)};
    if (!ScaleForDirection(c)) return {};
    ToUnit(c);
    return {WithSign(X.RawValue, c[0]), WithSign(Y.RawValue, c[1])};
}

FPVector3 FPVector3::Normalized() const {
    uint64_t c[3] = {AbsRaw(X.RawValue), AbsRaw(Y.RawValue), AbsRaw(Z.RawValue)};
    if (!ScaleForDirection(c)) return {};
    ToUnit(c);
    return {WithSign(X.RawValue, c[0]), WithSign(Y.RawValue, c[1]), WithSign(Z.RawValue, c[2])};
}

FPVector2 FPVector2::ClampMagnitude(FPVector2 v, FP maxLength) {
    if (maxLength <= FP::_0) return {};
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}

FPVector2 FPVector2::Rotate(FPVector2 v, FP radians) {
    const FP c = FPMath::Cos(radians);
    const FP s = FPMath::Sin(radians);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

namespace {

// Dot and cross product of the two directions on raw units (2^32 is 1.0), so
// that no product is floored before the angle is taken.
struct Turn {
    int64_t dot;
    int64_t cross;
};

Turn TurnBetween(FPVector2 a, FPVector2 b) {
    const FPVector2 u = a.Normalized();
    const FPVector2 v = b.Normalized();
    return {u.X.RawValue * v.X.RawValue + u.Y.RawValue * v.Y.RawValue,
            u.X.RawValue * v.Y.RawValue - u.Y.RawValue * v.X.RawValue};
}

}  // namespace

FP FPVector2::Angle(FPVector2 a, FPVector2 b) {
    const Turn t = TurnBetween(a, b);
    return FPMath::Atan2(FP::FromRaw(t.cross < 0 ? -t.cross : t.cross), FP::FromRaw(t.dot));
}

FP FPVector2::SignedAngle(FPVector2 from, FPVector2 to) {
    const Turn t = TurnBetween(from, to);
    return FPMath::Atan2(FP::FromRaw(t.cross), FP::FromRaw(t.dot));
}

}  // namespace Lockstep
