// The per-tick step of the navigation agents. For every active agent with a
// target, in list order: plan the path when the target changed (or when the
// agent was pushed off its way), pass corners within reach, report arrival
// within NavMeshAgent::Threshold of the target, and otherwise raise the
// steering callback with the next corner and the direction to it. The game
// does the moving unless it leaves IgnoreInternalSteering clear.
#pragma once

#include "platform/lockstep/navigation/nav_mesh_agent.h"
#include "platform/lockstep/navigation/nav_path_finder.h"
#include "platform/lockstep/physics/shape.h"

#include <span>

namespace Lockstep {

struct NavAgentEntity {
    NavMeshAgent* Agent = nullptr;  // both null while the slot holds no live entity
    Transform2D* Transform = nullptr;
};

// The agents of a frame in a fixed order (see PhysicsBodies).
class NavAgents {
public:
    virtual ~NavAgents() = default;
    virtual int32_t Count() const = 0;
    virtual NavAgentEntity Get(int32_t index) const = 0;
};

// Agents held in two parallel arrays, every one of them live.
class NavAgentArray final : public NavAgents {
public:
    NavAgentArray(std::span<NavMeshAgent> agents, std::span<Transform2D> transforms);
    int32_t Count() const override { return static_cast<int32_t>(agents_.size()); }
    NavAgentEntity Get(int32_t index) const override {
        return {&agents_[static_cast<size_t>(index)], &transforms_[static_cast<size_t>(index)]};
    }

private:
    std::span<NavMeshAgent> agents_;
    std::span<Transform2D> transforms_;
};

struct SteeringData {
    FPVector3 Waypoint;   // the next corner as (x, 0, y)
    FPVector2 Direction;  // unit vector from the agent toward the next corner
    bool IgnoreInternalSteering = false;
};

class NavigationListener {
public:
    virtual ~NavigationListener() = default;
    virtual void OnSteering(int32_t /*agent*/, NavMeshAgent& /*agent*/, SteeringData& /*data*/) {}
    virtual void OnTargetReached(int32_t /*agent*/, NavMeshAgent& /*agent*/) {}
};

class NavigationStep {
public:
    // Without a mesh (null), agents keep their targets and do nothing.
    void Update(const NavMesh* mesh, NavAgents& agents, FP deltaTime, NavigationListener* listener);

    // Plans agent's path from position now, as the step would.
    void Plan(const NavMesh& mesh, NavMeshAgent& agent, FPVector2 position);
    // Sizes the path search for the mesh ahead, so that steps allocate nothing.
    void Reserve(const NavMesh& mesh) { finder_.Reserve(mesh); }

private:
    bool Retarget(const NavMesh& mesh, NavMeshAgent& agent, FPVector2 position);

    NavPathFinder finder_;
};

}  // namespace Lockstep
