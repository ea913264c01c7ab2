// A textured quad in the world: standing up to face the camera (pickups, markers)
// or lying on the ground (decals, area rings). Sprites are blended back to front.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Texture;

struct Sprite {
    const Texture* texture = nullptr;  // none draws a plain colour
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f, 0.0f};               // the point of the quad at `position`; (0.5, 0) is bottom centre
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 with v0 the top row
    glm::vec4 colour{1.0f};
    float rotationDegrees = 0.0f;  // about the pivot, in the sprite's own plane
    bool billboard = true;         // false lays it flat on the ground, its top to the north
    float sortBias = 0.0f;         // world units towards the camera when sorting
};

}  // namespace Engine
