// The ships popup of the profile: the picker's list of ships on the left and the chosen ship's preview on the
// right, with what can be done with it: nothing when it is in use, apply when it is owned, a gem price to buy it
// when it is sold, or a note of where it is won (battle pass, guild). Using and buying go to the server; what its
// reply says is the player's, and the cells' marks follow. A bought ship is put to use at once (the server does
// so with the purchase). In local-data play a use stays on the device and is written to the offline file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/profile_links.h"
#include "client/common/callback_scope.h"
#include "client/data/config/avatar_configs.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ApplicationUser;
class AvatarItemListView;

// The local player's cosmetics as the pickers read them: the worn items and the owned lists.
PlayerCosmetics CosmeticsOf(const ApplicationUser& user);

class PUChangeSpaceship : public PopupBase, private ListAvatarsController {
public:
    static constexpr const char* kPopupName = "change_spaceship";

    PUChangeSpaceship() { isFullScreen = false; }

    void OnShowPopup() override;

    // The list's cell tapped: it is highlighted and previewed.
    void SelectItem(AvatarItemView& cell) override;
    void UpdateView(const ProfileItemEntity& item);
    void UpdateStatus();
    void OnBtnClicked_Use();
    void OnBtnClicked_Purchase();
    void OnBtnClicked_Close() { ClosePopup(); }

    // The ship previewed, and the one the list marks in use; none before the list is filled.
    std::optional<ProfileItemEntity> Previewed() const { return itemView_; }
    int32_t UsedId() const { return usedId_; }
    AvatarItemListView* List() const { return list_; }

    const ProfileLinks* links = nullptr;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    const AvatarConfigs& Configs() const override;
    const PlayerCosmetics& Player() const override { return player_; }
    void Refresh();
    void OnUseItem();
    void OnBoughtItem();
    void MarkCells();

    Engine::Ref<Engine::Object> picker;
    Engine::Ref<Engine::UiImage> imgShipPreview;
    Engine::Ref<Engine::UiText> txtShipName;
    Engine::Ref<Engine::Object> txtCurrentlyUsed;
    Engine::Ref<Engine::Object> txtBattlePassOnly;
    Engine::Ref<Engine::Object> txtClanOnly;
    Engine::Ref<Engine::Object> btnApply;
    Engine::Ref<Engine::UiText> txtAvatarPrice;
    Engine::Ref<Engine::Object> btnPurchase;
    ENGINE_FIELDS(PUChangeSpaceship, picker, imgShipPreview, txtShipName, txtCurrentlyUsed, txtBattlePassOnly,
                  txtClanOnly, btnApply, txtAvatarPrice, btnPurchase)
    ENGINE_HANDLERS(PUChangeSpaceship, OnBtnClicked_Use, OnBtnClicked_Purchase, OnBtnClicked_Close)

    AvatarItemListView* list_ = nullptr;
    AvatarConfigs noTable_;
    PlayerCosmetics player_;
    std::vector<ProfileItemEntity> items_;
    std::optional<ProfileItemEntity> itemView_;
    int32_t usedId_ = -1;
    bool marksDue_ = false;
    CallbackScope bound_;
};

}  // namespace Game
