// The follow camera: it looks at the local hero from above at a fixed pitch, easing after it, and shows the
// map mirrored left to right to the red side of team star, so that every player attacks the same way on screen.
// A camera shake, when one runs, is laid over that pose. It may be told to follow another hero for a while
// (the one who killed the local hero); once the local hero stands again it glides back to it.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/data/config/constant.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class NewGameController;
class PlayerEntity;
class Vibration;

class WorldCamera : public Engine::Component {
public:
    WorldCamera() = default;
    WorldCamera(const WorldCamera&) = delete;

    void Follow(NewGameController& controller) { controller_ = &controller; }
    void SetMirrored(bool mirrored);
    // The shake laid over the follow pose; may be null.
    void ShakeWith(Vibration* shake) { shake_ = shake; }
    // Follows `target` (null: the local hero) from now on; `isZoomOut` widens the picture, `isUsingTempSpeed`
    // glides there slowly until the camera has caught up.
    void SetCameraToTarget(PlayerEntity* target, bool isZoomOut = false, bool isUsingTempSpeed = false);
    // From now on the followed hero's feet stand at `share` of a picture of `screen` pixels ((0.5, 0.5) its
    // middle) rather than just below the middle: the result screen wants the hero beside its tables.
    void FrameAt(glm::vec2 share, glm::ivec2 screen);
    // How far from the camera's target the picture of `screen` pixels reaches on the ground: the farthest of
    // its corners.
    float GroundReach(glm::ivec2 screen) const;
    // The hero view followed now: the one given last, or the local hero.
    const PlayerEntity* Follower() const;
    bool IsZoomedOut() const { return zoomOut_; }
    bool IsUsingTempSpeed() const { return isUsingTempSpeed_; }
    // Follow speeds (share of the way closed a second) and the zoomed-out picture against the normal one.
    static constexpr float kSpeedMove = 5.0f;
    static constexpr float kTempSpeedMove = 1.3f;
    static constexpr float kZoomOutShare = 4.0f / Constant::SIZE_DEFAULT_CAMERA;
    static constexpr float kZoomSeconds = 0.75f;
    // 1, or -1 while the view is mirrored: views, sticks and the move direction multiply x by it.
    float reverseCamera = 1.0f;
    Engine::Camera camera{.pitchDegrees = 55.0f, .viewHeight = 15.0f};
    // Off while a finger drags the picture of a replay: the camera then stays where the drag puts it.
    bool CanMove = true;

protected:
    void OnLateUpdate() override;

private:
    void FollowHero();
    void ZoomStep();

    NewGameController* controller_ = nullptr;
    Engine::Ref<PlayerEntity> follower_;
    bool isUsingTempSpeed_ = false;
    bool zoomOut_ = false;
    bool zooming_ = false;
    float normalViewHeight_ = 0.0f;
    float zoomFrom_ = 0.0f;
    float zoomTime_ = 0.0f;
    Vibration* shake_ = nullptr;
    bool placed_ = false;
    glm::vec3 shakeOffset_{0.0f};
    glm::vec2 shakeTilt_{0.0f};  // degrees of pitch and yaw
    std::optional<glm::vec2> frameShare_;
    glm::ivec2 frameScreen_{0};
};

}  // namespace Game
