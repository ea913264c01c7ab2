/*
 * Pins the exact raw results of FP, a 64-bit fixed-point number with 16 fraction bits: parsing
 * from text, rounding in products and quotients, and wrapping at the ends of the range. Nearly all
 * checks compare raw integers, because a change of one unit would already make simulations differ.
 */
#include "platform/lockstep/math/fixed_point.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace Lockstep {
namespace {

TEST(FixedPointText, FollowsTheTextRule) {
    struct Case {
        std::string_view text;
        int64_t raw;
    };
    // Digits after the point are weighted one by one with whole raw weights, so results fall short
    // of the exact value: 0.25 gives 2 * 6553 + 5 * 655 = 16381, not 16384. The last entry is the
    // largest whole part, 2^47 - 1.
    for (auto [text, raw] : {Case{"0.3", 19659},
                             {"1.5", 98301},
                             {"0.25", 16381},
                             {"2.5", 163837},
                             {"0.17364817766", 11373},
                             {"-0.3", -19659},
                             {"+7", 458752},
                             {"12.", 786432},
                             {".5", 32765},
                             {"0.000019", 1},
                             {"140737488355327", int64_t{140737488355327} << 16}}) {
        EXPECT_EQ(FP::FromText(text).RawValue, raw) << text;
    }
    EXPECT_EQ((0.984_fp).RawValue, 64477);
    EXPECT_EQ((-0.866_fp).RawValue, -56744);
}

TEST(FixedPointText, RefusesMalformedOrOutOfRangeText) {
    for (std::string_view bad : {"", "-", ".", "1.2.3", "abc", "1e3", "0,5", " 1", "1 ", "--1", "140737488355328"}) {
        EXPECT_THROW(FP::FromText(bad), std::invalid_argument) << "'" << bad << "'";
    }
}

TEST(FixedPointArithmetic, ProductsFloorQuotientsTruncateAndZeroDivisorsGiveZero) {
    const FP tiny = FP::FromRaw(-1);
    EXPECT_EQ((tiny * FP::_0_50).RawValue, -1);  // floor of -0.5 raw
    EXPECT_EQ((FP::FromRaw(1) * FP::_0_50).RawValue, 0);
    EXPECT_EQ((-FP::_1 / FP::FromInt(3)).RawValue, -21845);  // toward zero
    EXPECT_EQ((FP::_1 / FP::FromInt(3)).RawValue, 21845);
    EXPECT_EQ(FP::FromInt(5) / FP::_0, FP::_0);
    EXPECT_EQ(FP::FromInt(5) % FP::_0, FP::_0);
    EXPECT_EQ(FP::FromInt(5) / 0, FP::_0);
    // The remainder takes the sign of the dividend: 7 = -2 * -3 + 1.
    EXPECT_EQ((FP::FromInt(7) % FP::FromInt(-3)), FP::_1);
    EXPECT_EQ((FP::FromRaw(5) * 3).RawValue, 15);  // whole factors scale the raw value
    EXPECT_EQ((FP::FromRaw(-7) / 2).RawValue, -3);
}

TEST(FixedPointArithmetic, OverflowWrapsAtTheEdges) {
    EXPECT_EQ(FP::MaxValue + FP::FromRaw(1), FP::MinValue);
    EXPECT_EQ(FP::MinValue - FP::FromRaw(1), FP::MaxValue);
    EXPECT_EQ(-FP::MinValue, FP::MinValue);
    // (a << 16) / b on wrapped raws: the one quotient that does not fit wraps too.
    EXPECT_EQ(FP::FromRaw(-(int64_t{1} << 47)) / FP::FromRaw(-1), FP::MinValue);
    // Shifting MinValue left by 16 wraps to zero before the division, so the quotient is zero. The
    // whole divisor on the next line needs no shift, and there the negation itself wraps.
    EXPECT_EQ(FP::MinValue / FP::FromRaw(-1), FP::_0);
    EXPECT_EQ(FP::MinValue / -1, FP::MinValue);
    EXPECT_EQ(FP::MinValue % FP::FromRaw(-1), FP::_0);
    EXPECT_EQ(FP::FromInt(int64_t{1} << 47), FP::MinValue);
}

}  // namespace
}  // namespace Lockstep
