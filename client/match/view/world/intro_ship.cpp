#include "client/match/view/world/intro_ship.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/systems/match_systems.h"

namespace Game {
namespace {

float Seconds(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }

float EaseOut(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
float EaseIn(float x) { return x * x; }

// The flight, from the point it drops the heroes at: in from beyond the left of the screen, high, to hang
// beside and a little below them (clear of the countdown over the middle of the screen), then off to the
// right and up.
constexpr glm::vec3 kEnter{-18.0f, 7.0f, 3.0f};
constexpr glm::vec3 kHover{4.2f, 3.4f, -2.4f};
constexpr glm::vec3 kLeave{20.0f, 8.0f, -2.0f};
constexpr float kArrived = 0.35f, kLeaving = 0.6f;

}  // namespace

std::optional<ShipPose> ShipPoseAt(float progress, glm::vec3 over, float reverseCamera) {
    if (progress < 0.0f || progress > 1.0f) return std::nullopt;
    ShipPose pose;
    float bank = 0.0f;
    if (progress < kArrived) {
        const float u = progress / kArrived;
        pose.position = glm::mix(kEnter, kHover, EaseOut(u));
        bank = 10.0f * (1.0f - u);
    } else if (progress < kLeaving) {
        pose.position = kHover;
    } else {
        const float u = (progress - kLeaving) / (1.0f - kLeaving);
        pose.position = glm::mix(kHover, kLeave, EaseIn(u));
        bank = -8.0f * u;
    }
    // It bobs on the air the whole way, and faces along its flight, towards +x: a quarter turn about y
    // from the way a model faces.
    pose.position.y += 0.15f * std::sin(progress * 20.0f);
    pose.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(bank), glm::vec3(0, 0, 1));
    if (reverseCamera < 0.0f) {
        // The mirror image through the plane across x: the way it flies and faces, and its bank.
        pose.position.x = -pose.position.x;
        pose.rotation = glm::quat(pose.rotation.w, pose.rotation.x, -pose.rotation.y, -pose.rotation.z);
    }
    pose.position += over;
    return pose;
}

std::optional<float> IntroProgress(const Lockstep::Frame& frame) {
    const Lockstep::GameController& gc = frame.Global().gameController;
    if (gc.State != Lockstep::GameState::START) return std::nullopt;
    const Lockstep::BaseGameData* data = Lockstep::GameDataOf(frame);
    const float length = data ? Seconds(data->beforePlayingDelay) : 0.0f;
    if (length <= 0.0f) return std::nullopt;
    // The state counts its delay down.
    return std::clamp(1.0f - Seconds(gc.currentTimeStartGame) / length, 0.0f, 1.0f);
}

void IntroShip::Setup(NewGameController& controller, const WorldCamera& camera, const Engine::Bundles& bundles) {
    controller_ = &controller;
    camera_ = &camera;
    if (!bundles.Has(kModelPath)) return;
    const std::string bytes = bundles.Read(kModelPath);
    const Engine::SkinnedModel model =
        Engine::DecodeSkinnedModel(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kModelPath);
    mesh_ = std::make_unique<Engine::Mesh>(model.mesh);
    // Outlined in ink like everything made of parts, a little lighter than a hero's line.
    material_.outlineWidth = 0.04f;
    material_.rim = 0.25f;
    Engine::Object& body = Owner().GetScene().Create("Ship", &Owner());
    renderer_ = &body.Add<Engine::MeshRenderer>();
    renderer_->mesh = mesh_.get();
    renderer_->material = &material_;
    renderer_->shadowRadius = 1.6f;
    renderer_->shadowStrength = 0.25f;
    renderer_->visible = false;
}

IntroShip::~IntroShip() = default;

bool IntroShip::Flying() const { return renderer_ && renderer_->visible; }

void IntroShip::OnLateUpdate() {
    if (!renderer_ || !controller_) return;
    const Lockstep::Frame* frame = controller_->CurrentFrame();
    const std::optional<float> progress = frame ? IntroProgress(*frame) : std::nullopt;
    const std::optional<ShipPose> pose = progress && controller_->localPlayer
                                             ? ShipPoseAt(*progress, controller_->localPlayer->Owner().Position(),
                                                          camera_ ? camera_->reverseCamera : 1.0f)
                                             : std::nullopt;
    renderer_->visible = pose.has_value();
    if (!pose) return;
    renderer_->Owner().SetLocalPosition(pose->position);
    renderer_->Owner().SetLocalRotation(pose->rotation);
}

}  // namespace Game
