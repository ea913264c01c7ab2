// A rectangle of the interface, placed inside its parent's rectangle by anchors (fractions of the parent,
// 0,0 at the top left), a pivot (the point of this rectangle that `position` moves) and a size added to the
// span of the anchors. Siblings are drawn in order, so the last child is on top and is hit first.
// `CanvasRect` is in canvas units as of the last layout pass of the canvas above.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/component.h"

namespace Engine {

class UiNode : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};  // from the anchors' pivot point to this rectangle's pivot, y down
    glm::vec2 size{0.0f};      // added to the anchors' span: the whole size when both anchors meet

    // Both anchors at one point of the parent, with the pivot there too: a fixed-size box pinned to it.
    UiNode& Pin(glm::vec2 anchor, glm::vec2 boxSize, glm::vec2 offset = {0.0f, 0.0f}) {
        anchorMin = anchorMax = pivot = anchor;
        size = boxSize;
        position = offset;
        return *this;
    }
    // Fills the parent, less `inset` on every side.
    UiNode& Stretch(float inset = 0.0f) {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        pivot = {0.5f, 0.5f};
        position = {0.0f, 0.0f};
        size = {-2.0f * inset, -2.0f * inset};
        return *this;
    }

    // Where these settings put the rectangle inside `parent`.
    Rect Place(const Rect& parent) const;

    const Rect& CanvasRect() const { return rect_; }
    bool Contains(glm::vec2 canvasPoint) const;

    // The pivot point in world units (origin at the screen's centre, y up, the screen 10 units high), as
    // of the last layout; setting it moves `position` so that the pivot lands there, at once. Both need a
    // canvas above; they throw std::logic_error without one.
    glm::vec2 WorldPosition() const;
    void SetWorldPosition(glm::vec2 world);
    // Lays out the whole canvas above now, rather than at the end of the frame.
    void RelayoutNow();

private:
    friend class UiCanvas;
    Rect rect_{};
};

}  // namespace Engine
