// The 2D physics of a match: queries and the per-tick step over the frame's
// bodies and the map's static colliders. The scene holds no match state: it
// reads and writes the body records in place, so queries always see what was
// moved or created earlier in the tick, and the step gives the same bits on
// every device. Everything runs in a fixed order: bodies by index, static
// colliders by id.
#pragma once

#include "platform/base/fields.h"
#include "platform/lockstep/physics/dynamic_body.h"
#include "platform/lockstep/physics/physics_contact.h"
#include "platform/lockstep/physics/physics_hit.h"
#include "platform/lockstep/physics/physics_layers.h"
#include "platform/lockstep/physics/static_collider_set.h"

#include <array>
#include <vector>

namespace Lockstep {

struct PhysicsSettings {
    int32_t SolverIterations = 4;     // static contacts resolved per body and sub-step
    int32_t MaxSubsteps = 64;         // a body covers at most this many half inner radii a tick
    bool StaticContactEvents = true;  // report contacts with static colliders

    void Serialize(BitStream& stream);
};
BOOST_DESCRIBE_STRUCT(PhysicsSettings, (), (SolverIterations, MaxSubsteps, StaticContactEvents))

class PhysicsScene {
public:
    struct BodyTickState {
        static constexpr int MaxColliders = 32;
        std::array<int16_t, MaxColliders> Seen{};
        std::array<bool, MaxColliders> Ignored{};
        int SeenCount = 0;
        bool Live = false;
        WorldShape Shape;
    };

    // The working memory of a step. A caller that steps every tick keeps one and
    // hands it to each scene, so that stepping allocates only when bodies are added.
    using StepScratch = std::vector<BodyTickState>;

    PhysicsScene(const StaticColliderSet& statics, const PhysicsLayers& layers, PhysicsBodies& bodies,
                 PhysicsSettings settings = {}, StepScratch* scratch = nullptr);

    // Overlap hits come static colliders first by id, then bodies by index.
    int OverlapCircle(FPVector2 center, FP radius, int32_t layerMask, HitBuffer& hits, uint32_t options = HitAll) const;
    int OverlapShape(const Shape2D& shape, FPVector2 position, FP rotation, int32_t layerMask, HitBuffer& hits,
                     uint32_t options = HitAll) const;
    // Ray hits come nearest first (ties: static colliders by id, then bodies by
    // index). A collider that contains the origin is not hit; a length of 0 or
    // less, or a zero direction, hits nothing.
    int Raycast(FPVector2 origin, FPVector2 direction, FP length, int32_t layerMask, HitBuffer& hits,
                uint32_t options = HitAll) const;
    int LineCast(FPVector2 from, FPVector2 to, int32_t layerMask, HitBuffer& hits, uint32_t options = HitAll) const;

    // Moves every enabled body by its velocity over deltaTime, keeps dynamic
    // bodies out of solid static colliders and apart from each other, and
    // reports the contacts to listener (which may be null).
    void Step(FP deltaTime, ContactListener* listener);

    const StaticColliderSet& Statics() const { return statics_; }
    const PhysicsLayers& Layers() const { return layers_; }

private:
    void MoveBody(int32_t index, PhysicsEntity entity, FP deltaTime, ContactListener* listener);
    void ResolveStatics(int32_t index, PhysicsEntity entity, ContactListener* listener);
    void ResolvePairs(ContactListener* listener);

    const StaticColliderSet& statics_;
    const PhysicsLayers& layers_;
    PhysicsBodies& bodies_;
    PhysicsSettings settings_;
    StepScratch own_;
    StepScratch& tick_;
};

}  // namespace Lockstep
