// Turns strings into glyphs: FreeType draws each glyph once into an atlas (as a
// distance field, so it stays crisp at any size and can carry an outline, or in
// colour for emoji), HarfBuzz shapes runs, and the layout wraps and auto-sizes.
// Layout needs no GL context; Draw does, and uploads new glyphs on the way.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/text/text_layout.h"
#include "platform/engine/text/text_style.h"

namespace Engine {

class UiPainter;

class TextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Font;

class Typesetter {
public:
    Typesetter();
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // Loads a font file; loading the same path twice gives the same font.
    const Font& LoadFont(const std::string& path);
    // A font used for every character the style's font lacks: the colour emoji.
    void SetFallback(const std::string& path);

    TextLayout Layout(std::string_view text, const TextStyle& style, const TextBox& box = {});
    glm::vec2 Measure(std::string_view text, const TextStyle& style, const TextBox& box = {}) {
        return Layout(text, style, box).size;
    }
    void Draw(UiPainter& painter, const TextLayout& layout, glm::vec2 topLeft);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
