// Tab-like toggles and delayed calls. A ToggleBase is a button that knows its index in a group and tells the
// group when it is pressed; a ToggleSwap keeps one toggle selected, reports the selected index and glides a
// marker to it (a ToggleSwapStatic sets the marker on it instead). Pressing the selected toggle again runs its
// second-press handler and selects nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/tween.h"

namespace Engine {
class Texture;
class UiImage;
class UiToggle;
}  // namespace Engine

namespace Game {

struct TimerExtensions {
    // Runs `action` after `delaySeconds` of game time on a routine of `host`; nothing when the host's object
    // is not active, and nothing once the host is gone.
    static void DelayedCall(float delaySeconds, std::function<void()> action, Engine::Component& host);
    // At the host's next routine step, the next frame.
    static void AtEndOfFrame(std::function<void()> action, Engine::Component& host) {
        DelayedCall(0.0f, std::move(action), host);
    }
    // The editor's own tick; a running game has none.
    static void EditorUpdate() {}
};

// A call the editor would run at a time of its clock on a component. Nothing makes one while the game runs.
struct DelayedEditorAction {
    double TimeToExecute = 0.0;
    std::function<void()> Action;
    Engine::Component* ActionTarget = nullptr;
};

struct TimeCountDown {
    // The words of the units, as the caller shows them ("d", "h", "m", "s").
    struct Units {
        std::string day, hour, minute, second;
    };
    // A countdown's text in its two largest units: days and hours above 25 hours, hours and minutes above 65
    // minutes, else minutes and seconds. `timeDelayInSecond` becomes how long the text holds: with
    // `isNeedLongDelay` an hour for days, a minute for hours, otherwise a second.
    static std::string GetTimeShow(int64_t seconds, float& timeDelayInSecond, const Units& units, bool isNeedLongDelay);
};

class ToggleBase : public Engine::Component {
public:
    int index = 0;
    std::function<void(int)> OnSelectedEvent;
    std::function<void()> onSecondClickEvent;

    int Index() const { return index; }
    void Index(int value) { index = value; }
    ToggleBase& SetEvent(std::function<void(int)> handler) {
        OnSelectedEvent = std::move(handler);
        return *this;
    }
    void SetSecondClickEvent(std::function<void()> handler) { onSecondClickEvent = std::move(handler); }
    // A press: the group hears the index first, then the toggle shows itself selected.
    void SelectedToggle();
    virtual void OnSelected() {}
    virtual void Deselected() { OnDeselected(); }
    virtual void OnDeselected() {}
    // Where it is in the world, for a marker to go to.
    glm::vec3 GetPosition() const;

protected:
    void OnStart() override;

    ENGINE_FIELDS(ToggleBase, index)
};

// A toggle with an object that shows while it is selected.
class ToggleBaseSelected : public ToggleBase {
public:
    Engine::Ref<Engine::Object> objSelected;
    void OnSelected() override;
    void OnDeselected() override;

    ENGINE_FIELDS_BASED(ToggleBaseSelected, ToggleBase, objSelected)
};

// A tab of the home's bottom bar: child 0 is its icon, child 1 its name. Selected, the name shows and the icon
// pops to effectScale and settles at highlightScale; deselected, the name hides and the icon is back as it was.
class ToggleInHome : public ToggleBase {
public:
    Engine::Ref<Engine::Object> transIcon;
    Engine::Ref<Engine::UiImage> imgIcon;
    const Engine::Texture* sprDefaultIcon = nullptr;
    Engine::Ref<Engine::Object> txtName;
    float highlightScale = 1.0f;
    float effectScale = 1.2f;

    void OnSelected() override;
    void OnDeselected() override;

private:
    Engine::Tween pop_;
    Engine::Tween settle_;

    ENGINE_FIELDS_BASED(ToggleInHome, ToggleBase, transIcon, imgIcon, txtName, highlightScale, effectScale)
};

class ToggleSwap : public Engine::Component {
public:
    std::vector<Engine::Ref<ToggleBase>> arrayToggleItem;
    // The marker and where it goes.
    Engine::Ref<Engine::Object> transDirect;
    Engine::Ref<Engine::Object> transTarget;
    Engine::Ref<ToggleBase> currentToggleSelected;
    float speed = 1.0f;
    std::function<void(int)> OnSelectedEvent;

    // Takes the toggles among the children in order and numbers them.
    void GetItem();
    // Throws std::out_of_range "toggle index is not available !" for an index no toggle has.
    ToggleBase& GetToggle(int index) const;
    // Makes `index` current and puts the marker on it at once. With the callback it is then handled as a
    // fresh selection (the toggle shows itself selected and the listener hears the index), and the listener
    // hears the index once more; without, nothing is told and the toggle's own look is left as it is.
    virtual ToggleSwap& SetDefault(int index, bool hasCallback);
    // Selects `index` (nothing for one at or beyond the count) and tells the listener when asked.
    ToggleSwap& SetIndex(int index, bool hasCallback);
    ToggleSwap& SetEventSelected(std::function<void(int)> handler) {
        OnSelectedEvent = std::move(handler);
        return *this;
    }
    virtual void OnSelectedHandle(int index);
    virtual void SetDefaultSelected(int index);
    virtual void UpdateStateSeleted();
    ToggleBase* CurrentToggleSelected() const { return currentToggleSelected ? &*currentToggleSelected : nullptr; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void Select(int index);

    ENGINE_FIELDS(ToggleSwap, arrayToggleItem, transDirect, transTarget, currentToggleSelected, speed)
};

// A group whose marker sits on the selected toggle.
class ToggleSwapStatic : public ToggleSwap {
public:
    void SetDefaultSelected(int index) override;
    void UpdateStateSeleted() override;

protected:
    void OnUpdate() override {}

private:
    // The marker becomes the first child of the target, at its centre.
    void AttachMarker();
};

// An on/off toggle with a picture for each state and its index in a row of them. Once on it no longer takes
// taps, so the player switches it off only by switching another of its row on.
class ToggleItemBase : public Engine::Component {
public:
    int index = 0;
    Engine::Ref<Engine::UiImage> imgToggle;
    Engine::Ref<Engine::UiToggle> toggle;
    std::string sprActive;
    std::string sprDeactive;
    std::function<void(int)> onToggleChange;
    // The run's sound, which the tab sound is heard through; handed in as the toggle is made.
    const UiServices* services = nullptr;

    // Switches it, with the menu's tab sound when it comes on; a change is told as a tap's would be.
    void SetToggle(bool isOn);
    void OnValueChange(bool isOn);
    // The picture and the toggle from this object, or the picture from its first child.
    void GetComponent();
    void GetComponentChild0();

protected:
    void OnCreated() override;

private:
    void ShowState(bool isOn);

    ENGINE_FIELDS(ToggleItemBase, index, imgToggle, toggle, sprActive, sprDeactive)
};

// One level of the graphics-quality choice.
class GraphicsToggle : public ToggleItemBase {};

}  // namespace Game
