#include "client/match/view/hero/animation/rotate_model.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/scene/object.h"

namespace Game {

glm::quat RotateModel::Lean(glm::quat parentWorld, float angleDegrees) {
    // The camera looks north: turning the top towards the south is a negative turn about east.
    const glm::quat lean = glm::angleAxis(glm::radians(-angleDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::normalize(glm::inverse(parentWorld) * lean * parentWorld);
}

void RotateModel::OnUpdate(Engine::Object& model) const {
    if (angleChange == 0.0f) return;
    const Engine::Object* parent = model.Parent();
    const glm::quat parentWorld = parent ? parent->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    model.SetLocalRotation(Lean(parentWorld, angleChange));
}

void RotateModel::OnLateUpdate(Engine::Object* device) const {
    if (angleChange == 0.0f || !device || !StartFixedDevice) return;
    glm::vec3 forward = device->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-4f) return;
    forward = glm::normalize(forward);
    // A heading about the vertical only: the device is level again.
    device->SetRotation(glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Game
