// The popups of the menus over the current screen (layout popups): popups open from their layouts by name and
// stack, the last opened in front; the dimmer sits right behind the front popup when that one is windowed and
// hides behind a full-screen one; the back key closes the front popup only, one a press. Popups and the
// back-key stack move together, so a closed popup is never left on either.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/ui/framework/back_key_panels.h"
#include "client/ui/framework/popup_base.h"
#include "client/ui/framework/small_widgets.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"

namespace Game {

class UIScreenManager : public Engine::Component {
public:
    // Makes a popup's objects under `parent` and returns the object holding its PopupBase.
    using PopupMaker = std::function<Engine::Object&(Engine::Object& parent)>;

    // The popups the manager can open, by name. A second maker for a name is refused (the first wins).
    bool RegisterPopup(const std::string& name, PopupMaker make);
    // Opens the popup of that name in front. Throws std::invalid_argument for a name never registered.
    PopupBase& ShowPopup(const std::string& name, std::function<void()> onClose = {});
    // Closes the front popup; with none open, nothing.
    void HideAheadPopup(bool setActiveCurrentScreen = true);
    // Closes this popup wherever it stands.
    void HidePopup(PopupBase& popup, bool setActiveCurrentScreen = true);
    void HideAllPopups();

    PopupBase* GetTopPopup() const;
    bool IsNonPopUpOnCreen() const { return GetTopPopup() == nullptr; }
    std::size_t PopupCount() const;
    bool IsDimmed() const { return canvasBg->Alpha() > 0.0f && canvasBg->blocksTouches; }
    const Engine::UiGroup& Dimmer() const { return *canvasBg; }

    // The screen behind the popups, switched off while a full-screen popup covers it.
    void SetCurrentScreen(Engine::Ref<Engine::UiGroup> screen) { currentScreen_ = std::move(screen); }
    void SetActiveCurrentScreen(bool active);

    BackKeyPanels& Panels() { return panels_; }
    // Called with every key press the interface gets; the back key is Escape.
    void OnKeyDown(const std::string& key);

    // The menus' spinners, turned every frame while they live, at most kMaxSpinners at a time: false for one
    // more, which is left to turn itself. Switching the manager off drops them all.
    static constexpr std::size_t kMaxSpinners = 100;
    bool AddSpinner(RotationObject& spinner);
    std::size_t SpinnerCount() const { return spinners_.size(); }

protected:
    void OnUpdate() override;
    void OnDisabled() override { spinners_.clear(); }

private:
    void SetBgPopup(bool shown);
    void PlaceDimmer();
    void DropGone();

    Engine::Ref<Engine::UiGroup> canvasBg;
    ENGINE_FIELDS(UIScreenManager, canvasBg)

    std::map<std::string, PopupMaker> dicPopup_;
    std::vector<Engine::Ref<PopupBase>> stackPopup_;
    Engine::Ref<Engine::UiGroup> currentScreen_;
    BackKeyPanels panels_;
    std::vector<Engine::Ref<RotationObject>> spinners_;
};

}  // namespace Game
