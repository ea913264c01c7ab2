/*
 * Turns input events into calls on the canvas's pointer handlers. A press hit-tests the canvas and
 * records a hold for that pointer; moves and the release then go to the held handler, wherever the
 * pointer is, until the hold ends. Text and keys go to the focused handler, and the wheel to
 * whatever lies under the mouse. Handlers may destroy objects or change the holds while they run,
 * so the order of bookkeeping and callbacks matters throughout.
 */
#include "platform/engine/ui/pointer_router.h"

#include <glm/geometric.hpp>

#include "platform/engine/core/report.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {

namespace {
// The pointer id whose last position decides where a wheel turn lands.
constexpr std::int64_t kMouse = 0;
}

void PointerRouter::Handle(const InputEvent& event) {
    if (event.secondary) return;  // the right mouse button is no finger
    // For a wheel event, position carries the amount turned and not a place, so it must leave
    // before the conversion to canvas points below.
    if (event.kind == InputKind::Wheel) return Wheel(event.position);
    if (event.kind == InputKind::Text || event.kind == InputKind::KeyDown) {
        UiPointerHandler* focused = canvas_.Focused();
        if (!focused) return;
        if (event.kind == InputKind::Text)
            Guarded("typing", [&] { focused->OnText(event.key); });
        else
            Guarded("key", [&] { focused->OnKey(event.key, event.command); });
        return;
    }
    const glm::vec2 at = canvas_.ToCanvas(event.position);
    switch (event.kind) {
        case InputKind::PointerDown:
            Down(event.pointer, at);
            break;
        case InputKind::PointerMove:
            Move(event.pointer, at);
            break;
        case InputKind::PointerUp:
            Up(event.pointer, at);
            break;
        default:
            return;
    }
}

namespace {
// A canvas point in the frame of the handler's node: where its rectangle lies, turned with it.
glm::vec2 InFrameOf(const UiPointerHandler* handler, glm::vec2 canvasPoint) {
    const UiNode* node = handler ? handler->Owner().Get<UiNode>() : nullptr;
    return node ? node->FromCanvas(canvasPoint) : canvasPoint;
}
}  // namespace

// Positions are given in the handler's own frame, while the inside test takes the canvas point.
// The delta is the difference of two converted points, so on a turned node it is turned too. It is
// measured from held.last, which callers must therefore update only after building the event.
UiPointerEvent PointerRouter::EventFor(std::int64_t pointer, const Held& held, glm::vec2 at) const {
    UiPointerHandler* h = held.handler.Get();
    UiPointerEvent e;
    e.pointer = pointer;
    e.position = InFrameOf(h, at);
    e.pressPosition = InFrameOf(h, held.pressPosition);
    e.delta = e.position - InFrameOf(h, held.last);
    e.dragged = held.dragged;
    if (h) e.inside = canvas_.Inside(*h, at);
    return e;
}

void PointerRouter::Down(std::int64_t pointer, glm::vec2 at) {
    lastSeen_[pointer] = at;
    if (auto old = held_.find(pointer); old != held_.end()) {
        // The release of the previous press never came; end that press before starting another.
        Held lost = old->second;
        // Erased before the cancel call, so the handler already finds the pointer free; the copy
        // in lost keeps what the event needs.
        held_.erase(old);
        if (UiPointerHandler* h = lost.handler.Get(); h && h->IsLive())
            Guarded("pointer cancel", [&] { h->OnPointerCancel(EventFor(pointer, lost, at)); });
    }
    // Tested after the cancel, which may have changed what lies under the pointer.
    const UiHit hit = canvas_.HitTest(at);
    // A press anywhere but on the focused field ends its typing.
    if (UiPointerHandler* focused = canvas_.Focused(); focused && focused != hit.handler) canvas_.Focus(nullptr);
    // Comes after the focus change, so a press on empty space or on a disabled control still ends
    // typing but starts no hold.
    if (!hit.handler || !hit.interactable) return;
    Held held{.handler = Ref<UiPointerHandler>(hit.handler),
              .pressPosition = at,
              .last = at,
              .inside = canvas_.Inside(*hit.handler, at)};
    held_[pointer] = held;
    Guarded("pointer down", [&] { hit.handler->OnPointerDown(EventFor(pointer, held, at)); });
}

void PointerRouter::Move(std::int64_t pointer, glm::vec2 at) {
    lastSeen_[pointer] = at;
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    UiPointerHandler* h = it->second.handler.Get();
    if (!h || !h->IsLive()) {
        held_.erase(it);
        return;
    }
    Held& held = it->second;
    // True for one move per hold, since dragged stays set even if the pointer returns to its
    // start. From (100, 100) to (103, 104) is a distance of 5, which starts a drag for any
    // threshold up to 5.
    const bool starting = !held.dragged && glm::distance(at, held.pressPosition) >= dragThreshold;
    if (starting) held.dragged = true;
    UiPointerEvent e = EventFor(pointer, held, at);
    if (starting && !h->TakesDrags()) {
        // Without a taker, the pressed handler keeps the hold and gets the drag calls itself.
        if (UiPointerHandler* taker = DragTaker(*h)) {
            // The button lets go, and the list behind it scrolls as if it had been pressed itself.
            Guarded("pointer cancel", [&] { h->OnPointerCancel(e); });
            held.handler = Ref<UiPointerHandler>(taker);
            h = taker;
            UiPointerEvent down = EventFor(pointer, held, held.pressPosition);
            // The taker must see a fresh press, but held already counts as dragged and its last
            // point may differ from the press position, so both are reset in this event.
            down.delta = glm::vec2(0.0f);
            down.dragged = false;
            Guarded("pointer down", [&] { taker->OnPointerDown(down); });
            held.inside = down.inside;
            // Built again because the first event was in the old handler's frame. held.last is
            // still the previous point, so the taker gets this move's delta.
            e = EventFor(pointer, held, at);
        }
    }
    held.last = at;
    // A copy, so the checks after the callbacks below do not depend on the entry in held_, which a
    // callback may remove.
    const Ref<UiPointerHandler> target = held.handler;
    if (e.inside != held.inside) {
        held.inside = e.inside;
        if (e.inside)
            Guarded("pointer enter", [&] { h->OnPointerEnter(e); });
        else
            Guarded("pointer exit", [&] { h->OnPointerExit(e); });
        // The handler may have gone in its own handler, and with it this pointer's hold.
        if (UiPointerHandler* still = target.Get(); !still || !still->IsLive()) return;
        h = target.Get();
    }
    if (starting) Guarded("begin drag", [&] { h->OnBeginDrag(e); });
    // The handler may have destroyed itself when the drag began.
    if (UiPointerHandler* still = target.Get(); still && still->IsLive()) Guarded("drag", [&] { still->OnDrag(e); });
}

void PointerRouter::Up(std::int64_t pointer, glm::vec2 at) {
    lastSeen_[pointer] = at;
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    const Held held = it->second;
    // The hold ends before the callback, so Captured no longer reports this pointer while
    // OnPointerUp runs.
    held_.erase(it);
    UiPointerHandler* h = held.handler.Get();
    if (!h || !h->IsLive()) return;
    Guarded("pointer up", [&] { h->OnPointerUp(EventFor(pointer, held, at)); });
}

// Finds the nearest live, interactable ancestor that takes drags. The search starts at the parent,
// so other handlers on the same object are passed over, and it includes the canvas's own object.
UiPointerHandler* PointerRouter::DragTaker(const UiPointerHandler& from) const {
    for (Object* o = from.Owner().Parent(); o; o = o->Parent()) {
        for (UiPointerHandler* h : o->GetAll<UiPointerHandler>())
            if (h->IsLive() && h->TakesDrags() && canvas_.Interactable(*h)) return h;
        if (o == &canvas_.Owner()) break;
    }
    return nullptr;
}

void PointerRouter::Wheel(glm::vec2 amount) {
    auto seen = lastSeen_.find(kMouse);
    if (seen == lastSeen_.end()) return;
    // Uses the mouse's last known position, as the event brings none; before the mouse has been
    // seen, the wheel does nothing.
    const UiHit hit = canvas_.HitTest(seen->second);
    if (!hit.node) return;
    // Climbs from the node hit, not from a handler, so turning the wheel over a plain picture
    // inside a list still reaches the list. The first handler to report the turn as used stops the
    // climb.
    for (Object* o = &hit.node->Owner(); o; o = o->Parent()) {
        for (UiPointerHandler* h : o->GetAll<UiPointerHandler>()) {
            if (!h->IsLive() || !canvas_.Interactable(*h)) continue;
            bool used = false;
            Guarded("wheel", [&] { used = h->OnWheel(amount); });
            if (used) return;
        }
        if (o == &canvas_.Owner()) return;
    }
}

// Null when the pointer holds nothing, and also when the held handler is gone but its hold has not
// been cleared yet.
UiPointerHandler* PointerRouter::Captured(std::int64_t pointer) const {
    auto it = held_.find(pointer);
    return it == held_.end() ? nullptr : it->second.handler.Get();
}

// Tests the last position afresh, so the answer follows nodes that moved under a resting pointer.
// Positions are kept after release, so a lifted finger still gives the node at its last point.
UiNode* PointerRouter::ObjectUnder(std::int64_t pointer) const {
    auto it = lastSeen_.find(pointer);
    return it == lastSeen_.end() ? nullptr : canvas_.HitTest(it->second).node;
}

}  // namespace Engine
