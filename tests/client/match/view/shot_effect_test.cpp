/*
 * Checks a shot's timing, from flight through impact to finished, and that the two sides' colours
 * can be told apart.
 */
#include <gtest/gtest.h>

#include "client/match/view/shot_effect.h"

namespace Game {
namespace {

TEST(ShotEffect, PhasesFollowTheDistanceAndSpeed) {
    const Shot shot{.muzzle = {0, 0, 0}, .target = {7, 0, 0}, .speed = 14.0f};
    // 7 units at 14 a second take 0.5 s; the shot is finished only after kImpactSeconds more.
    EXPECT_FLOAT_EQ(ShotFlightSeconds(shot), 0.5f);
    EXPECT_FALSE(ShotFinished(shot, 0.5f + kImpactSeconds * 0.5f)) << "the impact still shows";
    EXPECT_TRUE(ShotFinished(shot, 0.5f + kImpactSeconds));
    EXPECT_FLOAT_EQ(ShotFlightSeconds({.speed = 0.0f}), 0.0f) << "a shot that cannot move lands at once";
}

TEST(ShotEffect, OursAreCoolAndTheirsWarm) {
    const ShotPalette ours = PaletteFor(ShotSide::Ally), theirs = PaletteFor(ShotSide::Enemy);
    // Cool means more blue than red, warm the reverse.
    for (const glm::vec4& c : {ours.glow, ours.trail}) EXPECT_GT(c.b, c.r);
    for (const glm::vec4& c : {theirs.glow, theirs.trail}) EXPECT_GT(c.r, c.b);
}

}  // namespace
}  // namespace Game
