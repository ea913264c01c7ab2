#include "platform/engine/ui/ui_image.h"

#include <algorithm>

#include "platform/engine/ui/theme_colour.h"

namespace Engine {

namespace {
constexpr float kOutlineWidth = 4.0f;
constexpr float kShadowDrop = 8.0f;
}  // namespace

void UiImage::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    glm::vec4 tint = colour;
    tint.a *= context.alpha;
    if (tint.a <= 0.0f) return;
    const float clamped = std::clamp(fill, 0.0f, 1.0f);
    BoxStyle style{.fill = tint, .radius = radius * context.scale};
    if (outlined) {
        style.outline = ToColour(context.theme.palette.ink);
        style.outline.a *= context.alpha;
        style.outlineWidth = kOutlineWidth;
        style.shadow = {0.0f, 0.0f, 0.0f, 0.35f * context.alpha};
        style.shadowOffset = {0.0f, kShadowDrop};
    }
    switch (mode) {
        case UiImageMode::Simple:
            if (texture)
                context.painter.Image(shown, *texture, tint);
            else
                context.painter.Box(shown, style);
            break;
        case UiImageMode::Sliced:
            if (texture)
                context.painter.Sliced(shown, *texture, sliceInsets, sliceScale * context.scale, tint);
            else
                context.painter.Box(shown, style);
            break;
        case UiImageMode::Bar:
            context.painter.BarFill(shown, clamped, style);
            break;
        case UiImageMode::Radial:
            context.painter.RadialFill(shown.Centre(), std::min(shown.width, shown.height) * 0.5f, clamped, tint);
            break;
    }
}

}  // namespace Engine
