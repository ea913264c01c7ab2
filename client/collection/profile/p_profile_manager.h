// The player's own profile, opened from the home tab's card: the name with its edit button, the level and id, the
// avatar in its frame, the ship, the statistics rows, and the buttons that open the rename popup, the avatar and
// frame popup, the ships popup and the emote deck. A rename with no rename card first offers one for gems
// (DIALOG_002), and the rename popup opens once the server has sold it. What the popup shows is read again each
// time it opens and when a picker it opened closes; a rename the server took shows at once. It shows another
// player's profile too (a lobby's mate, fetched from the server): the same name, level, id, pictures and
// statistics, read-only, without the edit buttons and the pickers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/collection/cosmetics/profile_links.h"
#include "client/common/callback_scope.h"
#include "client/data/player/account/player_info.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/base/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class ApplicationUser;
class ProfileStatusInfoView;

class PProfileManager : public PopupBase {
public:
    static constexpr const char* kPopupName = "profile";

    PProfileManager() { isFullScreen = false; }

    // Every opening shows the local player's own profile, unless another's is handed to it next.
    void OnShowPopup() override;
    // Shows the profile of another player, as the server sent it.
    void ShowOtherPlayerProfile(const OtherPlayer& player);
    // Fills the popup from the local player's data as it is now, or from the other player's.
    void UpdateView();
    // The other player shown; none while the popup shows the local player's own profile.
    const std::optional<OtherPlayer>& OtherShown() const { return other_; }

    void OnClickChangeName();
    void OnClickChangeAvatar();
    void OnClickChangeShip();
    void OnClickChangeEmote();
    void OnClickClose() { ClosePopup(); }
    // Opens the rename popup over this one, for the name the player has now.
    void ShowChangeNamePopup(const std::string& name);

    const ProfileLinks* links = nullptr;

protected:
    void OnStart() override;

private:
    ApplicationUser* User() const { return links && links->user ? links->user() : nullptr; }
    // Opens a popup of the profile's; `closed` runs when it has gone.
    PopupBase* Open(const char* name, std::function<void()> closed = {});
    void BuyCardChangeName(int32_t gem, const std::string& currentName);
    void ShowPictures();
    // The edit buttons and the pickers belong to the local player's own profile.
    void ShowEditing(bool shown);

    Engine::Ref<Engine::UiText> txtName;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtUserId;
    Engine::Ref<Engine::UiImage> imgAvatar;
    Engine::Ref<Engine::UiImage> imgAvatarFrame;
    Engine::Ref<Engine::UiImage> imgUsedShip;
    Engine::Ref<Engine::UiText> txtShipName;
    Engine::Ref<Engine::Object> statsSlot;
    Engine::Ref<Engine::Object> btnEditName;
    Engine::Ref<Engine::Object> objAvatarEdit;
    Engine::Ref<Engine::Object> pickers;
    ENGINE_FIELDS(PProfileManager, txtName, txtLevel, txtUserId, imgAvatar, imgAvatarFrame, imgUsedShip, txtShipName,
                  statsSlot, btnEditName, objAvatarEdit, pickers)
    ENGINE_HANDLERS(PProfileManager, OnClickChangeName, OnClickChangeAvatar, OnClickChangeShip, OnClickChangeEmote,
                    OnClickClose)

    ProfileStatusInfoView* statsInfoView_ = nullptr;
    std::optional<OtherPlayer> other_;
    Base::Subscription renamed_;
    CallbackScope bound_;
};

}  // namespace Game
