// The on-screen sticks of a match. A fixed stick stays where the layout puts it and reports press, drag and
// release to its owner (the fire stick and the skill sticks); the floating move stick jumps to where the
// finger lands inside its touch area and steers the local hero. Stick coordinates are normalised: 1 is the
// half-size of the stick's base. Each stick follows one pointer at a time, so two thumbs work at once.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "platform/engine/scene/fields.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {
class UiGroup;
class UiNode;
}  // namespace Engine

namespace Game {

class PlayerEntity;

// Turns a vector counter-clockwise (x right, y up) by this many degrees.
glm::vec2 TurnBy(glm::vec2 v, float degrees);

class JoystickStaticBase : public Engine::UiPointerHandler {
public:
    // Laid out: the knob travels input x half-size / this; inputs inside the dead zone count as none.
    float joystickHandleDistance = 2.0f;
    float offerMagnitude = 0.2f;
    // The base is seen turned by this much, so that the turn of the reported direction lands the aim
    // where the finger points.
    float baseTurnDegrees = 45.0f;
    ENGINE_FIELDS(JoystickStaticBase, joystickHandleDistance, offerMagnitude, baseTurnDegrees)

public:
    // Degrees by which the reported direction turns; -45 after a flip.
    int rotateJoyStickDir = 45;
    // 1, or -1 while the camera is mirrored.
    float reverseCamera = 1.0f;

    std::function<bool(const Engine::UiPointerEvent&)> OnPointerDownEvent;
    std::function<void(const Engine::UiPointerEvent&)> OnPointerUpEvent, OnDragEvent;

    // Zero unless the input has left the dead zone; else the input, mirrored and turned.
    glm::vec2 GetDirection() const;
    bool IsStay() const { return isDragging && !isRelease; }
    bool CanCancelAtack() const { return canCancelWhenDragBackToCenter; }
    // The release to come cancels, as after a drag out and back, though the input never left the dead zone.
    void ArmCancel() { canCancelWhenDragBackToCenter = true; }
    void DoFlip(int flip) { rotateJoyStickDir = 45 * flip; }

    // The canvas point a finger pressed at the centre must move to for GetDirection to report `direction`.
    glm::vec2 PointFor(glm::vec2 direction) const;
    glm::vec2 Centre() const;

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const Engine::UiPointerEvent& e) override;
    void OnDrag(const Engine::UiPointerEvent& e) override;
    void OnPointerUp(const Engine::UiPointerEvent& e) override;
    void OnPointerCancel(const Engine::UiPointerEvent& e) override { OnPointerUp(e); }

protected:
    void OnCreated() override;

private:
    glm::vec2 HalfSize() const;
    // The canvas point in the base's turned frame, normalised.
    glm::vec2 LocalPoint(glm::vec2 canvasPoint) const;
    void PlaceKnob();

    Engine::UiNode* knob_ = nullptr;
    glm::vec2 curentPointed{0.0f};
    glm::vec2 inputDirection{0.0f};
    bool isDragging = false;
    bool isSafeDrag = false;
    bool isRelease = true;
    bool canCancelWhenDragBackToCenter = false;
    std::int64_t pointer_ = -1;
};

// The move stick: its own rectangle is the touch area; its child "base" is the part that jumps under the
// finger, and the base's child "knob" follows the finger.
class JoystickMove : public Engine::UiPointerHandler {
public:
    float joystickHandleDistance = 4.0f;
    float offerMagnitude = 0.3f;  // the dead zone's radius
    ENGINE_FIELDS(JoystickMove, joystickHandleDistance, offerMagnitude)

public:
    PlayerEntity* player = nullptr;
    float reverseCamera = 1.0f;

    // Inactive, the stick ignores touches and is not shown.
    void SetActive(bool active);
    bool IsActive() const { return isActive; }
    glm::vec2 InputVector() const { return inputVector; }
    bool IsDragging() const { return isDragging; }
    // How the stick is seen now: it fades in as play begins and out as it ends, lights up under the finger
    // and dims to its rest look when let go.
    float Alpha() const;
    static constexpr float kFadeSeconds = 0.35f;
    static constexpr float kPressFadeSeconds = 0.2f;
    static constexpr float kRestAlpha = 0.5f;
    // Where the base rests, in canvas units.
    glm::vec2 HomeCentre() const;
    float HomeRadius() const;

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const Engine::UiPointerEvent& e) override;
    void OnDrag(const Engine::UiPointerEvent& e) override;
    void OnPointerUp(const Engine::UiPointerEvent& e) override;
    void OnPointerCancel(const Engine::UiPointerEvent& e) override { OnPointerUp(e); }

protected:
    void OnCreated() override;
    // While the input is outside the dead zone the hero is told the direction; inside it keeps the last one.
    void OnUpdate() override;

private:
    glm::vec2 Local(glm::vec2 canvasPoint) const;
    void Steer(glm::vec2 input);
    // The finger is off: home, no input, the hero told to stop.
    void Release();
    void FadeTo(float alpha, float seconds);

    Engine::UiGroup* group_ = nullptr;  // the touch area's: it blocks touches only while the stick is live
    Engine::UiNode* base_ = nullptr;
    Engine::UiNode* knob_ = nullptr;
    glm::vec2 home_{0.0f};  // the base's laid-out position
    glm::vec2 inputVector{0.0f};
    glm::vec2 curentPointDown{0.0f};
    bool isDragging = false;
    bool isActive = false;
    std::int64_t pointer_ = -1;
    float fadeFrom_ = 0.0f, fadeTo_ = 0.0f, fadeSeconds_ = 0.0f, fadeTime_ = 0.0f;
};

}  // namespace Game
