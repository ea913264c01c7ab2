/*
 * Bakes a new navigation mesh from the stored surface and replaces the earlier one, which stays in
 * place when the surface or its colliders are missing.
 */
#include "client/match/view/hero/nav_mesh_manager.h"

namespace Game {

bool NavMeshManager::BuildNavMesh() {
    if (!surface_ || !surface_->colliders) return false;
    built_ = std::make_unique<Lockstep::NavMesh>(Lockstep::BakeNavMesh(*surface_->colliders, surface_->settings));
    return true;
}

}  // namespace Game
