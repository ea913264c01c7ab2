/*
 * Checks how health fractions become points and how summed scores are stored and compared. A
 * fraction gives a band, two bands pick a cell in a grid, and sums go through StoreScore before
 * ShouldAttackByPoints weighs the two sides.
 */
#include <gtest/gtest.h>

#include "sim/bots/fuzzy/point_matrix.h"
#include "sim/core/frame/bots/bot_world_state.h"

namespace Lockstep::test {
namespace {

TEST(PointMatrix, HealthBandsAndGrids) {
    struct Case {
        FP fraction;
        int32_t band;
    };
    const FP nineteen = FP::FromText("0.19");
    const FP fiftyOne = FP::FromText("0.51");
    // Both edges, 0.20 and 0.50, belong to the middle band.
    for (auto [fraction, band] : {Case{nineteen, 0}, {FP::_0_20, 1}, {FP::_0_50, 1}, {fiftyOne, 2}}) {
        EXPECT_EQ(HpPercentToMatrixIndex(fraction), band) << fraction.RawValue;
    }
    const PointMatrixGrids grids;
    // Rows go by the scoring bot's health, columns by the scored hero's.
    EXPECT_EQ(HpPoint(grids, FP::_1, nineteen, true), 60);
    EXPECT_EQ(HpPoint(grids, nineteen, FP::_1, true), 40);
    // The last argument picks the grid: the same two bands give 40 with true and 60 with false.
    EXPECT_EQ(HpPoint(grids, nineteen, FP::_1, false), 60);
}

TEST(PointMatrix, ScoresAreClampedNotWrapped) {
    struct Case {
        int32_t sum;
        uint8_t stored;
    };
    // In a byte that wraps, 300 would turn into 44 and -10 into 246.
    for (auto [sum, stored] : {Case{300, 255}, {-10, 0}, {255, 255}, {0, 0}, {44, 44}}) {
        EXPECT_EQ(StoreScore(sum), stored) << sum;
    }
    BotWorldState world{};
    world.AttackPoint = StoreScore(300);  // a crushing enemy side
    world.TeamPoint = StoreScore(100);
    EXPECT_FALSE(ShouldAttackByPoints(world, 0));
    EXPECT_TRUE(ShouldAttackByPoints(world, 200)) << "a bonus above the enemy's score always attacks";
    world.TeamPoint = StoreScore(-10);
    world.AttackPoint = StoreScore(0);
    // The -10 was stored as 0, and 0 against 0 is a tie, which attacks.
    EXPECT_TRUE(ShouldAttackByPoints(world, 0));
}

}  // namespace
}  // namespace Lockstep::test
