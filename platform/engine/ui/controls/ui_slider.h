// A value between `minValue` and `maxValue` picked by pressing or dragging along a groove: the theme's
// track, filled in the action colour up to a round knob. With `wholeNumbers` the value snaps to integers,
// with `step` to multiples of it from `minValue`; the snapped value is what the slider holds and reports.
// `valueChanged` fires only when the held value changes. A slider keeps its drags, even inside a scroll view.
#pragma once

#include "platform/engine/core/signal.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class UiSlider : public UiPointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float step = 0.0f;      // 0: any value
    bool vertical = false;  // grows upwards instead of to the right

    Signal<float> valueChanged{"slider changed"};

    UiSlider() = default;
    // A copy is a new slider with no handlers and no drag.
    UiSlider(const UiSlider& other);

    float Value() const { return value_; }
    // Clamps and snaps; throws std::invalid_argument for a value that is not a number.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float share) { SetValue(minValue + share * (maxValue - minValue)); }
    // What a value becomes once clamped to the range and snapped.
    float Snapped(float value) const;

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override { Follow(e); }
    void OnDrag(const UiPointerEvent& e) override { Follow(e); }
    void Draw(const Rect& rect, UiDrawContext& context) override;
    Rect TouchArea(const Rect& rect, const Theme& theme) const override;

private:
    void Follow(const UiPointerEvent& e);
    void Apply(float value, bool notify);

    float value_ = 0.0f;
};

}  // namespace Engine
