/*
 * Writes a body's fields to a bit stream, lists the live slots of a body list, and checks that a
 * body array has one transform per body.
 */
#include "platform/lockstep/physics/dynamic_body.h"

#include "platform/lockstep/serial/bit_stream.h"

#include <stdexcept>

namespace Lockstep {

void DynamicBody::Serialize(BitStream& stream) {
    stream.Serialize(Velocity);
    Shape.Serialize(stream);
    stream.Serialize(Mass);
    stream.Serialize(Layer);
    stream.Serialize(Flags);
}

int32_t PhysicsBodies::LiveIndices(int32_t* out) const {
    int32_t found = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const PhysicsEntity e = Get(i);
        // Both pointers must be set for a slot to count. Indices come out ascending, and disabled
        // bodies are included.
        if (e.Body && e.Transform) out[found++] = i;
    }
    return found;
}

PhysicsBodyArray::PhysicsBodyArray(std::span<Transform2D> transforms, std::span<DynamicBody> bodies)
    : transforms_(transforms), bodies_(bodies) {
    if (transforms.size() != bodies.size()) throw std::invalid_argument("one transform is needed per body");
}

}  // namespace Lockstep
