// A rectangle of the interface, placed inside its parent's rectangle by anchors (fractions of the parent,
// 0,0 at the top left), a pivot (the point of this rectangle that `position` moves) and a size added to the
// span of the anchors. Siblings are drawn in order, so the last child is on top and is hit first.
// `CanvasRect` is in canvas units as of the last layout pass of the canvas above. A rotated node turns with
// its subtree about its pivot, counter-clockwise as seen, after the layout has placed it: its rectangle (and
// its children's) stays square in the node's own turned frame, and drawing, hit tests and the pointer events
// of handlers in it follow that frame. A scaled node grows or shrinks with its subtree about its pivot in the
// same way, text and all: its rectangle keeps its laid-out size in its frame, the frame is what is scaled,
// and its siblings in a row or column stay where they are. A node scaled to nothing on a side is neither
// drawn nor touched.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/component.h"

namespace Engine {

// Where a node's rectangle is seen: its frame to canvas units and back, from the turns and scales of the node
// and those above it.
struct UiFrame {
    glm::mat3 toCanvas{1.0f};
    glm::mat3 fromCanvas{1.0f};
    bool transformed = false;  // turned or scaled: not the canvas's own units
    bool collapsed = false;    // scaled to nothing on a side: there is no way back to the frame
};

class UiNode : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};      // from the anchors' pivot point to this rectangle's pivot, y down
    glm::vec2 size{0.0f};          // added to the anchors' span: the whole size when both anchors meet
    float rotationDegrees = 0.0f;  // about the pivot, counter-clockwise as seen
    glm::vec2 scale{1.0f};         // about the pivot, of the placed rectangle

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

    // The rectangle in the node's frame: canvas units, turned and scaled with the node and every node above it.
    const Rect& CanvasRect() const { return rect_; }
    // The box around the rectangle as the canvas shows it, square to the screen: CanvasRect itself unless the
    // node or one above it is turned or scaled.
    Rect ShownRect() const;
    // Whether a point of the canvas lies in the rectangle as it is seen, turned.
    bool Contains(glm::vec2 canvasPoint) const;

    // A canvas point in the node's frame (where CanvasRect lies), and back; as of the last layout.
    glm::vec2 FromCanvas(glm::vec2 canvasPoint) const;
    glm::vec2 ToCanvas(glm::vec2 framePoint) const;
    // Whether this node or one above it is turned or scaled.
    bool Transformed() const { return frame_.transformed; }
    // Whether it or one above it is scaled to nothing on a side, so that nothing of it is seen.
    bool Collapsed() const { return frame_.collapsed; }
    // The frame to canvas units, as a 2D affine matrix.
    const glm::mat3& Frame() const { return frame_.toCanvas; }
    // A back-buffer pixel as a point from the node's pivot in its own turned frame (canvas units, x to the
    // right and y down as the node sees them). False, leaving `local` alone, when the pixel's ray misses a
    // world canvas or the node is collapsed. Throws std::logic_error without a canvas above.
    bool ScreenToLocalPoint(glm::vec2 screenPixels, glm::vec2& local) const;

    // The pivot point in world units (origin at the screen's centre, y up, the screen the canvas's worldHeight
    // units high), as of the last layout; setting it moves `position` so that the pivot lands there, at once.
    // Both need a canvas above; they throw std::logic_error without one. Under a collapsed node the position stays.
    glm::vec2 WorldPosition() const;
    void SetWorldPosition(glm::vec2 world);
    // Lays out the whole canvas above now, rather than at the end of the frame.
    void RelayoutNow();

private:
    friend class UiCanvas;
    glm::vec2 PivotPoint() const;

    Rect rect_{};
    UiFrame frame_;
    UiFrame above_;  // the frame the node was placed in, before its own turn and scale
};

}  // namespace Engine
