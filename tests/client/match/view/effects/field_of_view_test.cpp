#include "client/match/view/effects/skills/field_of_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Game {
namespace {

// Axis-aligned boxes on the ground, each on a layer; a ray starting inside a box passes out of it.
struct Box {
    float minX, minZ, maxX, maxZ;
    uint32_t layer;
};

FieldOfView::RayCast Boxes(const std::vector<Box>& boxes) {
    return [boxes](glm::vec3 o, glm::vec3 d, float range, uint32_t mask) -> std::optional<glm::vec3> {
        float best = std::numeric_limits<float>::max();
        for (const Box& b : boxes) {
            if (!(b.layer & mask)) continue;
            if (o.x > b.minX && o.x < b.maxX && o.z > b.minZ && o.z < b.maxZ) continue;
            float t0 = 0.0f, t1 = range;
            bool miss = false;
            for (int axis : {0, 2}) {
                const float origin = o[axis], dir = d[axis];
                const float lo = axis == 0 ? b.minX : b.minZ, hi = axis == 0 ? b.maxX : b.maxZ;
                if (std::abs(dir) < 1e-7f) {
                    if (origin < lo || origin > hi) miss = true;
                    continue;
                }
                float a = (lo - origin) / dir, c = (hi - origin) / dir;
                if (a > c) std::swap(a, c);
                t0 = std::max(t0, a);
                t1 = std::min(t1, c);
            }
            if (!miss && t0 <= t1 && t0 < best) best = t0;
        }
        if (best > range) return std::nullopt;
        return o + d * best;
    };
}

TEST(FieldOfView, AnOpenConeReachesFullRangeWithOneRayPerStepAndTheLeftEdgeTwice) {
    FieldOfView fov;
    fov.rayCast = Boxes({});
    fov.MakingField({1, 0, 1}, 30.0f, 60.0f, 4.0f, false);
    ASSERT_EQ(fov.Outline().size(), 60u / 5u + 2u);
    for (glm::vec3 p : fov.Outline()) EXPECT_NEAR(glm::length(p - glm::vec3(1, 0, 1)), 4.0f, 1e-4f);
    EXPECT_EQ(fov.RaysCast(), 14) << "no refinement without a blocker";
    EXPECT_NEAR(fov.RightEdgeLength(), 4.0f, 1e-4f);
    // The right edge is at facing + half the angle: 60 degrees, east of north.
    EXPECT_NEAR(fov.Outline().front().x, 1 + 4 * std::sin(glm::radians(60.0f)), 1e-4f);
    EXPECT_EQ(fov.Vertices().size(), fov.Outline().size() + 1);
    EXPECT_EQ(fov.Triangles().size(), 3 * (fov.Outline().size() - 1));
}

TEST(FieldOfView, AConeOfNoWidthIsOneRayRepeated) {
    FieldOfView fov;
    fov.rayCast = Boxes({});
    fov.MakingField({}, 0.0f, 0.0f, 3.0f, false);
    ASSERT_EQ(fov.Outline().size(), 2u);
    EXPECT_EQ(fov.Outline()[0], fov.Outline()[1]);
    EXPECT_EQ(fov.Triangles().size(), 3u);
}

TEST(FieldOfView, AWallCutsTheConeAndAStoneOnlyWhenTheShotIsStopped) {
    // A stone 2 units north across the whole cone; a wall 3 units north of the hero.
    FieldOfView fov;
    fov.rayCast = Boxes({{-10, 2, 10, 2.5f, kLayerObstacle}, {-10, 3, 10, 4, kLayerWall}});
    fov.MakingField({}, 0.0f, 20.0f, 6.0f, false);
    for (glm::vec3 p : fov.Outline()) EXPECT_NEAR(p.z, 2.0f, 1e-3f);
    fov.MakingField({}, 0.0f, 20.0f, 6.0f, true);
    for (glm::vec3 p : fov.Outline()) EXPECT_NEAR(p.z, 3.0f, 1e-3f);
}

TEST(FieldOfView, TheSweepRefinesTheEdgeOfABlockerItMeets) {
    // A pillar that covers only the left part of a cone facing north.
    FieldOfView fov;
    fov.rayCast = Boxes({{-5, 2, 0.0f, 3, kLayerWall}});
    fov.MakingField({}, 0.0f, 60.0f, 4.0f, false);
    EXPECT_GT(fov.RaysCast(), 60 / 5 + 2) << "bisection rays were cast";
    // Some outline point lies on the pillar's corner edge x = 0 (its face z = 2), within the bisection's reach.
    const bool nearCorner = std::any_of(fov.Outline().begin(), fov.Outline().end(),
                                        [](glm::vec3 p) { return std::abs(p.x) < 0.05f && std::abs(p.z - 2) < 0.05f; });
    EXPECT_TRUE(nearCorner);
}

TEST(FieldOfView, AStraightLineStopsAtTheFirstBlockerAndStartsInsideOneFreely) {
    FieldOfView fov;
    fov.rayCast = Boxes({{-1, 2, 1, 3, kLayerWall}, {-1, -1, 1, 1, kLayerObstacle}});
    // Standing inside the stone: the ray leaves it and stops at the wall 2 units on.
    EXPECT_NEAR(fov.GetRangeSimpleDirect({}, 0.0f, 6.0f, false), 2 * 100 - 5, 1e-3f);
    EXPECT_NEAR(fov.GetRangeSimpleDirect({0, 0, 1.96f}, 0.0f, 6.0f, false), 4 - 5, 1e-2f) << "0.04 units away";
    fov.rayCast = Boxes({});
    EXPECT_NEAR(fov.GetRangeSimpleDirect({}, 90.0f, 6.0f, false), 595.0f, 1e-3f);
}

}  // namespace
}  // namespace Game
