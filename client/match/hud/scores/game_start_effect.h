// The match intro: while the simulation counts its start states down, the camera looks at the middle of the map
// from a little higher, then flies to the local hero and settles in over the last seconds before the countdown
// to play. Its three lengths are the mode's own state delays, read from the match's game data, so that the
// time left it computes is the true one. When the flight is over the intro ship takes the stage and the follow
// camera, held during the flight, takes over again; the intro ends with the ship's flight. It is a part of the
// match's controller, set up when the HUD comes.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "client/data/config/constant.h"
#include "platform/engine/scene/component.h"
#include "sim/core/frame/frame.h"

namespace Game {

class NewGameController;
class WorldCamera;

// Smoothed 0..1 progress: x^3 (x (6x - 15) + 10), clamped.
float Smootherstep(float x);

// Seconds left before the countdown to play begins, through the start states still to come; none once the
// countdown has begun (or without the mode's game data).
std::optional<float> SecondsToCountdown(const Lockstep::Frame& frame);

class GameStartEffect : public Engine::Component {
public:
    static constexpr float MIN_CAM_SIZE = Constant::SIZE_DEFAULT_CAMERA;  // at the hero
    static constexpr float MAX_CAM_SIZE = 4.5f;                           // over the world's origin

    void Setup(NewGameController& controller, WorldCamera& camera);
    // Once a match, when the simulation first reports a state before play.
    void StartEffect();
    // The camera's flight is running.
    bool Ordered() const { return ordered_; }
    // The intro ship flies its part and the intro waits for it.
    bool ShipFlying() const { return shipFlying_; }
    // The intro is over (the ship landed its heroes, or the player came in too late for it).
    bool Finished() const { return done_; }
    // Seconds left until the countdown to play, as of the last frame.
    float Remaining() const { return remaining_; }

    // The intro's first pass asks for "get ready" when more than this is left before the countdown to play.
    static constexpr float GET_READY_AT_LEAST = 1.5f;

    float timePlyShip = 3.2f;     // time left at which the flight is over
    float timeMoveCamera = 2.0f;  // length of the flight
    std::function<void()> onDone;
    std::function<void()> onGetReady;

private:
    void OnLateUpdate() override;
    void Place(float progress);
    void Done();

    NewGameController* controller_ = nullptr;
    WorldCamera* camera_ = nullptr;
    float baseViewHeight_ = 0.0f;
    glm::vec3 desTarget_{0.0f};
    float curent_ = 0.0f;
    float remaining_ = 0.0f;
    bool isAvailable_ = false;
    bool ordered_ = false;
    bool shipFlying_ = false;
    bool done_ = false;
};

}  // namespace Game
