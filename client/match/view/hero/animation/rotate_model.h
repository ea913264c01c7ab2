#pragma once
// The lean of a hero's model toward the camera: seen from above at a slant, an upright toy reads flat, so the
// model tips its top towards the viewer by a fixed angle, the same way whatever the hero faces, while keeping
// its heading. A device the hero holds while casting is kept level so that it points where the hero aims.

#include <glm/gtc/quaternion.hpp>

namespace Engine {
class Object;
}

namespace Game {

class RotateModel {
public:
    // The lean of a hero in degrees when the configuration names none.
    static constexpr float kDefaultAngle = 10.0f;

    float angleChange = 0.0f;
    // A device is being held (the animation shows one).
    bool StartFixedDevice = false;

    void Start(float angleDegrees) {
        angleChange = angleDegrees;
        StartFixedDevice = false;
    }
    // The model's local rotation under a parent turned by `parentWorld`: the parent's heading, leaned about
    // the world's east-west axis, top towards the camera in the south.
    static glm::quat Lean(glm::quat parentWorld, float angleDegrees);
    // Each frame: leans `model`; an angle of 0 leaves its rotation as it is.
    void OnUpdate(Engine::Object& model) const;
    // After the frame's updates: a held `device` looks 2 units ahead along its own forward at its own height.
    void OnLateUpdate(Engine::Object* device) const;
};

}  // namespace Game
