// Builds a navigation mesh from the map's static colliders. The content build
// runs it once per map and agent size; the match only loads the result. A cell
// of the grid is walkable when an agent standing at its centre stays clear of
// every solid static collider on the blocking layers.
#pragma once

#include "platform/lockstep/navigation/nav_mesh.h"
#include "platform/lockstep/physics/static_collider_set.h"

namespace Lockstep {

struct NavMeshBakeSettings {
    std::string Name = "Navmesh";
    FPVector2 BoundsMin;
    FPVector2 BoundsMax;
    FP AgentRadius = FP::_0_50;
    FP CellSize = FP::_0_25;
    int32_t BlockingLayers = -1;  // layer mask of the colliders that block walking
};

// Throws std::invalid_argument on empty bounds, a cell size that is not
// positive, a negative radius or a grid larger than NavMesh::MaxGridSide.
NavMesh BakeNavMesh(const StaticColliderSet& colliders, const NavMeshBakeSettings& settings);

}  // namespace Lockstep
