// A glint that sweeps across its node's rounded rectangle now and then, in the theme's shine colour, to
// draw the eye to a reward or an offer. Put it after the image it shines on (the same object or a child).
// It keeps its own time, unscaled, so that it shines on a paused screen too.
#pragma once

#include <optional>

#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class UiShine : public UiWidget {
public:
    UiShine() { touchable = false; }

    float radius = 0.0f;      // of the shape it shines on
    float sweepShare = 0.4f;  // of the theme's period spent crossing; the rest is a pause
    float phase = 0.0f;       // seconds into the period

    // Where the middle of the glint is across `rect` now (canvas units); nothing between sweeps.
    std::optional<float> GlintX(const Rect& rect, float width, float period) const;

    void Draw(const Rect& rect, UiDrawContext& context) override;

protected:
    void OnUpdate() override;
};

}  // namespace Engine
