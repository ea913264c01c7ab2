/*
 * Slides the follow camera so that the ground point grabbed at pointer down, lastPos, comes back
 * under the finger. Prepare has to run first, as OnUpdate does nothing without a camera. Each
 * dragging update turns CanMove off so that the camera's own follow step leaves the target alone,
 * and OnPointerUp turns it on again.
 */
#include "client/match/controls/camera/drag_camera_replay_scene.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "client/match/controls/camera/world_camera.h"
#include "platform/engine/time/time.h"

namespace Game {
namespace {

// A critically damped spring toward `target`, closing most of the gap in about `smoothTime` seconds without
// passing it.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): both give about 0.819 at x = 0.2.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 next = target + (change + temp) * decay;
    // A positive product means the step went past the target, so it lands there and drops its
    // speed.
    if (glm::dot(target - current, next - target) > 0.0f) {
        next = target;
        velocity = glm::vec3(0.0f);
    }
    return next;
}

}  // namespace

void DragCamera_ReplayScene::Prepare(WorldCamera& camera, std::function<glm::ivec2()> screenSize) {
    followCamera = &camera;
    screenSize_ = std::move(screenSize);
}

glm::vec2 DragCamera_ReplayScene::PointerOnGround() const {
    if (!followCamera || !screenSize_) return pointer_;
    const glm::vec3 ground = followCamera->camera.ScreenToGround(pointer_, screenSize_());
    return {ground.x, ground.z};
}

void DragCamera_ReplayScene::OnPointerDown(glm::vec2 pixel) {
    pointer_ = pixel;
    drag = true;
    reset();
}

void DragCamera_ReplayScene::OnPointerUp() {
    drag = false;
    if (followCamera) followCamera->CanMove = true;
}

void DragCamera_ReplayScene::reset() { lastPos = PointerOnGround(); }

void DragCamera_ReplayScene::OnUpdate() {
    if (!drag || !followCamera) return;
    followCamera->CanMove = false;
    // An anchor at x = 4 with the finger now over x = 1 gives 3, so the camera moves right and the
    // ground follows the finger left.
    const glm::vec2 delta = lastPos - PointerOnGround();
    glm::vec3& position = followCamera->camera.target;
    glm::vec3 target = position + glm::vec3(delta.x, 0.0f, delta.y);
    // The clamp needs its low end below its high end, which abs ensures for boundaries of either
    // sign.
    const glm::vec2 bounds = glm::abs(boundaries);
    target.x = std::clamp(target.x, -bounds.x, bounds.x);
    target.z = std::clamp(target.z, -bounds.y, bounds.y);
    const auto dt = static_cast<float>(GetTime().Delta());
    // Frames times dt gives seconds: 10 frames of 0.02 make 0.2.
    position = SmoothDamp(position, target, velocity, smoothTime * dt, dt);
}

}  // namespace Game
