// What players share, from the settings' community row: the game's community pages in the device's language, the
// recommended videos of the player's battle phase (the first fifty battles, then the rest), a video of their own
// put forward, and their invitation link, which a friend opens to join them. The desktop has no browser or share
// sheet, so a tap on a link copies it for pasting, and says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/accounts/maker_account_screens.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

inline constexpr const char* kPopupCommunity = "community";

// Below this many battles a player is shown the beginners' videos.
inline constexpr int32_t kAdvancedVideoBattles = 50;

// The invitation link's parameters: whoever opens it was referred by `playerId`.
std::string ReferFriendParam(const std::string& playerId);
// The page of a recommended video by its id.
std::string VideoLink(const std::string& vid);

class PUCommunity : public PopupBase {
public:
    PUCommunity() { isFullScreen = false; }
    const AccountScreenLinks* links = nullptr;

    void OnClickSubmit();
    void OnClickCopyInvite();
    void OnClickClose() { ClosePopup(); }
    void OnShowPopup() override;

    // What the popup shows now: the links of each list, and the invitation link (empty until it came).
    std::vector<std::string> ShownLinks() const { return Shown(linkRows_); }
    std::vector<std::string> ShownVideos() const { return Shown(videoRows_); }
    std::string InviteLink() const { return txtInvite ? txtInvite->text : std::string(); }
    Engine::UiTextField& VideoField() const { return *ifVideo; }
    // Taps the row of that list (false: a community link, true: a video).
    void ClickRow(bool video, std::size_t row);

private:
    struct Row {
        Engine::Ref<Engine::Object> object;
        Engine::Ref<Engine::UiText> text;
        std::string link;
        Engine::Connection clicked;
    };
    void OnStart() override;
    static std::vector<std::string> Shown(const std::vector<Row>& rows);
    void FillRows(std::vector<Row>& rows, const std::vector<std::string>& links);
    std::vector<Row> CollectRows(const char* list);
    void Copy(const std::string& link);
    void Toast(const char* key) const;

    Engine::Ref<Engine::UiTextField> ifVideo;
    Engine::Ref<Engine::UiText> txtInvite;
    ENGINE_FIELDS(PUCommunity, ifVideo, txtInvite)
    std::vector<Row> linkRows_, videoRows_;
    ENGINE_HANDLERS(PUCommunity, OnClickSubmit, OnClickCopyInvite, OnClickClose)
};

// The settings' community row: its button opens the community popup.
class CommunityRow : public Engine::Component {
public:
    const AccountScreenLinks* links = nullptr;

private:
    void OnCreated() override;
    Engine::Connection clicked_;
};

}  // namespace Game
