// Places the children of its object in cells of one size, row by row from the top left, in sibling order,
// overriding their anchors. With `columns` 0 as many columns fit as the width allows (at least one).
// Inactive children take no cell. With `fitContent` the node's height follows its rows.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_layout.h"

namespace Engine {

class UiGrid : public Component {
public:
    glm::vec2 cellSize{96.0f};
    glm::vec2 spacing{0.0f};
    glm::vec4 padding{0.0f};  // left, top, right, bottom
    int columns = 0;
    UiAlign align = UiAlign::Start;  // where the block of cells sits across the width
    bool fitContent = false;

    // Columns a width of `room` units holds for this grid.
    int ColumnsFor(float room) const;
    // The whole grid's size for `count` cells in a width of `room`.
    glm::vec2 SizeFor(int count, float room) const;
};

}  // namespace Engine
