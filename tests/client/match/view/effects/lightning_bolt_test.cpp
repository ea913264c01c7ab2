/*
 * Checks the two steps that build a bolt: choosing how many points it gets from its length, then
 * placing them with random offsets between exact ends. The fixed seed makes each run draw the same
 * offsets.
 */
#include "client/match/view/effects/skills/lightning_bolt.h"

#include <random>

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(LightningBolt, PointCountFollowsTheFlatDistance) {
    struct Case {
        glm::vec3 end;
        int points;
    };
    const Case cases[] = {
        {{1.1f, 0.0f, 0.0f}, 7},                           // 5.5 segment lengths
        {{0.0f, 1.1f, 0.0f}, 7}, {{0.2f, 0.0f, 0.0f}, 4},  // no longer than one segment
        {{0.0f, 0.0f, 5.0f}, 4},                           // depth does not count
        {{0.0f, 0.0f, 0.0f}, 4},
    };
    // For 1.1 units in 0.2 segments, 5 whole segments plus 2 give 7 points; from one segment
    // length down to zero the count is 4.
    for (const Case& c : cases) EXPECT_EQ(BoltSegments({0.0f, 0.0f, 0.0f}, c.end, 0.2f), c.points) << c.end.x;
}

TEST(LightningBolt, EndsAreExactAndMiddlePointsStayNearTheLine) {
    std::minstd_rand random(7);
    glm::vec3 source{1.0f, 2.0f, 3.0f}, target{3.0f, 2.0f, 3.0f};
    auto points = JaggedBolt(source, target, 7, random);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front(), source);
    EXPECT_EQ(points.back(), target);
    bool jittered = false;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // The divisor is the point count 7, not 6, so the last middle point sits at 5/7 of the way
        // and the final segment is longer.
        glm::vec3 straight = source + (target - source) * (static_cast<float>(i) / 7.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(points[i][axis] - straight[axis]), kBoltJitter + 1e-6f);
            jittered |= points[i][axis] != straight[axis];
        }
    }
    // Without this a perfectly straight line would pass the distance checks too.
    EXPECT_TRUE(jittered);
}

}  // namespace
}  // namespace Game
