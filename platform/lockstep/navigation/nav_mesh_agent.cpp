/*
 * Keeps the flag bits and the corner fields of an agent in step with each other. A new target asks
 * for a plan, arriving drops the path, and stopping forgets the target as well.
 */
#include "platform/lockstep/navigation/nav_mesh_agent.h"

#include "platform/lockstep/serial/bit_stream.h"

#include <string>

namespace Lockstep {

void NavMeshAgent::SetTarget(FPVector2 target) {
    // The distance is measured to the stored Target, which an ignored call leaves as it was, so
    // small moves add up: in steps of 0.04, those at 0.04 and 0.08 are ignored and the one at 0.12
    // is taken.
    const bool sameTarget =
        (Flags & HasTarget) != 0 && FPVector2::DistanceSquared(target, Target) < Threshold * Threshold;
    Flags |= Active;
    if (sameTarget) return;
    Target = target;
    Flags |= HasTarget | NeedsPath;
    Flags &= static_cast<uint8_t>(~Arrived);
}

void NavMeshAgent::SetActive(bool active) {
    if (active) {
        Flags |= Active;
    } else {
        Flags &= static_cast<uint8_t>(~Active);
    }
}

void NavMeshAgent::Stop() {
    // Arrive drops the path but also sets Arrived, so that bit has to be cleared after the call.
    Arrive();
    Flags &= static_cast<uint8_t>(~(HasTarget | Arrived));
}

void NavMeshAgent::Arrive() {
    Flags &= static_cast<uint8_t>(~(NeedsPath | Partial));
    Flags |= Arrived;
    CornerCount = 0;
    CurrentCorner = 0;
}

void NavMeshAgent::Serialize(BitStream& stream) {
    stream.Serialize(Target);
    stream.Serialize(Flags);
    stream.Serialize(Config);
    stream.Serialize(Speed);
    stream.Serialize(CornerCount);
    stream.Serialize(CurrentCorner);
    if (CornerCount > MaxCorners || (CornerCount > 0 && CurrentCorner >= CornerCount)) {
        throw StreamError("navigation agent with corner " + std::to_string(CurrentCorner) + " of " +
                          std::to_string(CornerCount));
    }
    // Unused slots go through too, since operator== compares the whole array.
    for (FPVector2& corner : Corners) stream.Serialize(corner);
}

}  // namespace Lockstep
