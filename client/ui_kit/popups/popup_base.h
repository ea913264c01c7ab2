// A popup of the menus: a layout whose root carries this component (or a kind of it) and a UiGroup. The
// screen manager opens it over the current screen; the back key or its own close button closes it, and its
// close handler runs once. A windowed popup (isFullScreen false) has the dimmer behind it. A popup pops in as
// it opens: its panel grows from the shared pop-in scale to full size with an overshoot while the popup fades in, over
// TIME_SCALE seconds. While a popup is up the sound of what lies under it is muffled.
#pragma once

#include <functional>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

class UIScreenManager;

class PopupBase : public Engine::Component {
public:
    static constexpr float kMuffleSeconds = 0.3f;
    static constexpr float TIME_SCALE = 0.2f;

    bool activateCurrentScreenAfterClose = true;
    bool canClose = true;
    bool isFullScreen = true;
    std::function<void()> onCloseEvent;
    // The run's sound and the rest, which the mix under the popup is muffled through; handed in as the popup is
    // made, or by the screen manager that shows it.
    const UiServices* services = nullptr;

    bool CanClose() const { return canClose; }
    bool IsFullScreen() const { return isFullScreen; }
    // The settings popup, and its kinds, say so: closing the popups over it stops there.
    virtual bool IsSettingsPopup() const { return false; }

    // The screen manager that shows the popup, which hands on its services when the popup has none.
    void SetController(UIScreenManager& manager);
    // Closes this popup (wherever it stands in the stack), then runs and drops the close handler.
    virtual void ClosePopup();
    virtual void OnShowPopup();
    virtual void OnHidePopup();
    // In: the pop-in above. Out: invisible and letting taps through at once.
    virtual void ShowEffectAppear(bool isAppear, std::function<void()> onComplete = {});
    // The popup's own UiGroup, added when its layout has none.
    Engine::UiGroup& AddCanvasGroup();

protected:
    void OnUpdate() override;

    UIScreenManager* controller = nullptr;
    // The panel that pops in: the popup's own node unless a kind names an inner one.
    Engine::Ref<Engine::UiNode> transContent;

private:
    Engine::Ref<Engine::UiGroup> canvasGroup;
};

}  // namespace Game
