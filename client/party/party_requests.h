// The party's requests to the backend and the backend's pushed party messages, applied to the current party
// controller: every request of the party's wire with its reply handling, and every message the backend relays
// from the other members. A message of another party than the player's is dropped, on every path. A member's
// message (a join, a leave, a change of its hero or readiness, the host's room call) waits while the lobby is still
// building the party, is dropped in the menu when no lobby has built one, and in a match changes the party without
// telling the lobby. The invited player's side of an invitation (its popup, answer and block) is
// party_invitations.h's.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/localization/text_keys.h"
#include "client/social/social.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

// The refusals of a join, by the backend's codes.
enum class JoinPartyErrors : int32_t {
    SUCCESS = 0,
    MAX_MEMBERS = -2,
    INVALID_TEAM_ID = -4,
    EVENT_MAX_BATTLE_COUNT = -8,
    NOT_IN_SPECIAL_EVENT = -9,
    HAS_STARTED_BATTLE = -10,
    UNKNOWN = -1,
};

// An invitation as it arrived: who invites, to which party, for which mode and event.
struct PartyInvitationInfo {
    std::string invitorId;
    std::string invitorName;
    std::string partyId;
    GameMode gameMode = GameMode::RANKED;
    Lockstep::InGameMode inGameMode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::string eventId = "none";
    SpecialEventType eventType = SpecialEventType::none;
};

// The request of that key whose attributes are the record's fields, as the backend reads them back.
// `skip` names a field the request carries apart (the matchmaking request's action).
template <class T>
Backend::EventRequest RecordRequest(Backend::EventRequest request, const T& record, std::string_view skip = {}) {
    const Base::JsonValue fields = Protocol::WriteRecord(record);
    for (const auto& [name, value] : fields.AsObject()) {
        if (name == skip) continue;
        if (value.IsString()) {
            request.SetString(name, value.AsString());
        } else if (value.IsBool()) {
            request.SetNumber(name, value.AsBool() ? 1 : 0);
        } else if (value.IsNumber()) {
            request.SetNumber(name, value.AsInt());
        } else {
            request.SetObject(name, value);
        }
    }
    return request;
}

template <class T>
Backend::EventRequest RecordRequest(std::string key, const T& record) {
    return RecordRequest(Backend::EventRequest(std::move(key)), record);
}

// A push's or reply's data as its record; none (logged) when it does not read.
template <class T>
std::optional<T> PushOf(const Base::JsonValue& data, std::string_view code) {
    try {
        return Protocol::ReadRecord<T>(data);
    } catch (const Protocol::RecordError& e) {
        Base::Log::Warn("an unreadable {} dropped: {}", code, e.what());
        return std::nullopt;
    }
}

// The code a refusal carries under `name`, as a number or as the text of one; nullopt when there is none.
std::optional<int32_t> ErrorCodeOf(const Backend::Reply& reply, const std::string& name);
// The notice a join refusal shows.
ELZel JoinErrorNotice(JoinPartyErrors code);

class PartyRequests {
public:
    PartyRequests(Backend::ServiceClient& service, PartyController& party) : service_(service), party_(party) {}

    // The region objects sent with create and join, the pings as this device measured them:
    // {"regions": {"regions": [{region, count, ping, listPingUnsual}, ...]}}.
    static Base::JsonValue RegionsObject(const std::vector<RegionDataInfo>& bestRegions);

    void CreateParty(const PartyMember& local, int32_t connectedRegion, const std::vector<RegionDataInfo>& bestRegions,
                     std::function<void(bool hasErrors)> done);
    void JoinParty(const PartyMember& local, const std::string& teamId, const std::vector<RegionDataInfo>& bestRegions,
                   std::function<void(JoinPartyErrors)> done);
    // Refused (the unable notice) while ready; the party is reset on any reply, `done` hears only a success. A
    // player the host removed, or a party of local play, is only reset, with no request (and local play goes home).
    void LeaveParty(std::function<void()> done = {});
    // The party of a match just played is left at once, ready or not: the backend is told, and its answer
    // changes nothing, so that a play-again asked for meanwhile stands.
    void LeaveAfterMatch();
    void ChangeInfo(int32_t hero, int32_t s1, int32_t s2, int32_t skin);
    void ChangeReady(bool isReady);
    void CallToJoinRealtimeRoom(const std::string& matchId, bool isSuccess, int32_t bestRegion);
    void InviteToParty(const std::string& playerId, Lockstep::InGameMode inGameMode);
    // Only the host sends it.
    void KickPlayer(const std::string& playerId);
    void CallToFindMatch();
    void CallToCancelFindMatch();
    void SendChangeRegionMessage(int32_t regionCode);
    // The matchmaking request's cancel, which any member sends for itself.
    void CancelMatchmaking(const std::string& shortCode, int64_t skill, Lockstep::InGameMode mode,
                           std::function<void(bool hasErrors)> done);
    // "MMTeam": the host queues the whole party for the in-game mode. `done` is told whether the backend refused,
    // and, for a refusal that no wait can change (the party's event round is over, or the season ends before a
    // match could), the notice that says so.
    void RequestMatchMaking(const std::vector<int32_t>& regions, int32_t trophie, Lockstep::InGameMode mode,
                            std::function<void(bool hasErrors, std::optional<ELZel> closed)> done);

    // A pushed message; false when it is none of the party's.
    bool OnMessage(const Backend::ScriptMessage& message);
    // The member messages held while the lobby built the party, applied once it has (or dropped, when the party
    // is another by then).
    void ReleaseHeldMessages();

    // What the lobby follows. Each is raised only when set.
    std::function<void(const std::string&)> onJoinOrCreateCallback;
    std::function<void(const PartyMember&)> onAnotherJoinsCallback;
    std::function<void(const std::string&)> onAnotherLeavesCallback;
    std::function<void(const std::string&, bool)> onAnotherReadyCallback;
    std::function<void(const std::string&, int32_t hero, int32_t s1, int32_t s2, int32_t skin)>
        onAnotherChangesInfoCallback;
    std::function<void(const std::string&)> onChangeHostCallback;
    std::function<void(bool)> onChangeReadyCallback;
    std::function<void()> onFindMatchStartCallback;
    std::function<void()> onFindMatchCanceledCallback;
    // The host's room call: true with the match's room and region, false when it failed (the member leaves).
    std::function<void(const std::string& matchId, int32_t bestRegion)> onHostJoinedRoom;
    std::function<void(int32_t regionCode)> onHostChangesRegion;
    // The host removed the local player: the party stays as it was until the player is told (see PartyLobby).
    std::function<void()> onKicked;
    // The party is over on this device and the player goes home: an invitation refused because the player is in
    // no party on the backend (-2), or a leave of a party of local play.
    std::function<void()> onLeftForHome;
    // The player invited is not online (the invitation was refused so).
    std::function<void(const std::string& playerId)> onInvitedOffline;
    // A short notice for the player.
    std::function<void(ELZel)> notice;
    // The player is in the menu, not in a match nor on its way into or out of one; none: always.
    std::function<bool()> inMenu;

    bool WasKicked() const { return wasKicked_; }
    // The local player is ready (a member waiting for the host's search).
    bool IsReady() const { return ready_; }

private:
    void Notice(ELZel key) {
        if (notice) notice(key);
    }
    void Send(Backend::EventRequest request, Backend::ServiceClient::ReplyCallback then = {});
    // The member message's party is the player's.
    bool Ours(const std::string& partyId) const;
    void ApplyMemberMessage(const Backend::ScriptMessage& message);
    void OnAnotherJoinsParty(const Base::JsonValue& data);
    void OnAnotherLeavesParty(const Base::JsonValue& data);
    void OnAnotherChangesInfoParty(const Base::JsonValue& data);
    void OnHostChangesRegion(const Base::JsonValue& data);
    void OnKickedFromParty();

    Backend::ServiceClient& service_;
    PartyController& party_;
    bool ready_ = false;
    bool wasKicked_ = false;
    // The member messages waiting for the lobby, oldest first.
    std::deque<Backend::ScriptMessage> held_;
    // The member message being applied raises the lobby's callbacks: it came in the menu.
    bool tell_ = true;
    Backend::ReplyScope replies_;
};

}  // namespace Game
