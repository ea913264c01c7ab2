/*
 * Steps each kind of movement path in small fixed time steps and compares speeds, heights and
 * finishing times with values worked out by hand. UpdateMove advances a path, writes the position
 * and returns true on the step that finishes it.
 */
#include <gtest/gtest.h>

#include "client/match/view/view_motion_path.h"

namespace Game {
namespace {

template <typename Path>
float TimeToFinish(Path& path, float dt, glm::vec3* last = nullptr) {
    glm::vec3 p{0.0f};
    float t = 0.0f;
    // The step limit turns a path that never finishes into a wrong time instead of a hung test.
    // The returned time includes the finishing step.
    for (int i = 0; i < 100000; ++i) {
        t += dt;
        if (path.UpdateMove(dt, p)) break;
    }
    if (last) *last = p;
    return t;
}

TEST(ViewMotionPath, LinearPathsStartSlowAndFollowTheirTiming) {
    LinearPath path;
    path.Setup({0, 0, 0}, {9, 0, 0}, 3.0f);
    EXPECT_FLOAT_EQ(path.Speed(), 1.0f);
    path.acceleration = 4.0f;
    glm::vec3 p;
    // 1 + 4 * 0.25 gives 2; the next second would give 6, which the cap holds at 3.
    path.UpdateMove(0.25f, p);
    EXPECT_FLOAT_EQ(path.Speed(), 2.0f);
    path.UpdateMove(1.0f, p);
    EXPECT_FLOAT_EQ(path.Speed(), 3.0f);  // capped at the given speed

    // 2 units in 1 s while gaining 3 a second: 0.5 * 1 + 3 * 1 / 2 is 2, so the path starts at 0.5
    // and ends at 3.5.
    path.SetupByTime({0, 0, 0}, {2, 0, 0}, 1.0f, 3.0f);
    EXPECT_FLOAT_EQ(path.Speed(), 0.5f);
    EXPECT_FLOAT_EQ(path.MaxSpeed(), 3.5f);
    glm::vec3 end;
    EXPECT_NEAR(TimeToFinish(path, 0.001f, &end), 1.0f, 0.01f);
    EXPECT_EQ(end, glm::vec3(2, 0, 0));  // never past its end

    // A path of no length finishes on its first step and still writes its position.
    LinearPath still;
    still.Setup({1, 2, 3}, {1, 2, 3}, 5.0f);
    EXPECT_TRUE(still.UpdateMove(0.016f, p));
    EXPECT_EQ(p, glm::vec3(1, 2, 3));
}

TEST(ViewMotionPath, AHopRisesAndLandsOnTime) {
    SkewerPath hop;
    hop.Setup({2, 0, 1}, {}, 5.0f);
    float top = 0.0f;
    glm::vec3 p;
    float t = 0.0f;
    const float dt = 0.0005f;
    while (!hop.UpdateMove(dt, p)) {
        t += dt;
        top = std::max(top, hop.Height());
        EXPECT_EQ(p.x, 2.0f);
    }
    // Launched at 5 and back after 0.5 s, the hop peaks at 0.25 s, at 5 * 0.25 / 2 = 0.625.
    EXPECT_NEAR(top, 0.625f, 0.005f);
    EXPECT_NEAR(t, 0.5f, 0.005f);

    hop.Setup({}, {}, 5.0f, 1.0f);
    EXPECT_NEAR(TimeToFinish(hop, dt), 1.0f, 0.005f);
}

// The content's slam: up 2 in 0.2 s, up 0.3 more while hanging 0.1 s, down in 0.35 s to where it began.
TEST(ViewMotionPath, ASlamRisesHangsAndFallsOnceToTheGround) {
    MeteorSlamMovePath leap;
    leap.acceleration = 3.0f;
    leap.SetupInfo(2.0f, 0.3f, 0.35f, 0.2f, 0.1f);
    leap.SetupWithForward({4, 0, 1}, {7, 0, 1}, 1.0f, {0, 1, 0});
    const float dt = 0.001f;
    glm::vec3 p{0.0f};
    float t = 0.0f, top = 0.0f, riseEnd = -1.0f, hangEnd = -1.0f, heightAtHangEnd = 0.0f;
    bool landed = false;
    while (!landed && t < 5.0f) {
        // The phase is read before the step and compared after it, so each change is timed at the
        // step that makes it.
        const bool wasRising = leap.Rising(), wasHanging = leap.Hovering();
        landed = leap.UpdateMove(dt, p);
        t += dt;
        top = std::max(top, p.y);
        if (wasRising && leap.Hovering()) riseEnd = t;
        if (wasHanging && leap.Falling()) {
            hangEnd = t;
            heightAtHangEnd = p.y;
        }
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(riseEnd, 0.2f, 0.005f);
    EXPECT_NEAR(hangEnd, 0.3f, 0.005f);
    EXPECT_NEAR(heightAtHangEnd, 2.3f, 0.01f) << "the hang rises on";
    EXPECT_NEAR(top, 2.3f, 0.01f);
    EXPECT_NEAR(t, 0.65f, 0.005f);
    EXPECT_NEAR(p.y, 0.0f, 0.02f) << "the fall lands at the height the leap began";
    EXPECT_FALSE(leap.Hovering() || leap.Falling());
}

TEST(ViewMotionPath, LobsMatchTheirSetUp) {
    ProjectilePath lob;
    lob.SetupWithForward({0, 0.5f, 0}, {0, 0.5f, 4}, {0, 0, 1}, {0, 1, 0});
    // The lob lasts 1 s: 4 units along give 4, and an upward speed of 4.9 is cancelled halfway by
    // a gravity of 9.8.
    EXPECT_FLOAT_EQ(lob.Vx(), 4.0f);
    EXPECT_FLOAT_EQ(lob.Vy(), 4.9f);
    glm::vec3 p;
    EXPECT_FALSE(lob.UpdateMove(0.6f, p));
    EXPECT_TRUE(lob.UpdateMove(0.4f, p));  // the frame whose total reaches the time to target
    EXPECT_NEAR(p.z, 4.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);

    NewProjectilePath arc;
    arc.SetUpProjectile({0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // An apex of 5 in a flight of 0.7 s needs a gravity of 8 * 5 / 0.49 and a launch speed of 4 *
    // 5 / 0.7, about 28.57.
    EXPECT_NEAR(arc.Gravity(), 40.0f / 0.49f, 0.01f);
    EXPECT_NEAR(arc.Vy(), 28.57f, 0.01f);
    EXPECT_NEAR(arc.PositionAtTime(0.35f).y, 5.0f, 1e-3f);  // the apex halfway
    EXPECT_NEAR(arc.PositionAtTime(0.7f).x, 3.0f, 1e-4f);
    EXPECT_NEAR(arc.PositionAtTime(0.7f).y, 0.0f, 1e-3f);

    // A lerped apex: the full height at the longest range, the minimum when thrown at one's feet.
    struct Case {
        glm::vec3 end;
        float apex;
    };
    // 2.55 is midway between 0.1 and 5, so a throw of 2 units is half the longest range, and the
    // throw of 6 is held at the full height.
    for (Case c : {Case{{6, 0, 0}, 5.0f}, Case{{0, 0, 0}, 0.1f}, Case{{2, 0, 0}, 2.55f}}) {
        NewProjectilePath lerped;
        lerped.projectileData.isLerpH = true;
        lerped.SetUpProjectile({0, 0, 0}, c.end, {1, 0, 0}, {0, 1, 0});
        EXPECT_NEAR(lerped.ApexHeight(), c.apex, 1e-5f);
    }
}

}  // namespace
}  // namespace Game
