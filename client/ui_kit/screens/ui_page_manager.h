// A row of numbered page buttons of which one is selected: UIPageManager makes `numPage` buttons from its
// template under its container (reusing those it made before), selects page 0 and reports it, and reports every
// page chosen after. The selected button is disabled (deaf and greyed), so it cannot be chosen again.
#pragma once

#include <functional>
#include <vector>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class UIPageButton : public Engine::Component {
public:
    Engine::Ref<Engine::UiButton> thisButton;  // the button on its own object when none is set
    Engine::Ref<Engine::UiText> txtPage;
    // The disabled look a selected button takes is the menu sprites'.
    const UiServices* services = nullptr;

    int PageIndex() const { return pageIndex_; }
    // Shows page `pageIndex` (its caption counts from 1), not selected.
    void Initiate(int pageIndex);
    void SetSelected(bool selected);
    void SetEventSelected(std::function<void(UIPageButton&)> onSelected) { OnSelectedEvent = std::move(onSelected); }
    void OnClickHandle();

protected:
    void OnCreated() override;

private:
    int pageIndex_ = 0;
    std::function<void(UIPageButton&)> OnSelectedEvent;

    ENGINE_FIELDS(UIPageButton, thisButton, txtPage)
};

class UIPageManager : public Engine::Component {
public:
    Engine::Ref<Engine::Object> pageButton;  // the template of a page button, carrying a UIPageButton
    Engine::Ref<Engine::Object> container;   // where the buttons go: this object when none is set

    // `numPage` buttons for pages 0 to numPage - 1; page 0 is selected and reported. Throws
    // std::invalid_argument for a negative count.
    void Initiate(int numPage, std::function<void(int)> onSelected);
    void OnSelectPageHandle(UIPageButton& button);
    void SetEventSelected(std::function<void(int)> onSelected) { OnSelectedPageEvent = std::move(onSelected); }
    UIPageButton* CurrentPage() const { return currPageButton_.Get(); }

private:
    UIPageButton& TakeButton(std::size_t slot);

    int numPage_ = 2;
    std::vector<Engine::Ref<Engine::Object>> poolButton_;
    std::function<void(int)> OnSelectedPageEvent;
    Engine::Ref<UIPageButton> currPageButton_;

    ENGINE_FIELDS(UIPageManager, pageButton, container)
};

}  // namespace Game
