/*
 * Gathers the tab buttons under a bar and keeps one of them selected. A press runs from the engine
 * button through BaseTabButton::OnClick to the manager's OnClickTabHandle, which unclicks the
 * previous tab, reports the index and remembers the new tab. The selection methods walk the list
 * that Initiate fills, so they find no tab before it has run.
 */
#include "client/ui/framework/base_tab_manager.h"

#include "platform/engine/scene/object.h"

namespace Game {

void BaseTabButton::OnCreated() {
    if (!myButton)
        if (Engine::UiButton* button = Owner().Get<Engine::UiButton>())
            myButton = Engine::Ref<Engine::UiButton>(*button);
    if (myButton)
        myButton->clicked.Connect(*this, [this] {
            // Checked at each press, not on connecting; a direct OnClick call, as from
            // SetTabClicked, skips this test.
            if (Interactable()) OnClick();
        });
}

void BaseTabButton::OnClick() {
    // The bar hears of the tap first, so the tab is marked selected only after the previous one
    // was unclicked.
    if (onClickEvent) onClickEvent(*this);
    SetSelected(true);
}

void BaseTabButton::UnClick() { SetSelected(false); }

void BaseTabManager::Collect(std::vector<BaseTabButton*>& into, Engine::Object& under) const {
    for (Engine::Object* child : under.Children()) {
        if (BaseTabButton* tab = child->Get<BaseTabButton>()) into.push_back(tab);
        // Depth first: a tab comes before the tabs nested in it, and those before its next
        // sibling.
        Collect(into, *child);
    }
}

void BaseTabManager::Initiate() {
    if (allTabButton_.empty()) {
        std::vector<BaseTabButton*> found;
        Collect(found, Owner());
        for (BaseTabButton* tab : found) allTabButton_.emplace_back(*tab);
    }
    for (const auto& tab : allTabButton_) {
        if (!tab) continue;
        tab->UnClick();
        // Replaces whatever handler the tab had, so a tab reports to the last bar that initiated
        // it.
        tab->onClickEvent = [this](BaseTabButton& clicked) { OnClickTabHandle(clicked); };
    }
    // currentIndex starts at -10, so a default of 2 passes the equality test in SetDefault.
    SetDefault(defaultIndex, true);
}

std::vector<BaseTabButton*> BaseTabManager::GetAllTab() {
    std::vector<BaseTabButton*> found;
    Collect(found, Owner());
    for (size_t i = 0; i < found.size(); ++i) found[i]->SetTabIndex(static_cast<int>(i));
    return found;
}

void BaseTabManager::SetDefault(int index, bool onlySelected) {
    if (index == currentIndex) return;
    if (onlySelected) {
        SetSelected(index);
    } else {
        SetTabClicked(index);
    }
}

void BaseTabManager::ResetTabButton() {
    for (const auto& tab : allTabButton_)
        if (tab) tab->UnClick();
}

void BaseTabManager::SetTabClicked(int index) {
    ResetTabButton();
    for (const auto& tab : allTabButton_)
        if (tab && tab->TabIndex() == index) {
            tab->OnClick();
            return;
        }
}

void BaseTabManager::SetSelected(int index) {
    ResetTabButton();
    for (const auto& tab : allTabButton_)
        if (tab && tab->TabIndex() == index) {
            tab->SetSelected(true);
            currentTab_ = &*tab;
            return;
        }
    currentIndex = index;
}

void BaseTabManager::SetAcitve(bool isActive) { Owner().SetActive(isActive); }

void BaseTabManager::OnClickTabHandle(BaseTabButton& tab) {
    if (currentTab_ && currentTab_ != &tab) currentTab_->UnClick();
    if (OnTabChoiseEvent) OnTabChoiseEvent(tab.TabIndex());
    currentTab_ = &tab;
}

}  // namespace Game
