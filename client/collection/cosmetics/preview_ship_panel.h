// One kind of profile item as a picker shows it: the list of the kind's items on the left and the chosen item's
// preview on the right, with what can be done with it: nothing when it is in use, apply when it is owned, a gem
// price to buy it when it is sold, or a note of where it is won (battle pass, guild). The ships popup holds one,
// the avatar popup one for avatars and one for frames, and the emote deck popup one for emotes.
//
// Using and buying go to the server; what its reply says is the player's, and the cells' marks follow. A bought
// avatar, frame or ship is put to use at once (the server does so with the purchase); a bought emote only joins
// the owned ones, and using one goes through the deck popup, which asks the player for a slot when the deck is
// full. In local-data play a use stays on the device and is written to the offline file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/profile_links.h"
#include "client/common/callback_scope.h"
#include "client/data/config/avatar_configs.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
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

// The name a picker's cell of that item goes by, so that a script finds it as a finger would: "ship202",
// "avatar4", "frame2", "emote23".
std::string CellName(const ProfileItemEntity& item);

class PreviewShipPanel : public Engine::Component, private ListAvatarsController, public PreviewEmotePanel {
public:
    static constexpr const char* kLayout = "profile_item_panel";

    // The kind it shows, given by the popup that made it, before it starts. The emote panel's use goes through
    // its deck popup, which must outlive it.
    void Setup(ProfileItemType kind) { kind_ = kind; }
    void SetDeck(PUChangeEmote& deck) { deck_ = &deck; }
    // Fills the list from the table and the player as they are now and previews the item in use (else the first).
    void Refresh();

    // The list's cell tapped: it is highlighted and previewed.
    void SelectItem(AvatarItemView& cell) override;
    void MarkCell(AvatarItemView& cell) override;
    void UpdateView(const ProfileItemEntity& item);
    void UpdateStatus();
    void OnBtnClicked_Use();
    void OnBtnClicked_Purchase();
    // The emote panel's way out of choosing the slot to replace.
    void OnBtnClicked_Cancel();
    // The use step: the item onto the player, the preview's status and the cells' marks.
    void OnUseItem() override;
    int32_t PreviewedEmoteId() const override { return itemView_ ? itemView_->id : -1; }

    ProfileItemType Kind() const { return kind_; }
    // The item previewed, and the one the list marks in use (an emote panel marks the deck's); none before the
    // list is filled.
    std::optional<ProfileItemEntity> Previewed() const { return itemView_; }
    int32_t UsedId() const { return usedId_; }
    AvatarItemListView* List() const { return list_; }

    const UiServices* services = nullptr;
    const ProfileLinks* links = nullptr;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    const AvatarConfigs& Configs() const override;
    const PlayerCosmetics& Player() const override { return player_; }
    ApplicationUser* User() const;
    bool IsUsed(const ProfileItemEntity& item) const;
    void OnBoughtItem();
    void MarkCells();

    Engine::Ref<Engine::Object> picker;
    Engine::Ref<Engine::UiImage> imgShipPreview;
    Engine::Ref<Engine::UiImage> imgPreviewAvatar;
    Engine::Ref<Engine::UiText> txtShipName;
    Engine::Ref<Engine::Object> txtCurrentlyUsed;
    Engine::Ref<Engine::Object> txtBattlePassOnly;
    Engine::Ref<Engine::Object> txtClanOnly;
    Engine::Ref<Engine::Object> btnApply;
    Engine::Ref<Engine::UiText> txtAvatarPrice;
    Engine::Ref<Engine::Object> btnPurchase;
    Engine::Ref<Engine::Object> btnCancel;
    ENGINE_FIELDS(PreviewShipPanel, picker, imgShipPreview, imgPreviewAvatar, txtShipName, txtCurrentlyUsed,
                  txtBattlePassOnly, txtClanOnly, btnApply, txtAvatarPrice, btnPurchase, btnCancel)
    ENGINE_HANDLERS(PreviewShipPanel, OnBtnClicked_Use, OnBtnClicked_Purchase, OnBtnClicked_Cancel)

    ProfileItemType kind_ = ProfileItemType::SHIP;
    PUChangeEmote* deck_ = nullptr;
    AvatarItemListView* list_ = nullptr;
    AvatarConfigs noTable_;
    PlayerCosmetics player_;
    std::vector<ProfileItemEntity> items_;
    std::optional<ProfileItemEntity> itemView_;
    int32_t usedId_ = -1;
    bool marksDue_ = false;
    bool choosingSlot_ = false;
    CallbackScope bound_;
};

}  // namespace Game
