#include "client/match/controls/camera/world_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "client/match/controls/vibration.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {
namespace {
// Close enough (squared): the rig stays.
constexpr float kRestSquared = 0.02f;
// The hero stands a little below the picture's centre, so more of what lies ahead shows.
constexpr float kLookAhead = 0.5f;
}  // namespace

void WorldCamera::SetMirrored(bool mirrored) {
    // A mirror, not a turn: left and right swap and north stays up, so every stick and view flips x alone.
    camera.mirrored = mirrored;
    reverseCamera = mirrored ? -1.0f : 1.0f;
}

void WorldCamera::SetCameraToTarget(PlayerEntity* target, bool isZoomOut, bool isUsingTempSpeed) {
    follower_ = target ? Engine::Ref<PlayerEntity>(*target) : Engine::Ref<PlayerEntity>();
    isUsingTempSpeed_ = isUsingTempSpeed;
    if (!zooming_ && zoomOut_ == isZoomOut) return;
    // The picture changes size over a moment, from wherever a running zoom has got to.
    if (normalViewHeight_ <= 0.0f) normalViewHeight_ = camera.viewHeight;
    zoomOut_ = isZoomOut;
    zoomFrom_ = camera.viewHeight;
    zoomTime_ = 0.0f;
    zooming_ = true;
}

void WorldCamera::FrameAt(glm::vec2 share, glm::ivec2 screen) {
    frameShare_ = share;
    frameScreen_ = screen;
}

float WorldCamera::GroundReach(glm::ivec2 screen) const {
    const glm::vec2 size(screen);
    float farthest = 0.0f;
    for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), glm::vec2(0.0f, size.y), size}) {
        const glm::vec3 d = camera.ScreenToGround(corner, screen) - camera.target;
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.z * d.z));
    }
    return farthest;
}

const PlayerEntity* WorldCamera::Follower() const {
    if (follower_) return &*follower_;
    return controller_ && controller_->localPlayer ? &*controller_->localPlayer : nullptr;
}

void WorldCamera::ZoomStep() {
    if (!zooming_) return;
    zoomTime_ += static_cast<float>(GetTime().Delta());
    const float k = std::clamp(zoomTime_ / kZoomSeconds, 0.0f, 1.0f);
    const float goal = normalViewHeight_ * (zoomOut_ ? kZoomOutShare : 1.0f);
    camera.viewHeight = zoomFrom_ + (goal - zoomFrom_) * k;
    if (k >= 1.0f) zooming_ = false;
}

void WorldCamera::OnLateUpdate() {
    // The shake is laid over the rest pose and taken off again before the rest pose moves on.
    camera.target -= shakeOffset_;
    camera.pitchDegrees -= shakeTilt_.x;
    camera.yawDegrees -= shakeTilt_.y;
    FollowHero();
    shakeOffset_ = shake_ ? shake_->PositionOffset() : glm::vec3(0.0f);
    // A quaternion's part q is about half the angle in radians, for the small tilts of a shake.
    const glm::vec3 tilt = shake_ ? shake_->RotationOffset() * (2.0f * 57.29578f) : glm::vec3(0.0f);
    shakeTilt_ = {tilt.x, tilt.y};
    camera.target += shakeOffset_;
    camera.pitchDegrees += shakeTilt_.x;
    camera.yawDegrees += shakeTilt_.y;
}

void WorldCamera::FollowHero() {
    ZoomStep();
    if (!CanMove || !controller_ || !controller_->localPlayer) return;
    const PlayerEntity& local = *controller_->localPlayer;
    // Another hero is followed only while the local hero is down; standing again, it takes the camera back.
    if (follower_ && &*follower_ != &local && !local.heroViewStats.IsDie) SetCameraToTarget(nullptr, false, true);
    const PlayerEntity& followed = follower_ ? *follower_ : local;
    // A followed hero that died too leaves the camera waiting where the local hero will come back.
    const glm::vec3 hero =
        &followed != &local && followed.heroViewStats.IsDie ? local.PositionSpawn : followed.Owner().Position();
    // Framed, the target keeps the hero where the ground point seen at that share of the picture lies from
    // the target; the picture's size changes with a zoom, so that is measured again each time.
    const glm::vec3 fromHero =
        frameShare_ ? camera.target - camera.ScreenToGround(*frameShare_ * glm::vec2(frameScreen_), frameScreen_)
                    : glm::vec3{0.0f, 0.0f, kLookAhead};
    const glm::vec3 goal{hero.x + fromHero.x, 0.0f, hero.z + fromHero.z};
    if (!placed_) {
        camera.target = goal;
        placed_ = true;
        return;
    }
    const glm::vec3 gap = goal - camera.target;
    if (glm::dot(gap, gap) <= kRestSquared) {
        isUsingTempSpeed_ = false;
        return;
    }
    const float speed = isUsingTempSpeed_ ? kTempSpeedMove : kSpeedMove;
    const float t = std::clamp(speed * static_cast<float>(GetTime().Delta()), 0.0f, 1.0f);
    camera.target = glm::mix(camera.target, goal, t);
}

}  // namespace Game
