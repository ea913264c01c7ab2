// Text shaped, wrapped and placed, ready to draw or to measure. Positions are canvas
// units from the top-left corner of the text's box.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/text/text_style.h"

namespace Engine {

struct PlacedGlyph {
    glm::vec2 min{0.0f}, max{0.0f};  // the quad, including the distance field's margin
    glm::vec4 uv{0.0f};              // u0, v0, u1, v1
    bool colour = false;             // from the colour (emoji) atlas rather than a distance field
    bool icon = false;               // the inline icon's place (kInlineIcon), drawn with the style's icon
    float unitsPerTexel = 1.0f;
    std::size_t index = 0;  // the character it came from, counted in code points of the text
    glm::vec4 tint{-1.0f};  // a colour of its own instead of the style's; negative alpha: none
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines
    std::vector<float> lineWidths;
    float fontSize = 0.0f;  // after auto-sizing
    bool fits = true;       // false if even the smallest size overflows the box
    TextStyle style;
};

}  // namespace Engine
