// The 2D physics of a match: queries and the per-tick step over the frame's
// bodies and the map's static colliders. The scene holds no match state: it
// reads and writes the body records in place, so queries always see what was
// moved or created earlier in the tick, and the step gives the same bits on
// every device. Everything runs in a fixed order: bodies by index, static
// colliders by id.
#pragma once

#include "platform/lockstep/physics/dynamic_body.h"
#include "platform/lockstep/physics/physics_layers.h"
#include "platform/lockstep/physics/static_collider_set.h"

#include <array>
#include <vector>

namespace Lockstep {

enum QueryOptions : uint32_t {
    HitStatics = 1,
    HitDynamics = 2,
    HitAll = HitStatics | HitDynamics,
};

// A query hit: a body of the frame, or a static collider of the map.
struct PhysicsHit {
    int32_t Body = -1;             // index in the body list, -1 for a static collider
    int32_t StaticColliderId = 0;  // 1 + index of the static collider, 0 for a body
    int32_t Layer = 0;
    bool IsTrigger = false;
    FPVector2 Point;   // on the surface of what was hit
    FPVector2 Normal;  // surface normal there, facing the query
    FP Distance;       // along a ray; 0 for overlaps

    bool IsStatic() const { return StaticColliderId != 0; }
};

// A fixed-capacity result list: no allocation per query. When more hits exist
// than fit, the first ones in the query's order are kept and Overflowed() says so.
class HitBuffer {
public:
    static constexpr int Capacity = 64;

    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    bool Overflowed() const { return overflowed_; }
    const PhysicsHit& operator[](int i) const { return hits_[static_cast<size_t>(i)]; }
    const PhysicsHit* begin() const { return hits_.data(); }
    const PhysicsHit* end() const { return hits_.data() + count_; }
    void Clear() {
        count_ = 0;
        overflowed_ = false;
    }

    template <class Less>
    void Insert(const PhysicsHit& hit, Less less);

private:
    std::array<PhysicsHit, Capacity> hits_{};
    int count_ = 0;
    bool overflowed_ = false;
};

struct PhysicsSettings {
    int32_t SolverIterations = 4;     // static contacts resolved per body and sub-step
    int32_t MaxSubsteps = 64;         // bound on the sub-steps of one fast body
    bool StaticContactEvents = true;  // report contacts with static colliders

    void Serialize(BitStream& stream);
};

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

class PhysicsScene {
public:
    PhysicsScene(const StaticColliderSet& statics, const PhysicsLayers& layers, PhysicsBodies& bodies,
                 PhysicsSettings settings = {});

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
    struct BodyTickState {
        static constexpr int MaxColliders = 32;
        std::array<int16_t, MaxColliders> Seen{};
        std::array<bool, MaxColliders> Ignored{};
        int SeenCount = 0;
        bool Live = false;
        WorldShape Shape;
    };

    void MoveBody(int32_t index, PhysicsEntity entity, FP deltaTime, ContactListener* listener);
    void ResolveStatics(int32_t index, PhysicsEntity entity, ContactListener* listener);
    void ResolvePairs(ContactListener* listener);

    const StaticColliderSet& statics_;
    const PhysicsLayers& layers_;
    PhysicsBodies& bodies_;
    PhysicsSettings settings_;
    std::vector<BodyTickState> tick_;  // scratch of one step, kept to avoid allocating per tick
};

template <class Less>
void HitBuffer::Insert(const PhysicsHit& hit, Less less) {
    int at = count_;
    while (at > 0 && less(hit, hits_[static_cast<size_t>(at - 1)])) --at;
    if (at >= Capacity) {
        overflowed_ = true;
        return;
    }
    if (count_ == Capacity) {
        overflowed_ = true;
    } else {
        ++count_;
    }
    for (int i = count_ - 1; i > at; --i) hits_[static_cast<size_t>(i)] = hits_[static_cast<size_t>(i - 1)];
    hits_[static_cast<size_t>(at)] = hit;
}

}  // namespace Lockstep
