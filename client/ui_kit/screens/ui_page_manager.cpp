/*
 * Keeps a pool of page buttons and moves the selection between them. A click goes from the
 * UiButton to UIPageButton, which hands itself to the manager's OnSelectPageHandle; that swaps the
 * selected look and passes the page index to the outside listener. The pool's slot number is also
 * the page index.
 */
#include "client/ui_kit/screens/ui_page_manager.h"

#include <stdexcept>
#include <string>

#include "client/ui_kit/utils.h"
#include "platform/engine/scene/scene.h"

namespace Game {

void UIPageButton::OnCreated() {
    if (!thisButton) thisButton = Engine::Ref<Engine::UiButton>(Owner().Get<Engine::UiButton>());
    if (thisButton) thisButton->clicked.Connect(*this, [this] { OnClickHandle(); });
}

void UIPageButton::Initiate(int pageIndex) {
    pageIndex_ = pageIndex;
    if (txtPage) txtPage->SetText(std::to_string(pageIndex + 1));
    SetSelected(false);
}

void UIPageButton::SetSelected(bool selected) {
    Utils::Disable(thisButton.Get(), selected, ServicesOr(services).Sprites());
}

void UIPageButton::OnClickHandle() {
    if (OnSelectedEvent) OnSelectedEvent(*this);
}

UIPageButton& UIPageManager::TakeButton(std::size_t slot) {
    if (slot < poolButton_.size() && poolButton_[slot]) {
        poolButton_[slot]->SetActive(true);
        return poolButton_[slot]->Require<UIPageButton>();
    }
    if (!pageButton) throw std::logic_error("page selector '" + Owner().Name() + "' has no page button template");
    Engine::Object& made = GetScene().Instantiate(*pageButton, container ? container.Get() : &Owner());
    made.SetActive(true);
    // A slot whose object is gone is refilled in place. Initiate asks for slots in rising order,
    // so an appended button lands at exactly its own index.
    if (slot < poolButton_.size())
        poolButton_[slot] = Engine::Ref<Engine::Object>(made);
    else
        poolButton_.emplace_back(made);
    return made.Require<UIPageButton>();
}

void UIPageManager::Initiate(int numPage, std::function<void(int)> onSelected) {
    if (numPage < 0) throw std::invalid_argument("a page selector cannot show " + std::to_string(numPage) + " pages");
    numPage_ = numPage;
    for (auto& button : poolButton_)
        if (button) button->SetActive(false);
    // Forgotten here so that with zero pages CurrentPage is null and not a hidden button of the
    // row before.
    currPageButton_ = {};
    UIPageButton* first = nullptr;
    for (int i = 0; i < numPage; ++i) {
        UIPageButton& button = TakeButton(static_cast<std::size_t>(i));
        button.Initiate(i);
        button.SetEventSelected([this](UIPageButton& chosen) { OnSelectPageHandle(chosen); });
        if (!first) first = &button;
    }
    // Stored before page 0 is selected, so the new listener gets that first report.
    OnSelectedPageEvent = std::move(onSelected);
    if (first) OnSelectPageHandle(*first);
}

void UIPageManager::OnSelectPageHandle(UIPageButton& button) {
    // The old button is released first: if it is also the new one, it still ends up selected.
    if (UIPageButton* previous = currPageButton_.Get()) previous->SetSelected(false);
    button.SetSelected(true);
    currPageButton_ = Engine::Ref<UIPageButton>(button);
    if (OnSelectedPageEvent) OnSelectedPageEvent(button.PageIndex());
}

}  // namespace Game
