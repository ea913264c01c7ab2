// The invitations other players send into their parties, as the invited player meets them: each opens its own
// popup (PAcceptInvite) over the menu, a newer one from the same inviter in place of the older, whatever the
// current party controller, none included. Joining one closes every other; declining, the close button and the
// popup's running out answer the inviter. An invitation that arrives in a match is not shown, and one open as the
// player sets out for a match goes with the menu's popups: the inviter hears that it could not reach the player.
// The inviter's side hears a decline as a notice, in the menu only. An invitation that comes while a box opening
// or a card reveal is in front waits behind it, and opens when the reveal closes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/callback_scope.h"
#include "client/data/localization/text_keys.h"
#include "client/party/invitations/accept_invite_popup.h"
#include "client/party/party_requests.h"
#include "client/social/social.h"
#include "platform/backend/service_client.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Rules {
class ArenaConfig;
}

namespace Game {

class LocalizationMgr;
class PartyLobby;
class UIScreenManager;
struct OtherPlayer;

// The answers an invited player sends its inviter.
enum class PartyInvitationReplyCode : int32_t { DECLINE = 0, ERROR = 1 };

struct PartyInvitationLinks {
    Backend::ServiceClient* service = nullptr;
    UIScreenManager* screens = nullptr;
    // The party an accepted invitation is joined through.
    PartyLobby* lobby = nullptr;
    // The player is in the menu, not in a match nor on its way into one.
    std::function<bool()> inMenu;
    // The server's time, in seconds.
    std::function<double()> serverTime;
    // Where the player stands in the special events, which an event party's invitation is checked against.
    std::function<EventStanding()> events;
    // A box opening, a pig box's or a card reveal is the front popup; none: never.
    std::function<bool()> revealInFront;
    // The texts in use, and the league the inviter's rank is read against (its profile is the backend's short
    // one).
    std::function<const LocalizationMgr*()> texts;
    const Rules::ArenaConfig* league = nullptr;
    // An avatar's sprite by its id; none for an unknown one.
    std::function<std::optional<std::string>(int32_t avatar)> avatarSprite;
    // A toast of a text.
    std::function<void(const std::string&)> toast;
    // The lobby of the party just joined, over whatever else was open.
    std::function<void()> openLobby;
};

class PartyInvitations {
public:
    PartyInvitations() = default;

    // What the invitations work with, handed in whole before the first message.
    void Prepare(PartyInvitationLinks links) { links_ = std::move(links); }

    // A pushed invitation or invitation reply; false for any other message.
    bool OnMessage(const Backend::ScriptMessage& message);

    // Opens the invitation's popup and starts its time; answers it, or null without a screen manager.
    PAcceptInvite* ShowInvitationPopup(const PartyInvitationInfo& invitation);
    // Closes every invitation popup, answering none.
    void CloseAllInvitationPopups();
    // The invitation popups open now, oldest first.
    std::vector<PAcceptInvite*> GetInvitationList() const;
    // The reveal in front closed: each invitation held back behind it opens, oldest first (those of the party the
    // player is in now aside).
    void ShowPendingInvitations();
    // The invitations held back behind a reveal, oldest first, one an inviter.
    const std::deque<PartyInvitationInfo>& PendingInvitations() const { return pendingInvitationQueue_; }

    void SendInvitationReply(PartyInvitationReplyCode code, const std::string& invitorId);
    // The inviter's invitations are refused until the server's time `timeExpired` (in seconds).
    void BlockPlayer(const std::string& otherId, int64_t timeExpired);

    // What the popup says of an inviter's profile: its avatar, medal, rank and champion stars.
    static InviterProfile ProfileOf(const OtherPlayer& player, const Rules::ArenaConfig& league,
                                    const LocalizationMgr* texts,
                                    const std::function<std::optional<std::string>(int32_t)>& avatarSprite);

private:
    void OnInvite(const Base::JsonValue& data);
    void OnInvitationReply(const Base::JsonValue& data);
    void Accept(PAcceptInvite& popup);
    std::string Text(ELZel key) const;
    void Toast(const std::string& text) const {
        if (links_.toast) links_.toast(text);
    }
    void DropClosed();
    // Each open invitation a step over those under it, the front one counting them.
    void Restack();

    PartyInvitationLinks links_;
    std::vector<Engine::Ref<PAcceptInvite>> invitationList_;
    std::deque<PartyInvitationInfo> pendingInvitationQueue_;
    Backend::ReplyScope replies_;
    // The popups' close handlers, which do nothing once the invitations have gone.
    CallbackScope bound_;
};

}  // namespace Game
