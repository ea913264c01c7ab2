#include "client/collection/cosmetics/pu_change_spaceship.h"

#include <string>

#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "platform/base/log.h"

namespace Game {

PlayerCosmetics CosmeticsOf(const ApplicationUser& user) {
    const MainPlayer& main = user.GetMainPlayer();
    const DTPlayerItemModel& owned = user.dtPlayerItems;
    return PlayerCosmetics{.avatar = main.avatar,
                           .avatarFrame = main.avatarFrame,
                           .ship = main.ship,
                           .emotes = main.emotes,
                           .ownedAvatars = owned.listAvatar,
                           .ownedFrames = owned.listFrame,
                           .ownedShips = owned.listShip,
                           .ownedEmotes = owned.listEmote};
}

const AvatarConfigs& PUChangeSpaceship::Configs() const {
    const AvatarConfigs* table = links && links->cosmetics ? links->cosmetics() : nullptr;
    return table ? *table : noTable_;
}

void PUChangeSpaceship::OnStart() {
    if (list_ || !links || !links->load) return;
    list_ = &links->load("avatar_picker", *picker).Require<AvatarItemListView>();
    list_->SetController(*this);
    list_->AddCells([this](Engine::Object& row) -> Engine::Object& { return links->load("avatar_item", row); });
    Refresh();
}

void PUChangeSpaceship::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (list_) Refresh();
}

// The list filled from the table and the player as they are now; the ship in use previewed (else the first).
void PUChangeSpaceship::Refresh() {
    ApplicationUser* user = links && links->user ? links->user() : nullptr;
    if (user) player_ = CosmeticsOf(*user);
    items_ = Configs().avatarDatabase.ship;
    // The ship in use is the one the player is drawn with: an id the table lacks (a new player's 0) shows its
    // last free ship.
    const ProfileItemEntity worn = AvatarConfigs::FindItem(items_, player_.ship);
    usedId_ = items_.empty() ? -1 : worn.id;
    list_->SetData(items_);
    if (!items_.empty()) UpdateView(worn);
    // The list binds its rows once it has started: the marks go on after that.
    marksDue_ = true;
}

void PUChangeSpaceship::OnUpdate() {
    PopupBase::OnUpdate();
    // The rows are bound at the layout after the list starts.
    if (marksDue_ && list_ && list_->IsStarted() && (list_->ItemCount() == 0 || list_->CellFor(0))) {
        marksDue_ = false;
        MarkCells();
    }
}

void PUChangeSpaceship::MarkCells() {
    if (!list_) return;
    for (int i = 0; i < list_->ItemCount(); ++i) {
        AvatarItemView* cell = list_->CellFor(i);
        if (!cell) continue;
        const ProfileItemEntity& item = cell->Model();
        // A cell is named by the ship it shows now, so that a script finds it as a finger would.
        cell->Owner().SetName("ship" + std::to_string(item.id));
        cell->SetHighlight(itemView_ && item.id == itemView_->id);
        cell->SetUse(item.id == usedId_);
        cell->SetUnlock(IsUnlock(item, player_));
    }
}

void PUChangeSpaceship::SelectItem(AvatarItemView& cell) {
    if (itemView_ && itemView_->id == cell.Model().id) return;
    UpdateView(cell.Model());
    MarkCells();
}

void PUChangeSpaceship::UpdateView(const ProfileItemEntity& item) {
    itemView_ = item;
    if (imgShipPreview) {
        if (const std::optional<std::string> sprite = Configs().SprIcon(item)) imgShipPreview->SetSprite(*sprite);
    }
    if (txtShipName)
        txtShipName->SetText(
            LocalizeRudMgr::GetWork(ServicesOr(services).Texts(), "SHIPNAME_" + std::to_string(item.id)));
    UpdateStatus();
}

void PUChangeSpaceship::UpdateStatus() {
    if (!itemView_) return;
    const bool used = itemView_->id == usedId_;
    const bool unlocked = IsUnlock(*itemView_, player_);
    const bool locked = !used && !unlocked;
    if (txtCurrentlyUsed) txtCurrentlyUsed->SetActive(used);
    if (txtBattlePassOnly) txtBattlePassOnly->SetActive(locked && itemView_->sellType == ProfileSellType::BATTLE_PASS);
    if (txtClanOnly) txtClanOnly->SetActive(locked && itemView_->sellType == ProfileSellType::CLAN);
    if (btnApply) btnApply->SetActive(unlocked && !used);
    const bool sold = locked && itemView_->sellType == ProfileSellType::PREMIUM;
    if (btnPurchase) btnPurchase->SetActive(sold);
    if (sold && txtAvatarPrice) txtAvatarPrice->SetText(itemView_->priceGem);
}

void PUChangeSpaceship::OnBtnClicked_Use() {
    if (!itemView_) return;
    if (links && links->playingDataLocal && links->playingDataLocal()) {
        OnUseItem();
        if (links->saveDataLocal) links->saveDataLocal();
        return;
    }
    const int32_t id = itemView_->id;
    auto answered = bound_.Bind([this, id](bool ok) {
        if (ok && itemView_ && itemView_->id == id) OnUseItem();
    });
    if (!links || !links->useItem || !links->useItem(static_cast<int32_t>(ProfileItemType::SHIP), id, answered))
        Base::Log::Warn("profile: no server to put ship {} on", id);
}

// The ship goes on the player: the server's reply has put it there already when there was one.
void PUChangeSpaceship::OnUseItem() {
    if (ApplicationUser* user = links && links->user ? links->user() : nullptr) {
        user->GetMainPlayer().ship = itemView_->id;
        player_ = CosmeticsOf(*user);
    }
    usedId_ = itemView_->id;
    Base::Log::Info("profile: ship {} in use", usedId_);
    UpdateStatus();
    MarkCells();
}

void PUChangeSpaceship::OnBtnClicked_Purchase() {
    if (!itemView_ || !links) return;
    ApplicationUser* user = links->user ? links->user() : nullptr;
    if (!user) return;
    if (user->GetMainPlayer().gem < itemView_->priceGem) {
        if (DialogSystem* dialog = ServicesOr(services).Dialog()) dialog->ShowNotEnoughGemDialog();
        return;
    }
    const int32_t id = itemView_->id;
    auto answered = bound_.Bind([this, id](bool ok) {
        if (ok && itemView_ && itemView_->id == id) OnBoughtItem();
    });
    if (!links->buyItem || !links->buyItem(static_cast<int32_t>(ProfileItemType::SHIP), id, answered))
        Base::Log::Warn("profile: no server to buy ship {} from", id);
}

void PUChangeSpaceship::OnBoughtItem() {
    if (ApplicationUser* user = links && links->user ? links->user() : nullptr)
        user->dtPlayerItems.AddShip(itemView_->id);
    Base::Log::Info("profile: ship {} bought for {} gems", itemView_->id, itemView_->priceGem);
    OnUseItem();
}

}  // namespace Game
