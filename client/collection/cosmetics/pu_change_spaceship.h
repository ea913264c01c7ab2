// The ships popup of the profile: the picker of ships (its list, and the chosen ship's preview with what can be
// done with it). What it shows is the player's as the popup opens.
#pragma once

#include "client/collection/cosmetics/profile_links.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class PreviewShipPanel;

class PUChangeSpaceship : public PopupBase {
public:
    static constexpr const char* kPopupName = "change_spaceship";

    PUChangeSpaceship() { isFullScreen = false; }

    void OnShowPopup() override;
    void OnBtnClicked_Close() { ClosePopup(); }

    // The ships' picker; none before the popup has started.
    PreviewShipPanel* Panel() const { return panel_; }

    const ProfileLinks* links = nullptr;

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::Object> content;
    ENGINE_FIELDS(PUChangeSpaceship, content)
    ENGINE_HANDLERS(PUChangeSpaceship, OnBtnClicked_Close)

    PreviewShipPanel* panel_ = nullptr;
};

}  // namespace Game
