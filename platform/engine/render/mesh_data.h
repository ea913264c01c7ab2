// Triangles in memory, before they go to the GPU: the shapes the toy-like world is
// built from (rounded boxes, spheres, capsules, ground planes) and a way to merge
// several into one mesh so that a whole model costs one draw call.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 colour{255, 255, 255, 255};
    // For skinned meshes: up to four joints and their weights out of 255.
    glm::u8vec4 joints{0, 0, 0, 0};
    glm::u8vec4 weights{255, 0, 0, 0};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three to a triangle, counter-clockwise seen from outside

    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Appends `other` moved by `transform` and painted `colour` (multiplied with its own).
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f),
                glm::u8vec4 colour = {255, 255, 255, 255});

    // A box of `size` centred on the origin whose edges are rounded by `radius`.
    static MeshData RoundedBox(glm::vec3 size, float radius, int segments = 2);
    static MeshData Sphere(float radius, int segments = 14);
    // Upright, centred on the origin, `height` from end to end.
    static MeshData Capsule(float radius, float height, int segments = 12);
    // A flat rectangle facing up, centred on the origin.
    static MeshData Plane(glm::vec2 size);
};

}  // namespace Engine
