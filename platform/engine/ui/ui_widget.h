// The base of everything the interface draws or touches. A widget sits on an object with a UiNode and
// draws into that node's rectangle; with `touchable` it is something a pointer can land on. Pointer
// handlers (buttons, draggable things) get the presses that land on them or on widgets below them.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/component.h"

namespace Engine {

class Typesetter;
struct Theme;
struct TextStyle;

// What a widget needs to draw: the painter, the text engine, the theme, and how its subtree is shown
// (opacity, and the squash of a pressed button around its centre).
struct UiDrawContext {
    UiPainter& painter;
    Typesetter* text = nullptr;
    const Theme& theme;
    const TextStyle& textStyle;
    float alpha = 1.0f;
    glm::vec2 scaleCentre{0.0f};
    float scale = 1.0f;
    float grey = 0.0f;  // how much of its colour the subtree has lost

    Rect Shown(const Rect& r) const {
        if (scale == 1.0f) return r;
        const glm::vec2 corner = scaleCentre + (glm::vec2(r.x, r.y) - scaleCentre) * scale;
        return {corner.x, corner.y, r.width * scale, r.height * scale};
    }
};

class UiWidget : public Component {
public:
    bool touchable = true;

    virtual void Draw(const Rect& /*rect*/, UiDrawContext& /*context*/) {}
    // The area that takes touches, from the node's rectangle; buttons grow it to a thumb's size.
    virtual Rect TouchArea(const Rect& rect, const Theme& /*theme*/) const { return rect; }
    // Called before the subtree is drawn, so that a pressed button can squash its label with it.
    virtual void AdjustSubtree(const Rect& /*rect*/, UiDrawContext& /*context*/) {}
};

struct UiPointerEvent {
    std::int64_t pointer = 0;
    // Canvas units in the frame of the handler's node (as its CanvasRect), turned with it when it is turned.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // since the previous event of this pointer
    bool inside = false;    // the pointer is over the handler's own touch area
    bool dragged = false;   // the pointer moved past the drag threshold since the press
};

class UiPointerHandler : public UiWidget {
public:
    // Whether a drag is this handler's own business (a scroll view, a slider). A handler that does not take
    // drags gives its pointer up, once it starts dragging, to the nearest one above it that does.
    virtual bool TakesDrags() const { return false; }
    // The mouse wheel over this handler or something inside it; true when it used the turn.
    virtual bool OnWheel(glm::vec2 /*amount*/) { return false; }
    // Keyboard input, while the canvas has given this handler the focus.
    virtual void OnText(std::string_view /*typed*/) {}
    virtual void OnKey(std::string_view /*key*/, bool /*command*/) {}
    virtual void OnFocusLost() {}

    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    // The pointer that holds this handler left its touch area, or came back into it (before that move's drag).
    virtual void OnPointerExit(const UiPointerEvent&) {}
    virtual void OnPointerEnter(const UiPointerEvent&) {}
    // The press ended without a release: the handler went away or was switched off, or the pointer was lost.
    virtual void OnPointerCancel(const UiPointerEvent&) {}
};

}  // namespace Engine
