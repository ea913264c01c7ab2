#include "client/match/view/hero/nav_mesh_manager.h"

namespace Game {

void NavMeshManager::OnCreated() {
    if (!instance_) instance_ = this;
}

void NavMeshManager::OnDestroyed() {
    if (instance_ == this) instance_ = nullptr;
}

bool NavMeshManager::BuildNavMesh() {
    if (!surface_ || !surface_->colliders) return false;
    built_ = std::make_unique<Lockstep::NavMesh>(Lockstep::BakeNavMesh(*surface_->colliders, surface_->settings));
    return true;
}

}  // namespace Game
