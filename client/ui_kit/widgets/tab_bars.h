// The base of the menus' tab bars: a BaseTabManager keeps one of its BaseTabButtons selected and reports the
// index of a clicked tab; the selected tab cannot be clicked again. A bar starts with its default tab selected
// silently. BaseTabContent is the base of one tab's page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
class UiButton;
class UiImage;
}  // namespace Engine

namespace Game {

class BaseTabButton : public Engine::Component {
public:
    int tabIndex = 0;
    // What the bars built on this one show while the tab is selected, and while it is not.
    Engine::Ref<Engine::Object> selectedObject;
    Engine::Ref<Engine::Object> UnselectedObject;
    // The button and the background on the tab's own object when the scene gives none.
    Engine::Ref<Engine::UiButton> myButton;
    Engine::Ref<Engine::UiImage> imgBackground;
    std::function<void(BaseTabButton&)> onClickEvent;

    int TabIndex() const { return tabIndex; }
    bool IsTab() const { return isTab_; }
    // A selected tab is deaf to taps (through a group on its object, when it has one).
    virtual void SetIsTab(bool value);
    virtual void OnClick();
    virtual void UnClick();
    virtual void SetSelected(bool selected) { SetIsTab(selected); }
    // The sprite on the image of the tab's button.
    virtual void SetIcon(const std::string& sprite);
    glm::vec3 GetPosition() const;
    // The tab's button, taken from its object when none is set yet; null when it has none.
    Engine::UiButton* GetButton();
    Engine::UiButton* MyButton() const { return myButton.Get(); }

protected:
    void OnCreated() override;

private:
    bool isTab_ = false;

    ENGINE_FIELDS(BaseTabButton, tabIndex, selectedObject, UnselectedObject, myButton, imgBackground)
};

// A tab button as it stands.
class MyTabButton : public BaseTabButton {};

class BaseTabManager : public Engine::Component {
public:
    std::vector<Engine::Ref<BaseTabButton>> allTabButton;
    std::function<void(int)> OnTabChoiseEvent;
    int defaultIndex = 2;

    // Takes the children's buttons when none were given, unclicks them all, listens to each and selects the
    // default tab without telling anyone. Once: at its start, or earlier when its owner needs it ready.
    void Initiate();
    // Numbers the children's buttons 0, 1, 2, ...
    void GetAllTab();
    int CurrentTabIndex() const { return currentIndex_; }
    BaseTabButton* CurrentTab() const { return currentTab_ ? &*currentTab_ : nullptr; }

    virtual void SetDefault(int index, bool onlySelected);
    virtual void ResetTabButton();
    virtual void SetTabClicked(int index);
    virtual void SetSelected(int index);
    virtual void OnClickTabHandle(BaseTabButton& tab);
    virtual void SetAcitve(bool isActive);

protected:
    void OnStart() override { Initiate(); }

private:
    BaseTabButton* Find(int index) const;

    Engine::Ref<BaseTabButton> currentTab_;
    int currentIndex_ = -10;
    bool initiated_ = false;
};

class BaseTabContent : public Engine::Component {
public:
    int tabIndex = 0;
    virtual void LoadData() {}
    virtual void OnShowTab() { SetActive(true); }
    virtual void OnHideTab() { SetActive(false); }
    virtual void DisposeTab() {}
    virtual void SetActive(bool) {}
};

}  // namespace Game
