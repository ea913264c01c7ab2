/*
 * Builds the ship picker under the popup's content once, if a loader is linked, and has it
 * refilled each time the popup shows.
 */
#include "client/collection/cosmetics/pu_change_spaceship.h"

#include "client/collection/cosmetics/preview_ship_panel.h"

namespace Game {

void PUChangeSpaceship::OnStart() {
    if (panel_ || !links || !links->load) return;
    panel_ = &links->load(PreviewShipPanel::kLayout, *content).Require<PreviewShipPanel>();
    panel_->Setup(ProfileItemType::SHIP);
}

void PUChangeSpaceship::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (panel_) panel_->Refresh();
}

}  // namespace Game
