#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "client/match/view/hero/local_player/move_direction.h"
#include "sim/core/map/editor/text_map.h"

namespace Game {
namespace {

// A room with a wall along its top and a corner at its top right: x grows right, z grows up the page.
Lockstep::TextMap Room() {
    Lockstep::TextMap map;
    map.halfWidth = 3;
    map.halfHeight = 3;
    map.rows = {"#######",  //
                "#.....#",  //
                "#.....#",  //
                "#.....#",  //
                "#.....#",  //
                "#.....#",  //
                "#######"};
    return map;
}

TEST(MoveDirection, AStickIntoAWallSlidesAlongItTowardTheStickAndStopsInACorner) {
    const Lockstep::TextMap map = Room();
    const GridWalls walls(map);
    const WallRay ray = [&](glm::vec2 from, glm::vec2 d, float length) { return walls.Cast(from, d, length); };
    // The top wall's face is at z = 2.5; a hero of radius 0.5 stands against it at z = 2.
    const float probe = 0.1f + 0.5f + 0.1f;
    struct Case {
        glm::vec3 stick, at;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{0.3f, 0, 1}, {-1, 0, 2}, {1, 0}},    // up and a little right: slides right
        {{-0.3f, 0, 1}, {-1, 0, 2}, {-1, 0}},  // up and a little left: slides left
        {{0.3f, 0, 1}, {1.9f, 0, 2}, {0, 0}},  // into the top-right corner: stops
        {{0, 0, -1}, {-1, 0, 2}, {0, -1}},     // away from the wall it touches: unchanged
        {{0.3f, 0, 1}, {0, 0, 0}, {0.3f, 1}},  // no wall within reach: unchanged
        {{0, 0, 0}, {-1, 0, 2}, {0, 0}},       // at rest
    };
    for (const Case& c : cases) {
        const glm::vec2 got = MoveDirection(c.stick, c.at, probe, ray);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.stick.x << "," << c.stick.z << " at " << c.at.x << "," << c.at.z;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.stick.x << "," << c.stick.z << " at " << c.at.x << "," << c.at.z;
    }
}

TEST(MoveDirection, TheProbeFindsTheNearestWallFaceAndItsNormal) {
    const Lockstep::TextMap map = Room();
    const GridWalls walls(map);
    const auto hit = walls.Cast({0, 0}, {1, 0}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_EQ(hit->normal, glm::vec2(-1, 0));
    EXPECT_FALSE(walls.Cast({0, 0}, {1, 0}, 2.0f)) << "out of reach";
    EXPECT_FALSE(walls.Cast({0, 0}, {0, 1}, 2.4f));
    EXPECT_TRUE(walls.Cast({0, 0}, glm::normalize(glm::vec2(-1, -1)), 4.0f));
}

TEST(MoveDirection, StonesAndWaterBlockAsWallsDoAndTheMapEndsInAWall) {
    Lockstep::TextMap map;
    map.halfWidth = 2;
    map.halfHeight = 1;
    map.rows = {"~~...",  //
                "..oo.",  //
                "....."};
    const GridWalls walls(map);
    const auto water = walls.Cast({-2, 0}, {0, 1}, 2.0f);
    ASSERT_TRUE(water) << "water stops a hero as the simulation has it";
    EXPECT_EQ(water->point.y, 0.5f);
    const auto stone = walls.Cast({-2, 0}, {1, 0}, 5.0f);
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->point.x, -0.5f) << "the stones at x 0 and 1";
    EXPECT_EQ(stone->normal, glm::vec2(-1, 0));
    const auto edge = walls.Cast({0, 1}, {0, 1}, 5.0f);
    ASSERT_TRUE(edge) << "nothing is open beyond the map";
    EXPECT_EQ(edge->point.y, 1.5f);
    EXPECT_EQ(edge->normal, glm::vec2(0, -1));
    EXPECT_FALSE(walls.Cast({1.5f, 0}, {1, 0}, 0.9f)) << "the east edge is a unit away";
    EXPECT_TRUE(walls.Cast({1.5f, 0}, {1, 0}, 1.0f));
}

}  // namespace
}  // namespace Game
