// A window onto content larger than itself. The content is a node under the view (directly, or under a
// child that fills it); a drag moves the content's `position`, and on release it glides on (inertia) and
// is pulled back when it was dragged past an end (elasticity). The normalised position runs from 0 to 1
// on each axis: x 0 is the left end, y 1 is the top. `valueChanged` fires for every move of the content,
// the glide and the spring included, so that a list can recycle its rows as it moves. Put a UiMask on
// the view (or its viewport) so that what lies outside can be neither seen nor pressed.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/core/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class UiNode;

enum class UiScrollMovement {
    Unrestricted,  // the content goes where it is dragged
    Elastic,       // it may be dragged past an end, with growing resistance, and springs back
    Clamped,       // it stops at the ends
};

// One step of a critically damped spring from `current` toward `target`, settling in about `smoothTime`
// seconds, never past the target; `speed` is the spring's speed, carried from step to step.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt);

class UiScrollView : public UiPointerHandler {
public:
    Ref<UiNode> content;
    bool horizontal = false;
    bool vertical = true;
    UiScrollMovement movement = UiScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds, roughly, for the content to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the glide's speed left after a second
    float wheelStep = 60.0f;          // canvas units per notch of the wheel

    Signal<glm::vec2> valueChanged{"scroll value changed"};
    Signal<> pointerDown{"scroll pointer down"};  // a finger went down on the view, before any drag
    Signal<> beginDrag{"scroll begin drag"};
    Signal<> endDrag{"scroll end drag"};

    UiScrollView() = default;
    // A copy is a new view: no handlers, no drag, no glide.
    UiScrollView(const UiScrollView& other);

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

    glm::vec2 Velocity() const { return velocity_; }  // canvas units a second, y down
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool Dragging() const { return dragging_; }

    // The view's rectangle and the content's, as of the content's current position.
    Rect ViewRect() const;
    Rect ContentRect() const;
    // How far the content sits from the range of positions it may rest in, y down: zero when it is inside.
    glm::vec2 Overshoot() const;
    // Moves the content's position and tells `valueChanged` when it moved.
    void SetContentPosition(glm::vec2 position);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerCancel(const UiPointerEvent& e) override;
    bool OnWheel(glm::vec2 amount) override;

protected:
    void OnUpdate() override;
    // The box the content must cover the view with to rest, from the content's rectangle: itself here; a
    // view may let its content stop short of an end, or run on past one.
    virtual Rect RestingBox(const Rect& box) const { return box; }

private:
    glm::vec2 OvershootAt(glm::vec2 position) const;
    glm::vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    void EndDrag();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previous_{0.0f};
    bool hasPrevious_ = false;

    ENGINE_FIELDS(UiScrollView, content, horizontal, vertical, movement, elasticity, inertia, decelerationRate,
                  wheelStep)
};

}  // namespace Engine
