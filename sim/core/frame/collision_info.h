// What the contact signals hand to their handlers: the entity (or entities)
// involved and the contact as the physics step found it. A handler may cancel a
// contact for this tick (IgnoreCollision); the step then does not resolve it.
// The contact filter of a frame whose systems install none keeps every contact.
#pragma once

#include "platform/lockstep/physics/physics_scene.h"
#include "platform/lockstep/physics/static_collider_set.h"

namespace Lockstep {

class Frame;
struct Entity;

struct StaticCollisionInfo {
    Lockstep::Entity* Entity = nullptr;
    const StaticColliderData* StaticData = nullptr;
    int32_t ColliderId = 0;
    FPVector2 ContactPoint;
    FPVector2 ContactNormal;
    FPVector3 ContactPoint3D;  // a 2D game leaves the 3D fields zero
    FPVector3 ContactNormal3D;
    FP Penetration;

    StaticCollisionInfo() = default;
    explicit StaticCollisionInfo(StaticContact& contact) : contact_(&contact) {}

    // Lets the body pass through this static collider for the tick.
    void IgnoreCollision(bool ignore) {
        if (contact_) contact_->IgnoreCollision = ignore;
    }

private:
    StaticContact* contact_ = nullptr;
};

struct DynamicCollisionInfo {
    Entity* EntityA = nullptr;
    Entity* EntityB = nullptr;
    FPVector2 ContactPoint;
    FPVector2 ContactNormal;
    FPVector3 ContactPoint3D;
    FPVector3 ContactNormal3D;
    FP Penetration;

    DynamicCollisionInfo() = default;
    explicit DynamicCollisionInfo(DynamicContact& contact) : contact_(&contact) {}

    void IgnoreCollision(bool ignore) {
        if (contact_) contact_->IgnoreCollision = ignore;
    }

private:
    DynamicContact* contact_ = nullptr;
};

// Decides which contacts between two bodies the step resolves.
class EntityManifoldFilter {
public:
    virtual ~EntityManifoldFilter() = default;
    virtual bool Filter(Frame& frame, const DynamicContact& contact) = 0;
};

// The filter of a frame whose system list has none: every contact is kept.
class DummyManifoldFilter final : public EntityManifoldFilter {
public:
    bool Filter(Frame&, const DynamicContact&) override { return true; }
};

}  // namespace Lockstep
