// The navigation agent of an entity: a plain record in the frame that holds
// where the entity is going and the corners of its path. Setting a target
// activates the agent; the navigation step plans the path and asks the game,
// every tick, to steer toward the next corner.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

#include <array>
#include <cstdint>

namespace Lockstep {

class BitStream;

struct NavMeshAgent {
    static constexpr int MaxCorners = 16;

    enum Flag : uint8_t {
        Active = 1,     // the step looks after this agent
        HasTarget = 2,  // Target holds a target, reached or not
        NeedsPath = 4,  // the target changed since the path was planned
        Partial = 8,    // the path had more corners than fit: plan again at the last one
        Arrived = 16,   // the agent reached Target and waits for a new one
    };

    FPVector2 Target;
    std::array<FPVector2, MaxCorners> Corners{};
    uint8_t CornerCount = 0;
    uint8_t CurrentCorner = 0;
    uint8_t Flags = 0;
    uint32_t Config = 0;  // asset id of the agent's settings, 0 for none
    FP Speed;             // used only when the game leaves the moving to the agent

    // A target nearer than this to the present one is ignored, and an agent
    // this near to its target has arrived.
    static constexpr FP Threshold = FP::_0_10;

    void SetTarget(FPVector2 target);
    void SetActive(bool active);
    void Stop();    // forgets the target and the path, stays active
    void Arrive();  // keeps the target, drops the path

    bool IsActive() const { return (Flags & Active) != 0; }
    bool IsMoving() const { return (Flags & (HasTarget | Arrived)) == HasTarget; }
    bool HasArrived() const { return (Flags & Arrived) != 0; }
    FPVector2 NextCorner() const { return Corners[CurrentCorner < CornerCount ? CurrentCorner : 0]; }

    void Serialize(BitStream& stream);
    friend bool operator==(const NavMeshAgent&, const NavMeshAgent&) = default;
};

}  // namespace Lockstep
