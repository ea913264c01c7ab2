// The two ready-made kinds of popup. BasePopupSimple: a title, a text and either one OK button, which closes
// the popup and then runs its handler, or Yes and No, which run theirs and leave closing to them. TabPopupBase:
// a popup of pages chosen by its tab bar, which opens on the first page.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/ui_kit/popups/popup_base.h"
#include "client/ui_kit/widgets/tab_bars.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class BasePopupSimple : public PopupBase {
public:
    static constexpr float kPanelScale = 0.85f;
    static constexpr float kPanelSeconds = 0.3f;

    void OnShowPopup() override;
    // One button: OK closes the popup, then runs `ok`.
    virtual void SetAction(std::function<void()> ok, const std::string& content, const std::string& title);
    // Two buttons: Yes and No run their handlers; the popup stays open until one of them closes it.
    virtual void SetAction(std::function<void()> yes, std::function<void()> no, const std::string& content,
                           const std::string& title);
    // OK alone, or Yes and No.
    void SetActiveOkButton(bool okAlone);
    void InitContent(const std::string& content, const std::string& title);

    bool IsOkAlone() const;

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiText> txtContent;
    Engine::Ref<Engine::UiNode> transParent;
    Engine::Ref<Engine::UiButton> btnOk;
    Engine::Ref<Engine::UiButton> btnYes;
    Engine::Ref<Engine::UiButton> btnNo;
    ENGINE_FIELDS(BasePopupSimple, txtTitle, txtContent, transParent, btnOk, btnYes, btnNo)

private:
    Engine::ScopedConnection okClick_, yesClick_, noClick_;
};

class TabPopupBase : public PopupBase {
public:
    void OnShowPopup() override;
    // Hides the page shown and shows the page of the tab, when there is one.
    virtual void OnTabButton(int tabIndex);
    // Collects the pages among the children and numbers them 0, 1, 2 ... in their order.
    void GetAndSetTabContent();

    BaseTabContent* CurrentTabContent() const { return currentTabContent_.Get(); }

    // Found among the children when not set.
    Engine::Ref<BaseTabManager> tabManager;
    std::vector<Engine::Ref<BaseTabContent>> allTabContents;
    ENGINE_FIELDS(TabPopupBase, tabManager, allTabContents)

protected:
    void OnCreated() override;

private:
    void FindTabManager();

    Engine::Ref<BaseTabContent> currentTabContent_;
    std::map<int, Engine::Ref<BaseTabContent>> dictionaryTabContent_;
};

}  // namespace Game
