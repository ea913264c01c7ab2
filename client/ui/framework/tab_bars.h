// The base of the menus' tab bars: a BaseTabManager keeps one of its BaseTabButtons selected and reports the
// index of a clicked tab; the selected tab cannot be clicked again. A bar starts with its default tab selected
// silently. BaseTabContent is the base of one tab's page.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class BaseTabButton : public Engine::Component {
public:
    int tabIndex = 0;
    std::function<void(BaseTabButton&)> onClickEvent;

    int TabIndex() const { return tabIndex; }
    bool IsTab() const { return isTab_; }
    // A selected tab is deaf to taps (through a group on its object, when it has one).
    virtual void SetIsTab(bool value);
    virtual void OnClick();
    virtual void UnClick();
    virtual void SetSelected(bool selected) { SetIsTab(selected); }

protected:
    void OnCreated() override;

private:
    bool isTab_ = false;
};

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
