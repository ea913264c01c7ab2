/*
 * Builds the basic shapes as indexed triangles and merges meshes into one another. RoundedBox
 * clamps its radius and leaves the grid work to RoundedCube, which takes its grid lines from
 * EdgeSamples; Sphere is a Capsule with no straight part. The shapes are centred on the origin and
 * wound for the left-handed world, so cross(b - a, c - a) points against the surface normal.
 */
#include "platform/engine/render/mesh_data.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include "platform/engine/render/render_error.h"

namespace Engine {

void MeshData::Append(const MeshData& other, const glm::mat4& transform, glm::u8vec4 colour) {
    // `other` must be a different mesh, since the loop below grows this list while walking that
    // one. Its indices count from 0, so each is moved up by the vertices already here.
    auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; it needs a transform
    // that can be inverted.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        // Widened to 32 bits because 255 * 255 overflows a byte. 128 times 128 gives 16384 / 255 =
        // 64.
        v.colour = glm::u8vec4((glm::uvec4(v.colour) * glm::uvec4(colour)) / 255u);
        vertices.push_back(v);
    }
    // A mirroring transform turns the triangles inside out unless their order flips too.
    bool flips = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (flips ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (flips ? 1 : 2)]);
    }
}

namespace {

// A grid over each face of a box, every point pulled onto the rounded shape: the
// point is clamped to the inner box and pushed out by the radius along the way it
// left it. The normal is that direction, so the flats stay flat and the edges round.
// Grid lines sit at even angles around the curve and nowhere on the flat middle.
std::vector<float> EdgeSamples(float inner, float radius, int segments) {
    std::vector<float> samples;
    for (int k = segments; k >= 0; --k)
        samples.push_back(-inner - radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / segments));
    // Without a flat middle, k = 0 would repeat the centre line the first loop ended on. With
    // radius 0.5 and 2 segments, inner 1 gives -1.5, -1.207, -1, 1, 1.207, 1.5, and inner 0 gives
    // -0.5, -0.207, 0, 0.207, 0.5.
    for (int k = inner > 0 ? 0 : 1; k <= segments; ++k)
        samples.push_back(inner + radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) / segments));
    return samples;
}

MeshData RoundedCube(glm::vec3 half, float radius, int segments) {
    MeshData mesh;
    segments = std::max(segments, 1);
    glm::vec3 inner = glm::max(half - glm::vec3(radius), glm::vec3(0.0f));
    // Each face: its normal and two axes along it, all of the same handedness.
    const glm::vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : axes) {
        glm::vec3 normal = face[0], u = face[1], v = face[2];
        auto along = [&](glm::vec3 axis) {
            float i = glm::dot(glm::abs(axis), inner);
            return EdgeSamples(i, radius, segments);
        };
        std::vector<float> us = along(u), vs = along(v);
        float faceDistance = glm::dot(glm::abs(normal), half);
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        auto nu = static_cast<std::uint32_t>(us.size());
        for (float b : vs) {
            for (float a : us) {
                glm::vec3 onBox = normal * faceDistance + u * a + v * b;
                glm::vec3 clamped = glm::clamp(onBox, -inner, inner);
                glm::vec3 out = onBox - clamped;
                // With radius 0 nothing sticks out of the inner box, and the face normal stands in
                // for a direction that cannot be normalised.
                glm::vec3 dir = glm::length(out) > 1e-6f ? glm::normalize(out) : normal;
                Vertex vertex;
                vertex.position = clamped + dir * radius;
                vertex.normal = dir;
                vertex.uv = {(a / glm::dot(glm::abs(u), half)) * 0.5f + 0.5f,
                             (b / glm::dot(glm::abs(v), half)) * 0.5f + 0.5f};
                mesh.vertices.push_back(vertex);
            }
        }
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                std::uint32_t p = base + j * nu + i;
                // Two triangles per cell, turned this way because cross(u, v) is the opposite of
                // the normal on each of the six faces.
                mesh.indices.insert(mesh.indices.end(), {p, p + 1, p + nu, p + 1, p + nu + 1, p + nu});
            }
        }
    }
    return mesh;
}

}  // namespace

MeshData MeshData::RoundedBox(glm::vec3 size, float radius, int segments) {
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) throw RenderError("a rounded box needs a positive size");
    // A radius larger than half the shortest side would push the faces out past the asked size.
    float maxRadius = std::min({size.x, size.y, size.z}) * 0.5f;
    return RoundedCube(size * 0.5f, std::clamp(radius, 0.0f, maxRadius), segments);
}

MeshData MeshData::Sphere(float radius, int segments) {
    if (radius <= 0) throw RenderError("a sphere needs a positive radius");
    return Capsule(radius, radius * 2.0f, segments);
}

MeshData MeshData::Capsule(float radius, float height, int segments) {
    if (radius <= 0 || height < radius * 2.0f) throw RenderError("a capsule needs a radius and a height of 2 radii");
    MeshData mesh;
    int rings = std::max(segments / 2, 2) * 2;  // even, so the equator splits the two caps
    int sides = std::max(segments, 3);
    float halfStraight = height * 0.5f - radius;
    for (int r = 0; r <= rings; ++r) {
        float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
        float y = std::cos(phi), ring = std::sin(phi);
        float shift = r <= rings / 2 ? halfStraight : -halfStraight;
        // Runs to `sides` inclusive: the last vertex lies on the first but has u = 1, so the
        // texture does not wrap back across the seam.
        for (int s = 0; s <= sides; ++s) {
            float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            glm::vec3 n(ring * std::cos(theta), y, ring * std::sin(theta));
            Vertex v;
            v.position = n * radius + glm::vec3(0, shift, 0);
            v.normal = n;
            v.uv = {static_cast<float>(s) / sides, static_cast<float>(r) / rings};
            mesh.vertices.push_back(v);
        }
        // The straight middle of a capsule is a second copy of the equator ring.
        if (r == rings / 2 && halfStraight > 0) {
            for (int s = 0; s <= sides; ++s) {
                // The list grows by one per pass, so the same distance from its end steps along
                // the equator ring. The vertex is copied out first, as push_back may move the
                // storage.
                Vertex v = mesh.vertices[mesh.vertices.size() - (sides + 1)];
                v.position.y = -halfStraight;
                mesh.vertices.push_back(v);
            }
        }
    }
    // A capsule of 12 segments with a straight part has 14 rings of 13 vertices and 312 triangles.
    int ringCount = static_cast<int>(mesh.vertices.size()) / (sides + 1);
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int s = 0; s < sides; ++s) {
            std::uint32_t a = r * (sides + 1) + s, b = a + sides + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

MeshData MeshData::Plane(glm::vec2 size) {
    MeshData mesh;
    glm::vec2 h = size * 0.5f;
    for (auto [x, z, u, v] :
         {std::array{-h.x, -h.y, 0.f, 1.f}, {h.x, -h.y, 1.f, 1.f}, {h.x, h.y, 1.f, 0.f}, {-h.x, h.y, 0.f, 0.f}}) {
        Vertex vertex;
        vertex.position = {x, 0, z};
        // Scaled by the size, so a repeating texture covers one world unit per tile: a 4 by 2
        // plane runs to uv (4, 2).
        vertex.uv = {u * size.x, v * size.y};
        mesh.vertices.push_back(vertex);
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace Engine
