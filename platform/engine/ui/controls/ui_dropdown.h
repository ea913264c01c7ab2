// A choice of one among `options`, shown closed as a themed box with the chosen option and a pointer. A
// tap opens the list of options over everything else on the canvas (below the box, or above it when the
// screen ends); a tap on an option chooses it and closes the list, and a tap anywhere else just closes it.
// `valueChanged` fires with the new index when the choice changes.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/signal.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Object;

class UiDropdown : public UiPointerHandler {
public:
    std::vector<std::string> options;

    Signal<int> valueChanged{"dropdown changed"};

    UiDropdown() = default;
    // A copy is a new, closed dropdown with the same options and choice.
    UiDropdown(const UiDropdown& other);

    int Value() const { return value_; }
    // Throws std::out_of_range for an index that is not one of the options.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    const std::string& Caption() const;

    bool IsOpen() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The open list's object, for tests and scripts; null when closed.
    Object* List() const { return list_.Get(); }

    void OnPointerDown(const UiPointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerCancel(const UiPointerEvent&) override { pressed_ = false; }
    void Draw(const Rect& rect, UiDrawContext& context) override;
    Rect TouchArea(const Rect& rect, const Theme& theme) const override;

protected:
    void OnDisabled() override { Hide(); }

private:
    bool Apply(int index);

    int value_ = 0;
    bool pressed_ = false;
    Ref<Object> list_;
};

}  // namespace Engine
