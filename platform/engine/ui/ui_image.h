// A picture or a themed panel in a node's rectangle. Without a texture it is a rounded box in `colour`
// with, when `outlined`, the theme's ink outline and drop shadow; with one, the texture stretched (Simple)
// or in nine pieces (Sliced: corners keep their size, edges and middle stretch). Bar fills to `fill` from
// the side `fillDirection` names; Radial is a pie clockwise from `radialStartDegrees` (0 at the top), as
// timers show. `grey` takes the colour out (0 keeps it, 1 leaves greys only). With `preserveAspect` a Simple
// texture is drawn whole at its own aspect, as large as fits and centred; the rest of the rectangle stays empty.
#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "platform/engine/render/ui_painter.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Texture;

enum class UiImageMode { Simple, Sliced, Bar, Radial };

class UiImage : public UiWidget {
public:
    UiImageMode mode = UiImageMode::Simple;
    const Texture* texture = nullptr;  // owned by whoever loaded it; must outlive the image
    glm::vec4 colour{1.0f};
    float fill = 1.0f;  // 0..1, for Bar and Radial
    BarDirection fillDirection = BarDirection::LeftToRight;
    float radialStartDegrees = 0.0f;
    float radius = 0.0f;       // corner radius of a panel
    bool outlined = false;     // an ink outline and a drop shadow, the panel look
    glm::vec4 sliceInsets{0};  // texels: left, top, right, bottom
    float sliceScale = 1.0f;
    float grey = 0.0f;
    bool preserveAspect = false;

    glm::vec4 Color() const { return colour; }
    void SetColor(glm::vec4 c) { colour = c; }

    // Shows the sprite of that name from the canvas above (its UiSprites), keeping the image's colour as a
    // tint; false, with the image left as it was, when there is no canvas, no sprite library or no such
    // sprite. A sprite whose file is damaged throws BundleError.
    bool SetSprite(std::string_view name);

    // Sizes the node to the texture, one canvas unit a texel. Throws std::logic_error without a texture
    // or without a node.
    void SetNativeSize();
    // The part of `rect` a bar of this image covers at its fill.
    Rect FilledPart(const Rect& rect) const;
    // The part of `rect` a Simple texture covers: all of it, or with preserveAspect the largest centred
    // rectangle of the texture's aspect.
    Rect PicturePart(const Rect& rect) const;

    void Draw(const Rect& rect, UiDrawContext& context) override;
};

}  // namespace Engine
