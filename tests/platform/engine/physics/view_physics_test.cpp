/*
 * Checks ray casts and trigger contacts against a small fixed world of one box, one capsule and
 * one prism. The fixture builds that world anew for each test and keeps the ids that Add returned,
 * so a test can tell which shape a ray met. Ray tests query at once, while trigger contacts are
 * reported through a handler when Step runs after a MoveTrigger or AddTrigger. Expected points and
 * distances follow from the shapes' centres and sizes, so moving a shape means working out those
 * numbers again.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/physics/view_physics.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int kWall = 3, kStone = 4, kHero = 8, kShot = 10;

// A wall box two units east, a stone capsule two units north and a prism (a triangle) two units west.
class ViewPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Size is the full extent, so this box spans x 2 to 4, y 0 to 2 and z -1 to 1.
        wall = physics.Add({.shape = BoxShape{.centre = {3, 1, 0}, .size = {2, 2, 2}}, .layer = kWall, .tag = "Wall"});
        // Height counts the round caps: the capsule spans y 0 to 3, and its straight side runs
        // from y 1 to 2.
        stone = physics.Add({.shape = CapsuleShape{.centre = {0, 1.5f, 3}, .radius = 1, .height = 3},
                             .layer = kStone,
                             .tag = "ObjStone"});
        // The outline is given as x, z pairs and is raised from bottom to top. The side between
        // the first and last points lies flat at x = -2, which the exactness test relies on.
        prism = physics.Add(
            {.shape = PrismShape{.outline = {{-2, -1}, {-4, 0}, {-2, 1}}, .bottom = 0, .top = 2}, .layer = kStone});
    }
    ViewPhysics physics;
    ColliderId wall = 0, stone = 0, prism = 0;
};

TEST_F(ViewPhysicsTest, RaysMeetTheNearestFaceOfEachShape) {
    struct Case {
        glm::vec3 origin, direction;
        ColliderId expected;
        glm::vec3 point, normal;
    };
    // Each origin lies outside the shape and each direction has length 1, so the reported distance
    // can be compared with the plain distance from origin to point.
    const Case cases[] = {
        {{0, 1, 0}, {1, 0, 0}, wall, {2, 1, 0}, {-1, 0, 0}},           // the box's west face
        {{3, 5, 0}, {0, -1, 0}, wall, {3, 2, 0}, {0, 1, 0}},           // its top, from above
        {{0, 1.5f, 0}, {0, 0, 1}, stone, {0, 1.5f, 2}, {0, 0, -1}},    // the capsule's side
        {{0, 5, 3}, {0, -1, 0}, stone, {0, 3, 3}, {0, 1, 0}},          // its upper cap
        {{0, 1, 0}, {-1, 0, 0}, prism, {-2, 1, 0}, {1, 0, 0}},         // the prism's axis-aligned side
        {{-2.5f, 4, 0}, {0, -1, 0}, prism, {-2.5f, 2, 0}, {0, 1, 0}},  // its top
    };
    for (const Case& c : cases) {
        const auto hit = physics.Raycast(c.origin, c.direction, 10);
        // The assertion ends the test on a miss, because the lines below dereference the hit.
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-5f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-5f);
        EXPECT_NEAR(hit->point.z, c.point.z, 1e-5f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-5f) << c.expected;
        EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), 1e-5f);
    }
}

TEST_F(ViewPhysicsTest, AxisAlignedFacesGiveTheirCoordinateExactly) {
    // A slanted ray whose sum origin + t * direction would round: the face's x still comes out whole.
    for (float z : {0.1f, 0.3f, -0.7f}) {
        // From x 0.1 the ray travels 1.9 east and drifts about 0.25 in z, so even the start at 0.3
        // lands near 0.55, still on the face, which ends at 1.
        const auto hit = physics.Raycast({0.1f, 1, z}, glm::normalize(glm::vec3(1, 0.01f, 0.13f)), 10);
        ASSERT_TRUE(hit);
        // Compared without tolerance: a result a single rounding step off 2 fails here.
        EXPECT_EQ(hit->point.x, 2.0f);
        const auto side = physics.Raycast({0.1f, 1, z * 0.5f}, glm::normalize(glm::vec3(-1, 0.02f, 0.07f)), 10);
        ASSERT_TRUE(side);
        EXPECT_EQ(side->point.x, -2.0f);
    }
}

TEST_F(ViewPhysicsTest, MasksLengthsInsidesAndDisabledCollidersMiss) {
    // A mask has one bit per layer and lists the layers a ray may hit, so the stone's bit alone
    // leaves out the wall.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {1, 0, 0}, 10, 1u << kStone)) << "the wall's layer is masked out";
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {1, 0, 0}, 1.99f)) << "out of reach";
    EXPECT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, 2.0f)) << "just in reach";
    // A ray that starts within a shape does not report the face it leaves by, so these three find
    // nothing.
    EXPECT_FALSE(physics.Raycast({3, 1, 0}, {1, 0, 0}, 10)) << "from inside the box";
    EXPECT_FALSE(physics.Raycast({0, 1.5f, 3}, {0, 0, 1}, 10)) << "from inside the capsule";
    EXPECT_FALSE(physics.Raycast({-2.5f, 1, 0}, {-1, 0, 0}, 10)) << "from inside the prism";
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, -1}, 10)) << "nothing to the south";
    physics.SetEnabled(wall, false);
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {1, 0, 0}, 10));
    physics.SetEnabled(wall, true);
    physics.Remove(wall);
    physics.Remove(wall);  // harmless twice
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {1, 0, 0}, 10));
    // Removing an unknown id is accepted, but enabling one is an error.
    EXPECT_THROW(physics.SetEnabled(wall, true), std::out_of_range);
}

TEST_F(ViewPhysicsTest, RaycastAllComesNearestFirstAndTurnedBoxesWork) {
    const ColliderId far =
        physics.Add({.shape = BoxShape{.centre = {8, 1, 0}, .size = {1, 2, 1}, .yawDegrees = 45}, .layer = kWall});
    // The ray runs at z 0.1 rather than 0 to miss the diamond's corner, where two faces meet and
    // the normal would be ambiguous.
    const std::vector<RayHit> hits = physics.RaycastAll({0, 1, 0.1f}, {1, 0, 0}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_EQ(*hits[0].tag, "Wall");
    EXPECT_EQ(hits[1].collider, far);
    // A unit square turned 45 degrees is a diamond reaching half its diagonal along the axes.
    EXPECT_NEAR(hits[1].distance, 8 - (std::sqrt(0.5f) - 0.1f), 1e-5f);
    // The diamond's west corner is at 8 - 0.7071. At z 0.1 the sloping face lies 0.1 further east,
    // so the hit comes at about 7.393.
    EXPECT_NEAR(hits[1].normal.x, -std::sqrt(0.5f), 1e-5f);
}

TEST_F(ViewPhysicsTest, BadShapesAndLayersAreRefused) {
    EXPECT_THROW(physics.Add({.shape = BoxShape{}, .layer = 32}), std::invalid_argument);
    // A capsule must be at least twice its radius tall: radius 1 needs height 2, and 1 is refused.
    EXPECT_THROW(physics.Add({.shape = CapsuleShape{.radius = 1, .height = 1}}), std::invalid_argument);
    EXPECT_THROW(physics.Add({.shape = PrismShape{.outline = {{0, 0}, {1, 0}}}}), std::invalid_argument);
    EXPECT_THROW(physics.SetLayersCollide(-1, 0, false), std::invalid_argument);
    // A refused Add leaves nothing behind, so just the fixture's three shapes are counted.
    EXPECT_EQ(physics.ColliderCount(), 3u);
}

TEST_F(ViewPhysicsTest, TriggersReportEachNewContactOnceWhereTheMatrixAllows) {
    Scene scene;
    Object& stoneView = scene.Create("stone");
    const ColliderId hero = physics.Add(
        {.shape = CapsuleShape{.centre = {0, 1, -3}, .radius = 0.5f, .height = 2}, .layer = kHero, .tag = "Player"});
    // The stone is added again because the fixture's one has no object for the handler to receive.
    physics.Remove(stone);
    stone = physics.Add({.shape = CapsuleShape{.centre = {0, 1.5f, 3}, .radius = 1, .height = 3},
                         .layer = kStone,
                         .tag = "ObjStone",
                         .object = stoneView});
    physics.SetLayersCollide(kShot, kHero, false);  // a shot passes its own side's heroes
    std::vector<std::string> touched;
    Object* touchedObject = nullptr;
    const TriggerId shot = physics.AddTrigger({0, 1, 0}, 0.25f, kShot, [&](const RayHit& hit) {
        touched.push_back(*hit.tag);
        if (hit.object) touchedObject = hit.object;
    });
    // Trigger and stone touch when their axes are within 0.25 + 1 = 1.25. At z 2 the gap is 1
    // (entered), at 2.5 it is 0.5 (still inside, no new report), at 0 it is 3 (left), and the last
    // 2 enters again.
    for (float z : {-3.0f, 0.0f, 2.0f, 2.5f, 0.0f, 2.0f}) {
        physics.MoveTrigger(shot, {0, 1, z});
        physics.Step();
    }
    EXPECT_EQ(touched, (std::vector<std::string>{"ObjStone", "ObjStone"})) << "the hero's layer is off; the stone "
                                                                              "is entered, left and entered again";
    EXPECT_EQ(touchedObject, &stoneView);
    EXPECT_FALSE(physics.LayersCollide(kHero, kShot)) << "the matrix is symmetric";

    // A handler that removes its own trigger hears no more.
    touched.clear();
    physics.SetLayersCollide(kShot, kHero, true);
    // With radius 4 the hero, the wall and the prism are all in reach (the last two about 2.83
    // away), so one report shows that removal stops the rest of the same Step. The handler reads
    // its own id by reference, which is valid because it runs in Step, after AddTrigger has
    // returned.
    const TriggerId once = physics.AddTrigger({0, 1, -3}, 4, kShot, [&](const RayHit& hit) {
        touched.push_back(*hit.tag);
        physics.RemoveTrigger(once);
    });
    physics.Step();
    EXPECT_EQ(touched.size(), 1u);
    (void)hero;
}

}  // namespace
}  // namespace Engine
