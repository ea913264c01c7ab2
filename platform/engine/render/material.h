// How a surface is lit: shared by every mesh drawn with it (a Material), with a few
// values each drawn copy may set on its own (InstanceValues) without breaking the batch.
#pragma once

#include <array>

#include <glm/vec4.hpp>

namespace Engine {

class Texture;

// The ink of the interface, also used for outlines and shadows in the world.
inline constexpr glm::vec4 kInk{0x1B / 255.0f, 0x1F / 255.0f, 0x3B / 255.0f, 1.0f};

struct Material {
    glm::vec4 colour{1.0f};
    // The lit colour is multiplied by this on the side away from the light.
    glm::vec4 shade{0.58f, 0.60f, 0.80f, 1.0f};
    glm::vec4 outlineColour = kInk;
    float outlineWidth = 0.0f;  // world units; 0 draws no outline
    float rim = 0.18f;          // soft light on the silhouette's lit side
    const Texture* texture = nullptr;
    // Spots where the surface thins out to a see-through lattice, as (x, y, z, radius) in the world; only
    // the first `openingCount` count, and only their ground distance (x, z) matters.
    static constexpr int kMaxOpenings = 12;
    std::array<glm::vec4, kMaxOpenings> openings{};
    int openingCount = 0;
};

struct InstanceValues {
    glm::vec4 tint{1.0f};  // multiplies the material colour
    float flash = 0.0f;    // 0..1 towards white, for a hit
    float outlineScale = 1.0f;
    bool glowLayer = false;  // ringed by the camera's glow outline, when it has one
};

}  // namespace Engine
