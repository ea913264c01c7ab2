// An orthographic camera over the left-handed, y-up world (x east, y up, z north).
// It looks at `target` from above at `pitchDegrees`; `mirrored` flips the picture
// left to right, and WorldToScreen and the triangle winding follow the flip.
#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/render/glow_outline.h"

namespace Engine {

// The part of the back buffer a camera draws into, as fractions of its size,
// measured from the top-left corner.
struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;
};

struct Camera {
    glm::vec3 target{0.0f};
    float pitchDegrees = 55.0f;  // 90 looks straight down
    float yawDegrees = 0.0f;     // 0 looks north
    float distance = 60.0f;
    float viewHeight = 20.0f;  // world units from the bottom to the top of the picture
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    bool mirrored = false;
    Viewport viewport{};
    // A halo around the meshes drawn on the glow layer, over the camera's picture.
    std::optional<GlowOutline> glowOutline = std::nullopt;

    glm::vec3 Forward() const;
    glm::vec3 Eye() const;
    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    glm::mat4 ViewProjection(glm::ivec2 screen) const;
    // Pixel position, top-left origin, of a world point on a back buffer of the given size.
    glm::vec2 WorldToScreen(const glm::vec3& world, glm::ivec2 screen) const;
    // The ground point (y = groundHeight) under a pixel.
    glm::vec3 ScreenToGround(glm::vec2 pixel, glm::ivec2 screen, float groundHeight = 0.0f) const;
    // The viewport in pixels: x, y from the bottom-left as GL counts, width, height.
    glm::ivec4 PixelViewport(glm::ivec2 screen) const;
};

}  // namespace Engine
