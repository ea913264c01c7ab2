#pragma once
// The ship that flies the heroes in while a match counts down to play: once the match has loaded it
// glides in from the side, hangs just above the local hero while the heroes land, and flies off the far
// side before play starts, its shadow sweeping the ground under it. It follows the simulation's start
// state, so a player who comes in once that is over never sees it.

#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/render/material.h"
#include "platform/engine/scene/component.h"
#include "sim/core/frame/frame.h"

namespace Engine {
class Bundles;
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Game {

class NewGameController;
class WorldCamera;

// Where the ship is along its flight, and which way it faces.
struct ShipPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// `progress` runs from 0 (the start state begins) to 1 (it ends), the flight passing over `over`; out of
// that range the ship is gone. Under a mirrored picture (`reverseCamera` -1) the flight is mirrored in x
// with it, so that on screen it still comes in from the left.
std::optional<ShipPose> ShipPoseAt(float progress, glm::vec3 over, float reverseCamera = 1.0f);

// How far through the start state a frame is, from that state's countdown; nothing in any other state.
std::optional<float> IntroProgress(const Lockstep::Frame& frame);

class IntroShip : public Engine::Component {
public:
    inline static const std::string kModelPath = "models/props/intro_ship.glb";

    // Loads the ship from the bundles; without it (content built before it had one) nothing flies.
    void Setup(NewGameController& controller, const WorldCamera& camera, const Engine::Bundles& bundles);
    ~IntroShip() override;

    bool Flying() const;

private:
    void OnLateUpdate() override;

    NewGameController* controller_ = nullptr;
    const WorldCamera* camera_ = nullptr;
    std::unique_ptr<Engine::Mesh> mesh_;
    Engine::Material material_;
    Engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace Game
