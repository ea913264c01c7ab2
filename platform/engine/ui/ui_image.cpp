/*
 * Turns an image's settings into painter calls and works out the rectangles they need. Draw maps
 * the node's rectangle through the context, settles tint and box style once, then branches on the
 * mode, leaning on PicturePart for Simple textures and FilledPart for Bar ones. Both helpers only
 * compute from the rectangle and the image's fields, while SetSprite and SetNativeSize change the
 * texture and the node that later draws depend on.
 */
#include "platform/engine/ui/ui_image.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/render/texture.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"

namespace Engine {

namespace {
constexpr float kShadowDrop = 8.0f;
constexpr float kShadowAlpha = 0.35f;
}  // namespace

bool UiImage::SetSprite(std::string_view name) {
    UiCanvas* canvas = Owner().GetInParents<UiCanvas>(true);
    const Texture* found = canvas && canvas->sprites ? canvas->sprites->Find(name) : nullptr;
    if (!found) return false;
    texture = found;
    return true;
}

// Both checks come before any write, so a throw leaves the node unchanged.
void UiImage::SetNativeSize() {
    if (!texture) throw std::logic_error("image on '" + Owner().Name() + "' has no texture to take its size from");
    UiNode* node = Owner().Get<UiNode>();
    if (!node) throw std::logic_error("image on '" + Owner().Name() + "' has no interface node to size");
    node->size = glm::vec2(texture->Size());
    // Stretched anchors would add their span to the size; a native size is the whole size.
    node->anchorMax = node->anchorMin;
}

// The two directions that start at the far edge shift the origin by the unfilled share. With x 10,
// width 100 and fill 0.25, RightToLeft gives x 85 and width 25.
Rect UiImage::FilledPart(const Rect& rect) const {
    const float f = std::clamp(fill, 0.0f, 1.0f);
    switch (fillDirection) {
        case BarDirection::LeftToRight:
            return {rect.x, rect.y, rect.width * f, rect.height};
        case BarDirection::RightToLeft:
            return {rect.x + rect.width * (1 - f), rect.y, rect.width * f, rect.height};
        case BarDirection::BottomToTop:
            return {rect.x, rect.y + rect.height * (1 - f), rect.width, rect.height * f};
        case BarDirection::TopToBottom:
            break;
    }
    return {rect.x, rect.y, rect.width, rect.height * f};
}

Rect UiImage::PicturePart(const Rect& rect) const {
    // The size check also keeps the divisions below from dividing by zero.
    if (!preserveAspect || !texture || texture->Size().x <= 0 || texture->Size().y <= 0) return rect;
    const glm::vec2 picture(texture->Size());
    // The tighter side decides: a 200 x 100 texture in a 300 x 300 rectangle gets scale 1.5, so it
    // covers 300 x 150, starting 75 down.
    const float scale = std::min(rect.width / picture.x, rect.height / picture.y);
    const float width = picture.x * scale, height = picture.y * scale;
    return {rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width, height};
}

void UiImage::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    glm::vec4 tint = colour;
    tint.a *= context.alpha;
    // Leaving here is before SetGrey, so there is no painter state to restore.
    if (tint.a <= 0.0f) return;
    const float clamped = std::clamp(fill, 0.0f, 1.0f);
    BoxStyle style{.fill = tint, .radius = radius * context.scale};
    if (outlined) {
        style.outline = ToColour(context.theme.palette.ink);
        style.outline.a *= context.alpha;
        style.outlineWidth = context.theme.widgets.outlineWidth;
        style.shadow = {0.0f, 0.0f, 0.0f, kShadowAlpha * context.alpha};
        style.shadowOffset = {0.0f, kShadowDrop};
    }
    UiPainter& painter = context.painter;
    // The stronger of the inherited and own grey wins; they do not add up.
    painter.SetGrey(std::max(context.grey, grey));
    switch (mode) {
        case UiImageMode::Simple:
            if (texture)
                painter.Image(PicturePart(shown), *texture, tint);
            else
                painter.Box(shown, style);
            break;
        case UiImageMode::Sliced:
            if (texture)
                painter.Sliced(shown, *texture, sliceInsets, sliceScale * context.scale, tint);
            else
                painter.Box(shown, style);
            break;
        case UiImageMode::Bar:
            if (texture) {
                // A picture is cropped, not squeezed, as it fills.
                const Rect part = FilledPart(shown);
                // The same crop on the unit square gives matching texture coordinates: RightToLeft
                // at 0.25 shows u from 0.75 to 1.
                const Rect uv = FilledPart({0, 0, 1, 1});
                if (part.width > 0 && part.height > 0)
                    painter.Image(part, *texture, tint, {uv.x, uv.y, uv.x + uv.width, uv.y + uv.height});
            } else {
                painter.BarFill(shown, clamped, style, fillDirection);
            }
            break;
        case UiImageMode::Radial:
            // The pie fits the shorter side, so 200 x 80 gives radius 40. Texture and outline play
            // no part in this mode.
            painter.RadialFill(shown.Centre(), std::min(shown.width, shown.height) * 0.5f, clamped, tint,
                               radialStartDegrees);
            break;
    }
    // The painter keeps its grey between calls, so the inherited value goes back for whatever
    // draws next.
    painter.SetGrey(context.grey);
}

}  // namespace Engine
