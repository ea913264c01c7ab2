/*
 * Carries the player's party actions to the backend and turns its replies and pushed messages into
 * changes to party_ and calls to the on... callbacks. Outgoing methods build an event request and
 * pass it to Send, which logs a refusal and then runs that method's own reply handler. Incoming
 * messages enter through OnMessage, which picks a handler by code. Both directions share party_,
 * ready_ and wasKicked_: ready_ blocks joining and leaving, and wasKicked_ makes the next
 * LeaveParty purely local.
 */
#include "client/social/party/party_requests.h"

#include <charconv>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// A missing key and a value of another type both come back as empty text, so callers test for
// empty instead of handling an absent field separately.
std::string Text(const Base::JsonValue& data, std::string_view key) {
    const Base::JsonValue* v = data.Find(key);
    return v && v->IsString() ? v->AsString() : std::string();
}

// A number sent as text, such as "5", is not parsed here: it counts as absent and gives
// `otherwise`. ErrorCodeOf is the one that accepts both forms.
int32_t Number(const Base::JsonValue& data, std::string_view key, int32_t otherwise = 0) {
    const Base::JsonValue* v = data.Find(key);
    return v && v->IsNumber() ? static_cast<int32_t>(v->AsInt()) : otherwise;
}

// A member as the backend describes it: id and name beside its profile's script data.
PartyMember MemberFrom(const std::string& id, const std::string& name, const Base::JsonValue& data) {
    PartyMember m;
    m.id = id;
    // Falls back to the id so that a member without a name still has something to show.
    m.displayName = name.empty() ? id : name;
    m.heroUsing = static_cast<Lockstep::HeroType>(Number(data, "heroUsing"));
    m.skinUsing = static_cast<uint8_t>(Number(data, "skinUsing"));
    // The fallback is the value PartyMember starts with, so a profile without skills keeps the
    // struct's own defaults instead of becoming skill 0.
    m.skillOne = static_cast<Lockstep::SkillType>(Number(data, "skillOne", static_cast<int32_t>(m.skillOne)));
    m.skillTwo = static_cast<Lockstep::SkillType>(Number(data, "skillTwo", static_cast<int32_t>(m.skillTwo)));
    m.level = Number(data, "level", 1);
    m.arena = Number(data, "arena", 1);
    m.star = Number(data, "star");
    m.avatar = Number(data, "avatar");
    // A member with no status counts as in the party but not ready; JoinParty looks for
    // IN_PARTY_READY here to restore ready marks.
    m.status = static_cast<PlayerStatus>(Number(data, "status", static_cast<int32_t>(PlayerStatus::IN_PARTY)));
    return m;
}

}  // namespace

// Reads one error code from the reply's errors, whether it came as a number or as text. No errors,
// no such name or unreadable text all give nullopt, so callers choose their own fallback.
std::optional<int32_t> ErrorCodeOf(const Backend::Reply& reply, const std::string& name) {
    if (!reply.HasErrors()) return std::nullopt;
    const Base::JsonValue* code = reply.Errors().Find(name);
    if (!code) return std::nullopt;
    if (code->IsNumber()) return static_cast<int32_t>(code->AsInt());
    if (!code->IsString()) return std::nullopt;
    int32_t value = 0;
    const std::string& text = code->AsString();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "-11" gives -11, while "12x" stops early, "" has
    // no digits and "3000000000" is out of range, so these three give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Picks the notice for a refused join. Codes without a case of their own, including a number that
// matches no enumerator, end in the unknown-error notice, so a new backend code still shows
// something.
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

// Wraps the regions twice, and callers then set the result under "regions" again. For {3, 7} the
// request holds regions.regions.regions, a list of two entries with region 3 and region 7, each
// with count 1, ping 0 and an empty listPingUnsual. Input order is kept, and an empty input gives
// an empty list.
Base::JsonValue PartyRequests::RegionsObject(const std::vector<int32_t>& bestRegions) {
    Base::JsonValue list = Base::JsonValue::MakeArray();
    for (int32_t region : bestRegions) {
        Base::JsonValue entry = Base::JsonValue::MakeObject();
        entry.Set("region", region);
        entry.Set("count", 1);
        entry.Set("ping", 0);
        entry.Set("listPingUnsual", Base::JsonValue::MakeArray());
        list.Push(std::move(entry));
    }
    Base::JsonValue inner = Base::JsonValue::MakeObject();
    inner.Set("regions", std::move(list));
    Base::JsonValue outer = Base::JsonValue::MakeObject();
    outer.Set("regions", std::move(inner));
    return outer;
}

void PartyRequests::Send(Backend::EventRequest request, Backend::ServiceClient::ReplyCallback then) {
    // Copied before the request is moved away, and captured by value because the reply handler
    // runs after this method's locals are gone.
    const std::string key = request.EventKey();
    replies_.Send(service_, std::move(request), [key, then = std::move(then)](const Backend::Reply& reply) {
        if (reply.HasErrors()) Base::Log::Info("{} refused: {}", key, reply.Errors().ToText());
        // `then` may be empty: requests such as ChangeInfo pass no handler, and for them a refusal
        // is only logged.
        if (then) then(reply);
    });
}

// Asks the backend for a new party and fills party_ only once the reply brings its teamId and
// owner. `done` receives true when the request failed, not when it succeeded. `local` is captured
// by value because the reply comes later.
void PartyRequests::CreateParty(const PartyMember& local, int32_t connectedRegion,
                                const std::vector<int32_t>& bestRegions, std::function<void(bool)> done) {
    party_.ResetData();
    Backend::EventRequest request("CreateParty");
    request.SetNumber("isTestMode", 0)
        .SetString("gameMode", std::string(Base::EnumToString(party_.gameMode())))
        .SetNumber("region", connectedRegion)
        .SetString("eventId", party_.EventId())
        .SetString("eventType", std::string(Base::EnumToString(party_.EventType())))
        .SetObject("regions", RegionsObject(bestRegions));
    Send(std::move(request), [this, local, done = std::move(done)](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            const auto code = ErrorCodeOf(reply, "error");
            // Comparing the optional directly is deliberate here: nullopt equals neither -11 nor
            // -8, so an unreadable code falls through to the unknown-error notice.
            Notice(code == -11  ? ELZel::SE_CHALLENGE_ROUND_END
                   : code == -8 ? ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE
                                : ELZel::PARTY_ERROR_UNKNOWN);
        } else {
            // Clears whatever party_ took on while the request was under way, so the new party
            // starts with the local player alone.
            party_.ResetData();
            party_.JoinParty(local, Text(reply.ScriptData(), "teamId"), Text(reply.ScriptData(), "owner"), {});
            wasKicked_ = false;
            ready_ = false;
            // Runs before `done`, so `done` can rely on listeners having seen the new party id.
            // JoinParty calls the two in the opposite order.
            if (onJoinOrCreateCallback) onJoinOrCreateCallback(party_.PartyId());
        }
        if (done) done(reply.HasErrors());
    });
}

void PartyRequests::JoinParty(const PartyMember& local, const std::string& teamId,
                              const std::vector<int32_t>& bestRegions, std::function<void(JoinPartyErrors)> done) {
    // Kept because the flags change before the ready_ check below, whose early return has to put
    // them back.
    const bool loading = party_.IsLoading, doneLoading = party_.IsDoneLoading;
    party_.IsLoading = true;
    party_.IsDoneLoading = false;
    Backend::EventRequest request("JoinParty");
    request.SetString("teamId", teamId)
        .SetObject("regions", RegionsObject(bestRegions))
        .SetString("eventId", party_.EventId())
        .SetString("eventType", std::string(Base::EnumToString(party_.EventType())));
    if (ready_) {
        // Ready in another party: nothing is sent, and the lobby's loading flags stay as they were.
        party_.IsLoading = loading;
        party_.IsDoneLoading = doneLoading;
        Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
        return;
    }
    Send(std::move(request), [this, local, done = std::move(done)](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            // -1 stands in when the reply carries no readable "error" code, so `done` still
            // receives a value.
            const auto code = static_cast<JoinPartyErrors>(ErrorCodeOf(reply, "error").value_or(-1));
            Notice(JoinErrorNotice(code));
            if (done) done(code);
            // Cleared after `done`, which therefore still sees IsLoading as true. Both flags end
            // false here, whatever they were before the call.
            party_.IsLoading = false;
            party_.IsDoneLoading = false;
            return;
        }
        // The backend moved the player out of any party it was in.
        const Base::JsonValue& record = reply.ScriptData();
        std::vector<PartyMember> others;
        // Ready ids are set aside because the member list is rebuilt further down; marking them
        // earlier would be undone by the reset.
        std::vector<std::string> ready;
        if (const Base::JsonValue* members = record.Find("members"); members && members->IsArray())
            for (const Base::JsonValue& entry : members->AsArray()) {
                const std::string id = Text(entry, "id");
                // The local player is handed to party_.JoinParty separately, so its own entry is
                // skipped to avoid listing it twice. An entry without an id could not be addressed
                // by later messages.
                if (id.empty() || id == local.id) continue;
                const Base::JsonValue* data = entry.Find("scriptData");
                PartyMember m = MemberFrom(id, Text(entry, "displayName"), data ? *data : Base::JsonValue());
                if (m.status == PlayerStatus::IN_PARTY_READY) ready.push_back(id);
                others.push_back(std::move(m));
            }
        // The old party goes first, then the new members come in, and only then are ready marks
        // set, since SetReady looks to members by id.
        party_.ResetData();
        party_.JoinParty(local, Text(record, "teamId"), Text(record, "owner"), others);
        for (const std::string& id : ready) party_.SetReady(id, true);
        party_.IsLoading = true;
        wasKicked_ = false;
        // The player enters a joined party not ready, whatever the members list said about its own
        // entry.
        ready_ = false;
        if (done) done(JoinPartyErrors::SUCCESS);
        if (onJoinOrCreateCallback) onJoinOrCreateCallback(party_.PartyId());
    });
}

// Leaves the current party. A ready player must first call ChangeReady(false). `done` runs only
// after a backend reply without errors.
void PartyRequests::LeaveParty(std::function<void()> done) {
    if (ready_) {
        Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
        return;
    }
    // A kicked player or a purely local party has nothing to leave on the backend, so the state is
    // cleared here and no request goes out.
    if (wasKicked_ || party_.IsLocalParty()) {
        party_.ResetData();
        wasKicked_ = false;
        return;
    }
    Backend::EventRequest request("LeaveParty");
    request.SetString("teamId", party_.PartyId());
    Send(std::move(request), [this, done = std::move(done)](const Backend::Reply& reply) {
        // The party is cleared even when the backend refuses, so the player is not held in a party
        // it asked to leave.
        party_.ResetData();
        if (!reply.HasErrors() && done) done();
    });
}

void PartyRequests::ChangeInfo(int32_t hero, int32_t s1, int32_t s2, int32_t skin) {
    Backend::EventRequest request("ChangeInfoParty");
    request.SetString("teamId", party_.PartyId())
        .SetNumber("hero", hero)
        .SetNumber("s1", s1)
        .SetNumber("s2", s2)
        .SetNumber("skin", skin);
    Send(std::move(request));
}

void PartyRequests::ChangeReady(bool isReady) {
    Backend::EventRequest request("ChangeReadyParty");
    request.SetString("teamId", party_.PartyId()).SetNumber("status", isReady ? 1 : 0);
    Send(std::move(request));
    // Set at once, without waiting for the reply, so JoinParty and LeaveParty are blocked or freed
    // from this moment. A refusal is logged by Send and does not turn it back.
    ready_ = isReady;
    if (onChangeReadyCallback) onChangeReadyCallback(isReady);
}

// Uses the same event as ChangeReady and is told apart by status: 99 or -99 here, against 1 or 0
// there. It leaves ready_ alone. On failure the match id is sent empty and the region as 4, the
// same value OnAnotherChangesInfoParty uses when bestRegion is missing.
void PartyRequests::CallToJoinRealtimeRoom(const std::string& matchId, bool isSuccess, int32_t bestRegion) {
    Backend::EventRequest request("ChangeReadyParty");
    request.SetString("teamId", party_.PartyId())
        .SetNumber("status", isSuccess ? 99 : -99)
        .SetString("matchId", isSuccess ? matchId : std::string())
        .SetNumber("bestRegion", isSuccess ? bestRegion : 4);
    Send(std::move(request));
}

void PartyRequests::InviteToParty(const std::string& playerId, Lockstep::InGameMode inGameMode) {
    Backend::EventRequest request("InviteParty");
    request.SetString("teamId", party_.PartyId())
        .SetString("otherId", playerId)
        .SetNumber("gameMode", static_cast<int32_t>(party_.gameMode()))
        .SetNumber("inGameMode", static_cast<int32_t>(inGameMode))
        .SetString("eventId", party_.EventId())
        .SetString("eventType", std::string(Base::EnumToString(party_.EventType())));
    Send(std::move(request), [this](const Backend::Reply& reply) {
        if (!reply.HasErrors()) return;
        // Invitations carry their code under "error_code", not "error". A missing code becomes 0
        // and takes the default case; success shows no notice.
        switch (ErrorCodeOf(reply, "error_code").value_or(0)) {
            case -1:
                return Notice(ELZel::PARTY_INVITE_ERROR_OFFLINE);
            case -100:
                return Notice(ELZel::PARTY_INVITE_ERROR_BLOCKED);
            case -2:
                Notice(ELZel::PARTY_ERROR_UNKNOWN);
                // Unlike the other refusals, -2 also drops the local party state.
                party_.ResetData();
                return;
            default:
                return Notice(ELZel::PARTY_ERROR_UNKNOWN);
        }
    });
}

void PartyRequests::BlockPlayer(const std::string& otherId, int64_t timeExpired, std::function<void(bool)> done) {
    Backend::EventRequest request("BlockPlayer");
    request.SetString("blockId", otherId).SetNumber("timeExpired", timeExpired);
    Send(std::move(request), [done = std::move(done)](const Backend::Reply& reply) {
        if (done) done(reply.HasErrors());
    });
}

void PartyRequests::KickPlayer(const std::string& playerId) {
    // Only the host may kick, and others are turned away silently. LocalMember is tested first
    // because the second check dereferences it. The member list is not changed here; members are
    // removed in OnAnotherLeavesParty.
    if (!party_.LocalMember() || !party_.CheckIsHost(party_.LocalMember()->id)) return;
    Backend::EventRequest request("KickPlayerFromParty");
    request.SetString("kickedPlayerId", playerId).SetString("partyId", party_.PartyId());
    Send(std::move(request));
}

void PartyRequests::CallToFindMatch() {
    Backend::EventRequest request("CallForMatchmaking");
    request.SetString("partyId", party_.PartyId());
    Send(std::move(request), [this](const Backend::Reply& reply) {
        // The StartMatchmaking message fires the same callback, so listeners can be reached by
        // either path. CallToCancelFindMatch and the CancelMatchmaking message share theirs in the
        // same way.
        if (!reply.HasErrors() && onFindMatchStartCallback) onFindMatchStartCallback();
    });
}

void PartyRequests::CallToCancelFindMatch() {
    Backend::EventRequest request("CallToCancelMatchmaking");
    request.SetString("partyId", party_.PartyId());
    Send(std::move(request), [this](const Backend::Reply& reply) {
        if (!reply.HasErrors() && onFindMatchCanceledCallback) onFindMatchCanceledCallback();
    });
}

void PartyRequests::SendChangeRegionMessage(int32_t regionCode) {
    Backend::EventRequest request("ChangePartyRegion");
    request.SetNumber("regionCode", regionCode).SetString("teamId", party_.PartyId());
    Send(std::move(request));
}

void PartyRequests::SendInvitationReply(const std::string& invitorId, int32_t replyCode) {
    Backend::EventRequest request("SendPartyInvitationReply");
    request.SetString("invitorId", invitorId).SetNumber("replyCode", replyCode);
    Send(std::move(request));
}

// Cancels a matchmaking request by short code, skill and group, while CallToCancelFindMatch acts
// on the party id. The group is the mode's number written as text, so a mode of value 3 is sent as
// "3". `done` receives true on failure.
void PartyRequests::CancelMatchmaking(const std::string& shortCode, int64_t skill, Lockstep::InGameMode mode,
                                      std::function<void(bool)> done) {
    Backend::EventRequest request = Backend::EventRequest::Matchmaking("cancel");
    request.SetString("matchShortCode", shortCode)
        .SetNumber("skill", skill)
        .SetString("matchGroup", std::to_string(static_cast<int32_t>(mode)));
    Send(std::move(request), [done = std::move(done)](const Backend::Reply& reply) {
        if (done) done(reply.HasErrors());
    });
}

void PartyRequests::RequestMatchMaking(const std::vector<int32_t>& regions, int32_t trophie, Lockstep::InGameMode mode,
                                       std::function<void(bool)> done) {
    Base::JsonValue record = Base::JsonValue::MakeObject();
    Base::JsonValue users = Base::JsonValue::MakeArray();
    // Lists the other members only; the local player's id is not added.
    for (const auto& [id, member] : party_.GetOtherPlayers()) users.Push(id);
    Base::JsonValue list = Base::JsonValue::MakeArray();
    for (int32_t r : regions) list.Push(r);
    record.Set("listUser", std::move(users));
    record.Set("regions", std::move(list));
    record.Set("trophie", trophie);
    record.Set("typeMatch", static_cast<int32_t>(mode));
    Base::JsonValue inner = Base::JsonValue::MakeObject();
    // The record sits two levels deep: the request's "data" holds an object whose own "data" is
    // the record.
    inner.Set("data", std::move(record));
    Backend::EventRequest request("MMTeam");
    request.SetObject("data", std::move(inner));
    Send(std::move(request), [done = std::move(done)](const Backend::Reply& reply) {
        if (done) done(reply.HasErrors());
    });
}

// Filters messages meant for a party the player is no longer in, for example one that arrives
// after a move to another party. An empty id never matches, even when the player has no party id
// either.
bool PartyRequests::Ours(const Base::JsonValue& data) const {
    const std::string id = Text(data, "partyId");
    if (!id.empty() && id == party_.PartyId()) return true;
    Base::Log::Info("a message of party {} dropped (the player's is {})", id, party_.PartyId());
    return false;
}

// Returns false only for a code it does not know, so the caller can offer the message elsewhere.
// True means the code was recognised, even if the handler then dropped the message.
bool PartyRequests::OnMessage(const Backend::ScriptMessage& message) {
    const Base::JsonValue& data = message.data;
    const std::string& code = message.code;
    if (code == "JoinParty") {
        OnAnotherJoinsParty(data);
    } else if (code == "LeaveParty") {
        OnAnotherLeavesParty(data);
    } else if (code == "ChangeInfoParty") {
        OnAnotherChangesInfoParty(data);
    } else if (code == "InviteParty") {
        OnAnotherInvitesParty(data);
    } else if (code == "HostChangesRegion") {
        OnHostChangesRegion(data);
    } else if (code == "KickPlayer") {
        OnKickedFromParty();
    } else if (code == "StartMatchmaking") {
        if (onFindMatchStartCallback) onFindMatchStartCallback();
    } else if (code == "CancelMatchmaking") {
        if (onFindMatchCanceledCallback) onFindMatchCanceledCallback();
    } else if (code == "InvitationReply") {
        if (onInvitationReply) onInvitationReply(Text(data, "playerName"), Number(data, "replyCode"));
    } else {
        return false;
    }
    return true;
}

void PartyRequests::OnAnotherJoinsParty(const Base::JsonValue& data) {
    if (!Ours(data)) return;
    const Base::JsonValue* profile = data.Find("data");
    PartyMember member =
        MemberFrom(Text(data, "playerId"), Text(data, "displayName"), profile ? *profile : Base::JsonValue());
    if (member.id.empty()) return;
    party_.AddOtherPlayer(member);
    if (onAnotherJoinsCallback) onAnotherJoinsCallback(member);
}

// Takes a departure and, if the owner changed, the handover. With members A, B and C and host A
// leaving, the message names playerId A and owner B: B becomes host first, then A is removed, so
// the party is not left with a departed host.
void PartyRequests::OnAnotherLeavesParty(const Base::JsonValue& data) {
    if (!Ours(data)) return;
    const std::string who = Text(data, "playerId"), owner = Text(data, "owner");
    if (!owner.empty() && owner != party_.HostId()) {
        party_.SetHost(owner);
        if (party_.LocalMember() && owner == party_.LocalMember()->id) {
            // A player who becomes host starts not ready. Only the local flag and its listeners
            // change; no request is sent.
            ready_ = false;
            if (onChangeReadyCallback) onChangeReadyCallback(false);
        }
        if (onChangeHostCallback) onChangeHostCallback(owner);
    }
    party_.RemoveLeftPartyPlayer(who);
    if (onAnotherLeavesCallback) onAnotherLeavesCallback(who);
}

// One code carries three kinds of message, told apart by fields: a boolean findMatch, then a
// boolean ready, otherwise a change of hero, skills or skin. The order decides when a message
// holds both booleans.
void PartyRequests::OnAnotherChangesInfoParty(const Base::JsonValue& data) {
    if (!Ours(data)) return;
    if (const Base::JsonValue* find = data.Find("findMatch"); find && find->IsBool()) {
        // The host's room call: a failure sends the member out of the party.
        if (!find->AsBool()) return LeaveParty();
        if (onHostJoinedRoom) onHostJoinedRoom(Text(data, "matchId"), Number(data, "bestRegion", 4));
        return;
    }
    const std::string who = Text(data, "playerId");
    if (const Base::JsonValue* ready = data.Find("ready"); ready && ready->IsBool()) {
        party_.SetReady(who, ready->AsBool());
        if (onAnotherReadyCallback) onAnotherReadyCallback(who, ready->AsBool());
        return;
    }
    // The new values go only to the callback and are not written to party_ here. A field the
    // message lacks arrives as 0.
    if (onAnotherChangesInfoCallback)
        onAnotherChangesInfoCallback(who, Number(data, "hero"), Number(data, "s1"), Number(data, "s2"),
                                     Number(data, "skin"));
}

void PartyRequests::OnAnotherInvitesParty(const Base::JsonValue& data) {
    PartyInvitationInfo info;
    info.partyId = Text(data, "teamId");
    // Ours would reject an invitation, since it names a different party. The test is reversed: an
    // invitation without a party, or to the one the player is already in, is ignored.
    if (info.partyId.empty() || info.partyId == party_.PartyId()) return;
    info.invitorId = Text(data, "from");
    info.gameMode = static_cast<GameMode>(Number(data, "gameMode"));
    info.inGameMode = static_cast<Lockstep::InGameMode>(Number(data, "inGameMode"));
    info.eventId = Text(data, "eventId");
    // Text that names no known event type leaves the default of PartyInvitationInfo in place.
    if (auto type = Base::EnumFromString<SpecialEventType>(Text(data, "eventType"))) info.eventType = *type;
    if (onInvited) onInvited(info);
}

void PartyRequests::OnHostChangesRegion(const Base::JsonValue& data) {
    if (onHostChangesRegion) onHostChangesRegion(Number(data, "regionCode", 4));
}

// State is settled before the notice and callback, so an onKicked listener that calls LeaveParty
// finds ready_ false and wasKicked_ true and takes the local path. Creating, joining or leaving
// clears wasKicked_ again.
void PartyRequests::OnKickedFromParty() {
    wasKicked_ = true;
    ready_ = false;
    party_.ResetData();
    Notice(ELZel::PARTY_KICKED);
    if (onKicked) onKicked();
}

}  // namespace Game
