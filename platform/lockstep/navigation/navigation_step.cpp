/*
 * Moves agents along their paths, one pass over the list per call. For each moving agent, Update
 * first makes sure there is a path, through the cheap Retarget or else a full Plan, then advances
 * the current corner, and finally steers or reports arrival. Progress lives in the agent record;
 * the finder holds nothing but search memory.
 */
#include "platform/lockstep/navigation/navigation_step.h"

#include "platform/lockstep/physics/collision_geometry.h"

#include <algorithm>
#include <stdexcept>

namespace Lockstep {

namespace {

bool Within(FPVector2 a, FPVector2 b, FP distance) { return FPVector2::DistanceSquared(a, b) <= distance * distance; }

}  // namespace

NavAgentArray::NavAgentArray(std::span<NavMeshAgent> agents, std::span<Transform2D> transforms)
    : agents_(agents), transforms_(transforms) {
    // Get uses one index for both arrays.
    if (agents.size() != transforms.size()) throw std::invalid_argument("one transform is needed per agent");
}

void NavigationStep::Plan(const NavMesh& mesh, NavMeshAgent& agent, FPVector2 position) {
    const int total = finder_.FindPath(mesh, position, agent.Target, agent.Corners);
    // Clamped before narrowing to uint8_t. A path of 20 corners keeps the first 16 and is marked
    // Partial, so Update plans again on reaching the 16th.
    agent.CornerCount = static_cast<uint8_t>(std::min(total, NavMeshAgent::MaxCorners));
    agent.CurrentCorner = 0;
    agent.Flags &= static_cast<uint8_t>(~(NavMeshAgent::NeedsPath | NavMeshAgent::Partial));
    if (total > NavMeshAgent::MaxCorners) agent.Flags |= NavMeshAgent::Partial;
}

// A target that moved a little (a chased hero) is usually still in plain view
// of the path's last bend: then only the last corner changes, and the search
// is spared.
bool NavigationStep::Retarget(const NavMesh& mesh, NavMeshAgent& agent, FPVector2 position) {
    // The last corner of a partial path is not the target, so replacing it would cut off the part
    // still unplanned.
    if (agent.CornerCount == 0 || (agent.Flags & NavMeshAgent::Partial) != 0) return false;
    const int last = agent.CornerCount - 1;
    // The corner before the last, or the agent itself once it heads for the last one. A path of a
    // single corner takes the second case, so last - 1 stays a valid index.
    const FPVector2 from = agent.CurrentCorner >= last ? position : agent.Corners[static_cast<size_t>(last - 1)];
    const FPVector2 target = mesh.NearestWalkable(agent.Target);
    if (!mesh.SegmentWalkable(mesh.NearestWalkable(from), target)) return false;
    agent.Corners[static_cast<size_t>(last)] = target;
    agent.Flags &= static_cast<uint8_t>(~NavMeshAgent::NeedsPath);
    return true;
}

void NavigationStep::Update(const NavMesh* mesh, NavAgents& agents, FP deltaTime, NavigationListener* listener) {
    if (!mesh) return;
    for (int32_t i = 0; i < agents.Count(); ++i) {
        const NavAgentEntity e = agents.Get(i);
        if (!e.Agent || !e.Transform) continue;
        NavMeshAgent& agent = *e.Agent;
        if (!agent.IsActive() || !agent.IsMoving()) continue;
        const FPVector2 position = e.Transform->Position;
        // Retarget runs first and clears NeedsPath on success; the search is left for when it
        // fails or there are no corners.
        if (((agent.Flags & NavMeshAgent::NeedsPath) != 0 && !Retarget(*mesh, agent, position)) ||
            agent.CornerCount == 0) {
            Plan(*mesh, agent, position);
        }
        // Even a fresh plan has no corners on an empty mesh. The agent keeps its target and tries
        // again at the next update.
        if (agent.CornerCount == 0) continue;

        // Stops at the last corner, because reaching that one means arrival or another plan.
        while (agent.CurrentCorner + 1 < agent.CornerCount &&
               Within(position, agent.Corners[agent.CurrentCorner], NavMeshAgent::Threshold)) {
            ++agent.CurrentCorner;
        }
        const bool atLast = agent.CurrentCorner + 1 == agent.CornerCount;
        if (atLast && Within(position, agent.Corners[agent.CurrentCorner], NavMeshAgent::Threshold)) {
            if ((agent.Flags & NavMeshAgent::Partial) != 0) {
                Plan(*mesh, agent, position);
            } else {
                // Arrive comes before the callback, so a new target set by the listener survives;
                // the other way round, its NeedsPath would be cleared.
                agent.Arrive();
                if (listener) listener->OnTargetReached(i, agent);
                continue;
            }
        } else if (!mesh->SegmentWalkable(mesh->NearestWalkable(position), agent.Corners[agent.CurrentCorner])) {
            // Pushed off the way (a knock-back, a wall of a skill): plan again from here.
            Plan(*mesh, agent, position);
        }

        // Read after the plans above, which may have replaced the corners.
        const FPVector2 corner = agent.NextCorner();
        SteeringData data{{corner.X, FP::_0, corner.Y}, Direction(corner - position, FPVector2::Zero()), false};
        if (listener) listener->OnSteering(i, agent, data);
        // The listener may have changed Direction or set the flag. With the flag clear, the
        // position is written from the value read before the callback, replacing a move the
        // listener made itself.
        if (!data.IgnoreInternalSteering) {
            const FP reach = agent.Speed * deltaTime;
            const FP distance = Length(corner - position);
            // Lands on the corner instead of overshooting it: at speed 5 and a step of 0.02 the
            // reach is 0.1, so a corner 0.06 away is taken exactly.
            e.Transform->Position = distance <= reach ? corner : position + data.Direction * reach;
        }
    }
}

}  // namespace Lockstep
