// A switch that a tap turns on or off. Without graphics of its own it is the theme's check box at the left
// of its rectangle; with `onGraphic` (and `offGraphic`) it shows that object when on (off) instead, as tabs
// do. In a UiToggleGroup at most one is on, and unless the group allows switching off, a tap on the one that
// is on leaves it on. `valueChanged` fires for every change, the ones a group makes included. `group` is
// joined when the toggle is enabled; SetGroup changes it on a live toggle.
#pragma once

#include <vector>

#include "platform/engine/core/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class Object;
class UiToggleGroup;

class UiToggle : public UiPointerHandler {
public:
    Ref<Object> onGraphic;
    Ref<Object> offGraphic;
    Ref<UiToggleGroup> group;

    Signal<bool> valueChanged{"toggle changed"};

    UiToggle() = default;
    // A copy is a new toggle in the same group, with no handlers.
    UiToggle(const UiToggle& other);

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);
    UiToggleGroup* Group() const { return group.Get(); }
    void SetGroup(UiToggleGroup* joining);

    void OnPointerDown(const UiPointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerCancel(const UiPointerEvent&) override { pressed_ = false; }
    void Draw(const Rect& rect, UiDrawContext& context) override;
    Rect TouchArea(const Rect& rect, const Theme& theme) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class UiToggleGroup;
    void Apply(bool on, bool notify);
    void ShowGraphics();

    bool on_ = false;
    bool pressed_ = false;

    ENGINE_FIELDS(UiToggle, onGraphic, offGraphic, group)
};

class UiToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or null.
    UiToggle* ActiveToggle() const;
    std::vector<UiToggle*> Toggles() const;

protected:
    // Unless switching off is allowed, one toggle is on from the start: the first if none is.
    void OnStart() override;

private:
    friend class UiToggle;
    void Join(UiToggle& toggle);
    void Leave(UiToggle& toggle);
    void TurnedOn(UiToggle& toggle);

    std::vector<Ref<UiToggle>> toggles_;
};

}  // namespace Engine
