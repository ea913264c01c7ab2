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
        const FPVector2 n = FPVector2{FP::FromRaw(x), FP::FromRaw(y)}.Normalized();
        const long double len = std::hypot(static_cast<long double>(x), static_cast<long double>(y));
        // Each component lies within 1 raw below the exact one and never above it.
        for (auto [got, exact] : {std::pair{n.X.RawValue, 65536.0L * x / len}, {n.Y.RawValue, 65536.0L * y / len}}) {
            EXPECT_LE(std::abs(got), std::abs(exact)) << x << "," << y;
            EXPECT_GT(std::abs(got), std::abs(exact) - 1) << x << "," << y;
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
    EXPECT_EQ(v.Magnitude(), FP::FromInt(7));
    const FPVector3 n = v.Normalized();
    EXPECT_NEAR(Real(n.X), 2.0 / 7, 2.0 / 65536);
    EXPECT_NEAR(Real(n.Y), -3.0 / 7, 2.0 / 65536);
    EXPECT_NEAR(Real(n.Z), 6.0 / 7, 2.0 / 65536);
}

}  // namespace
}  // namespace Lockstep
