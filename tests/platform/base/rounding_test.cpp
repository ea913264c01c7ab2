/*
 * Pins down three ways to break a tie, rounding to decimal places, and conversions to integers
 * that clamp instead of overflowing.
 */
#include "platform/base/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Base {
namespace {

TEST(Rounding, HalvesGoToEvenOthersToNearest) {
    struct Case {
        double x, even, away, up;
    };
    // A tie such as -2.5 gives -2 to even, -3 away from zero and -2 upward. The last rows catch
    // the shortcut of adding 0.5 and flooring: 0.49999999999999994 + 0.5 becomes 1.0 in double
    // arithmetic, and 4503599627370497 + 0.5 becomes 4503599627370498.
    for (auto [x, even, away, up] :
         {Case{2.5, 2, 3, 3}, Case{3.5, 4, 4, 4}, Case{-2.5, -2, -3, -2}, Case{-3.5, -4, -4, -3}, Case{0.5, 0, 1, 1},
          Case{-0.5, 0, -1, 0}, Case{2.4999999999999996, 2, 2, 2}, Case{0.49999999999999994, 0, 0, 0},
          Case{-1.7, -2, -2, -2},
          Case{4503599627370497.0, 4503599627370497.0, 4503599627370497.0, 4503599627370497.0}}) {
        // Negative zero compares equal to 0, so the sign of a zero result is not checked.
        EXPECT_EQ(RoundHalfEven(x), even) << x;
        EXPECT_EQ(RoundHalfAwayFromZero(x), away) << x;
        EXPECT_EQ(RoundHalfUp(x), up) << x;
    }
    EXPECT_EQ(RoundHalfEven(360.5f), 360.0f);
    EXPECT_EQ(RoundHalfEven(361.5f), 362.0f);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(Rounding, ToDecimalPlaces) {
    // 1.125, 1.375 and 0.125 are exact in binary, so these are real ties.
    EXPECT_EQ(RoundHalfEven(1.125, 2), 1.12);
    EXPECT_EQ(RoundHalfEven(1.375, 2), 1.38);
    EXPECT_EQ(RoundHalfEven(-0.125, 2), -0.12);
    EXPECT_EQ(RoundHalfEven(7.5, 0), 8.0);
    EXPECT_EQ(RoundHalfEven(1e300, 5), 1e300);
}

TEST(Rounding, IntegerConversionsSaturate) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-7.5), -8);
    EXPECT_EQ(RoundToInt(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToInt(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    // 9.3e18 lies above the int64 limit of about 9.22e18, where a bare cast would be undefined.
    EXPECT_EQ(RoundToInt64(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundToInt64(-4503599627370497.0), -4503599627370497);
    EXPECT_EQ(FloorToInt(-0.5), -1);
    EXPECT_EQ(CeilToInt(-0.5), 0);
    EXPECT_EQ(CeilToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace Base
