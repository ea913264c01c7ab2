#include "platform/lockstep/math/fp_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace Lockstep {
namespace {

// The exact floor root in raw units: r * r <= raw * 2^16 < (r + 1)^2.
bool IsFloorRoot(int64_t raw, int64_t root) {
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

TEST(FPMathSqrt, IntegerRootIsExactForPerfectSquaresAndTheirNeighbours) {
    for (uint64_t r : {uint64_t{0}, uint64_t{1}, uint64_t{12345}, uint64_t{4294967295}}) {
        EXPECT_EQ(FPMath::IntegerSqrt(r * r), r);
        if (r > 0) {
            EXPECT_EQ(FPMath::IntegerSqrt(r * r - 1), r - 1);
        }
    }
    EXPECT_EQ(FPMath::IntegerSqrt(UINT64_MAX), 4294967295u);
}

}  // namespace
}  // namespace Lockstep
