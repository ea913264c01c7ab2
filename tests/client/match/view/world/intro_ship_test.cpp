#include "client/match/view/world/intro_ship.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Game {
namespace {

// The ship crosses the screen left to right, above the heroes and never through the ground, hangs over the
// drop point in the middle of its flight, and is gone outside the start state.
TEST(IntroShip, FliesInHangsOverTheDropPointAndLeaves) {
    const glm::vec3 over{5.0f, 0.0f, -3.0f};
    EXPECT_FALSE(ShipPoseAt(-0.01f, over));
    EXPECT_FALSE(ShipPoseAt(1.01f, over));
    float lastX = -1e9f;
    for (float p = 0.0f; p <= 1.0f; p += 0.05f) {
        const std::optional<ShipPose> pose = ShipPoseAt(p, over);
        ASSERT_TRUE(pose) << p;
        EXPECT_GE(pose->position.x, lastX) << p;
        EXPECT_GT(pose->position.y, 3.0f) << "above the heroes' heads at " << p;
        lastX = pose->position.x;
    }
    // It hangs still near the drop point, bobbing only.
    const ShipPose hover = *ShipPoseAt(0.45f, over);
    EXPECT_LT(glm::length(glm::vec2(hover.position.x - over.x, hover.position.z - over.z)), 5.5f);
    EXPECT_NEAR(ShipPoseAt(0.55f, over)->position.x, hover.position.x, 0.01f);
    EXPECT_GT(ShipPoseAt(0.0f, over)->position.x, over.x - 20.0f) << "in from just beyond the screen";
    EXPECT_LT(ShipPoseAt(0.0f, over)->position.x, over.x - 12.0f);
    EXPECT_GT(ShipPoseAt(1.0f, over)->position.x, over.x + 12.0f);
}

// Seen from the red side of team star the picture is mirrored in x, and the flight with it: the ship comes in
// from world +x, faces the way it flies, and banks the other way, so that on screen it looks just the same.
TEST(IntroShip, UnderAMirroredPictureTheFlightIsMirroredToo) {
    const glm::vec3 over{5.0f, 0.0f, -3.0f};
    for (float p = 0.0f; p <= 1.0f; p += 0.1f) {
        const ShipPose plain = *ShipPoseAt(p, over);
        const ShipPose mirrored = *ShipPoseAt(p, over, -1.0f);
        EXPECT_NEAR(mirrored.position.x - over.x, over.x - plain.position.x, 1e-4f) << p;
        EXPECT_NEAR(mirrored.position.y, plain.position.y, 1e-4f);
        EXPECT_NEAR(mirrored.position.z, plain.position.z, 1e-4f);
        for (const glm::vec3 axis : {glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)}) {
            const glm::vec3 a = plain.rotation * axis, b = mirrored.rotation * axis;
            EXPECT_NEAR(b.x, -a.x, 1e-4f) << "faces and banks as the mirror shows it, at " << p;
            EXPECT_NEAR(b.y, a.y, 1e-4f);
            EXPECT_NEAR(b.z, a.z, 1e-4f);
        }
    }
    EXPECT_GT(ShipPoseAt(0.0f, over, -1.0f)->position.x, over.x + 12.0f) << "in from the far side of the world";
}

}  // namespace
}  // namespace Game
