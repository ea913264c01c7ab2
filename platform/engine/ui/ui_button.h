// A themed button: a rounded face in the colour of its role over a darker lip, with an ink outline. While a
// pointer holds it down over it, the face sinks onto the lip and the whole button (label included) squashes.
// `clicked` fires when a pointer that pressed it is released over it. Its touch area is never smaller than
// the theme's minimum touch target, whatever size it is drawn.
#pragma once

#include "platform/engine/core/signal.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

enum class UiButtonRole { Action, Confirm, Danger, Panel, Ally, Gem };

class UiButton : public UiPointerHandler {
public:
    UiButtonRole role = UiButtonRole::Panel;
    float radius = 24.0f;

    Signal<> clicked{"button click"};

    // A pointer is holding the button down and is over it.
    bool Pressed() const { return pressed_ && over_; }

    void OnPointerDown(const UiPointerEvent& e) override;
    // A finger that slides off lets the button spring back, and a release there is no click; sliding back
    // on presses it again.
    void OnPointerExit(const UiPointerEvent&) override { over_ = false; }
    void OnPointerEnter(const UiPointerEvent&) override { over_ = true; }
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerCancel(const UiPointerEvent&) override { pressed_ = over_ = false; }

    void Draw(const Rect& rect, UiDrawContext& context) override;
    Rect TouchArea(const Rect& rect, const Theme& theme) const override;
    void AdjustSubtree(const Rect& rect, UiDrawContext& context) override;

    UiButton() = default;
    // A copy is a new button: it shares no handlers and no press with the original.
    UiButton(const UiButton& other) : UiPointerHandler(other), role(other.role), radius(other.radius) {}

private:
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace Engine
