// A picture or a themed panel in a node's rectangle. Without a texture it is a rounded box in `colour`
// with the theme's ink outline and drop shadow; with one, the texture stretched (Simple) or in nine pieces
// (Sliced). Bar fills from the left to `fill`; Radial is a pie clockwise from the top, as timers show.
#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Texture;

enum class UiImageMode { Simple, Sliced, Bar, Radial };

class UiImage : public UiWidget {
public:
    UiImageMode mode = UiImageMode::Simple;
    const Texture* texture = nullptr;  // owned by whoever loaded it; must outlive the image
    glm::vec4 colour{1.0f};
    float fill = 1.0f;         // 0..1, for Bar and Radial
    float radius = 0.0f;       // corner radius of a panel
    bool outlined = false;     // an ink outline and a drop shadow, the panel look
    glm::vec4 sliceInsets{0};  // texels: left, top, right, bottom
    float sliceScale = 1.0f;

    glm::vec4 Color() const { return colour; }
    void SetColor(glm::vec4 c) { colour = c; }

    void Draw(const Rect& rect, UiDrawContext& context) override;
};

}  // namespace Engine
