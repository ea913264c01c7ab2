// Places the children of its object one after another in a row or a column, in sibling order, overriding
// their anchors. Each child keeps its own size along the line; across it, a child keeps its size too unless
// `stretchAcross` makes it fill the room. Inactive children take no room. With `fitContent` the node's length
// along the line follows its children, so that a row of buttons can be centred as one block.
#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/scene/component.h"

namespace Engine {

enum class UiDirection { Row, Column };
enum class UiAlign { Start, Centre, End };

class UiLayout : public Component {
public:
    UiDirection direction = UiDirection::Row;
    float spacing = 0.0f;
    glm::vec4 padding{0.0f};           // left, top, right, bottom
    UiAlign along = UiAlign::Start;    // where the line of children sits when there is room left
    UiAlign across = UiAlign::Centre;  // where each child sits across the line
    bool stretchAcross = false;
    bool fitContent = false;
};

}  // namespace Engine
