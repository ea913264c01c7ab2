/*
 * Runs a row of tab buttons in which a press travels from the UI button to the tab, and from the
 * tab through onClickEvent to its manager. The manager releases the previous tab and reports the
 * index, after which the tab locks itself against another press. Locking and releasing both end in
 * SetIsTab, which switches the group on the tab's object. The manager hears presses once Initiate
 * has put its handler on the tabs.
 */
#include "client/ui_kit/widgets/tab_bars.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"

namespace Game {

void BaseTabButton::OnCreated() {
    if (!imgBackground) imgBackground = Engine::Ref<Engine::UiImage>(Owner().Get<Engine::UiImage>());
    if (Engine::UiButton* button = GetButton()) button->clicked.Connect(*this, [this] { OnClick(); });
}

Engine::UiButton* BaseTabButton::GetButton() {
    if (!myButton) myButton = Engine::Ref<Engine::UiButton>(Owner().Get<Engine::UiButton>());
    return myButton.Get();
}

void BaseTabButton::SetIcon(const std::string& sprite) {
    Engine::UiButton* button = GetButton();
    if (Engine::UiImage* image = button ? button->Owner().Get<Engine::UiImage>() : nullptr) image->SetSprite(sprite);
}

glm::vec3 BaseTabButton::GetPosition() const { return Owner().Position(); }

void BaseTabButton::SetIsTab(bool value) {
    isTab_ = value;
    // The selected tab cannot be pressed again; a tab made without a group gets one.
    Engine::UiGroup* group = Owner().Get<Engine::UiGroup>();
    if (!group) group = &Owner().Add<Engine::UiGroup>();
    group->interactable = !value;
}

// The manager is called before the tab marks itself. It releases its current tab, which may be
// this very one when SetTabClicked names it again, so selecting first would let that release undo
// the selection.
void BaseTabButton::OnClick() {
    if (onClickEvent) onClickEvent(*this);
    SetSelected(true);
}

void BaseTabButton::UnClick() {
    SetIsTab(false);
    SetSelected(false);
}

void BaseTabManager::Initiate() {
    if (initiated_) return;
    initiated_ = true;
    if (allTabButton.empty()) {
        for (BaseTabButton* button : Owner().GetAllInChildren<BaseTabButton>(true)) allTabButton.emplace_back(button);
    }
    for (auto& button : allTabButton) {
        if (!button) continue;
        // Each tab starts released, so the default chosen below is the one left locked. A handler
        // already on onClickEvent is replaced.
        button->UnClick();
        button->onClickEvent = [this](BaseTabButton& tab) { OnClickTabHandle(tab); };
    }
    SetDefault(defaultIndex, true);
}

void BaseTabManager::GetAllTab() {
    allTabButton.clear();
    int next = 0;
    for (BaseTabButton* button : Owner().GetAllInChildren<BaseTabButton>(true)) {
        button->tabIndex = next++;
        button->GetButton();
        allTabButton.emplace_back(button);
    }
}

BaseTabButton* BaseTabManager::Find(int index) const {
    for (const auto& button : allTabButton) {
        if (button && button->tabIndex == index) return &*button;
    }
    return nullptr;
}

void BaseTabManager::SetDefault(int index, bool onlySelected) {
    if (index == currentIndex_) return;
    if (onlySelected) {
        SetSelected(index);
    } else {
        SetTabClicked(index);
    }
}

void BaseTabManager::ResetTabButton() {
    for (auto& button : allTabButton) {
        if (button) button->UnClick();
    }
}

void BaseTabManager::SetTabClicked(int index) {
    ResetTabButton();
    if (BaseTabButton* button = Find(index)) button->OnClick();
}

void BaseTabManager::SetSelected(int index) {
    ResetTabButton();
    if (BaseTabButton* button = Find(index)) {
        // Goes past OnClick, so OnTabChoiseEvent stays quiet.
        button->SetSelected(true);
        currentTab_ = Engine::Ref<BaseTabButton>(button);
        return;
    }
    currentIndex_ = index;
}

// currentTab_ changes after the event, so a listener that asks CurrentTab() still gets the
// previous tab and must use the index it was handed.
void BaseTabManager::OnClickTabHandle(BaseTabButton& tab) {
    if (currentTab_) currentTab_->UnClick();
    if (OnTabChoiseEvent) OnTabChoiseEvent(tab.tabIndex);
    currentTab_ = Engine::Ref<BaseTabButton>(&tab);
}

void BaseTabManager::SetAcitve(bool isActive) { Owner().SetActive(isActive); }

}  // namespace Game
