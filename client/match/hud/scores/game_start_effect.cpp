#include "client/match/hud/scores/game_start_effect.h"

#include <algorithm>

#include <glm/common.hpp>

#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/new_game_controller.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/systems/match_systems.h"

namespace Game {
namespace {

float Seconds(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }

}  // namespace

float Smootherstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * x * (x * (6.0f * x - 15.0f) + 10.0f);
}

std::optional<float> SecondsToCountdown(const Lockstep::Frame& frame) {
    const Lockstep::BaseGameData* data = Lockstep::GameDataOf(frame);
    if (!data) return std::nullopt;
    const Lockstep::GameController& gc = frame.Global().gameController;
    const float left = Seconds(gc.currentTimeStartGame);
    switch (gc.State) {
        case Lockstep::GameState::NONE:
            return left + Seconds(data->beforeStartDelay) + Seconds(data->beforePlayingDelay);
        case Lockstep::GameState::LOADING:
            return left + Seconds(data->beforePlayingDelay);
        case Lockstep::GameState::START:
            return left;
        default:
            return std::nullopt;
    }
}

void GameStartEffect::Setup(NewGameController& controller, WorldCamera& camera) {
    controller_ = &controller;
    camera_ = &camera;
    baseViewHeight_ = camera.camera.viewHeight;
}

void GameStartEffect::StartEffect() {
    if (done_ || ordered_ || !camera_) return;
    ordered_ = true;
    // The follow camera waits while the intro flies it.
    camera_->CanMove = false;
    if (controller_ && controller_->localPlayer) {
        camera_->camera.target = controller_->localPlayer->Owner().Position();
        camera_->camera.viewHeight = baseViewHeight_;
    }
}

// The camera on the way from the world's origin to the hero, `progress` of the way there.
void GameStartEffect::Place(float progress) {
    camera_->camera.target = glm::mix(glm::vec3{0.0f}, desTarget_, progress);
    // The view's height scales as the orthographic size would, from the wide view down to the close one.
    const float size = MAX_CAM_SIZE + (MIN_CAM_SIZE - MAX_CAM_SIZE) * progress;
    camera_->camera.viewHeight = baseViewHeight_ * size / MIN_CAM_SIZE;
}

void GameStartEffect::Done() {
    ordered_ = false;
    shipFlying_ = false;
    done_ = true;
    camera_->CanMove = true;
    camera_->camera.viewHeight = baseViewHeight_;
    // A match whose start the controller has not heard of yet starts playing here.
    if (controller_ && controller_->gameState == Lockstep::GameState::NONE) controller_->StartPlayGame();
    if (onDone) onDone();
}

void GameStartEffect::OnLateUpdate() {
    if (!controller_ || !controller_->localPlayer) return;
    Lockstep::Frame* frame = controller_->CurrentFrame();
    if (!frame) return;
    if (shipFlying_) {
        // The ship's flight lasts the start state; it is over once the countdown to play begins.
        if (frame->Global().gameController.State >= Lockstep::GameState::WAIT_TO_PLAYING) Done();
        return;
    }
    if (!ordered_ || !Lockstep::GameDataOf(*frame)) return;
    if (frame->Global().gameController.State == Lockstep::GameState::WAIT_TO_PLAYING) {
        // Late: straight to the hero.
        camera_->camera.target = controller_->localPlayer->Owner().Position();
        Done();
        return;
    }
    if (const std::optional<float> left = SecondsToCountdown(*frame)) remaining_ = *left;
    const float r = remaining_;
    if (!isAvailable_) {
        isAvailable_ = true;
        desTarget_ = controller_->localPlayer->Owner().Position();
        Place(Smootherstep(r / timeMoveCamera));
        if (r > GET_READY_AT_LEAST && onGetReady) onGetReady();
    }
    if (r > timePlyShip) {
        float p = std::max(0.0f, timePlyShip + timeMoveCamera - r);
        if (curent_ != 0.0f) p = curent_ + (p - curent_) * 0.5f;
        curent_ = p;
        Place(Smootherstep(p / timeMoveCamera));
    } else {
        // The flight is over: the camera rests on the hero and the ship flies the rest of the intro.
        Place(1.0f);
        ordered_ = false;
        shipFlying_ = true;
        camera_->CanMove = true;
    }
}

}  // namespace Game
