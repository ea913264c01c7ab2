// The frame's bodies and navigation agents as the physics scene and the
// navigation step see them. Every slot that can carry a body or an agent is
// registered once, in pool order, whether live or not; the lists answer with
// null pointers for a slot that holds no live entity.
//
//   bodies: the 2 base zones (0, 1), 12 heroes (2..13), 50 skills (14..63),
//           32 skill pieces (64..95), 12 bombs (96..107)
//   agents: the 12 heroes (0..11), then the 12 bombs (12..23)
#pragma once

#include "platform/lockstep/navigation/navigation_step.h"
#include "platform/lockstep/physics/dynamic_body.h"
#include "sim/core/frame/records/entity.h"

namespace Lockstep {

struct _entities_;

class FrameBodies final : public PhysicsBodies {
public:
    static constexpr int32_t kCount = 2 + 12 + 50 + 32 + 12;

    explicit FrameBodies(_entities_& entities) : entities_(&entities) {}
    int32_t Count() const override { return kCount; }
    PhysicsEntity Get(int32_t index) const override;
    int32_t LiveIndices(int32_t* out) const override;
    // The header of body `index`'s slot, live or not (null outside 0..kCount-1).
    Entity* Header(int32_t index) const;

private:
    _entities_* entities_;
};

class FrameNavAgents final : public NavAgents {
public:
    static constexpr int32_t kCount = 12 + 12;

    explicit FrameNavAgents(_entities_& entities) : entities_(&entities) {}
    int32_t Count() const override { return kCount; }
    NavAgentEntity Get(int32_t index) const override;
    Entity* Header(int32_t index) const;
    // The slot's position in the walk over all 2,135 slots in pool order.
    static int32_t SlotPosition(int32_t index);

private:
    _entities_* entities_;
};

}  // namespace Lockstep
