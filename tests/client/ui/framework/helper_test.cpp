#include <gtest/gtest.h>

#include <random>

#include "client/ui/framework/helper.h"

namespace Game {
namespace {

TEST(Helper, BaseThirtySixReadsBackwardsAndRandomNamesHaveTheirLength) {
    EXPECT_EQ(Helper::ConvertDecimalToBase36(35), "Z");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(36), "01");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(0), "");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(-5), "");
    EXPECT_EQ(Helper::GetCharBase36ByIndex(36), "");
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Helper::RandomeStringBase36(2, rng), "");
        const std::size_t three = Helper::RandomeStringBase36(3, rng).size();
        EXPECT_TRUE(three == 2 || three == 3) << three;
        const std::size_t five = Helper::RandomeStringBase36(5, rng).size();
        EXPECT_TRUE(five == 4 || five == 5) << five;
    }
    EXPECT_EQ(Helper::GetDayCurrent(), Helper::GetTimestampSecond() / 86400);
}

}  // namespace
}  // namespace Game
