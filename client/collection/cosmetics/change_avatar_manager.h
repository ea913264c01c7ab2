// The avatar popup of the profile: a tab of avatars and a tab of frames (tab 1), each the picker of its kind
// (its list, and the chosen item's preview with what can be done with it). It opens on the avatars; what it
// shows is the player's as it opens.
#pragma once

#include <vector>

#include "client/collection/cosmetics/profile_links.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"

namespace Game {

class PreviewShipPanel;

class ChangeAvatarManager : public PopupBase {
public:
    static constexpr const char* kPopupName = "change_avatar";
    static constexpr int kAvatarTab = 0, kFrameTab = 1;

    ChangeAvatarManager() { isFullScreen = false; }

    void OnShowPopup() override;
    // Shows the page of that tab and previews again what its picker has chosen.
    void SelectTab(int index);
    void OnBtnClicked_Close() { ClosePopup(); }

    int CurrentIndex() const { return currentIndex; }
    // The picker of a tab; none before the popup has started.
    PreviewShipPanel* Panel(int index) const;

    const ProfileLinks* links = nullptr;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    std::vector<Engine::Ref<Engine::Object>> arrayContentManager;  // one page a tab
    std::vector<Engine::Ref<Engine::UiToggle>> toggleSwap;         // the tabs
    ENGINE_FIELDS(ChangeAvatarManager, arrayContentManager, toggleSwap)
    ENGINE_HANDLERS(ChangeAvatarManager, OnBtnClicked_Close)

    std::vector<PreviewShipPanel*> listPreviewItems;
    int currentIndex = -1;
};

}  // namespace Game
