// The menus' tab bars: a row of tab buttons of which one is selected at a time. A tapped tab reports its
// index and becomes the selected one, which cannot be tapped again; the bar can also select a tab silently
// (at start, its default tab) or by a tap of the program's own. Subclasses choose their default tab and
// what a tab's look does when it is selected.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"

namespace Game {

class BaseTabButton : public Engine::Component {
public:
    int TabIndex() const { return tabIndex; }
    void SetTabIndex(int index) { tabIndex = index; }
    bool IsTab() const { return isTab_; }
    // The selected tab is not interactive: a tap on it does nothing.
    virtual void SetIsTab(bool isTab) { isTab_ = isTab; }
    bool Interactable() const { return !isTab_; }
    // A tap: tells the bar, then shows itself selected.
    virtual void OnClick();
    virtual void UnClick();
    virtual void SetSelected(bool selected) { SetIsTab(selected); }
    Engine::UiButton* GetButton() const { return myButton ? &*myButton : nullptr; }

    std::function<void(BaseTabButton&)> onClickEvent;
    int tabIndex = 0;

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::UiButton> myButton;  // on the same object when not set
    bool isTab_ = false;
    ENGINE_FIELDS(BaseTabButton, tabIndex)
};

class BaseTabManager : public Engine::Component {
public:
    // Collects the tab buttons below the bar when none were given (keeping their own indexes), unclicks them
    // all, listens to their taps and selects the default tab silently.
    void Initiate();
    // Every tab button below the bar in order, numbered 0, 1, 2...
    std::vector<BaseTabButton*> GetAllTab();
    int CurrentTabIndex() const { return currentIndex; }
    void SetCurrentTabIndex(int index) { currentIndex = index; }
    const BaseTabButton* CurrentTab() const { return currentTab_; }

    // The default tab: selected silently (`onlySelected`) or as by a tap; nothing when it is the current index.
    virtual void SetDefault(int index, bool onlySelected);
    virtual void ResetTabButton();
    virtual void SetTabClicked(int index);
    // Shows the tab selected without telling anyone; an index no tab has unclicks all and becomes the current
    // index.
    virtual void SetSelected(int index);
    virtual void OnClickTabHandle(BaseTabButton& tab);
    virtual void SetAcitve(bool isActive);

    // Told the index of a tapped tab.
    std::function<void(int)> OnTabChoiseEvent;
    int defaultIndex = 2;

protected:
    void OnCreated() override { Initiate(); }
    int currentIndex = -10;

private:
    void Collect(std::vector<BaseTabButton*>& into, Engine::Object& under) const;

    std::vector<Engine::Ref<BaseTabButton>> allTabButton_;
    BaseTabButton* currentTab_ = nullptr;
    ENGINE_FIELDS(BaseTabManager, defaultIndex)
};

}  // namespace Game
