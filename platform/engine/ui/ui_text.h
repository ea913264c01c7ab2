// Lettering in a node's rectangle: the canvas's house style (white, ink outline) at `size`, wrapped at the
// rectangle's width, optionally shrunk to fit it, centred vertically. Authored text may break lines with
// <br>; `literal` shows the string exactly as given, for what players wrote (names, chat), so that a
// player cannot smuggle markup into someone else's screen.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/engine/text/text_style.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class UiText : public UiWidget {
public:
    UiText() { touchable = false; }

    std::string text;
    float size = 48.0f;
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Centre;
    bool autoSize = false;
    bool literal = false;

    void SetText(std::string_view t) { text = std::string(t); }
    void SetText(int number) { text = std::to_string(number); }
    glm::vec4 Color() const { return colour; }
    void SetColor(glm::vec4 c) { colour = c; }

    // The string the typesetter gets: markup applied unless literal.
    std::string Shown() const;

    void Draw(const Rect& rect, UiDrawContext& context) override;
};

}  // namespace Engine
