#include "platform/engine/ui/ui_node.h"

namespace Engine {

Rect UiNode::Place(const Rect& parent) const {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 span{parent.width, parent.height};
    const glm::vec2 low = origin + anchorMin * span;
    const glm::vec2 high = origin + anchorMax * span;
    const glm::vec2 extent = (high - low) + size;
    const glm::vec2 pivotPoint = low + (high - low) * pivot + position;
    const glm::vec2 corner = pivotPoint - pivot * extent;
    return {corner.x, corner.y, extent.x, extent.y};
}

bool UiNode::Contains(glm::vec2 p) const {
    return p.x >= rect_.x && p.y >= rect_.y && p.x < rect_.x + rect_.width && p.y < rect_.y + rect_.height;
}

}  // namespace Engine
