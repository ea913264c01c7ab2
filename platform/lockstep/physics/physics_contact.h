// The contacts that the physics step reports, before it resolves them, and
// the listener that receives them. A listener may waive a contact for the tick.
#pragma once

#include "platform/lockstep/physics/static_collider_set.h"

namespace Lockstep {

// A contact of a body with a static collider, reported before it is resolved.
// Setting IgnoreCollision lets the body pass through that collider for the tick.
struct StaticContact {
    int32_t Body = -1;
    int32_t ColliderId = 0;
    const StaticColliderData* Collider = nullptr;
    int32_t Layer = 0;
    bool IsTrigger = false;
    FPVector2 Point;
    FPVector2 Normal;  // pushes the body out of the collider
    FP Penetration;
    bool IgnoreCollision = false;
};

// A contact between two bodies (BodyA < BodyB), reported before it is resolved.
struct DynamicContact {
    int32_t BodyA = -1;
    int32_t BodyB = -1;
    bool IsTrigger = false;
    FPVector2 Point;
    FPVector2 Normal;  // pushes A away from B
    FP Penetration;
    bool IgnoreCollision = false;
};

// Receives the contacts of one step, every tick that they last, in a fixed
// order: each body's static contacts by collider id as the body moves (bodies
// by index), then the body pairs in index order.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnStaticContact(StaticContact& /*contact*/) {}
    virtual void OnDynamicContact(DynamicContact& /*contact*/) {}
};

}  // namespace Lockstep
