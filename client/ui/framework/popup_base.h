// A popup of the menus: a layout whose root carries this component (or a kind of it) and a UiGroup. The
// screen manager opens it over the current screen; the back key or its own close button closes it, and its
// close handler runs once. A windowed popup (isFullScreen false) has the dimmer behind it. While a popup is up
// the sound of what lies under it is muffled.
#pragma once

#include <functional>

#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"

namespace Game {

class UIScreenManager;

class PopupBase : public Engine::Component {
public:
    static constexpr float kMuffleSeconds = 0.3f;

    bool activateCurrentScreenAfterClose = true;
    bool canClose = true;
    bool isFullScreen = true;
    std::function<void()> onCloseEvent;

    bool CanClose() const { return canClose; }
    bool IsFullScreen() const { return isFullScreen; }

    void SetController(UIScreenManager& manager);
    // Closes this popup (wherever it stands in the stack), then runs and drops the close handler.
    virtual void ClosePopup();
    virtual void OnShowPopup();
    virtual void OnHidePopup();

protected:
    void OnUpdate() override;

    UIScreenManager* controller = nullptr;
};

}  // namespace Game
