/*
 * Runs the physics and navigation steps on the frame's records and translates their callbacks into
 * game signals. The steps report bodies and agents by index; the listeners look up the owning
 * entity and raise the matching signal while the step is still running. A listener is built for
 * one Update and holds a reference to that frame, so it must not be kept.
 */
#include "sim/core/systems/engine_step_systems.h"

#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/frame/frame_bodies.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// Turns contacts into signals, with triggers and solid collisions kept apart. Contacts whose body
// has no entity are dropped.
class ContactSignals final : public ContactListener {
public:
    explicit ContactSignals(Frame& f) : frame_(f) {}

    void OnStaticContact(StaticContact& contact) override {
        Entity* entity = frame_.Bodies().Header(contact.Body);
        if (!entity) return;
        StaticCollisionInfo info(contact);
        info.Entity = entity;
        info.StaticData = contact.Collider;
        info.ColliderId = contact.ColliderId;
        info.ContactPoint = contact.Point;
        info.ContactNormal = contact.Normal;
        info.Penetration = contact.Penetration;
        FrameSignals signals = Signals(frame_);
        const bool isHero = entity->_ref._type == EntityTypes::Hero;
        if (contact.IsTrigger) {
            signals.OnTriggerStatic(info);
            // A hero raises a second signal of its own, after the general one. Dynamic contacts
            // have no such hero signal.
            if (isHero) signals.OnTriggerStaticHero(*entity, info);
        } else {
            signals.OnCollisionStatic(info);
            if (isHero) signals.OnCollisionStaticHero(*entity, info);
        }
    }

    void OnDynamicContact(DynamicContact& contact) override {
        DynamicCollisionInfo info(contact);
        info.EntityA = frame_.Bodies().Header(contact.BodyA);
        info.EntityB = frame_.Bodies().Header(contact.BodyB);
        // Both sides must have an entity, so handlers can use either one without a test.
        if (!info.EntityA || !info.EntityB) return;
        info.ContactPoint = contact.Point;
        info.ContactNormal = contact.Normal;
        info.Penetration = contact.Penetration;
        if (contact.IsTrigger) {
            Signals(frame_).OnTriggerDynamic(info);
        } else {
            Signals(frame_).OnCollisionDynamic(info);
        }
    }

private:
    Frame& frame_;
};

// Passes the navigation step's callbacks on with the agent's entity; an index without an entity
// raises nothing.
class SteeringSignals final : public NavigationListener {
public:
    explicit SteeringSignals(Frame& f) : frame_(f) {}

    void OnSteering(int32_t index, NavMeshAgent& agent, SteeringData& data) override {
        if (Entity* entity = frame_.Agents().Header(index))
            Signals(frame_).OnNavMeshUpdateSteering(agent, *entity, data);
    }
    void OnTargetReached(int32_t index, NavMeshAgent& agent) override {
        if (Entity* entity = frame_.Agents().Header(index)) Signals(frame_).OnNavMeshTargetReached(agent, *entity);
    }

private:
    Frame& frame_;
};

// The fallback layer set, filled in the order of TagManager::Names.
PhysicsLayers GameLayers() {
    PhysicsLayers layers;
    for (std::string_view name : TagManager::Names) layers.Add(name);
    return layers;
}

}  // namespace

// Takes the map's colliders and layers if present, else its own members. The pointers are not
// owned: the map's data must outlive this system, and a copy of the system would still point into
// the members of its source.
PhysicsStepSystem::PhysicsStepSystem(const MatchGeometry& geometry)
    : defaultLayers_(GameLayers()),
      statics_(geometry.Statics ? geometry.Statics : &noStatics_),
      layers_(geometry.Layers ? geometry.Layers : &defaultLayers_) {
    // Every frame registers the same body slots: the first step finds its room made.
    scratch_.resize(static_cast<size_t>(FrameBodies::kCount));
}

void PhysicsStepSystem::Update(Frame& f) {
    // The scene is rebuilt each tick around the frame's bodies, while the scratch memory is
    // reused.
    PhysicsScene scene(*statics_, *layers_, f.Bodies(), f.Global().PhysicsSettings, &scratch_);
    ContactSignals listener(f);
    scene.Step(f.DeltaTime(), &listener);
}

void NavigationStepSystem::Update(Frame& f) {
    SteeringSignals listener(f);
    step_.Update(mesh_, f.Agents(), f.DeltaTime(), &listener);
}

}  // namespace Lockstep
