/*
 * Turns a press or drag into a held number and draws the groove and knob for it. Follow maps the
 * pointer to a share of the knob's run, SetNormalizedValue turns that share into a value, and
 * Apply snaps, stores and reports it. Draw goes the other way, from the held value through
 * NormalizedValue to the knob's place. Both directions use KnobRun, so pointer and knob agree on
 * where the ends are.
 */
#include "platform/engine/ui/controls/ui_slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/theme.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {

UiSlider::UiSlider(const UiSlider& other)
    : UiPointerHandler(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      step(other.step),
      vertical(other.vertical),
      value_(other.value_) {}

float UiSlider::Snapped(float value) const {
    // minValue may be the larger of the two, and std::clamp needs its bounds in order.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    float v = std::clamp(value, low, high);
    // Steps count from minValue: from 0 to 10 with a step of 4, 9 is 2.25 steps and becomes 8,
    // while 10 is 2.5 steps, rounds to 12 and is brought back to 10 by the last clamp.
    if (step > 0.0f) v = minValue + std::round((v - minValue) / step) * step;
    // Runs after the step, so with both set the step's result is rounded: a step of 0.4 from 0
    // takes 1.3 to 1.2 and then to 1.
    if (wholeNumbers) v = std::round(v);
    // Snapping may step past an end that is not on the grid.
    return std::clamp(v, low, high);
}

void UiSlider::SetValue(float value) { Apply(value, true); }
void UiSlider::SetValueWithoutNotify(float value) { Apply(value, false); }

void UiSlider::Apply(float value, bool notify) {
    // A NaN would pass through the clamp and differ from every held value, so it is refused before
    // it can be stored or emitted.
    if (std::isnan(value)) throw std::invalid_argument("slider '" + Owner().Name() + "' was given no number");
    const float snapped = Snapped(value);
    // The comparison comes after snapping, so a drag that stays within one step reports nothing.
    if (snapped == value_) return;
    value_ = snapped;
    if (notify) valueChanged.Emit(value_);
}

float UiSlider::NormalizedValue() const {
    // A range of no length would divide by zero, and counts as the start. A reversed range works:
    // 8 between 10 and 0 gives -2 / -10 = 0.2. The clamp below matters when the public range was
    // changed after value_ was set.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

namespace {
// The run of the knob's centre: the rectangle less half a knob at each end.
Rect KnobRun(const Rect& rect, float knob, bool vertical) {
    // A rectangle 200 wide from x 0 with a knob of 40 gives a run from 20 to 180, so at either end
    // the knob's edge meets the rectangle's. A rectangle shorter than the knob gives a run of
    // length 0.
    const float half = knob * 0.5f;
    if (vertical) return {rect.x, rect.y + half, rect.width, std::max(rect.height - knob, 0.0f)};
    return {rect.x + half, rect.y, std::max(rect.width - knob, 0.0f), rect.height};
}
}  // namespace

void UiSlider::Follow(const UiPointerEvent& e) {
    const UiNode* node = Owner().Get<UiNode>();
    const UiCanvas* canvas = Owner().GetInParents<UiCanvas>();
    if (!node || !canvas) return;
    const Rect track = KnobRun(node->CanvasRect(), canvas->theme.widgets.sliderKnob, vertical);
    // With a run from 20 to 180, a press at 60 gives 40 / 160 = 0.25 and one at 190 is held at 1.
    // A vertical share is turned round because y grows downwards. A run of no length gives 0.
    float share = 0.0f;
    if (vertical)
        share = track.height > 0 ? 1.0f - (e.position.y - track.y) / track.height : 0.0f;
    else
        share = track.width > 0 ? (e.position.x - track.x) / track.width : 0.0f;
    SetNormalizedValue(std::clamp(share, 0.0f, 1.0f));
}

Rect UiSlider::TouchArea(const Rect& rect, const Theme& theme) const {
    // A thin slider is still a thumb's height to hit.
    const float least = static_cast<float>(theme.minTouchTarget);
    // Only the side across the groove is widened; the length along it stays as it is.
    const glm::vec2 c = rect.Centre();
    if (vertical) {
        const float w = std::max(rect.width, least);
        return {c.x - w * 0.5f, rect.y, w, rect.height};
    }
    const float h = std::max(rect.height, least);
    return {rect.x, c.y - h * 0.5f, rect.width, h};
}

void UiSlider::Draw(const Rect& rect, UiDrawContext& context) {
    const Rect shown = context.Shown(rect);
    const ThemeWidgets& w = context.theme.widgets;
    const ThemePalette& p = context.theme.palette;
    auto faded = [&](ThemeColor c) {
        glm::vec4 v = ToColour(c);
        v.a *= context.alpha;
        return v;
    };
    const float knob = w.sliderKnob * context.scale, groove = w.sliderTrack * context.scale;
    const Rect run = KnobRun(shown, knob, vertical);
    const glm::vec2 c = shown.Centre();
    const Rect trackRect = vertical ? Rect{c.x - groove * 0.5f, shown.y, groove, shown.height}
                                    : Rect{shown.x, c.y - groove * 0.5f, shown.width, groove};
    const BoxStyle track{
        .fill = faded(p.ink), .radius = groove * 0.5f, .outline = faded(p.ink), .outlineWidth = w.outlineWidth};
    context.painter.Box(trackRect, track);
    const float share = NormalizedValue();
    glm::vec2 knobCentre =
        vertical ? glm::vec2(c.x, run.y + run.height * (1 - share)) : glm::vec2(run.x + run.width * share, c.y);
    // The fill reaches the knob's middle.
    Rect filled = trackRect;
    // A vertical fill goes from the knob down to the groove's bottom, so both its top and its
    // height change. A horizontal one keeps its left edge and changes only its width.
    if (vertical) {
        filled.y = knobCentre.y;
        filled.height = trackRect.y + trackRect.height - knobCentre.y;
    } else {
        filled.width = knobCentre.x - trackRect.x;
    }
    if (filled.width > 0 && filled.height > 0)
        context.painter.Box(filled, {.fill = faded(p.action),
                                     .radius = groove * 0.5f,
                                     .outline = faded(p.ink),
                                     .outlineWidth = w.outlineWidth});
    // Drawn last, so that the knob covers the end of the fill.
    const Rect knobRect{knobCentre.x - knob * 0.5f, knobCentre.y - knob * 0.5f, knob, knob};
    context.painter.Box(knobRect, {.fill = faded(p.text),
                                   .fillBottom = Darker(faded(p.text), 0.85f),
                                   .radius = knob * 0.5f,
                                   .outline = faded(p.ink),
                                   .outlineWidth = w.outlineWidth,
                                   .shadow = {0.0f, 0.0f, 0.0f, 0.35f * context.alpha},
                                   .shadowOffset = {0.0f, 4.0f}});
}

}  // namespace Engine
