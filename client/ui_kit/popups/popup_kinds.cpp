/*
 * Builds the two popup kinds on PopupBase. The simple kind keeps its button connections in
 * members, set by SetAction. The tabbed kind maps tab numbers to pages when it is created; opening
 * it picks tab 0 on the bar, whose event leads to OnTabButton, where the pages are swapped.
 */
#include "client/ui_kit/popups/popup_kinds.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"

namespace Game {

void BasePopupSimple::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (!transParent) return;
    Engine::UiNode* panel = &*transParent;
    // The panel is set to 0.85 before the tween is made, which then carries it to 1 over 0.3 s.
    panel->scale = glm::vec2(kPanelScale);
    Engine::Value<glm::vec2>(
        *panel, [panel] { return panel->scale; }, glm::vec2(1.0f), kPanelSeconds,
        [panel](const glm::vec2& s) { panel->scale = s; });
}

void BasePopupSimple::SetAction(std::function<void()> ok, const std::string& content, const std::string& title) {
    SetActiveOkButton(true);
    okClick_ = btnOk->clicked.Connect(*this, [this, ok = std::move(ok)] {
        // The handler is kept aside: closing may return this popup to the scene's bin.
        std::function<void()> then = ok;
        // Closing runs the popup's own onCloseEvent, so that handler comes before `ok`.
        ClosePopup();
        if (then) then();
    });
    InitContent(content, title);
}

void BasePopupSimple::SetAction(std::function<void()> yes, std::function<void()> no, const std::string& content,
                                const std::string& title) {
    SetActiveOkButton(false);
    yesClick_ = btnYes->clicked.Connect(*this, [yes = std::move(yes)] {
        if (yes) yes();
    });
    noClick_ = btnNo->clicked.Connect(*this, [no = std::move(no)] {
        if (no) no();
    });
    InitContent(content, title);
}

// All three buttons must be set, whichever mode is wanted, since each is switched on or off here.
void BasePopupSimple::SetActiveOkButton(bool okAlone) {
    btnOk->Owner().SetActive(okAlone);
    btnYes->Owner().SetActive(!okAlone);
    btnNo->Owner().SetActive(!okAlone);
}

bool BasePopupSimple::IsOkAlone() const { return btnOk && btnOk->Owner().ActiveSelf(); }

void BasePopupSimple::InitContent(const std::string& content, const std::string& title) {
    txtContent->SetText(content);
    txtTitle->SetText(title);
}

void TabPopupBase::FindTabManager() {
    if (!tabManager) tabManager = Engine::Ref<BaseTabManager>(Owner().GetInChildren<BaseTabManager>(true));
}

// The first page of a tab number is the one it shows.
void TabPopupBase::OnCreated() {
    PopupBase::OnCreated();
    FindTabManager();
    // Pages already listed are kept as they are; the children are searched only when the list is
    // empty.
    if (allTabContents.empty())
        for (BaseTabContent* content : Owner().GetAllInChildren<BaseTabContent>(true))
            allTabContents.emplace_back(content);
    // Connected here, ahead of OnShowPopup, because SetDefault there would otherwise choose the
    // first tab with nobody listening.
    if (tabManager) tabManager->OnTabChoiseEvent = [this](int index) { OnTabButton(index); };
    for (const Engine::Ref<BaseTabContent>& content : allTabContents)
        if (content) dictionaryTabContent_.try_emplace(content->tabIndex, content);
}

// A popup opens before its tab bar's first frame: the bar is made ready first, so that the first tab is heard.
void TabPopupBase::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (!tabManager) return;
    tabManager->Initiate();
    tabManager->SetDefault(0, false);
}

void TabPopupBase::OnTabButton(int tabIndex) {
    // Hidden before the lookup, so a tab without a page, say 5 when the pages are 0 to 2, leaves
    // none shown, while currentTabContent_ still refers to the last one.
    if (currentTabContent_) currentTabContent_->OnHideTab();
    auto page = dictionaryTabContent_.find(tabIndex);
    if (page == dictionaryTabContent_.end() || !page->second) return;
    currentTabContent_ = page->second;
    currentTabContent_->OnShowTab();
}

// The map of pages is filled in OnCreated alone, so numbers given here decide which tab opens a
// page only if they are set before that.
void TabPopupBase::GetAndSetTabContent() {
    FindTabManager();
    allTabContents.clear();
    int next = 0;
    for (BaseTabContent* content : Owner().GetAllInChildren<BaseTabContent>(true)) {
        content->tabIndex = next++;
        allTabContents.emplace_back(content);
    }
}

}  // namespace Game
