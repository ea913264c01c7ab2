#pragma once
// The invisible colliders of the view world: a stone view carries one, made from its entity's static
// collider in the simulation, while the stone stands. Aim rays stop at them, so the aim follows the stones
// the player sees rather than what the simulation still keeps of a broken one.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/physics/view_physics.h"
#include "platform/engine/render/mesh_data.h"
#include "platform/engine/scene/component.h"

namespace Game {

class ViewCollider : public Engine::Component {
public:
    enum class Shape : uint8_t { Box = 3, Capsule = 1, Mesh = 2 };
    Shape shape = Shape::Box;
    glm::vec3 size{0.0f};   // box: full size; capsule: (radius, height, radius)
    Engine::MeshData mesh;  // the prism of a polygon, about the collider's own position

    // The collider where it stands in the world.
    Engine::ColliderShape WorldShape() const;
    // How far along the ground a ray from `from` along the unit `direction` goes before it meets this
    // collider, within `length`; none when it does not, or when it starts inside.
    std::optional<float> RayDistance(glm::vec2 from, glm::vec2 direction, float length) const;
    // The same ray's entry with its point and outward normal.
    std::optional<Engine::RayHit> RayEntry(glm::vec2 from, glm::vec2 direction, float length) const;
};

// The prism over a polygon: the polygon at height 0 and again at `height`, closed by two fans and the
// sides (12n - 12 indices for n vertices).
Engine::MeshData PolygonPrism(const std::vector<glm::vec2>& polygon, float height);

}  // namespace Game
