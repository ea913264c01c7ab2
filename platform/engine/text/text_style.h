// How a piece of text looks and where it may go. The house style is white M+ Black
// with an ink outline; the theme fills these in, code rarely should.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Font;
class Texture;

// The character that stands for an inline icon (a coin in a price, a key in a hint): it takes a square of
// the text's size, and the style's `icon` is drawn there.
inline constexpr char32_t kInlineIcon = 0x80;

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    const Font* font = nullptr;
    float size = 48.0f;  // canvas units per em
    glm::vec4 colour{1.0f};
    glm::vec4 outlineColour{0x1B / 255.0f, 0x1F / 255.0f, 0x3B / 255.0f, 1.0f};
    float outlineWidth = 0.0f;  // canvas units, at most about a fifth of the size
    glm::vec4 shadowColour{0x1B / 255.0f, 0x1F / 255.0f, 0x3B / 255.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // none when zero
    float lineSpacing = 1.2f;      // times the size
    TextAlign align = TextAlign::Left;
    const Texture* icon = nullptr;  // drawn at each kInlineIcon; none leaves the square empty
};

// The room the text has. A zero width never wraps; with autoSize the text shrinks
// (down to minSize) until it fits both the width and the height.
struct TextBox {
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;
    bool autoSize = false;
    float minSize = 12.0f;
};

}  // namespace Engine
