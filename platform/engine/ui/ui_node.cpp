/*
 * Turns anchors, pivot and size into a rectangle and carries points between a node's frame, the
 * canvas, the world and the screen. Place only computes, while the other methods read the
 * rectangle and frames stored in the node. SetWorldPosition is the one method here that changes
 * the stored rectangle. The matrices are skipped while nothing is turned or scaled.
 */
#include "platform/engine/ui/ui_node.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_canvas.h"

namespace Engine {

namespace {
UiCanvas& CanvasAbove(const UiNode& node) {
    if (UiCanvas* canvas = node.Owner().GetInParents<UiCanvas>(true)) return *canvas;
    throw std::logic_error("interface object '" + node.Owner().Name() + "' is not under a canvas");
}
}  // namespace

glm::vec2 UiNode::PivotPoint() const {
    return glm::vec2(rect_.x, rect_.y) + pivot * glm::vec2(rect_.width, rect_.height);
}

glm::vec2 UiNode::FromCanvas(glm::vec2 p) const {
    return frame_.transformed ? glm::vec2(frame_.fromCanvas * glm::vec3(p, 1.0f)) : p;
}

glm::vec2 UiNode::ToCanvas(glm::vec2 p) const {
    return frame_.transformed ? glm::vec2(frame_.toCanvas * glm::vec3(p, 1.0f)) : p;
}

Rect UiNode::ShownRect() const {
    if (!frame_.transformed) return rect_;
    // After a turn, a different corner may be the extreme on each side, so all four are mapped.
    glm::vec2 low(ToCanvas({rect_.x, rect_.y})), high(low);
    for (const glm::vec2 corner :
         {glm::vec2(rect_.x + rect_.width, rect_.y), glm::vec2(rect_.x, rect_.y + rect_.height),
          glm::vec2(rect_.x + rect_.width, rect_.y + rect_.height)}) {
        low = glm::min(low, ToCanvas(corner));
        high = glm::max(high, ToCanvas(corner));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool UiNode::ScreenToLocalPoint(glm::vec2 screenPixels, glm::vec2& local) const {
    const UiCanvas& canvas = CanvasAbove(*this);
    const glm::vec2 onCanvas = canvas.ToCanvas(screenPixels);
    // On a canvas with a world camera, an x this far left marks a ray that missed.
    if ((canvas.worldCamera && onCanvas.x <= -1e8f) || frame_.collapsed) return false;
    local = FromCanvas(onCanvas) - PivotPoint();
    return true;
}

// A node turns about its pivot, so its pivot is where the frame above puts it: the world sees that point.
glm::vec2 UiNode::WorldPosition() const { return CanvasAbove(*this).CanvasToWorld(ToCanvas(PivotPoint())); }

// `position` lies in the frame the node was placed in, so the step is measured there, before its own turn
// and scale.
void UiNode::SetWorldPosition(glm::vec2 world) {
    const UiCanvas& canvas = CanvasAbove(*this);
    if (above_.collapsed) return;
    const glm::vec2 target = canvas.WorldToCanvas(world);
    const glm::vec2 by =
        (above_.transformed ? glm::vec2(above_.fromCanvas * glm::vec3(target, 1.0f)) : target) - PivotPoint();
    position += by;
    // The stored rectangle takes the same step as `position`, so CanvasRect shows the move without
    // a layout.
    rect_ = rect_.Moved(by);
}

void UiNode::RelayoutNow() { CanvasAbove(*this).Relayout(); }

Rect UiNode::Place(const Rect& parent) const {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 span{parent.width, parent.height};
    const glm::vec2 low = origin + anchorMin * span;
    const glm::vec2 high = origin + anchorMax * span;
    // Along one axis, with a parent from 0 to 200, anchors 0.25 and 0.75, size 20, pivot 0.5 and
    // position 10: the anchors span 50 to 150, the extent is 120, the pivot point 110 and the
    // corner 50.
    const glm::vec2 extent = (high - low) + size;
    const glm::vec2 pivotPoint = low + (high - low) * pivot + position;
    const glm::vec2 corner = pivotPoint - pivot * extent;
    return {corner.x, corner.y, extent.x, extent.y};
}

bool UiNode::Contains(glm::vec2 canvasPoint) const {
    if (frame_.collapsed) return false;
    const glm::vec2 p = FromCanvas(canvasPoint);
    // Half-open, so a point on the edge shared by two touching rectangles falls in just one.
    return p.x >= rect_.x && p.y >= rect_.y && p.x < rect_.x + rect_.width && p.y < rect_.y + rect_.height;
}

}  // namespace Engine
