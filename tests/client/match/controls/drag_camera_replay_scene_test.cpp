/*
 * Checks the replay drag camera and the ground reach of the world camera it moves. The fixture
 * puts both components on one scene object and hands the drag its camera, screen size and limits
 * before any pointer event. One test then alternates pointer events with played time and reads the
 * camera's target; the other sets the view directly and compares reach with hand-worked geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "client/match/controls/camera/drag_camera_replay_scene.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

class DragCameraTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    void SetUp() override {
        Engine::Object& root = scene.Create("Replay");
        camera = &root.Add<WorldCamera>();
        drag = &root.Add<DragCamera_ReplayScene>();
        drag->Prepare(*camera, [] { return glm::ivec2(1280, 720); });
        drag->boundaries = {3.0f, 2.0f};
    }
    // Both point at components added to the scene object in SetUp; nothing here deletes them.
    WorldCamera* camera = nullptr;
    DragCamera_ReplayScene* drag = nullptr;
};

TEST_F(DragCameraTest, TheFingerSlidesThePictureWithinTheBoundsAndLettingGoFollowsAgain) {
    const glm::vec3 start = camera->camera.target;
    drag->OnPointerDown({640, 360});
    drag->OnPointerMove({600, 360});
    Play(0.5);
    EXPECT_FALSE(camera->CanMove) << "the hero is not followed while the finger drags";
    const float slid = camera->camera.target.x - start.x;
    EXPECT_GT(slid, 0.0f) << "a finger moving left brings what lies to the right into view";
    // The pointer's y stayed at 360, so a sideways drag must leave z alone.
    EXPECT_NEAR(camera->camera.target.z, start.z, 1e-4f);

    // A long drag stops at the boundaries, whatever the side.
    drag->OnPointerMove({-4000, 4000});
    Play(2.0);
    EXPECT_NEAR(camera->camera.target.x, 3.0f, 1e-3f);
    EXPECT_NEAR(camera->camera.target.z, 2.0f, 1e-3f);

    drag->OnPointerUp();
    EXPECT_TRUE(camera->CanMove);
    // Taken after the release, so the exact comparison below catches only later drift.
    const glm::vec3 released = camera->camera.target;
    Play(0.5);
    EXPECT_EQ(camera->camera.target, released) << "without a finger the drag moves nothing";
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// The picture's reach on the ground is its farthest corner from the target: straight down a plain rectangle,
// tilted a deeper one, and a mirror changes nothing.
TEST_F(DragCameraTest, ThePictureReachesAsFarAsItsFarthestCornerOnTheGround) {
    Engine::Camera& view = camera->camera;
    // Off the origin, so a reach measured from the origin instead of the target would fail.
    view.target = {3.0f, 0.0f, 4.0f};
    view.pitchDegrees = 90.0f;
    view.viewHeight = 10.0f;
    // Half the height is 5 and the 2:1 aspect makes half the width 10, about 11.18 to the corner.
    EXPECT_NEAR(camera->GroundReach({200, 100}), std::sqrt(10.0f * 10.0f + 5.0f * 5.0f), 1e-3f);
    view.pitchDegrees = 55.0f;
    view.viewHeight = 20.0f;
    // The tilt stretches only the depth: 10 / sin 55° is about 12.21, against a half width of
    // 17.78, giving about 21.57.
    const float halfDepth = 10.0f / std::sin(glm::radians(55.0f)), halfWidth = 20.0f * 16.0f / 9.0f / 2.0f;
    const float expected = std::sqrt(halfDepth * halfDepth + halfWidth * halfWidth);
    EXPECT_NEAR(camera->GroundReach({1280, 720}), expected, 1e-2f);
    camera->SetMirrored(true);
    EXPECT_NEAR(camera->GroundReach({1280, 720}), expected, 1e-2f);
}

}  // namespace
}  // namespace Game
