// Turns the window's pointer events into presses on the widgets of one canvas. Each pointer (the mouse or a
// finger) stays with the handler it pressed until it is released, wherever it moves, so two thumbs can hold
// two buttons at once. A pointer counts as dragging once it has moved `dragThreshold` canvas units from where
// it went down. A handler that goes away or is switched off mid-press is told nothing more; one that is still
// there when its pointer is lost (pressed again without a release) gets a cancel. A drag that starts on a
// handler that takes no drags (a button in a list) is handed, with a cancel to the button, to the nearest
// handler above it that does (the list's scroll view). A held handler hears when its pointer leaves its touch
// area and when it comes back (exit, enter), so a pressed button lets go of its look. The wheel goes to what is under
// the mouse and up from there; keys and typed text go to the canvas's focused handler, and a press elsewhere ends the
// focus.
#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "platform/engine/platform/device.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class UiCanvas;
class UiNode;

class PointerRouter {
public:
    explicit PointerRouter(UiCanvas& canvas) : canvas_(canvas) {}

    float dragThreshold = 12.0f;

    // Positions are back-buffer pixels, as the device reports them; key releases are ignored.
    void Handle(const InputEvent& event);

    // The handler a pointer is held by, or null.
    UiPointerHandler* Captured(std::int64_t pointer) const;
    // The topmost touchable node under a pointer's last known position, or null.
    UiNode* ObjectUnder(std::int64_t pointer) const;
    std::size_t HeldPointers() const { return held_.size(); }

private:
    struct Held {
        Ref<UiPointerHandler> handler;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 last{0.0f};
        bool dragged = false;
        bool inside = true;  // over the handler's touch area, as last told to it
    };

    void Down(std::int64_t pointer, glm::vec2 at);
    void Move(std::int64_t pointer, glm::vec2 at);
    void Up(std::int64_t pointer, glm::vec2 at);
    void Wheel(glm::vec2 amount);
    // The nearest live, interactable handler above `from` that takes drags, or null.
    UiPointerHandler* DragTaker(const UiPointerHandler& from) const;
    UiPointerEvent EventFor(std::int64_t pointer, const Held& held, glm::vec2 at) const;

    UiCanvas& canvas_;
    std::map<std::int64_t, Held> held_;
    std::map<std::int64_t, glm::vec2> lastSeen_;
};

}  // namespace Engine
