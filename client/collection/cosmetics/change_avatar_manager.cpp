/*
 * Runs a two-tab popup whose pages hold one picker panel each. The start loads the panels in tab
 * order, so a tab index also finds its page and its panel. Showing the popup refreshes the loaded
 * panels and goes to the avatar tab; a toggle turned on leads to the same SelectTab.
 */
#include "client/collection/cosmetics/change_avatar_manager.h"

#include <stdexcept>

#include "client/collection/cosmetics/preview_ship_panel.h"

namespace Game {

void ChangeAvatarManager::OnCreated() {
    if (arrayContentManager.size() != 2 || toggleSwap.size() != 2)
        throw std::logic_error("the avatar popup wants two tabs, avatars and frames, each with its page");
    for (size_t i = 0; i < toggleSwap.size(); ++i)
        toggleSwap[i]->valueChanged.Connect(*this, [this, i](bool on) {
            if (on) SelectTab(static_cast<int>(i));
        });
}

void ChangeAvatarManager::OnStart() {
    // A second start adds no panels; without a loader the list stays empty and Panel answers null.
    if (!listPreviewItems.empty() || !links || !links->load) return;
    const ProfileItemType kinds[] = {ProfileItemType::AVATAR, ProfileItemType::AVATAR_FRAME};
    for (size_t i = 0; i < arrayContentManager.size(); ++i) {
        PreviewShipPanel& panel =
            links->load(PreviewShipPanel::kLayout, *arrayContentManager[i]).Require<PreviewShipPanel>();
        panel.Setup(kinds[i]);
        listPreviewItems.push_back(&panel);
    }
}

PreviewShipPanel* ChangeAvatarManager::Panel(int index) const {
    return index >= 0 && index < static_cast<int>(listPreviewItems.size())
               ? listPreviewItems[static_cast<size_t>(index)]
               : nullptr;
}

void ChangeAvatarManager::OnShowPopup() {
    PopupBase::OnShowPopup();
    for (PreviewShipPanel* panel : listPreviewItems) panel->Refresh();
    // Set silently, so the page is selected once, by the call below.
    toggleSwap[kAvatarTab]->SetOnWithoutNotify(true);
    SelectTab(kAvatarTab);
}

void ChangeAvatarManager::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(arrayContentManager.size())) return;
    // Hidden before the new page is shown, so choosing the current tab again leaves its page
    // visible.
    if (currentIndex >= 0) arrayContentManager[static_cast<size_t>(currentIndex)]->SetActive(false);
    currentIndex = index;
    arrayContentManager[static_cast<size_t>(index)]->SetActive(true);
    if (PreviewShipPanel* panel = Panel(index); panel && panel->Previewed()) panel->UpdateView(*panel->Previewed());
}

}  // namespace Game
