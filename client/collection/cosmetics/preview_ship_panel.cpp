/*
 * Shows one kind of cosmetic item as a list with a preview, and lets the player use or buy the
 * previewed one. The kind must be set before OnStart loads the list. Refresh takes a new snapshot
 * of the player and refills the list; a tap goes through SelectItem to UpdateView and
 * UpdateStatus, which sets the buttons. Use and purchase replies end in OnUseItem or OnBoughtItem,
 * which change the player, renew the snapshot and mark the cells again. Emotes differ from the
 * rest: they go through the deck popup, and several can be in use at once.
 */
#include "client/collection/cosmetics/preview_ship_panel.h"

#include <algorithm>
#include <string>

#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// Used in cell names and log lines; a flag, or a value outside the enum, ends at the last return.
const char* KindName(ProfileItemType kind) {
    switch (kind) {
        case ProfileItemType::AVATAR:
            return "avatar";
        case ProfileItemType::AVATAR_FRAME:
            return "frame";
        case ProfileItemType::SHIP:
            return "ship";
        case ProfileItemType::EMOTE:
            return "emote";
        case ProfileItemType::FLAG:
            break;
    }
    return "flag";
}

// The id the player wears of a kind that is worn one at a time.
int32_t WornId(ProfileItemType kind, const PlayerCosmetics& player) {
    switch (kind) {
        case ProfileItemType::AVATAR:
            return player.avatar;
        case ProfileItemType::AVATAR_FRAME:
            return player.avatarFrame;
        default:
            return player.ship;
    }
}

}  // namespace

// Gathers what the player wears and owns into the form that IsUse and IsUnlock judge by. It has to
// be taken again after each change to the player, or the marks and buttons would show the earlier
// state.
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

// The kind followed by the id: emote 12 becomes "emote12".
std::string CellName(const ProfileItemEntity& item) { return KindName(item.type) + std::to_string(item.id); }

// Falls back to the panel's own noTable_, so callers need no null check.
const AvatarConfigs& PreviewShipPanel::Configs() const {
    const AvatarConfigs* table = links && links->cosmetics ? links->cosmetics() : nullptr;
    return table ? *table : noTable_;
}

ApplicationUser* PreviewShipPanel::User() const { return links && links->user ? links->user() : nullptr; }

void PreviewShipPanel::OnStart() {
    if (btnCancel) btnCancel->SetActive(false);
    // A list that is already there is kept, and without a loader the panel stays without one.
    if (list_ || !links || !links->load) return;
    list_ = &links->load("avatar_picker", *picker).Require<AvatarItemListView>();
    list_->SetController(*this);
    const char* cell = kind_ == ProfileItemType::EMOTE ? "emote_item" : "avatar_item";
    list_->AddCells([this, cell](Engine::Object& row) -> Engine::Object& { return links->load(cell, row); });
    // A Refresh made before this point returned early for want of a list, so the first fill
    // happens here.
    Refresh();
}

void PreviewShipPanel::Refresh() {
    if (!list_) return;
    if (ApplicationUser* user = User()) player_ = CosmeticsOf(*user);
    items_ = Configs().avatarDatabase.ListOf(kind_);
    if (kind_ == ProfileItemType::EMOTE) {
        // Several emotes can be in use at once, so no single id is kept; IsUsed asks the player's
        // deck instead.
        usedId_ = -1;
        list_->SetData(items_);
        if (!items_.empty()) UpdateView(items_.front());
    } else {
        // The item in use is the one the player is drawn with: an id the table lacks (a new player's 0) shows
        // its list's last free item.
        const ProfileItemEntity worn = AvatarConfigs::FindItem(items_, WornId(kind_, player_));
        // An empty list has nothing worn, and -1 is kept in place of an id.
        usedId_ = items_.empty() ? -1 : worn.id;
        list_->SetData(items_);
        if (!items_.empty()) UpdateView(worn);
    }
    // The list binds its rows once it has started: the marks go on after that.
    marksDue_ = true;
}

void PreviewShipPanel::OnUpdate() {
    // Waits until the first row has its cell. An empty list never gets one, so it passes on its
    // count alone and the flag is still cleared.
    if (marksDue_ && list_ && list_->IsStarted() && (list_->ItemCount() == 0 || list_->CellFor(0))) {
        marksDue_ = false;
        MarkCells();
    }
}

bool PreviewShipPanel::IsUsed(const ProfileItemEntity& item) const {
    return kind_ == ProfileItemType::EMOTE ? IsUse(item, player_) : item.id == usedId_;
}

void PreviewShipPanel::MarkCells() {
    if (!list_) return;
    // A row without a cell at the moment is skipped.
    for (int i = 0; i < list_->ItemCount(); ++i)
        if (AvatarItemView* cell = list_->CellFor(i)) MarkCell(*cell);
}

void PreviewShipPanel::MarkCell(AvatarItemView& cell) {
    const ProfileItemEntity& item = cell.Model();
    // A cell is named by the item it shows now, as rows are recycled.
    cell.Owner().SetName(CellName(item));
    cell.SetHighlight(itemView_ && item.id == itemView_->id);
    cell.SetUse(IsUsed(item));
    cell.SetUnlock(IsUnlock(item, player_));
}

void PreviewShipPanel::SelectItem(AvatarItemView& cell) {
    // Tapping the previewed item again changes nothing, so a slot choice that is open for it stays
    // open.
    if (itemView_ && itemView_->id == cell.Model().id) return;
    UpdateView(cell.Model());
    MarkCells();
}

void PreviewShipPanel::UpdateView(const ProfileItemEntity& item) {
    itemView_ = item;
    if (imgShipPreview) {
        if (const std::optional<std::string> sprite = Configs().SprIcon(item)) imgShipPreview->SetSprite(*sprite);
    }
    if (imgPreviewAvatar) {
        const std::optional<std::string> face =
            kind_ == ProfileItemType::AVATAR_FRAME ? Configs().GetPlayerAvatarSprite(player_) : std::nullopt;
        // Only a frame is previewed around the player's own face. For other kinds, or when the
        // face's sprite cannot be set, the picture is hidden.
        imgPreviewAvatar->Owner().SetActive(face && imgPreviewAvatar->SetSprite(*face));
    }
    // Only ships are named; the other kinds' pictures speak for themselves.
    if (txtShipName)
        txtShipName->SetText(
            kind_ == ProfileItemType::SHIP
                ? LocalizeRudMgr::GetWork(ServicesOr(services).Texts(), "SHIPNAME_" + std::to_string(item.id))
                : std::string(" "));
    UpdateStatus();
}

void PreviewShipPanel::UpdateStatus() {
    if (!itemView_) return;
    // Previewing another emote ends an open slot choice. This must run before the buttons are set
    // below, because cancelling turns the apply button on whether or not the new emote may be
    // used.
    if (kind_ == ProfileItemType::EMOTE) OnBtnClicked_Cancel();
    const bool used = IsUsed(*itemView_);
    const bool unlocked = IsUnlock(*itemView_, player_);
    // An item in use counts as not locked even if the player does not own it. For example, a
    // PREMIUM item at 50 gems shows the purchase button and 50 while locked, the apply button once
    // owned, and only the in-use text once worn.
    const bool locked = !used && !unlocked;
    if (txtCurrentlyUsed) txtCurrentlyUsed->SetActive(used);
    if (txtBattlePassOnly) txtBattlePassOnly->SetActive(locked && itemView_->sellType == ProfileSellType::BATTLE_PASS);
    if (txtClanOnly) txtClanOnly->SetActive(locked && itemView_->sellType == ProfileSellType::CLAN);
    if (btnApply) btnApply->SetActive(unlocked && !used);
    const bool sold = locked && itemView_->sellType == ProfileSellType::PREMIUM;
    if (btnPurchase) btnPurchase->SetActive(sold);
    if (sold && txtAvatarPrice) txtAvatarPrice->SetText(itemView_->priceGem);
}

void PreviewShipPanel::OnBtnClicked_Use() {
    if (!itemView_) return;
    const int32_t id = itemView_->id;
    if (kind_ == ProfileItemType::EMOTE) {
        if (!deck_) return;
        if (!deck_->IsFullDeck()) {
            // With room in the deck the popup takes the next empty slot itself, so neither a
            // position nor an emote to replace is named.
            deck_->EquipEmote(id, -1, -1);
            return;
        }
        // A full deck: the player picks the slot the emote replaces.
        choosingSlot_ = true;
        // From here a tap on a slot calls the deck's EquipEmote, and a granted request comes back
        // through OnUseItem, which closes the choice.
        deck_->SetEquipEmoteCanClick(true);
        if (btnApply) btnApply->SetActive(false);
        if (btnCancel) btnCancel->SetActive(true);
        return;
    }
    if (links && links->playingDataLocal && links->playingDataLocal()) {
        // The item is put on before the save, so that the file holds the change.
        OnUseItem();
        if (links->saveDataLocal) links->saveDataLocal();
        return;
    }
    const ProfileItemType kind = kind_;
    // OnUseItem works on the item previewed when the reply arrives, not on the one sent. If 7 was
    // sent and 9 is now previewed, going on would put on 9, so the ids must match.
    auto answered = bound_.Bind([this, id](bool ok) {
        if (ok && itemView_ && itemView_->id == id) OnUseItem();
    });
    // Reached when there is no link for the request or the link did not take it; nothing on the
    // player changes then.
    if (!links || !links->useItem || !links->useItem(static_cast<int32_t>(kind), id, answered))
        Base::Log::Warn("profile: no server to put {} {} on", KindName(kind), id);
}

void PreviewShipPanel::OnBtnClicked_Cancel() {
    // With no choice open the apply button is left alone, since UpdateStatus calls this for every
    // emote and sets that button itself.
    if (!choosingSlot_) {
        if (btnCancel) btnCancel->SetActive(false);
        return;
    }
    choosingSlot_ = false;
    if (deck_) deck_->SetEquipEmoteCanClick(false);
    // The choice was opened with the apply button for this same emote, so the button comes back.
    if (btnApply) btnApply->SetActive(true);
    if (btnCancel) btnCancel->SetActive(false);
}

// The item goes on the player: the server's reply has put it there already when there was one.
void PreviewShipPanel::OnUseItem() {
    if (!itemView_) return;
    const int32_t id = itemView_->id;
    if (ApplicationUser* user = User()) {
        MainPlayer& main = user->GetMainPlayer();
        switch (kind_) {
            case ProfileItemType::AVATAR:
                main.avatar = id;
                break;
            case ProfileItemType::AVATAR_FRAME:
                main.avatarFrame = id;
                break;
            case ProfileItemType::SHIP:
                main.ship = id;
                break;
            case ProfileItemType::EMOTE: {
                std::vector<int32_t>& deck = main.emotes;
                // In a deck of 3, 5, 8, emote 9 at position 1 gives 3, 9, 8, and at position 3
                // gives 3, 5, 8, 9. When the reply has already added the emote, the search keeps
                // it from being appended twice.
                if (EmotePosToReplace >= 0 && EmotePosToReplace < static_cast<int32_t>(deck.size()))
                    deck[static_cast<size_t>(EmotePosToReplace)] = id;
                else if (std::find(deck.begin(), deck.end(), id) == deck.end())
                    deck.push_back(id);
                break;
            }
            case ProfileItemType::FLAG:
                // A flag is not put on from here, so neither the marks nor the status change.
                return;
        }
        // Renewed before UpdateStatus and MarkCells, which both judge by it.
        player_ = CosmeticsOf(*user);
    }
    if (kind_ != ProfileItemType::EMOTE) usedId_ = id;
    Base::Log::Info("profile: {} {} in use", KindName(kind_), id);
    // Cleared first, so that the cancel inside UpdateStatus only hides its button and does not
    // treat the finished choice as one being called off.
    choosingSlot_ = false;
    UpdateStatus();
    MarkCells();
}

void PreviewShipPanel::OnBtnClicked_Purchase() {
    if (!itemView_ || !links) return;
    ApplicationUser* user = User();
    if (!user) return;
    // Having exactly the price is enough: for an item at 50 gems, 49 opens the dialog and 50 sends
    // the request.
    if (user->GetMainPlayer().gem < itemView_->priceGem) {
        if (DialogSystem* dialog = ServicesOr(services).Dialog()) dialog->ShowNotEnoughGemDialog();
        return;
    }
    const int32_t id = itemView_->id;
    const ProfileItemType kind = kind_;
    // As with use, the reply counts only while the same item is previewed, because OnBoughtItem
    // reads its id and price from the preview.
    auto answered = bound_.Bind([this, id](bool ok) {
        if (ok && itemView_ && itemView_->id == id) OnBoughtItem();
    });
    if (!links->buyItem || !links->buyItem(static_cast<int32_t>(kind), id, answered))
        Base::Log::Warn("profile: no server to buy {} {} from", KindName(kind), id);
}

// The reply has made the item the player's, with its gems; all but an emote are put on with the purchase.
void PreviewShipPanel::OnBoughtItem() {
    // Needs a previewed item; the purchase reply checks for one before calling this.
    const int32_t id = itemView_->id;
    if (ApplicationUser* user = User()) {
        DTPlayerItemModel& owned = user->dtPlayerItems;
        switch (kind_) {
            case ProfileItemType::AVATAR:
                owned.AddAvatar(id);
                break;
            case ProfileItemType::AVATAR_FRAME:
                owned.AddAvatarFrame(id);
                break;
            case ProfileItemType::SHIP:
                owned.AddShip(id);
                break;
            case ProfileItemType::EMOTE:
                owned.AddEmote(id);
                break;
            case ProfileItemType::FLAG:
                break;
        }
        player_ = CosmeticsOf(*user);
    }
    Base::Log::Info("profile: {} {} bought for {} gems", KindName(kind_), id, itemView_->priceGem);
    // A bought emote still needs a place in the deck, so only the status and marks are renewed,
    // and the apply button appears for the player to use it.
    if (kind_ == ProfileItemType::EMOTE) {
        UpdateStatus();
        MarkCells();
        return;
    }
    OnUseItem();
}

}  // namespace Game
