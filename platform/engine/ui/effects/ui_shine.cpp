/*
 * Advances a clock and turns it into the place of a slanted glint, which Draw paints only while a
 * sweep is under way.
 */
#include "platform/engine/ui/effects/ui_shine.h"

#include <cmath>

#include "platform/engine/time/time.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"

namespace Engine {

void UiShine::OnUpdate() { phase += static_cast<float>(GetTime().UnscaledDelta()); }

std::optional<float> UiShine::GlintX(const Rect& rect, float width, float period) const {
    if (period <= 0.0f || sweepShare <= 0.0f) return std::nullopt;
    // With a period of 4 and a share of 0.4 a sweep lasts 1.6 seconds; a phase of 5 is 1 second
    // in, so t is 0.625.
    const float t = std::fmod(phase, period) / (period * sweepShare);
    if (t >= 1.0f) return std::nullopt;
    // From wholly left of the shape to wholly right of it, the slant included.
    const float travel = rect.width + rect.height + width;
    // For a 100 by 40 shape and a glint 20 wide, the middle runs from 30 left of the shape to 30
    // right of it.
    return rect.x - (rect.height + width) * 0.5f + t * travel;
}

void UiShine::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    const ThemeWidgets& w = context.theme.widgets;
    const float width = w.shineWidth * context.scale;
    const std::optional<float> x = GlintX(shown, width, w.shineSeconds);
    if (!x) return;
    glm::vec4 colour = ToColour(w.shine);
    colour.a *= context.alpha;
    context.painter.Shine(shown, radius * context.scale, *x, width, colour);
}

}  // namespace Engine
