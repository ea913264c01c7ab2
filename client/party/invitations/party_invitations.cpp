/*
 * Takes an invitation from the pushed message to the player's answer, and tells an inviter when an
 * invitation was declined or failed. OnInvite drops, refuses, queues or shows a push;
 * ShowPendingInvitations later shows what was queued. ShowInvitationPopup ties each popup's
 * callbacks to Accept, SendInvitationReply and BlockPlayer, and the popup decides which of them
 * runs. invitationList_ keeps the popups in the order shown, which is also their stacking order;
 * closed ones may linger in it, so it is read through GetInvitationList.
 */
#include "client/party/invitations/party_invitations.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "client/backend/requests/player/player_profile_request.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/account/player_info.h"
#include "client/party/lobby/party_lobby.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "protocol/party_records.h"
#include "rules/league.h"

namespace Game {

// True means the code is one of these two, even when the data turns out unreadable or is ignored.
bool PartyInvitations::OnMessage(const Backend::ScriptMessage& message) {
    if (message.code == Protocol::PartyPushes::kInvite) {
        OnInvite(message.data);
        return true;
    }
    if (message.code == Protocol::PartyPushes::kInvitationReply) {
        OnInvitationReply(message.data);
        return true;
    }
    return false;
}

void PartyInvitations::OnInvite(const Base::JsonValue& data) {
    auto push = PushOf<Protocol::InvitePush>(data, Protocol::PartyPushes::kInvite);
    // Without a party to join or an inviter to answer, the push is dropped and not even a refusal
    // is sent.
    if (!push || push->teamId.empty() || push->from.empty()) return;
    PartyInvitationInfo info;
    info.partyId = push->teamId;
    info.invitorId = push->from;
    info.invitorName = push->fromName.empty() ? push->from : push->fromName;
    info.gameMode = static_cast<GameMode>(push->gameMode);
    info.inGameMode = static_cast<Lockstep::InGameMode>(push->inGameMode);
    info.eventId = push->eventId.empty() ? "none" : push->eventId;
    // An event type the game does not know leaves the default of info in place.
    if (auto type = Base::EnumFromString<SpecialEventType>(push->eventType)) info.eventType = *type;
    if (links_.inMenu && !links_.inMenu()) {
        // Nothing is shown in a match; the inviter is not left waiting for an answer that cannot come.
        Base::Log::Info("party: an invitation of {} to party {} came in a match", info.invitorId, info.partyId);
        SendInvitationReply(PartyInvitationReplyCode::ERROR, info.invitorId);
        return;
    }
    const PartyController* current = links_.lobby ? links_.lobby->Party() : nullptr;
    // The player is in that party already, so the push is dropped without a reply.
    if (current && current->PartyId() == info.partyId) return;
    std::printf("party: invited by %s to party %s\n", info.invitorName.c_str(), info.partyId.c_str());
    std::fflush(stdout);
    // The inviter's newer invitation stands in place of the older.
    for (PAcceptInvite* open : GetInvitationList())
        if (open->InvitorId() == info.invitorId) open->ClosePopup();
    // Held invitations follow the same rule as open ones: one an inviter, the newest, which goes
    // to the back of the queue.
    if (links_.revealInFront && links_.revealInFront()) {
        std::erase_if(pendingInvitationQueue_,
                      [&](const PartyInvitationInfo& held) { return held.invitorId == info.invitorId; });
        pendingInvitationQueue_.push_back(info);
        std::printf("party: the invitation of %s waits behind the reveal\n", info.invitorName.c_str());
        std::fflush(stdout);
        return;
    }
    ShowInvitationPopup(info);
}

// The queue is emptied before anything is shown, so an invitation held meanwhile lands in the
// fresh queue and is not walked here. The party is compared again, since the player may have
// joined it while the invitation waited.
void PartyInvitations::ShowPendingInvitations() {
    std::deque<PartyInvitationInfo> held = std::exchange(pendingInvitationQueue_, {});
    const PartyController* current = links_.lobby ? links_.lobby->Party() : nullptr;
    for (const PartyInvitationInfo& invitation : held)
        if (!current || current->PartyId() != invitation.partyId) ShowInvitationPopup(invitation);
}

void PartyInvitations::OnInvitationReply(const Base::JsonValue& data) {
    auto push = PushOf<Protocol::InvitationReplyPush>(data, Protocol::PartyPushes::kInvitationReply);
    if (!push || (links_.inMenu && !links_.inMenu())) return;
    ELZel key;
    // Only a decline or an error is told; other codes return before key, still unset, could be
    // read.
    switch (static_cast<PartyInvitationReplyCode>(push->replyCode)) {
        case PartyInvitationReplyCode::DECLINE:
            key = ELZel::PARTY_INVITE_REPLY_DECLINE;
            break;
        case PartyInvitationReplyCode::ERROR:
            key = ELZel::PARTY_INVITE_REPLY_ERROR;
            break;
        default:
            return;
    }
    std::printf("party: invitation answered %s by %s\n", std::string(Base::EnumToString(key)).c_str(),
                push->playerName.c_str());
    std::fflush(stdout);
    // The pattern is a translated text, so it can be checked only when run; a broken one costs the
    // toast and leaves a log line.
    try {
        Toast(fmt::format(fmt::runtime(Text(key)), push->playerName));
    } catch (const fmt::format_error& e) {
        Base::Log::Warn("party: the text of {} does not format: {}", Base::EnumToString(key), e.what());
    }
}

std::string PartyInvitations::Text(ELZel key) const {
    return LocalizeZelMgr::GetWork(links_.texts ? links_.texts() : nullptr, key);
}

void PartyInvitations::DropClosed() {
    std::erase_if(invitationList_, [](const Engine::Ref<PAcceptInvite>& p) { return !p || !p->Owner().ActiveSelf(); });
}

// Hands back a separate list, so a caller may close popups while walking it, even though closing
// calls back into this class.
std::vector<PAcceptInvite*> PartyInvitations::GetInvitationList() const {
    std::vector<PAcceptInvite*> open;
    for (const Engine::Ref<PAcceptInvite>& p : invitationList_)
        if (p && p->Owner().ActiveSelf()) open.push_back(p.Get());
    return open;
}

PAcceptInvite* PartyInvitations::ShowInvitationPopup(const PartyInvitationInfo& invitation) {
    if (!links_.screens) return nullptr;
    DropClosed();
    auto* popup = dynamic_cast<PAcceptInvite*>(&links_.screens->ShowPopup(PAcceptInvite::kPopupName));
    if (!popup) return nullptr;
    // The party's mode in a word: an event's, a custom battle's, or the ranked word of the modes that move
    // trophies; the tutorial's party, or a mode the game does not know, invites to no mode.
    std::string mode;
    switch (invitation.gameMode) {
        case GameMode::SPECIAL_EVENT:
            mode = Text(ELZel::GAME_MODE_EVENT);
            break;
        case GameMode::CUSTOM_MODE:
            mode = Text(ELZel::GAME_MODE_CUSTOM);
            break;
        case GameMode::RANKED:
        case GameMode::SURVIVAL:
        case GameMode::KING:
            mode = Text(ELZel::GAME_MODE_RANKED);
            break;
        default:
            break;
    }
    std::string content;
    try {
        content = fmt::format(fmt::runtime(Text(ELZel::FB_INVITE_ACCEPT_CONTENT)), mode);
    } catch (const fmt::format_error& e) {
        Base::Log::Warn("party: the invitation's text does not format: {}", e.what());
        content = mode;
    }
    popup->SetData(invitation, Text(ELZel::FB_INVITE_ACCEPT_TITLE), content);
    // The callbacks outlast this call, so they hold a reference they can test before use, not the
    // bare pointer.
    Engine::Ref<PAcceptInvite> held(popup);
    popup->onYes = [this, held] {
        if (held) Accept(*held);
    };
    popup->onNo = [this, invitorId = invitation.invitorId] {
        SendInvitationReply(PartyInvitationReplyCode::DECLINE, invitorId);
    };
    // Put away unanswered (the player sets out for a match), it could not reach the player.
    popup->onPutAway = [this, invitorId = invitation.invitorId] {
        SendInvitationReply(PartyInvitationReplyCode::ERROR, invitorId);
    };
    popup->onBlock = [this](const std::string& invitorId) {
        // The block is sent as the second it ends, not as a length: set at server time 1000, it
        // ends at 1300.
        const double now = links_.serverTime ? links_.serverTime() : 0.0;
        BlockPlayer(invitorId, static_cast<int64_t>(now) + PAcceptInvite::BLOCK_DURATION);
    };
    // The popup opens without waiting for the profile, which fills in when its reply comes; the
    // popup may be closed by then, hence the check in the callback. The callback holds league by
    // reference, so the config must outlive the request.
    if (links_.service && links_.league) {
        const Rules::ArenaConfig& league = *links_.league;
        GetChatmateInfo(
            *links_.service, replies_, league, invitation.invitorId, [this, held, &league](const OtherPlayer& inviter) {
                if (!held || !held->Owner().ActiveSelf()) return;
                const InviterProfile shown =
                    ProfileOf(inviter, league, links_.texts ? links_.texts() : nullptr, links_.avatarSprite);
                held->ShowProfile(shown);
                std::printf("party: inviter %s shows %s\n", held->Invitation().invitorName.c_str(), shown.rank.c_str());
                std::fflush(stdout);
            });
    }
    popup->onCloseEvent = bound_.Bind([this] { Restack(); });
    popup->StartTimer();
    // Listed before Restack runs, so that the new popup is placed too, last and so with the
    // highest count.
    invitationList_.push_back(held);
    Restack();
    return popup;
}

// A popup's place is the number of open ones before it in the list: three open get 0, 1 and 2, and
// the newest reads +2.
void PartyInvitations::Restack() {
    const std::vector<PAcceptInvite*> open = GetInvitationList();
    for (std::size_t i = 0; i < open.size(); ++i) open[i]->SetStackPlace(static_cast<int>(i));
}

// Closes without answering: onNo and onPutAway do not run, so these inviters are sent no reply,
// though a toggle that is on still blocks.
void PartyInvitations::CloseAllInvitationPopups() {
    // Each close takes its popup off the list: a copy is walked.
    for (PAcceptInvite* open : GetInvitationList()) open->ClosePopup();
    invitationList_.clear();
}

// Runs from onYes, after the popup has closed itself. An event's standing is checked first, and a
// refusal returns before the other popups are closed, so those can still be answered.
void PartyInvitations::Accept(PAcceptInvite& popup) {
    const PartyInvitationInfo invitation = popup.Invitation();
    if (invitation.gameMode == GameMode::SPECIAL_EVENT) {
        const int32_t able = NewPartyManager::IsAbleToJoinEventParty(invitation.eventId, invitation.eventType,
                                                                     links_.events ? links_.events() : EventStanding{});
        if (able != 0) {
            // Codes other than these two read as not being in the event.
            Toast(Text(able == kEventRoundEnded       ? ELZel::SE_CHALLENGE_ROUND_END
                       : able == kEventMaxBattleCount ? ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE
                                                      : ELZel::PARTY_JOIN_ERROR_EVENT_NOT_IN));
            SendInvitationReply(PartyInvitationReplyCode::ERROR, invitation.invitorId);
            return;
        }
    }
    CloseAllInvitationPopups();
    if (links_.lobby) links_.lobby->Accept(invitation);
    if (links_.openLobby) links_.openLobby();
}

// Carries declines and errors; a join goes through the lobby's Accept instead. A refused answer is
// logged and not sent again.
void PartyInvitations::SendInvitationReply(PartyInvitationReplyCode code, const std::string& invitorId) {
    if (!links_.service) return;
    replies_.Send(*links_.service,
                  RecordRequest("SendPartyInvitationReply",
                                Protocol::InvitationReplyAttributes{.invitorId = invitorId,
                                                                    .replyCode = static_cast<int32_t>(code)}),
                  [invitorId](const Backend::Reply& reply) {
                      if (reply.HasErrors()) Base::Log::Info("party: the answer to {} was refused", invitorId);
                  });
}

void PartyInvitations::BlockPlayer(const std::string& otherId, int64_t timeExpired) {
    if (!links_.service) return;
    std::printf("party: invitations of %s blocked\n", otherId.c_str());
    std::fflush(stdout);
    replies_.Send(
        *links_.service,
        RecordRequest("BlockPlayer", Protocol::BlockPlayerAttributes{.blockId = otherId, .timeExpired = timeExpired}),
        [otherId](const Backend::Reply& reply) {
            if (reply.HasErrors()) Base::Log::Warn("party: the block of {} was refused", otherId);
        });
}

// What cannot be worked out stays empty, which the popup shows as the layout's own picture, a
// blank rank or no stars.
InviterProfile PartyInvitations::ProfileOf(const OtherPlayer& player, const Rules::ArenaConfig& league,
                                           const LocalizationMgr* texts,
                                           const std::function<std::optional<std::string>(int32_t)>& avatarSprite) {
    InviterProfile shown;
    if (avatarSprite)
        if (std::optional<std::string> sprite = avatarSprite(player.avatar)) shown.avatarSprite = *sprite;
    const std::vector<Rules::ArenaItemConfig>& arenas = league.Arenas();
    // Arenas count from 1 and the list from 0, so arena 3 reads entry 2; an arena outside the list
    // leaves medalSprite empty.
    if (player.arena >= 1 && player.arena <= static_cast<int32_t>(arenas.size()))
        shown.medalSprite = arenas[static_cast<std::size_t>(player.arena - 1)].sprIconMedalSmall;
    shown.rank = LocalizeUtils::DivisionName(texts, league, player.arena, player.devision, false).value_or("");
    // A champion with 0 stars still has a value and shows it; below that arena the optional stays
    // empty and the popup hides its star object.
    if (player.arena >= Rules::kChampionArena) shown.championStars = player.star;
    return shown;
}

}  // namespace Game
