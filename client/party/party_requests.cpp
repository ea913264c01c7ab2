/*
 * Turns what the player does in a party into backend requests, and the backend's pushed party
 * messages into changes of the shared party_ and calls of the lobby's callbacks. Outgoing calls
 * build a record, go through Send and act on the reply when it comes. Incoming ones enter at
 * OnMessage, which applies, holds or drops them according to the loading flags and to whether the
 * player is in the menu. Two flags steer much of this: ready_ blocks joining and leaving, and
 * wasKicked_ makes leaving a purely local step. Messages held during a join are applied by
 * ReleaseHeldMessages once the flags allow it.
 */
#include "client/party/party_requests.h"

#include <charconv>
#include <utility>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "protocol/envelope.h"
#include "protocol/party_records.h"
#include "protocol/records.h"

namespace Game {

namespace {

// The create, join and invite requests carry the event's type as the enum's name and not its
// number, so renaming an enumerator changes what is sent.
std::string EventTypeName(SpecialEventType type) { return std::string(Base::EnumToString(type)); }

}  // namespace

// Reads a code sent either as a number or as text. No errors, no entry of that name or a value of
// another kind all give nullopt, which callers must keep apart from a code of 0.
std::optional<int32_t> ErrorCodeOf(const Backend::Reply& reply, const std::string& name) {
    if (!reply.HasErrors()) return std::nullopt;
    const Base::JsonValue* code = reply.Errors().Find(name);
    if (!code) return std::nullopt;
    if (code->IsNumber()) return static_cast<int32_t>(code->AsInt());
    if (!code->IsString()) return std::nullopt;
    int32_t value = 0;
    const std::string& text = code->AsString();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number that fits: "-8" gives -8, while "-8x" stops before its
    // end, "" has no digits and "99999999999" overflows, so these three give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Codes without a notice of their own, also numbers cast from a reply that match no enumerator,
// end in the default and get the general notice.
ELZel JoinErrorNotice(JoinPartyErrors code) {
    switch (code) {
        case JoinPartyErrors::HAS_STARTED_BATTLE:
            return ELZel::PARTY_JOIN_ERROR_STARTED;
        case JoinPartyErrors::NOT_IN_SPECIAL_EVENT:
            return ELZel::PARTY_JOIN_ERROR_EVENT_NOT_IN;
        case JoinPartyErrors::EVENT_MAX_BATTLE_COUNT:
            return ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE;
        case JoinPartyErrors::INVALID_TEAM_ID:
            return ELZel::PARTY_JOIN_ERROR_DISBANNED;
        case JoinPartyErrors::MAX_MEMBERS:
            return ELZel::PARTY_JOIN_ERROR_MAX;
        default:
            return ELZel::PARTY_ERROR_UNKNOWN;
    }
}

// The list is wrapped twice, so the attribute's value reads {"regions": {"regions": [...]}}. With
// no regions the inner array is still there, only empty.
Base::JsonValue PartyRequests::RegionsObject(const std::vector<RegionDataInfo>& bestRegions) {
    Base::JsonValue list = Base::JsonValue::MakeArray();
    for (const RegionDataInfo& region : bestRegions) list.Push(Protocol::WriteRecord(region));
    Base::JsonValue inner = Base::JsonValue::MakeObject();
    inner.Set("regions", std::move(list));
    Base::JsonValue outer = Base::JsonValue::MakeObject();
    outer.Set("regions", std::move(inner));
    return outer;
}

// The way out for every request in this file. A refusal is logged here, but the callback runs
// after success and refusal alike, so each one has to test HasErrors itself. The reply is received
// through replies_, and the callback may be left out.
void PartyRequests::Send(Backend::EventRequest request, Backend::ServiceClient::ReplyCallback then) {
    // Taken before the request is moved away, as the log line needs it when the reply comes.
    const std::string key = request.EventKey();
    replies_.Send(service_, std::move(request), [key, then = std::move(then)](const Backend::Reply& reply) {
        if (reply.HasErrors()) Base::Log::Info("{} refused: {}", key, reply.Errors().ToText());
        if (then) then(reply);
    });
}

void PartyRequests::CreateParty(const PartyMember& local, int32_t connectedRegion,
                                const std::vector<RegionDataInfo>& bestRegions, std::function<void(bool)> done) {
    // The old party is dropped before the request is built, so the mode and the event sent are
    // those party_ holds after the reset.
    party_.ResetData();
    Backend::EventRequest request = RecordRequest(
        "CreateParty", Protocol::CreatePartyAttributes{.isTestMode = 0,
                                                       .gameMode = std::string(Base::EnumToString(party_.gameMode())),
                                                       .region = connectedRegion,
                                                       .eventId = party_.EventId(),
                                                       .eventType = EventTypeName(party_.EventType()),
                                                       .regions = RegionsObject(bestRegions)});
    // The local member is captured by value: the reply comes later, when the caller's reference
    // may be gone.
    Send(std::move(request), [this, local, done = std::move(done)](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            const auto code = ErrorCodeOf(reply, "error");
            // A code that is missing or unreadable equals neither number, so it falls through to
            // the general notice.
            Notice(code == -11  ? ELZel::SE_CHALLENGE_ROUND_END
                   : code == -8 ? ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE
                                : ELZel::PARTY_ERROR_UNKNOWN);
        } else {
            auto created = PushOf<Protocol::CreatedParty>(reply.ScriptData(), "CreateParty");
            // Reset once more, because party_ may have changed between the request and its reply.
            // The created party then starts with the local member alone.
            party_.ResetData();
            if (created && party_.JoinParty(local, created->teamId, created->owner, {})) party_.InitCreatedPartyInfo();
            // Both flags described the former party. If ready_ were kept, the new party could not
            // be left; if wasKicked_ were kept, leaving it would not be told to the backend.
            wasKicked_ = false;
            ready_ = false;
            if (onJoinOrCreateCallback) onJoinOrCreateCallback(party_.PartyId());
        }
        // The flag means failure: done(true) after a refusal, done(false) after a success.
        if (done) done(reply.HasErrors());
    });
}

void PartyRequests::JoinParty(const PartyMember& local, const std::string& teamId,
                              const std::vector<RegionDataInfo>& bestRegions,
                              std::function<void(JoinPartyErrors)> done) {
    // Remembered because the next lines mark the party as loading. While IsLoading is set and
    // IsDoneLoading is not, OnMessage holds the members' messages, so those arriving before the
    // reply are not applied too early.
    const bool loading = party_.IsLoading, doneLoading = party_.IsDoneLoading;
    party_.IsLoading = true;
    party_.IsDoneLoading = false;
    Backend::EventRequest request = RecordRequest(
        "JoinParty", Protocol::JoinPartyAttributes{.teamId = teamId,
                                                   .regions = RegionsObject(bestRegions),
                                                   .eventId = party_.EventId(),
                                                   .eventType = EventTypeName(party_.EventType()),
                                                   .gameMode = std::string(Base::EnumToString(party_.gameMode()))});
    // This way out does not call done either, so a caller must not wait for it.
    if (ready_) {
        // Ready in another party: nothing is sent, nothing said, and the lobby's loading flags stay as they were.
        party_.IsLoading = loading;
        party_.IsDoneLoading = doneLoading;
        return;
    }
    Send(std::move(request), [this, local, loading, doneLoading, done = std::move(done)](const Backend::Reply& reply) {
        // A refused join leaves the player in the party it was in, loaded as it was.
        auto refused = [&](JoinPartyErrors code) {
            party_.IsLoading = loading;
            party_.IsDoneLoading = doneLoading;
            Notice(JoinErrorNotice(code));
            if (done) done(code);
            ReleaseHeldMessages();
        };
        // An error without a readable code is treated as -1.
        if (reply.HasErrors()) return refused(static_cast<JoinPartyErrors>(ErrorCodeOf(reply, "error").value_or(-1)));
        // The backend moved the player out of any party it was in.
        auto record = PushOf<Protocol::PartyRecord>(reply.ScriptData(), "JoinParty");
        if (!record) return refused(JoinPartyErrors::UNKNOWN);
        std::vector<PartyMember> others;
        std::vector<std::string> ready;
        for (const Protocol::PartyMemberEntry& entry : record->members) {
            // The reply may list the local player as well, who is passed to party_ separately and
            // would otherwise appear twice. Entries without an id are skipped.
            if (entry.id.empty() || entry.id == local.id) continue;
            PartyMember m = PartyMemberFrom(entry.id, entry.displayName, entry.scriptData);
            // The ready members are noted apart and marked only after JoinParty and LoadParty have
            // put the members in place.
            if (m.status == PlayerStatus::IN_PARTY_READY) ready.push_back(entry.id);
            others.push_back(std::move(m));
        }
        // The old party is given up only here, after the reply has proved usable; every refusal
        // above returns before this and keeps it.
        party_.ResetData();
        party_.JoinParty(local, record->teamId, record->owner, others);
        party_.LoadParty(reply.ScriptData());
        for (const std::string& id : ready) party_.SetReady(id, true);
        // The lobby still has to finish loading. Until IsDoneLoading is set as well, member
        // messages go on being held, and the release at the end of this callback does nothing.
        party_.IsLoading = true;
        wasKicked_ = false;
        ready_ = false;
        // The order differs from CreateParty: here done runs before the general callback, there
        // after it.
        if (done) done(JoinPartyErrors::SUCCESS);
        if (onJoinOrCreateCallback) onJoinOrCreateCallback(party_.PartyId());
        ReleaseHeldMessages();
    });
}

// Only a party known to the backend costs a request. A ready player is refused with a notice, a
// removed player and a purely local party are just reset, and in these three cases done is not
// called.
void PartyRequests::LeaveParty(std::function<void()> done) {
    if (ready_) {
        Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
        return;
    }
    // The backend has already taken the player out, so only the local copy is cleared.
    // OnKickedFromParty clears ready_ too, otherwise the check above would stop a removed player
    // here.
    if (wasKicked_) {
        party_.ResetData();
        wasKicked_ = false;
        return;
    }
    if (party_.IsLocalParty()) {
        party_.ResetData();
        if (onLeftForHome) onLeftForHome();
        return;
    }
    // The id goes into the request now, before the reset empties the party.
    Backend::EventRequest request = RecordRequest("LeaveParty", Protocol::TeamIdAttributes{.teamId = party_.PartyId()});
    Send(std::move(request), [this, done = std::move(done)](const Backend::Reply& reply) {
        // The party is dropped on this device even if the backend refuses, whereas done runs only
        // after a success.
        party_.ResetData();
        if (!reply.HasErrors() && done) done();
    });
}

// Unlike LeaveParty, this lifts the ready state instead of being stopped by it, and clears the
// party at once without waiting for the reply.
void PartyRequests::LeaveAfterMatch() {
    ready_ = false;
    // A player the host removed is in the party no more: the backend has nothing to hear.
    const bool kicked = std::exchange(wasKicked_, false);
    const bool local = party_.IsLocalParty();
    // Whether the party is local and what its id is must be read before ResetData, as the request
    // after it depends on both. An empty id means there is no party to leave.
    const std::string left = party_.PartyId();
    party_.ResetData();
    if (local || kicked || left.empty()) return;
    Send(RecordRequest("LeaveParty", Protocol::TeamIdAttributes{.teamId = left}));
}

// Only tells the backend; party_ is not changed here, and a refusal is logged and nothing more.
void PartyRequests::ChangeInfo(int32_t hero, int32_t s1, int32_t s2, int32_t skin) {
    Backend::EventRequest request = RecordRequest(
        "ChangeInfoParty", Protocol::ChangeInfoPartyAttributes{
                               .teamId = party_.PartyId(), .hero = hero, .s1 = s1, .s2 = s2, .skin = skin});
    Send(std::move(request));
}

// ready_ and the callback follow the tap at once, without waiting for the reply, and a refusal
// does not take them back. From then on JoinParty does nothing and LeaveParty only shows a notice,
// until the state is lifted.
void PartyRequests::ChangeReady(bool isReady) {
    Protocol::ChangeReadyPartyAttributes wanted;
    wanted.teamId = party_.PartyId();
    wanted.status = isReady ? Protocol::kReadyStatus : 0;
    Backend::EventRequest request = RecordRequest("ChangeReadyParty", wanted);
    Send(std::move(request));
    ready_ = isReady;
    if (onChangeReadyCallback) onChangeReadyCallback(isReady);
}

// The host's room call travels under the same event as the ready state and is told apart by its
// status. After a failure the match id is sent empty and the region as kRegionNone, whatever the
// caller passed.
void PartyRequests::CallToJoinRealtimeRoom(const std::string& matchId, bool isSuccess, int32_t bestRegion) {
    Backend::EventRequest request = RecordRequest(
        "ChangeReadyParty",
        Protocol::ChangeReadyPartyAttributes{.teamId = party_.PartyId(),
                                             .status = isSuccess ? Protocol::kHostInRoom : Protocol::kHostRoomFailed,
                                             .matchId = isSuccess ? matchId : std::string(),
                                             .bestRegion = isSuccess ? bestRegion : Protocol::kRegionNone});
    Send(std::move(request));
}

void PartyRequests::InviteToParty(const std::string& playerId, Lockstep::InGameMode inGameMode) {
    Backend::EventRequest request = RecordRequest(
        "InviteParty", Protocol::InvitePartyAttributes{.teamId = party_.PartyId(),
                                                       .otherId = playerId,
                                                       .gameMode = static_cast<int32_t>(party_.gameMode()),
                                                       .inGameMode = static_cast<int32_t>(inGameMode),
                                                       .eventId = party_.EventId(),
                                                       .eventType = EventTypeName(party_.EventType())});
    Send(std::move(request), [this, playerId](const Backend::Reply& reply) {
        if (!reply.HasErrors()) return;
        // The invitation's code stands under "error_code", not under "error" as when creating or
        // joining. A missing code becomes 0 and takes the default.
        switch (ErrorCodeOf(reply, "error_code").value_or(0)) {
            case -1:
                Notice(ELZel::PARTY_INVITE_ERROR_OFFLINE);
                if (onInvitedOffline) onInvitedOffline(playerId);
                return;
            case -100:
                return Notice(ELZel::PARTY_INVITE_ERROR_BLOCKED);
            case -2:
                // The backend holds no party of the player's any more.
                Notice(ELZel::PARTY_ERROR_UNKNOWN);
                // The local copy is cleared as after leaving, with ready_ too, since a ready state
                // without a party would block the next join. The player is then sent home.
                party_.ResetData();
                ready_ = false;
                if (onLeftForHome) onLeftForHome();
                return;
            default:
                return Notice(ELZel::PARTY_ERROR_UNKNOWN);
        }
    });
}

void PartyRequests::KickPlayer(const std::string& playerId) {
    // Only the host may remove a player; for others, and before the local member is known, the
    // call ends silently. The member is not taken out of party_ here.
    if (!party_.LocalMember() || !party_.CheckIsHost(party_.LocalMember()->id)) return;
    Backend::EventRequest request = RecordRequest(
        "KickPlayerFromParty", Protocol::KickPlayerAttributes{.kickedPlayerId = playerId, .partyId = party_.PartyId()});
    Send(std::move(request));
}

void PartyRequests::CallToFindMatch() {
    Backend::EventRequest request =
        RecordRequest("CallForMatchmaking", Protocol::PartyIdAttributes{.partyId = party_.PartyId()});
    // The callback runs only on a reply without errors. The kSearchStarted push calls the same
    // one, so it serves both the player who starts the search and a player who is told of it.
    Send(std::move(request), [this](const Backend::Reply& reply) {
        if (!reply.HasErrors() && onFindMatchStartCallback) onFindMatchStartCallback();
    });
}

void PartyRequests::CallToCancelFindMatch() {
    Backend::EventRequest request =
        RecordRequest("CallToCancelMatchmaking", Protocol::PartyIdAttributes{.partyId = party_.PartyId()});
    // Mirrors CallToFindMatch: a refused cancel is logged and leaves the search showing, and the
    // kSearchCancelled push uses the same callback.
    Send(std::move(request), [this](const Backend::Reply& reply) {
        if (!reply.HasErrors() && onFindMatchCanceledCallback) onFindMatchCanceledCallback();
    });
}

void PartyRequests::SendChangeRegionMessage(int32_t regionCode) {
    Backend::EventRequest request =
        RecordRequest("ChangePartyRegion",
                      Protocol::ChangePartyRegionAttributes{.regionCode = regionCode, .teamId = party_.PartyId()});
    Send(std::move(request));
}

// The group is the mode's number as text, so a mode with value 3 goes out as "3". As in
// CreateParty, done(true) means failure.
void PartyRequests::CancelMatchmaking(const std::string& shortCode, int64_t skill, Lockstep::InGameMode mode,
                                      std::function<void(bool)> done) {
    const Protocol::MatchmakingAttributes wanted{.action = "cancel",
                                                 .matchShortCode = shortCode,
                                                 .skill = skill,
                                                 .matchGroup = std::to_string(static_cast<int32_t>(mode))};
    Backend::EventRequest request = RecordRequest(Backend::EventRequest::Matchmaking(wanted.action), wanted, "action");
    Send(std::move(request), [done = std::move(done)](const Backend::Reply& reply) {
        if (done) done(reply.HasErrors());
    });
}

void PartyRequests::RequestMatchMaking(const std::vector<int32_t>& regions, int32_t trophie, Lockstep::InGameMode mode,
                                       std::function<void(bool, std::optional<ELZel>)> done) {
    Protocol::DataMatchMaking record;
    record.regions = regions;
    record.trophie = trophie;
    record.typeMatch = static_cast<int32_t>(mode);
    // Lists the other members only; the local player is not among them.
    for (const auto& [id, member] : party_.GetOtherPlayers()) record.listUser.push_back(id);
    Base::JsonValue inner = Base::JsonValue::MakeObject();
    // The record sits in an object under "data", and that object is itself the request's "data"
    // attribute, so the two levels are both needed.
    inner.Set("data", Protocol::WriteRecord(record));
    Backend::EventRequest request("MMTeam");
    request.SetObject("data", std::move(inner));
    Send(std::move(request), [done = std::move(done)](const Backend::Reply& reply) {
        if (!done) return;
        // Set only for refusals that have a notice to show. The callback therefore gets one of
        // three answers: (false, empty) after success, (true, notice) for a known refusal, and
        // (true, empty) for any other error.
        std::optional<ELZel> closed;
        const Base::JsonValue& errors = reply.Errors();
        // These errors count by their name being there, whatever value they carry, whereas the
        // party error is read as a number.
        auto refused = [&](std::string_view name) { return reply.HasErrors() && errors.Find(std::string(name)); };
        const std::optional<int32_t> code = ErrorCodeOf(reply, std::string(Protocol::kPartyError));
        if (code == Protocol::PartyCodes::kRoundEnded)
            closed = ELZel::SE_CHALLENGE_ROUND_END;
        else if (code == Protocol::PartyCodes::kEventMaxBattles)
            closed = ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE;  // a member played every battle of the event
        else if (refused("seasonEnding"))
            closed = ELZel::PARTY_ERROR_UNKNOWN;  // the game's texts have no notice of the season's last minutes
        else if (refused("matched"))
            closed = ELZel::PARTY_JOIN_ERROR_STARTED;  // a member plays in another match
        // The party is too large for the mode, the mode is not the party's, or the sender is not its host: the
        // party itself must change first.
        else if (refused(Protocol::Errors::kBadAttributes) || refused("notHost") || refused("notInParty"))
            closed = ELZel::PARTY_ERROR_UNKNOWN;
        done(reply.HasErrors(), closed);
    });
}

// Expects one of the three member codes, which OnMessage has sorted out beforehand: whatever is
// neither a join nor a leave is taken as a change of info.
void PartyRequests::ApplyMemberMessage(const Backend::ScriptMessage& message) {
    namespace Pushes = Protocol::PartyPushes;
    if (message.code == Pushes::kJoin) return OnAnotherJoinsParty(message.data);
    if (message.code == Pushes::kLeave) return OnAnotherLeavesParty(message.data);
    OnAnotherChangesInfoParty(message.data);
}

void PartyRequests::ReleaseHeldMessages() {
    // Does nothing while a join or the lobby's loading is under way, and the list stays as it is
    // for a later call. Otherwise the messages are applied in the order they came.
    if (party_.IsLoading && !party_.IsDoneLoading) return;
    // A message applied may lead to another request, never to more held ones: the list is taken first.
    for (const Backend::ScriptMessage& message : std::exchange(held_, {})) ApplyMemberMessage(message);
}

bool PartyRequests::Ours(const std::string& partyId) const {
    // The test for an empty id matters: a message without a party id would otherwise match a
    // player whose own PartyId is empty.
    if (!partyId.empty() && partyId == party_.PartyId()) return true;
    Base::Log::Info("a message of party {} dropped (the player's is {})", partyId, party_.PartyId());
    return false;
}

// True means that the code is one of the party's, even if the message was held or dropped; false
// means that nothing here knows it.
bool PartyRequests::OnMessage(const Backend::ScriptMessage& message) {
    namespace Pushes = Protocol::PartyPushes;
    const Base::JsonValue& data = message.data;
    const std::string& code = message.code;
    if (code == Pushes::kJoin || code == Pushes::kLeave || code == Pushes::kChangeInfo) {
        if (inMenu && !inMenu()) {
            // Outside the menu the party's data is kept up to date, but the lobby's callbacks
            // about members stay silent. tell_ has to be set back right after, or later messages
            // would change the party without the lobby hearing of it.
            tell_ = false;
            ApplyMemberMessage(message);
            tell_ = true;
        } else if (party_.IsLoading && !party_.IsDoneLoading) {
            held_.push_back(message);
        } else if (!party_.IsDoneLoading) {
            Base::Log::Info("a {} dropped: no lobby shows the party", code);
        } else {
            ApplyMemberMessage(message);
        }
    } else if (code == Pushes::kRegion) {
        // The region, the removal and the search messages are acted on at once; neither the
        // loading flags nor the menu check holds them back.
        OnHostChangesRegion(data);
    } else if (code == Pushes::kKicked) {
        OnKickedFromParty();
    } else if (code == Pushes::kSearchStarted) {
        if (onFindMatchStartCallback) onFindMatchStartCallback();
    } else if (code == Pushes::kSearchCancelled) {
        if (onFindMatchCanceledCallback) onFindMatchCanceledCallback();
    } else {
        return false;
    }
    return true;
}

void PartyRequests::OnAnotherJoinsParty(const Base::JsonValue& data) {
    auto push = PushOf<Protocol::JoinPartyPush>(data, Protocol::PartyPushes::kJoin);
    // Dropped when it cannot be read, when it concerns another party or when it names no player.
    if (!push || !Ours(push->partyId) || push->playerId.empty()) return;
    PartyMember member = PartyMemberFrom(push->playerId, push->displayName, push->data);
    party_.AddOtherPlayer(member);
    party_.LoadJoinedPlayerInfo(member, data);
    if (tell_ && onAnotherJoinsCallback) onAnotherJoinsCallback(member);
}

void PartyRequests::OnAnotherLeavesParty(const Base::JsonValue& data) {
    auto push = PushOf<Protocol::LeavePartyPush>(data, Protocol::PartyPushes::kLeave);
    if (!push || !Ours(push->partyId)) return;
    // The member goes first, so that nobody sees the crown beside a member who left.
    party_.RemoveLeftPartyPlayer(push->playerId);
    const std::string& owner = push->owner;
    // The owner counts only when it is given and differs from the present host. Example: host "A"
    // leaves and the push names "B", the local player. "A" is removed, "B" becomes host, ready_ is
    // cleared, and the callbacks for ready, for host and for leaving run in that order.
    if (!owner.empty() && owner != party_.HostId()) {
        party_.SetHost(owner);
        if (party_.LocalMember() && owner == party_.LocalMember()->id) {
            ready_ = false;
            if (tell_ && onChangeReadyCallback) onChangeReadyCallback(false);
        }
        if (tell_ && onChangeHostCallback) onChangeHostCallback(owner);
    }
    if (tell_ && onAnotherLeavesCallback) onAnotherLeavesCallback(push->playerId);
}

// One code carries three changes: the host's room call ("findMatch"), a ready state ("ready") or a hero choice.
void PartyRequests::OnAnotherChangesInfoParty(const Base::JsonValue& data) {
    const std::string_view code = Protocol::PartyPushes::kChangeInfo;
    // The fields present decide which change it is, and they must be booleans. What has neither a
    // boolean "findMatch" nor a boolean "ready" is read as a hero choice.
    if (const Base::JsonValue* find = data.Find("findMatch"); find && find->IsBool()) {
        auto push = PushOf<Protocol::HostRoomPush>(data, code);
        if (!push || !Ours(push->partyId)) return;
        // The host's room call: a failure sends the member out of the party.
        if (!push->findMatch) return LeaveParty();
        if (tell_ && onHostJoinedRoom) onHostJoinedRoom(push->matchId, push->bestRegion);
        return;
    }
    if (const Base::JsonValue* ready = data.Find("ready"); ready && ready->IsBool()) {
        auto push = PushOf<Protocol::ReadyPush>(data, code);
        if (!push || !Ours(push->partyId)) return;
        party_.SetReady(push->playerId, push->ready);
        if (tell_ && onAnotherReadyCallback) onAnotherReadyCallback(push->playerId, push->ready);
        return;
    }
    auto push = PushOf<Protocol::HeroChoicePush>(data, code);
    if (!push || !Ours(push->partyId)) return;
    // The member's slot shows its new hero.
    if (auto it = party_.GetOtherPlayers().find(push->playerId); it != party_.GetOtherPlayers().end()) {
        PartyMember member = it->second;
        member.heroUsing = static_cast<Lockstep::HeroType>(push->hero);
        member.skillOne = static_cast<Lockstep::SkillType>(push->s1);
        member.skillTwo = static_cast<Lockstep::SkillType>(push->s2);
        member.skinUsing = static_cast<uint8_t>(push->skin);
        party_.AddOtherPlayer(member);
    }
    if (tell_ && onAnotherChangesInfoCallback)
        onAnotherChangesInfoCallback(push->playerId, push->hero, push->s1, push->s2, push->skin);
}

void PartyRequests::OnHostChangesRegion(const Base::JsonValue& data) {
    auto push = PushOf<Protocol::RegionPush>(data, Protocol::PartyPushes::kRegion);
    // The region is not stored here, only passed on; what the player answers is up to the
    // receiver.
    if (push && onHostChangesRegion) onHostChangesRegion(push->regionCode);
}

void PartyRequests::OnKickedFromParty() {
    // party_ is left as it is for now. LeaveParty or LeaveAfterMatch finds this flag later, clears
    // the party and sends nothing to the backend.
    wasKicked_ = true;
    ready_ = false;
    if (onKicked) onKicked();
}

}  // namespace Game
