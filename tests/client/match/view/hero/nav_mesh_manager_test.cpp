/*
 * Bakes a navigation mesh through a scene component and compares it with one baked directly from
 * the same colliders and settings. The component is first asked to build with no surface, then
 * with an empty one, and has to refuse both before it is given a real surface.
 */
#include "client/match/view/hero/nav_mesh_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/lockstep/physics/static_collider_set.h"

namespace Game {
namespace {

using Lockstep::FP;

// Nothing in the game builds the mesh from here yet; the holder still builds what the baker would.
TEST(NavMeshManager, BuildsTheSurfacesMeshAndNothingWithoutOne) {
    Engine::Scene scene;
    NavMeshManager& holder = scene.Create("navmesh").Add<NavMeshManager>();
    EXPECT_FALSE(holder.BuildNavMesh()) << "no surface";
    EXPECT_EQ(holder.Built(), nullptr);
    holder.SetSurface({});
    EXPECT_FALSE(holder.BuildNavMesh()) << "a surface without colliders";

    Lockstep::StaticColliderData wall;
    wall.Position = {FP::FromInt(0), FP::FromInt(0)};
    wall.Shape = Lockstep::Shape2D::Box({FP::FromInt(1), FP::FromInt(1)});
    const Lockstep::StaticColliderSet colliders(std::vector<Lockstep::StaticColliderData>{wall});
    Lockstep::NavMeshBakeSettings settings;
    settings.BoundsMin = {FP::FromInt(-4), FP::FromInt(-4)};
    settings.BoundsMax = {FP::FromInt(4), FP::FromInt(4)};
    // The surface takes the address of the collider set, so the set has to outlive the build.
    holder.SetSurface({.colliders = &colliders, .settings = settings});
    ASSERT_TRUE(holder.BuildNavMesh());
    ASSERT_NE(holder.Built(), nullptr);
    const Lockstep::NavMesh baked = Lockstep::BakeNavMesh(colliders, settings);
    const Lockstep::NavMesh& built = *holder.Built();
    // Sizes are asserted first because the loops below index both meshes by the built one's width
    // and height.
    ASSERT_EQ(built.Width(), baked.Width());
    ASSERT_EQ(built.Height(), baked.Height());
    int walkable = 0;
    for (int y = 0; y < built.Height(); ++y)
        for (int x = 0; x < built.Width(); ++x) {
            EXPECT_EQ(built.IsCellWalkable(x, y), baked.IsCellWalkable(x, y)) << x << ", " << y;
            walkable += built.IsCellWalkable(x, y);
        }
    // Two meshes blocked everywhere would also agree cell by cell, so some ground has to be
    // walkable.
    EXPECT_GT(walkable, 0);
    EXPECT_FALSE(built.IsCellWalkable(built.Width() / 2, built.Height() / 2)) << "the wall stands in the middle";
}

}  // namespace
}  // namespace Game
