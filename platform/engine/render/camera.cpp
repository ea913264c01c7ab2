/*
 * Turns a camera's target, angles and distance into left-handed orthographic matrices, and
 * converts between world points and screen pixels. Both conversions go through ViewProjection and
 * PixelViewport, so they agree on mirroring, aspect and the part of the screen used. Screen pixels
 * count from the top, while the viewport counts from the bottom.
 */
#include "platform/engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

// Yaw 0 looks along +z and a positive pitch looks down: pitch 90 gives (0, -1, 0).
glm::vec3 Camera::Forward() const {
    float pitch = glm::radians(pitchDegrees);
    float yaw = glm::radians(yawDegrees);
    return glm::normalize(
        glm::vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)));
}

glm::vec3 Camera::Eye() const { return target - Forward() * distance; }

glm::mat4 Camera::View() const {
    // Straight down, "up" on the screen is north rather than the world's up.
    glm::vec3 forward = Forward();
    float yaw = glm::radians(yawDegrees);
    // An up vector parallel to the view direction would leave lookAt without a sideways axis.
    glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(std::sin(yaw), 0, std::cos(yaw)) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(Eye(), target, up);
}

glm::mat4 Camera::Projection(float aspect) const {
    float halfHeight = viewHeight * 0.5f;
    // A viewHeight of 10 at aspect 1.6 shows 16 by 10 world units.
    float halfWidth = halfHeight * aspect;
    glm::mat4 projection = glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    if (mirrored) projection = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * projection;
    return projection;
}

glm::ivec4 Camera::PixelViewport(glm::ivec2 screen) const {
    int w = static_cast<int>(std::lround(viewport.width * screen.x));
    int h = static_cast<int>(std::lround(viewport.height * screen.y));
    int x = static_cast<int>(std::lround(viewport.x * screen.x));
    int top = static_cast<int>(std::lround(viewport.y * screen.y));
    // On a screen 1000 high, y 0.1 and height 0.5 give 1000 - 100 - 500 = 400 from the bottom. The
    // minimum of 1 keeps the aspect division from zero.
    return {x, screen.y - top - h, w > 0 ? w : 1, h > 0 ? h : 1};
}

glm::mat4 Camera::ViewProjection(glm::ivec2 screen) const {
    glm::ivec4 vp = PixelViewport(screen);
    return Projection(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * View();
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world, glm::ivec2 screen) const {
    glm::vec4 clip = ViewProjection(screen) * glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::ivec4 vp = PixelViewport(screen);
    float x = vp.x + (ndc.x * 0.5f + 0.5f) * vp.z;
    float yFromBottom = vp.y + (ndc.y * 0.5f + 0.5f) * vp.w;
    return {x, screen.y - yFromBottom};
}

// Unprojects the pixel at the near and far planes and follows the line through both to the ground
// height.
glm::vec3 Camera::ScreenToGround(glm::vec2 pixel, glm::ivec2 screen, float groundHeight) const {
    glm::ivec4 vp = PixelViewport(screen);
    glm::vec2 ndc((pixel.x - vp.x) / vp.z * 2.0f - 1.0f, ((screen.y - pixel.y) - vp.y) / vp.w * 2.0f - 1.0f);
    glm::mat4 inverse = glm::inverse(ViewProjection(screen));
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    glm::vec3 direction = b - a;
    // A level line does not cross the ground, so the near point is moved to that height instead.
    if (std::abs(direction.y) < 1e-6f) return {a.x, groundHeight, a.z};
    float t = (groundHeight - a.y) / direction.y;
    return a + direction * t;
}

}  // namespace Engine
