// The engine's two places in every system list: the 2D physics step, which
// integrates the bodies' velocities and reports contacts through the collision
// and trigger signals before any game system runs, and the navigation step,
// which moves the agents along the map's mesh and raises the steering and
// target-reached signals. Neither keeps match state: the scene and the step
// work on the frame's records in place.
#pragma once

#include "platform/lockstep/navigation/navigation_step.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

class PhysicsStepSystem final : public SystemBase {
public:
    explicit PhysicsStepSystem(const MatchGeometry& geometry);
    std::string_view Name() const override { return "PhysicsStepSystem"; }
    void Update(Frame& f) override;

private:
    StaticColliderSet noStatics_;
    PhysicsLayers defaultLayers_;
    const StaticColliderSet* statics_;
    const PhysicsLayers* layers_;
    PhysicsScene::StepScratch scratch_;  // working memory only; nothing of it outlives a step
};

class NavigationStepSystem final : public SystemBase {
public:
    explicit NavigationStepSystem(const MatchGeometry& geometry) : mesh_(geometry.NavMesh) {
        if (mesh_) step_.Reserve(*mesh_);
    }
    std::string_view Name() const override { return "NavigationStepSystem"; }
    void Update(Frame& f) override;

private:
    const NavMesh* mesh_;
    NavigationStep step_;  // path-finding scratch only
};

}  // namespace Lockstep
