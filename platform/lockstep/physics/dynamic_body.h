// The physics body of an entity: a plain record that the frame keeps beside
// the entity's Transform2D. A body takes part in the step and in queries only
// while Enabled is set and its shape is valid, so a zeroed record is inert.
// The physics step does not rotate bodies and leaves Velocity as the game set it.
#pragma once

#include "platform/lockstep/physics/shape.h"

namespace Lockstep {

struct DynamicBody {
    enum Flag : uint8_t {
        Enabled = 1,
        Kinematic = 2,  // moves by its velocity, pushes dynamic bodies, is never pushed
        Trigger = 4,    // reports contacts and overlaps, blocks nothing
    };

    FPVector2 Velocity;
    Shape2D Shape;
    FP Mass = FP::_1;
    int32_t Layer = 0;
    uint8_t Flags = 0;

    void InitDynamic(const Shape2D& shape, FP mass) {
        Shape = shape;
        Mass = mass;
        Flags = Enabled;
    }
    void InitKinematic(const Shape2D& shape) {
        Shape = shape;
        Flags = Enabled | Kinematic;
    }
    void SetFlag(Flag flag, bool on) {
        Flags = on ? static_cast<uint8_t>(Flags | flag) : static_cast<uint8_t>(Flags & ~flag);
    }

    bool IsEnabled() const { return (Flags & Enabled) != 0 && Shape.IsValid(); }
    bool IsKinematic() const { return (Flags & Kinematic) != 0; }
    bool IsTrigger() const { return (Flags & Trigger) != 0; }

    void Serialize(BitStream& stream);
    friend bool operator==(const DynamicBody&, const DynamicBody&) = default;
};

// One entity as the physics sees it; both pointers are null while the slot
// holds no live entity.
struct PhysicsEntity {
    Transform2D* Transform = nullptr;
    DynamicBody* Body = nullptr;
};

// The bodies of a frame in a fixed order: the frame registers every slot that
// can carry a body once, and answers for the live ones. Hits and contacts name
// bodies by their index in this list.
class PhysicsBodies {
public:
    virtual ~PhysicsBodies() = default;
    virtual int32_t Count() const = 0;
    virtual PhysicsEntity Get(int32_t index) const = 0;
    // The indices of the live bodies in order, written to `out`, which has room for Count(); returns how many.
    // A list whose slots are mostly empty answers this faster than a Get for each.
    virtual int32_t LiveIndices(int32_t* out) const;
};

// Bodies held in two parallel arrays, every one of them live.
class PhysicsBodyArray final : public PhysicsBodies {
public:
    PhysicsBodyArray(std::span<Transform2D> transforms, std::span<DynamicBody> bodies);
    int32_t Count() const override { return static_cast<int32_t>(bodies_.size()); }
    PhysicsEntity Get(int32_t index) const override {
        return {&transforms_[static_cast<size_t>(index)], &bodies_[static_cast<size_t>(index)]};
    }

private:
    std::span<Transform2D> transforms_;
    std::span<DynamicBody> bodies_;
};

}  // namespace Lockstep
