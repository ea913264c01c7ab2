/*
 * Gives a view's collider its shape in the world, answers aim rays against it, and builds prism
 * meshes from polygons. RayDistance is RayEntry reduced to its distance, and the shape is rebuilt
 * from the owner's position on each call, so a moved view needs no refresh. WorldShape relies on
 * the vertex order of PolygonPrism: the ground polygon first, the top one last.
 */
#include "client/match/view/world/view_collider.h"

#include <algorithm>

#include "platform/engine/scene/object.h"

namespace Game {
namespace {

// Aim rays run this high above the ground, inside every collider's height.
constexpr float kAimHeight = 0.5f;

}  // namespace

Engine::ColliderShape ViewCollider::WorldShape() const {
    const glm::vec3 at = Owner().Position();
    switch (shape) {
        case Shape::Capsule:
            // A capsule cannot be lower than its two round ends, so size (0.5, 0.6) gives a height
            // of 1.
            return Engine::CapsuleShape{.centre = at, .radius = size.x, .height = std::max(size.y, 2.0f * size.x)};
        case Shape::Mesh: {
            // The prism's first half of vertices is the polygon on the ground.
            Engine::PrismShape prism{.outline = {}, .bottom = at.y, .top = at.y};
            for (std::size_t i = 0; i < mesh.vertices.size() / 2; ++i)
                prism.outline.emplace_back(at.x + mesh.vertices[i].position.x, at.z + mesh.vertices[i].position.z);
            if (!mesh.vertices.empty()) prism.top = at.y + mesh.vertices.back().position.y;
            return prism;
        }
        case Shape::Box:
            break;
    }
    return Engine::BoxShape{.centre = at, .size = size};
}

std::optional<float> ViewCollider::RayDistance(glm::vec2 from, glm::vec2 direction, float length) const {
    const std::optional<Engine::RayHit> hit = RayEntry(from, direction, length);
    if (!hit) return std::nullopt;
    return hit->distance;
}

std::optional<Engine::RayHit> ViewCollider::RayEntry(glm::vec2 from, glm::vec2 direction, float length) const {
    const Engine::ColliderShape world = WorldShape();
    // Fewer than three points enclose no area; this also covers a Mesh collider whose mesh is
    // still empty.
    if (const auto* prism = std::get_if<Engine::PrismShape>(&world); prism && prism->outline.size() < 3)
        return std::nullopt;
    return Engine::RayEntry(world, {from.x, kAimHeight, from.y}, {direction.x, 0.0f, direction.y}, length);
}

Engine::MeshData PolygonPrism(const std::vector<glm::vec2>& polygon, float height) {
    Engine::MeshData m;
    const auto n = static_cast<std::uint32_t>(polygon.size());
    if (n < 3) return m;
    for (float y : {0.0f, height})
        for (glm::vec2 p : polygon) {
            Engine::Vertex v;
            v.position = {p.x, y, p.y};
            m.vertices.push_back(v);
        }
    auto next = [n](std::uint32_t j) { return j + 1 < n ? j + 1 : 0; };
    // Fans out from vertex 0, so a square gives {0, 2, 1} and {0, 3, 2}. This fills the polygon
    // correctly only when every other corner can be seen from the first, as in a convex one.
    for (std::uint32_t j = 0; j + 2 < n; ++j) m.indices.insert(m.indices.end(), {0, j + 2, j + 1});
    for (std::uint32_t j = 0; j < n; ++j) m.indices.insert(m.indices.end(), {j, n + j, next(j)});
    for (std::uint32_t j = 0; j + 2 < n; ++j) m.indices.insert(m.indices.end(), {n, n + j + 2, n + j + 1});
    for (std::uint32_t j = 0; j < n; ++j) m.indices.insert(m.indices.end(), {n + j, j, n + next(j)});
    return m;
}

}  // namespace Game
