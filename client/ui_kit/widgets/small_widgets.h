// Single-purpose components that screens place on their objects: the press feedback of a button, a click that
// ignores drags, a pointer-down button, an on/off switch, a selection marker, a value picker with next and
// previous arrows, a pop-in and spinners. None keeps state beyond its own fields.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/common/helper.h"
#include "client/common/mono_singleton.h"
#include "client/data/config/sound_types.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/utils.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {
class Animator;
class Object;
class UiButton;
class UiText;
}  // namespace Engine

namespace Game {

class BaseTabManager;

// Squashes its button to 0.95 while it is held and plays `audioType` on a click that was no drag. Does
// nothing while the button is missing, disabled, or made deaf by a group on its object.
class EffectClickButton : public Engine::Component {
public:
    // The run's sound, which the click is heard through; handed in as the button is made.
    const UiServices* services = nullptr;
    bool isPlaySoundFX = true;
    MenuSfxType audioType = MenuSfxType::snd_gui_touch_normal;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    Engine::UiButton* Usable() const;
    void ScaleTo(float scale);

    bool held_ = false;
    bool armed_ = false;
    Engine::Tween squash_;
};

using NoDragButtonClick = Engine::Signal<>;

// Clicks only when the finger comes up within EPSILON of where it went down.
class NoDragButton : public Engine::UiPointerHandler {
public:
    static constexpr float EPSILON = 0.5f;
    NoDragButtonClick OnClick{"no-drag click"};
    glm::vec2 downPos{0.0f};

    void OnPointerDown(const Engine::UiPointerEvent& e) override { downPos = e.position; }
    void OnPointerUp(const Engine::UiPointerEvent& e) override;
};

// Acts on the press itself, not on the release.
class OnPointerDownCustoms : public Engine::UiPointerHandler {
public:
    MyEventCustom OnPointerDownClick{"pointer down"};
    bool canPointer = true;
    glm::vec3 positionClick{0.0f};

    void AddListenter(std::function<void()> action) {
        if (action) OnPointerDownClick.Connect(std::move(action));
    }
    void RemoveAllListener() { OnPointerDownClick.DisconnectAll(); }
    void OnPointerDown(const Engine::UiPointerEvent& e) override;
    // After the listeners, with the press's position; nothing here.
    virtual void OnPointerClickCustom(glm::vec2 /*position*/) {}
};

// Shows `onObj` while on and `offObj` while off.
class SliderCustom : public Engine::Component {
public:
    Engine::Ref<Engine::Object> onObj;
    Engine::Ref<Engine::Object> offObj;
    bool isOn = false;

    void SetStatus(bool on);

protected:
    void OnStart() override { SetStatus(isOn); }

    ENGINE_FIELDS(SliderCustom, onObj, offObj, isOn)
};

// A marker that moves onto whatever is selected and appears there: it pops in from a little smaller, over its
// size and back, and fires "appear" on its animator when it has one.
class SelectedUI : public Engine::Component {
public:
    static constexpr float kAppearFrom = 0.6f;
    static constexpr double kAppearSeconds = 0.25;

    Engine::Ref<Engine::Object> objEffect;
    // The animator of a model on the marker; the nearest one up from the marker when it is made, when not set.
    // It must outlive the component or be cleared.
    Engine::Animator* animFx = nullptr;

    // Becomes a child of `parent` (when given), keeping its local placement, moves to its centre and appears.
    SelectedUI& SetSelected(Engine::Object* parent);
    bool IsAppearing() const { return appear_.IsActive(); }

protected:
    void OnCreated() override;

private:
    void Appear();

    std::optional<glm::vec2> restScale_;
    Engine::Tween appear_;

    ENGINE_FIELDS(SelectedUI, objEffect)
};

// Steps through `arrayName` with next and previous arrows, each arrow shown only while it leads somewhere.
class UISortButton : public Engine::Component {
public:
    std::vector<std::string> arrayName;
    Engine::Ref<Engine::UiButton> btnNext;
    Engine::Ref<Engine::UiButton> btnPrev;
    Engine::Ref<Engine::UiText> txtName;
    std::function<void(int)> OnSelectedEvent;
    int min = 0;
    int max = 1;

    int CurrentIndex() const { return currentIndex; }
    // Shows the arrows for the index, fades the label over to its name, and tells OnSelectedEvent.
    void SetCurrentIndex(int index);
    UISortButton& Initiate() {
        SetCurrentIndex(0);
        return *this;
    }
    // The handler hears index 0 at once.
    UISortButton& SetEventChange(std::function<void(int)> handler) {
        OnSelectedEvent = std::move(handler);
        SetCurrentIndex(0);
        return *this;
    }

protected:
    void OnStart() override;

private:
    int currentIndex = 0;
    Engine::Tween fade_;

    ENGINE_FIELDS(UISortButton, arrayName, btnNext, btnPrev, txtName)
};

// An entry of a drop-down's list as the editor keeps it; the button reads none of it.
struct DropDownConfig {};

// Hands the tab choice of its tab manager to OnChoiseEvent.
class DropDownButton : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> txtName;
    Engine::Ref<BaseTabManager> tabManager;
    std::vector<DropDownConfig> allDropDownItem;
    std::function<void(int)> OnChoiseEvent;

protected:
    void OnCreated() override;

    ENGINE_FIELDS(DropDownButton, txtName, tabManager)
};

// Shows its object, popping it in from startScaleValue through maxScaleValue to endScaleValue in scale mode.
class EffectShowUp : public Engine::Component {
public:
    bool isScaleMode = true;
    float startScaleValue = 0.0f;
    float maxScaleValue = 1.1f;
    float endScaleValue = 1.0f;
    float timeScaleMax = 0.15f;
    float timeScaleEnd = 0.1f;

    void RunShowUpEffect(float delaySeconds);
    void RunScaleTween(float delaySeconds);

private:
    Engine::Tween grow_;
    Engine::Tween settle_;

    ENGINE_FIELDS(EffectShowUp, isScaleMode, startScaleValue, maxScaleValue, endScaleValue, timeScaleMax, timeScaleEnd)
};

// Spins its object: about its Y axis while Direct is 1, else about Z by Direct times the speed. Its angle wraps
// to 0 above 360 only. In the menus the screen manager drives it; in a match, or without a screen manager, it
// turns itself each frame.
class RotationObject : public Engine::Component {
public:
    // The run's screen manager, which turns the menus' spinners; handed in as the spinner is made.
    const UiServices* services = nullptr;
    float speed = 10.0f;
    glm::vec3 newRotation{0.0f};
    bool isSpinning = true;  // the spinner's own switch, apart from the component's
    int Direct = 1;
    bool isModel = false;  // kept for the scenes that set it; the spin is the same
    bool IngameObject = false;

    void DoUpdate(float deltaSeconds);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool driven_ = false;

    ENGINE_FIELDS(RotationObject, speed, isSpinning, Direct, isModel, IngameObject)
};

// Sets the lines of the text on its object a fifth of an em closer, once it starts.
class UISpacingLine : public Engine::Component {
public:
    static constexpr float kLineSpacing = -0.2f;

protected:
    void OnStart() override;
};

// Turns about X and Y at m_Speed degrees a second.
class AutoRotate : public Engine::Component {
public:
    float m_Speed = 30.0f;

protected:
    void OnUpdate() override;

    ENGINE_FIELDS(AutoRotate, m_Speed)
};

// Runs onClickReturnEvent in the first update after the back key went down, whether or not a panel took it.
class MenuInputKey : public Engine::Component, public MonoSingleton<MenuInputKey> {
public:
    static constexpr const char* kSingletonName = "MenuInputKey";
    std::function<void()> onClickReturnEvent;

    void BackKeyDown() { pressed_ = true; }

protected:
    void OnCreated() override { Register(*this); }
    void OnUpdate() override;

private:
    bool pressed_ = false;
};

// Pieces the scenes carry that do nothing while the game runs.
class AutoDisable : public Engine::Component {
public:
    float timer = 0.0f;
    float timeleft = 5.0f;

    ENGINE_FIELDS(AutoDisable, timer, timeleft)
};

class EnableRaycast : public Engine::Component {};

// The editor's choice of a sorting layer for a field; its list of choices starts empty.
struct SortingLayerAttribute : PopupAttribute {};

}  // namespace Game
