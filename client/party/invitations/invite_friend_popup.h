// The invitation of players into the party (layout invite_friend): three tabs (friends, guild, recent players)
// over a scrolling list of the tab's players, a row each (layout invite_friend_item) with the player's name, where
// the player stands, and an invite button. The popup opens on the tab with the most players to invite, the lower
// tab on a tie; a tab with nobody says so instead of its list. An invitation sent greys the row's button, which
// counts five seconds down before it invites again; a player already in the party cannot be invited.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "client/data/localization/text_keys.h"
#include "client/ui_kit/popups/popup_base.h"
#include "client/ui_kit/screens/base_controller.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PInviteFriend;

// A player the popup offers to invite.
struct InviteCandidate {
    std::string id;
    std::string name;
};

enum class InviteTab : int32_t { Friends = 0, Guild = 1, Recent = 2 };

struct InviteFriendLinks {
    // The players of a tab; a tab without a source lists nobody.
    std::function<std::vector<InviteCandidate>(InviteTab)> players;
    // The player is in the party already.
    std::function<bool(const std::string& playerId)> inParty;
    // Sends the invitation.
    std::function<void(const std::string& playerId)> invite;
    std::function<std::string(ELZel)> text;
    // Seconds of the wall clock.
    std::function<double()> now;
};

class InviteFriendPool : public BaseController<InviteCandidate> {
public:
    PInviteFriend* popup = nullptr;
};

class InviteFriendItemView : public BaseCell<InviteCandidate> {
public:
    InviteFriendItemView() = default;
    InviteFriendItemView(const InviteFriendItemView& other)
        : BaseCell<InviteCandidate>(other),
          txtName(other.txtName),
          txtStats(other.txtStats),
          btnInvite(other.btnInvite),
          txtInviteBtn(other.txtInviteBtn) {}

    const std::string& PlayerId() const { return player_.id; }
    // The button as it stands: the seconds before the player can be invited again, 0 when it can.
    int32_t InviteDisableTimeLeft() const;
    void OnClickInvite();
    // Draws the row again: its status and its button.
    void Refresh();

protected:
    void OnStart() override;
    void UpdateContent(const InviteCandidate& player) override;

    Engine::Ref<Engine::UiText> txtName;
    Engine::Ref<Engine::UiText> txtStats;
    Engine::Ref<Engine::UiButton> btnInvite;
    Engine::Ref<Engine::UiText> txtInviteBtn;
    ENGINE_FIELDS(InviteFriendItemView, txtName, txtStats, btnInvite, txtInviteBtn)

private:
    PInviteFriend* Popup() const;

    InviteCandidate player_;
    Engine::Connection tapped_;
};

class PInviteFriend : public PopupBase {
public:
    static constexpr const char* kPopupName = "invite_friend";
    // An invitation sent waits this long before the same player can be invited again.
    static constexpr int32_t kInviteDisableSeconds = 5;
    PInviteFriend() { isFullScreen = false; }

    const InviteFriendLinks* links = nullptr;
    // The row every cell is copied from: an object with an InviteFriendItemView; set before the first show.
    Engine::Ref<Engine::Object> itemTemplate;

    void OnShowPopup() override;
    void OnClickClose() { ClosePopup(); }
    // Shows the players of tab `index`; another index lists nobody.
    void OnTabChange(int index);

    InviteTab Tab() const { return tab_; }
    // The players listed now, each once, in the list's order.
    const std::vector<InviteCandidate>& Listed() const { return listed_; }
    InviteFriendPool* Items() const { return pool_; }

    // The seconds before `playerId` can be invited again, 0 when it can.
    int32_t InviteWait(const std::string& playerId) const;
    void Invite(const std::string& playerId);
    std::string Text(ELZel key) const { return links && links->text ? links->text(key) : std::string(); }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    double Now() const { return links && links->now ? links->now() : 0.0; }
    std::vector<InviteCandidate> PlayersOf(InviteTab tab) const;

    Engine::Ref<KorvaneScrollRect> scroll;
    Engine::Ref<Engine::UiText> txtNoPlayer;
    std::vector<Engine::Ref<Engine::UiToggle>> tabToggle;  // friends, guild, recent
    float rowHeight = 132.0f;
    float spacing = 24.0f;
    glm::vec4 listPadding{0.0f};  // left, top, right, bottom
    ENGINE_FIELDS(PInviteFriend, scroll, txtNoPlayer, tabToggle, rowHeight, spacing, listPadding)
    ENGINE_HANDLERS(PInviteFriend, OnClickClose)

    InviteFriendPool* pool_ = nullptr;
    InviteTab tab_ = InviteTab::Friends;
    std::vector<InviteCandidate> listed_;
    // When each player was last invited, by the wall clock; kept while the app runs.
    std::map<std::string, double> invitedAt_;
    // The countdown shown, to draw the rows again only when a second has passed.
    int64_t shownSecond_ = -1;
};

}  // namespace Game
