/*
 * Switches one popup between two sources on other_: while it is empty the view reads the local
 * ApplicationUser, and while it holds a player the view reads that copy and the edit handlers
 * return early. OnShowPopup clears other_, so ShowOtherPlayerProfile has to come after the
 * opening. UpdateView fills the texts and statistics and leaves the images to ShowPictures, which
 * the avatar and ship pickers also run when they close. Callbacks that outlast a call capture this
 * and go through bound_.
 */
#include "client/collection/profile/p_profile_manager.h"

#include <string>
#include <utility>

#include "client/collection/cosmetics/change_avatar_manager.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/collection/profile/profile_status_info_view.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "rules/profile_items.h"

namespace Game {

void PProfileManager::OnStart() {
    // The rows are loaded into their slot once. Until then statsInfoView_ is null, which is why
    // UpdateView tests it before each SetData.
    if (!statsInfoView_ && links && links->load)
        statsInfoView_ = &links->load(ProfileStatusInfoView::kLayout, *statsSlot).Require<ProfileStatusInfoView>();
    // A rename the server took shows at once, whoever asked for it.
    if (ApplicationUser* user = User())
        renamed_ = user->OnChangeNameHandle.Connect([this](const std::string& name, bool success) {
            // While another player is shown, txtName holds that player's name, so a local rename
            // must not overwrite it.
            if (success && !other_) txtName->SetText(name);
        });
    // Fills the rows loaded just above, which an earlier UpdateView would have skipped.
    UpdateView();
}

void PProfileManager::OnShowPopup() {
    PopupBase::OnShowPopup();
    // Cleared before UpdateView, or the popup would reopen on the player shown last.
    other_.reset();
    UpdateView();
}

void PProfileManager::ShowOtherPlayerProfile(const OtherPlayer& player) {
    other_ = player;
    UpdateView();
}

void PProfileManager::ShowEditing(bool shown) {
    for (Engine::Object* part : {btnEditName.Get(), objAvatarEdit.Get(), pickers.Get()})
        if (part) part->SetActive(shown);
}

// Editing is switched first, so it is right even when there is no user and the texts below stay as
// they were.
void PProfileManager::UpdateView() {
    ShowEditing(!other_);
    if (other_) {
        const LocalizationMgr* texts = ServicesOr(services).Texts();
        txtName->SetText(other_->playerName);
        txtLevel->SetText(Base::FormatText(LocalizeRudMgr::GetWork(texts, ELRud::PP_LEVEL), other_->level));
        txtUserId->SetText("ID:" + other_->id);
        ShowPictures();
        if (statsInfoView_) statsInfoView_->SetData(other_->playerMatch);
        // Leaves before User() is asked, so another player's texts need no local user.
        return;
    }
    ApplicationUser* user = User();
    if (!user) return;
    const MainPlayer& main = user->GetMainPlayer();
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    txtName->SetText(main.playerName);
    txtLevel->SetText(Base::FormatText(LocalizeRudMgr::GetWork(texts, ELRud::PP_LEVEL), main.level));
    txtUserId->SetText("ID:" + user->MainPlayerId());
    ShowPictures();
    if (statsInfoView_) statsInfoView_->SetData(main.playerMatch);
}

void PProfileManager::ShowPictures() {
    ApplicationUser* user = User();
    const AvatarConfigs* table = links && links->cosmetics ? links->cosmetics() : nullptr;
    // A missing user matters only for the own profile: with other_ set, the choice below never
    // dereferences user.
    if ((!user && !other_) || !table) return;
    const PlayerCosmetics player =
        other_ ? PlayerCosmetics{.avatar = other_->avatar, .avatarFrame = other_->avatarFrame, .ship = other_->ship}
               : CosmeticsOf(*user);
    const auto show = [](Engine::UiImage& image, const std::optional<std::string>& sprite) {
        // An absent sprite name or a failed SetSprite disables the image instead of leaving the
        // previous picture; the && keeps an empty optional from being dereferenced.
        image.SetEnabled(sprite && image.SetSprite(*sprite));
    };
    show(*imgAvatar, table->GetPlayerAvatarSprite(player));
    show(*imgAvatarFrame, table->GetPlayerAvatarFrameSprite(player));
    show(*imgUsedShip, table->GetPlayerShipSprite(player));
    // The caption follows the id of the item FindItem returns rather than player.ship itself; an
    // item with id 3 reads the text SHIPNAME_3.
    const int32_t ship = AvatarConfigs::FindItem(table->avatarDatabase.ship, player.ship).id;
    txtShipName->SetText(LocalizeRudMgr::GetWork(ServicesOr(services).Texts(), "SHIPNAME_" + std::to_string(ship)));
}

// Returns null without a screen manager, and then `closed` is never run.
PopupBase* PProfileManager::Open(const char* name, std::function<void()> closed) {
    UIScreenManager* screens = ServicesOr(services).Screens();
    if (!screens) return nullptr;
    return &screens->ShowPopup(name, std::move(closed));
}

void PProfileManager::OnClickChangeName() {
    ApplicationUser* user = User();
    if (!user || other_) return;
    // Copied, because the purchase callbacks use the name after this method has returned.
    const std::string currentName = user->GetMainPlayer().playerName;
    if (user->dtPlayerItems.changeNameTicket >= 1) {
        ShowChangeNamePopup(currentName);
        return;
    }
    // No rename card: one is offered for gems first, and the rename popup opens once it is bought.
    DialogSystem* dialog = ServicesOr(services).Dialog();
    if (!dialog) return;
    // The same amount sets the price and fills the dialog's text; gem is worked out once, so the
    // label and the callback carry one value.
    const int32_t amount = user->dtPlayerItems.changeNameAmount;
    const int32_t gem = Rules::RenameCardPrice(amount);
    auto buy = bound_.Bind([this, gem, currentName] { BuyCardChangeName(gem, currentName); });
    dialog->ShowDialog(EDialogType::DIALOG_002, {std::to_string(amount)})
        .SetCurrency(buy, "#" + std::to_string(gem))
        .SetEvent(buy, {});
}

// The gem value only reaches the log; buyNameCard is not given it. Code -1 opens the
// not-enough-gems dialog, 0 goes on to the rename popup, and any other code ends here silently.
void PProfileManager::BuyCardChangeName(int32_t gem, const std::string& currentName) {
    auto answered = bound_.Bind([this, gem, currentName](int32_t codeResult) {
        if (codeResult == -1) {
            if (DialogSystem* dialog = ServicesOr(services).Dialog()) dialog->ShowNotEnoughGemDialog();
            return;
        }
        if (codeResult != 0) return;
        // The reply has given the ticket and taken the gems.
        Base::Log::Info("profile: rename card bought for {} gems", gem);
        ShowChangeNamePopup(currentName);
    });
    // Missing links, a missing buyNameCard and a false return all end in this warning, with no
    // popup for the player.
    if (!links || !links->buyNameCard || !links->buyNameCard(std::move(answered)))
        Base::Log::Warn("profile: no server to sell a rename card");
}

void PProfileManager::ShowChangeNamePopup(const std::string& name) {
    // A null from Open stays null through the cast, so Setup runs only on a popup that opened and
    // has the expected type.
    if (auto* popup = dynamic_cast<ChangeNameManager*>(Open(ChangeNameManager::kPopupName))) popup->Setup(name);
}

void PProfileManager::OnClickChangeAvatar() {
    if (other_) return;
    Open(ChangeAvatarManager::kPopupName, bound_.Bind([this] { ShowPictures(); }));
}

void PProfileManager::OnClickChangeShip() {
    if (other_) return;
    Open(PUChangeSpaceship::kPopupName, bound_.Bind([this] { ShowPictures(); }));
}

void PProfileManager::OnClickChangeEmote() {
    // No closing callback is needed, as nothing drawn here depends on the emotes.
    if (!other_) Open(PUChangeEmote::kPopupName);
}

}  // namespace Game
