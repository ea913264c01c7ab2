/*
 * Checks the vector types built on FP: length, normalizing, turning, angles and interpolation.
 * Expected values come from whole-number triangles, from long double formulas, or from FPMath
 * itself where a rotation has to match it bit for bit. Where rounding is allowed, the tolerance is
 * a few raw units of 1/65536. Zero vectors, extreme components and negative limits have checks of
 * their own.
 */
#include "platform/lockstep/math/fp_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace Lockstep {
namespace {

long double Real(FP v) { return static_cast<long double>(v.RawValue) / 65536.0L; }

TEST(FPVector2Length, MagnitudeIsTheRootOfTheFlooredSquareSum) {
    EXPECT_EQ((FPVector2{FP::FromInt(3), FP::FromInt(-4)}).Magnitude(), FP::FromInt(5));
    // 0.003 squared floors to nothing: the FP square sum is what counts.
    const FPVector2 tiny{FP::FromRaw(200), FP::FromRaw(0)};
    // 200 * 200 is 40000, less than the 65536 that makes one raw unit of a product, so the square
    // sum is zero and so is its root.
    EXPECT_EQ(tiny.Magnitude(), FP::_0);
    EXPECT_EQ(FPVector2::Distance({FP::_1, FP::_1}, {FP::FromInt(4), FP::FromInt(5)}), FP::FromInt(5));
}

TEST(FPVector2Length, NormalizedIsAUnitVectorOfTheSameDirection) {
    struct Case {
        int64_t x, y;
    };
    for (auto [x, y] : {Case{65536, 0},
                        {0, -65536},
                        {3 << 16, 4 << 16},
                        {-1, 1},
                        {1, 0},
                        {7, -3},
                        {int64_t{1} << 40, -(int64_t{1} << 39)},
                        {INT64_MAX, INT64_MIN},
                        {123456789, -987},
                        {-5898240, 2949120}}) {
        // The pair -1, 1 has a Magnitude of zero because its squares floor away, yet it must still
        // get a direction, so normalizing cannot simply divide by Magnitude. The pair of INT64
        // extremes tests the other end.
        const FPVector2 n = FPVector2{FP::FromRaw(x), FP::FromRaw(y)}.Normalized();
        const long double len = std::hypot(static_cast<long double>(x), static_cast<long double>(y));
        // Each component lies within 1 raw below the exact one and never above it.
        for (auto [got, exact] : {std::pair{n.X.RawValue, 65536.0L * x / len}, {n.Y.RawValue, 65536.0L * y / len}}) {
            EXPECT_LE(std::abs(got), std::abs(exact)) << x << "," << y;
            EXPECT_GT(std::abs(got), std::abs(exact) - 1) << x << "," << y;
            // A small component may be cut to zero and lose its sign: -987 beside 123456789 is
            // about -0.52 raw and becomes 0.
            EXPECT_TRUE(got == 0 || (got < 0) == (exact < 0)) << x << "," << y;
        }
    }
}

TEST(FPVector2Length, ZeroVectorNormalizesToZero) {
    EXPECT_EQ(FPVector2::Zero().Normalized(), FPVector2::Zero());
    EXPECT_EQ((FPVector3{}).Normalized(), FPVector3{});
}

TEST(FPVector3Length, NormalizedAndMagnitude) {
    const FPVector3 v{FP::FromInt(2), FP::FromInt(-3), FP::FromInt(6)};
    // 4 + 9 + 36 = 49, so the length is a whole 7 and no rounding enters.
    EXPECT_EQ(v.Magnitude(), FP::FromInt(7));
    const FPVector3 n = v.Normalized();
    EXPECT_NEAR(Real(n.X), 2.0 / 7, 2.0 / 65536);
    EXPECT_NEAR(Real(n.Y), -3.0 / 7, 2.0 / 65536);
    EXPECT_NEAR(Real(n.Z), 6.0 / 7, 2.0 / 65536);
}

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Converts by truncating toward zero, so values that are not multiples of 1/65536 become slightly
// shorter: 0.001 turns into 65 raw.
FPVector2 V(double x, double y) {
    return {FP::FromRaw(static_cast<int64_t>(x * 65536)), FP::FromRaw(static_cast<int64_t>(y * 65536))};
}

TEST(FPVector2Turning, RotationFacesTheSineOfTheNegatedAngle) {
    // Covers three full turns each way. Equality is exact, so Rotate has to agree with Sin and Cos
    // in every raw unit rather than merely come close.
    for (int64_t raw = -3 * 411774; raw <= 3 * 411774; raw += 4111) {
        const FP r = FP::FromRaw(raw);
        EXPECT_EQ(FPVector2::Rotate(FPVector2::Up(), r), (FPVector2{FPMath::Sin(-r), FPMath::Cos(-r)})) << raw;
    }
    // Positive angles turn counterclockwise: Right turned by a quarter becomes Up. X may be one
    // unit off because PiHalf is rounded.
    const FPVector2 left = FPVector2::Rotate(FPVector2::Right(), FP::PiHalf);
    EXPECT_LE(FPMath::Abs(left.X), FP::FromRaw(1));
    EXPECT_EQ(left.Y, FP::_1);
    // Turning keeps the length, within the rounding of the products.
    const FPVector2 v = FPVector2::Rotate(V(3, -4), FP::FromRaw(77777));
    EXPECT_NEAR(Real(v.Magnitude()), 5.0, 3.0 / 65536);
}

TEST(FPVector2Turning, AnglesBetweenDirections) {
    struct Case {
        FPVector2 a, b;
        long double signedExact;
    };
    // Opposite directions give +pi, not -pi. The pair with the angle -0.002 needs a precise
    // method: its cosine is only about 0.13 raw below one, too little for an arccosine to work
    // from.
    for (auto [a, b, exact] : {Case{FPVector2::Up(), V(-1, 0), kPi / 2},
                               {FPVector2::Up(), V(1, 0), -kPi / 2},
                               {V(1, 1), V(-1, 1), kPi / 2},
                               {V(2, 0), V(-3, 0), kPi},
                               {V(0.001, 0), V(0, 0.001), kPi / 2},
                               {V(1000, 1), V(1000, -1), -0.002L},
                               {V(3, 4), V(3, 4), 0}}) {
        EXPECT_NEAR(Real(FPVector2::SignedAngle(a, b)), exact, 2.0 / 65536);
        EXPECT_NEAR(Real(FPVector2::Angle(a, b)), std::fabs(exact), 2.0 / 65536);
        // Without the sign, the order of the two vectors must make no difference, not even in the
        // last unit.
        EXPECT_EQ(FPVector2::Angle(a, b), FPVector2::Angle(b, a));
    }
    // The signed angle is the turn that faces from onto to.
    const FPVector2 to = V(-2.5, -1);
    // Ties the two functions together: SignedAngle and Rotate must agree on which way is positive,
    // or the turned vector would face the mirrored direction.
    const FPVector2 turned = FPVector2::Rotate(FPVector2::Up(), FPVector2::SignedAngle(FPVector2::Up(), to));
    EXPECT_LE(FPMath::Abs(turned.X - to.Normalized().X), FP::FromRaw(2));
    EXPECT_LE(FPMath::Abs(turned.Y - to.Normalized().Y), FP::FromRaw(2));
    EXPECT_NEAR(Real(FPVector2::AngleDegrees(V(1, 0), V(0, -2))), 90.0, 0.001);
    // A zero vector has no direction, and the angle to or from it is defined as zero.
    EXPECT_EQ(FPVector2::Angle(FPVector2::Zero(), V(1, 0)), FP::_0);
    EXPECT_EQ(FPVector2::SignedAngle(V(1, 0), FPVector2::Zero()), FP::_0);
}

TEST(FPVector2Length, ClampMagnitudeShortensOnlyLongVectors) {
    // The length of about 1.41 is under the limit, so the vector must come back unchanged instead
    // of being normalized and scaled.
    EXPECT_EQ(FPVector2::ClampMagnitude(V(1, 1), FP::_2), V(1, 1));
    const FPVector2 c = FPVector2::ClampMagnitude(V(30, -40), FP::FromInt(5));
    // The unit direction is short by under 1 raw per component, scaled by 5.
    EXPECT_NEAR(Real(c.X), 3.0, 5.0 / 65536);
    EXPECT_NEAR(Real(c.Y), -4.0, 5.0 / 65536);
    // Rounding may leave the result a little short, but it must not exceed the limit.
    EXPECT_LE(c.Magnitude(), FP::FromInt(5));
    // A negative limit counts as zero; scaling by it would turn the vector around.
    EXPECT_EQ(FPVector2::ClampMagnitude(V(3, 4), -FP::_1), FPVector2::Zero());
}

TEST(FPVector2Lerp, ClampsTheShare) {
    EXPECT_EQ(FPVector2::Lerp(V(0, 0), V(4, -8), FP::_0_25), V(1, -2));
    EXPECT_EQ(FPVector2::Lerp(V(0, 0), V(4, -8), FP::_2), V(4, -8));
    // Only this variant passes the end point: a share of 2 doubles the way from the origin.
    EXPECT_EQ(FPVector2::LerpUnclamped(V(0, 0), V(4, -8), FP::_2), V(8, -16));
}

}  // namespace
}  // namespace Lockstep
