// Lettering in a node's rectangle: the canvas's house style (white, ink outline) at `size`, wrapped at the
// rectangle's width, optionally shrunk to fit it, centred vertically; a label may set its lines closer or wider.
// Authored text may break lines with <br> and colour words with <color=#RRGGBB>..</color> (or #RRGGBBAA); a malformed
// tag is shown as written. Each U+0080 in the text is a square the size of the letters where `icon` is drawn. `literal`
// shows the string as given, for what players wrote (names, chat), so that a player cannot smuggle markup, an icon or
// extra lines into someone else's screen: tags show as written, control characters (U+0080 among them) are
// left out and a line break or tab is a space. A label may be set in a font file of its own; it keeps the
// house style's lines, outline and shadow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/text/text_style.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Texture;

// Text with its markup taken out: the string to lay out and the colours of its stretches.
struct TextMarkup {
    struct Run {
        std::size_t from, to;  // code points of `plain`, [from, to)
        glm::vec4 colour;
    };
    std::string plain;
    std::vector<Run> colours;
};

class UiText : public UiWidget {
public:
    UiText() { touchable = false; }

    std::string text;
    float size = 48.0f;
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Centre;
    bool autoSize = false;
    bool literal = false;
    std::string font;                // a font file for this label alone; empty: the house font
    float lineSpacingOffset = 0.0f;  // added to the house style's line spacing, in ems
    const Texture* icon = nullptr;   // owned by whoever loaded it; must outlive the text

    void SetText(std::string_view t) { text = std::string(t); }
    void SetText(int number) { text = std::to_string(number); }
    glm::vec4 Color() const { return colour; }
    void SetColor(glm::vec4 c) { colour = c; }

    // The text with markup applied (when literal: as a player's text shows).
    TextMarkup Parsed() const;
    // The string the typesetter gets.
    std::string Shown() const { return Parsed().plain; }
    // The size of the lettering in the house style, wrapped at `maxWidth` (0: unwrapped).
    glm::vec2 Measure(Typesetter& typesetter, const TextStyle& house, float maxWidth) const;

    void Draw(const Rect& rect, UiDrawContext& context) override;

private:
    TextStyle StyleFor(Typesetter& typesetter, const TextStyle& house, float scale) const;
};

}  // namespace Engine
