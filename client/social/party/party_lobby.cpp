/*
 * Runs the player's party as a small state machine: Closed, Opening, Lobby, Searching and
 * Starting. User actions check the state and send a request through Requests(); the answers and
 * pushed messages come back through the callbacks set in Wire, which move the state on and call
 * Changed. The controller in use belongs to the party manager, and the request objects are rebuilt
 * whenever that controller changes. A found match leads from OnMessage to OnMatchFound, which asks
 * for a ticket, and then to StartOnline, which hands the match to the app.
 */
#include "client/social/party/party_lobby.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "protocol/records.h"
#include "protocol/session_records.h"

namespace Game {

PartyLobby::PartyLobby(PartyLobbyNeeds needs) : needs_(std::move(needs)) {}

// False while there is no controller or no local member, so host actions can call this without
// checking first.
bool PartyLobby::IsHost() const {
    const PartyController* party = Party();
    return party && party->LocalMember() && party->CheckIsHost(party->LocalMember()->id);
}

// The sum is 64-bit so that large trophy counts cannot overflow it. The player counts too, so the
// divisor is at least 1: own 100 with members 200 and 301 gives 601 / 3 = 200, rounded down.
int32_t PartyLobby::AverageTrophies(int32_t own, const std::vector<int32_t>& members) {
    const int64_t sum = std::accumulate(members.begin(), members.end(), int64_t{own});
    return static_cast<int32_t>(sum / static_cast<int64_t>(members.size() + 1));
}

// Needs a current controller, since it is dereferenced here. The requests are bound to one
// controller, so they are made anew when the manager has switched to another.
PartyRequests& PartyLobby::Requests() {
    PartyController* current = Party();
    if (!requests_ || of_ != current) {
        // custom_ was built on the old requests_ and must go before it is replaced.
        custom_.reset();
        requests_ = std::make_unique<PartyRequests>(*needs_.service, *current);
        of_ = current;
        Wire(*requests_);
        if (auto* custom = dynamic_cast<CustomModePartyController*>(current)) {
            custom->onChangeArena = [this](int32_t) { Changed(); };
            custom_ = std::make_unique<CustomPartyRequests>(*needs_.service, *custom, *requests_);
            custom_->notice = [this](ELZel key) { Notice(key); };
            custom_->onAnotherChangesTeamCallback = [this](const std::string&, Lockstep::TeamId) { Changed(); };
            custom_->onPartyFilledWithBotsCallback = [this](int32_t, int32_t) { Changed(); };
            custom_->onRemoveOneBotCallback = [this](Lockstep::TeamId, int32_t) { Changed(); };
            // A member the backend seated in a bot's place pushes the bot out: the host removes it.
            requests_->onAnotherJoinsCallback = [this](const PartyMember&) {
                // This handler replaces the one Wire set, so it has to call Changed itself.
                if (custom_) custom_->DropSurplusBots();
                Changed();
            };
        }
    }
    return *requests_;
}

CustomPartyRequests* PartyLobby::Custom() {
    if (!Party()) return nullptr;
    // Called for its effect: it brings custom_ in line with the current controller. The result is
    // null for a party that is not a custom one.
    Requests();
    return custom_.get();
}

// The callbacks capture this, so the lobby must stay at its address for as long as the requests
// live.
void PartyLobby::Wire(PartyRequests& requests) {
    requests.notice = [this](ELZel key) { Notice(key); };
    requests.onJoinOrCreateCallback = [this](const std::string& partyId) {
        Base::Log::Info("party: in party {}", partyId);
        state_ = State::Lobby;
        ready_ = false;
        Changed();
    };
    requests.onAnotherJoinsCallback = [this](const PartyMember&) { Changed(); };
    requests.onAnotherLeavesCallback = [this](const std::string&) { Changed(); };
    requests.onAnotherReadyCallback = [this](const std::string&, bool) { Changed(); };
    requests.onAnotherChangesInfoCallback = [this](const std::string&, int32_t, int32_t, int32_t, int32_t) {
        Changed();
    };
    requests.onChangeHostCallback = [this](const std::string&) { Changed(); };
    requests.onChangeReadyCallback = [this](bool ready) {
        ready_ = ready;
        Changed();
    };
    requests.onFindMatchStartCallback = [this] {
        // A start that arrives late, for instance once a match has been found, must not pull the
        // state back to Searching.
        if (state_ != State::Lobby) return;
        state_ = State::Searching;
        Changed();
    };
    requests.onFindMatchCanceledCallback = [this] {
        // Likewise a cancel counts only during a search, so it cannot undo Starting.
        if (state_ != State::Searching) return;
        state_ = State::Lobby;
        Changed();
    };
    // A kicked player stays in the lobby, in a party of its own again.
    requests.onKicked = [this] {
        ready_ = false;
        // Set before the request, so that onJoinOrCreateCallback can move the state on to Lobby
        // without being overwritten here.
        state_ = State::Opening;
        Requests().CreateParty(needs_.localMember(), Protocol::kRegionNone, {}, [](bool) {});
        Changed();
    };
}

void PartyLobby::Open(Lockstep::InGameMode mode, std::optional<GameMode> chosen) {
    // value_or evaluates its argument in any case, so an unknown in-game mode throws even when
    // chosen is given.
    const GameMode partyMode = chosen.value_or(PartyModeOf(mode));
    if (state_ == State::Starting) {
        // Back from a match: its party is the backend's until it is left.
        if (Party() && !Party()->PartyId().empty() && !Party()->IsLocalParty()) Requests().LeaveParty();
        state_ = State::Closed;
    }
    // An open party of the same party mode is kept, and only the in-game mode changes: going from
    // SOLO_SURVIVAL to SQUAD_SURVIVAL stays in one SURVIVAL party.
    if (state_ != State::Closed && Party() && Party()->gameMode() == partyMode && !Party()->PartyId().empty()) {
        mode_ = mode;
        Party()->SetInGameModeForMatching(mode);
        Changed();
        return;
    }
    // The old party is left before the controller is switched, because Leave acts on whichever
    // controller is current.
    if (state_ != State::Closed) Leave();
    if (!needs_.parties->SetPartyController(partyMode)) {
        Notice(ELZel::PARTY_ERROR_UNKNOWN);
        return;
    }
    mode_ = mode;
    Party()->SetInGameModeForMatching(mode);
    state_ = State::Opening;
    ready_ = false;
    waitingPlayAgain_ = false;
    // Only failure is handled here; success moves the state to Lobby through
    // onJoinOrCreateCallback.
    Requests().CreateParty(needs_.localMember(), Protocol::kRegionNone, {}, [this](bool hasErrors) {
        if (hasErrors) state_ = State::Closed;
        Changed();
    });
    Changed();
}

void PartyLobby::Leave() {
    if (state_ == State::Closed || !Party()) return;
    Base::Log::Info("party: leaving party {}", Party()->PartyId());
    // SetReady works only in Lobby and CancelFindBattle only in Searching, so both come before the
    // state turns Closed.
    if (ready_) SetReady(false);
    if (state_ == State::Searching && IsHost()) CancelFindBattle();
    Requests().LeaveParty();
    state_ = State::Closed;
    ready_ = false;
    Changed();
}

// The backend is told only when the lobby was in Starting and still has a party. The seconds left
// are kept on the controller, where TakeRegrouped finds them.
void PartyLobby::LeaveAfterMatch(const std::string& playAgainPartyId, int32_t secondsLeft) {
    PartyController* party = Party();
    if (!party) return;
    if (state_ == State::Starting && !party->PartyId().empty()) Requests().LeaveAfterMatch();
    state_ = State::Closed;
    ready_ = false;
    party->playAgainPartyId = playAgainPartyId;
    party->waitingForPartyTimeLeft = secondsLeft;
    Changed();
}

// Takes over a party that the controller has already rejoined, so no create or join request is
// sent. Without a party id nothing changes.
void PartyLobby::TakeRegrouped() {
    PartyController* party = Party();
    if (!party || party->PartyId().empty()) return;
    // The party's requests follow the controller the regroup went through.
    Requests();
    party->IsLoading = false;
    party->IsDoneLoading = true;
    mode_ = party->inGameMode();
    state_ = State::Lobby;
    ready_ = false;
    // The controller's countdown, which went on since the results, is the wait's clock. A custom battle's party
    // comes back whole: alone in it, the host waits for nobody.
    const bool alone = party->gameMode() == GameMode::CUSTOM_MODE && party->GetPlayersCount() <= 1;
    // While this is set and the countdown is above zero, FindBattle refuses to start.
    waitingPlayAgain_ = !alone && party->startPlayAgainTimer && party->waitingForPartyTimeLeft > 0;
    std::printf("party: regrouped in %s with %d players\n", party->PartyId().c_str(), party->GetPlayersCount());
    std::fflush(stdout);
    Changed();
}

// Gives 0 when nobody is waited for or the timer is not running, and never a negative number.
int32_t PartyLobby::PlayAgainWaitLeft() const {
    const PartyController* party = Party();
    if (!waitingPlayAgain_ || !party || !party->startPlayAgainTimer) return 0;
    return std::max(party->waitingForPartyTimeLeft, 0);
}

// Silent outside Lobby or for an empty id. A ready player and a full party each get a notice
// instead, and nothing is sent.
void PartyLobby::Invite(const std::string& playerId) {
    if (state_ != State::Lobby || playerId.empty()) return;
    if (ready_) return Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
    if (Party()->GetPlayersCount() >= Party()->MaxPlayers()) return Notice(ELZel::PARTY_JOIN_ERROR_MAX);
    Requests().InviteToParty(playerId, mode_);
}

void PartyLobby::Accept(const PartyInvitationInfo& invitation) {
    // The invitation goes from the list whatever comes of it, even if the checks below refuse it.
    std::erase_if(invitations_, [&](const PartyInvitationInfo& i) { return i.partyId == invitation.partyId; });
    if (state_ == State::Searching || state_ == State::Starting) return Notice(ELZel::PARTY_JOIN_ERROR_STARTED);
    if (ready_) return Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
    if (!needs_.parties->SetPartyController(invitation.gameMode)) return Notice(ELZel::PARTY_ERROR_UNKNOWN);
    mode_ = invitation.inGameMode;
    Party()->SetInGameModeForMatching(mode_);
    // Kept for the answer, because the state is overwritten next. A refusal puts it back, except
    // that Opening becomes Closed.
    const State before = state_;
    state_ = State::Opening;
    Requests().JoinParty(needs_.localMember(), invitation.partyId, {}, [this, before](JoinPartyErrors code) {
        // A refused join leaves the player where it was.
        if (code != JoinPartyErrors::SUCCESS) state_ = before == State::Opening ? State::Closed : before;
        Changed();
    });
    Changed();
}

// done is called at once with true when the search is refused here, else when the join is
// answered. Only a ready player is also told why; looking for one's own room just fails.
void PartyLobby::FindRoom(const std::string& partyId, std::function<void(bool hasError)> done) {
    if (state_ != State::Lobby || ready_ || !Party() || partyId == Party()->PartyId()) {
        if (ready_) Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
        return done(true);
    }
    state_ = State::Opening;
    Requests().JoinParty(needs_.localMember(), partyId, {}, [this, done = std::move(done)](JoinPartyErrors code) {
        // A refused join leaves the player in its own party.
        if (code != JoinPartyErrors::SUCCESS) state_ = State::Lobby;
        Changed();
        done(code != JoinPartyErrors::SUCCESS);
    });
    Changed();
}

void PartyLobby::Decline(const PartyInvitationInfo& invitation) {
    std::erase_if(invitations_, [&](const PartyInvitationInfo& i) { return i.partyId == invitation.partyId; });
    // The reply needs a controller to go through. If none is current yet, the invitation's mode
    // picks one.
    if (!Party()) needs_.parties->SetPartyController(invitation.gameMode);
    if (Party()) Requests().SendInvitationReply(invitation.invitorId, 0);
    Changed();
}

// ready_ does not change here but in onChangeReadyCallback, so it follows the answer and not the
// click. The host has no ready state to change.
void PartyLobby::SetReady(bool ready) {
    if (state_ != State::Lobby || IsHost() || ready == ready_) return;
    Requests().ChangeReady(ready);
}

void PartyLobby::ChangeHero(int32_t hero, int32_t s1, int32_t s2, int32_t skin) {
    PartyMember* me = Party() ? Party()->MutableLocalMember() : nullptr;
    if (!me || state_ != State::Lobby) return;
    if (ready_) return Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
    me->heroUsing = static_cast<Lockstep::HeroType>(hero);
    me->skillOne = static_cast<Lockstep::SkillType>(s1);
    me->skillTwo = static_cast<Lockstep::SkillType>(s2);
    // The member keeps only the last two digits, which fit the byte: skin 1203 is stored as 3.
    // ChangeInfo below gets the full number.
    me->skinUsing = static_cast<uint8_t>(skin % 100);
    // A local party has nobody else to tell, so the change stays in the member record.
    if (!Party()->IsLocalParty()) Requests().ChangeInfo(hero, s1, s2, skin);
    Changed();
}

void PartyLobby::Kick(const std::string& playerId) {
    if (state_ != State::Lobby || !IsHost()) return;
    Requests().KickPlayer(playerId);
}

// Ends one of three ways: a custom battle's direct start, a local match for a player alone with
// few battles, or a search on the backend.
void PartyLobby::FindBattle(double now) {
    if (state_ != State::Lobby || !IsHost()) return;
    PartyController& party = *Party();
    if (!party.AbleToFindMatch() || PlayAgainWaitLeft() > 0) return Notice(ELZel::PARTY_FIND_ERROR_READY);
    waitingPlayAgain_ = false;
    if (party.gameMode() == GameMode::CUSTOM_MODE) {
        // A custom battle searches nobody: the backend starts the party's own match at once.
        Requests().CallToFindMatch();
        std::printf("party: starting a custom battle\n");
        std::fflush(stdout);
        return;
    }
    // Without a battle counter the limit itself is taken, which fails the test below and so rules
    // out the local match.
    const int32_t battles = needs_.battles ? needs_.battles() : kLocalBattles;
    if (party.GetOtherPlayers().empty() && battles < kLocalBattles) {
        Base::Log::Info("party: {} battles played alone: a local match", battles);
        // The state changes before the match is launched, so further lobby actions are already
        // refused.
        state_ = State::Starting;
        Changed();
        if (needs_.playLocal) needs_.playLocal(mode_);
        return;
    }
    std::vector<int32_t> members;
    for (const auto& [id, member] : party.GetOtherPlayers()) members.push_back(member.trophies);
    const int32_t trophies = AverageTrophies(needs_.trophies ? needs_.trophies() : 0, members);
    searchStartedAt_ = now;
    Requests().CallToFindMatch();
    // The trophies sent are the average over the whole party, the player included. On an error the
    // search is called off, which CancelFindBattle does only once the state is Searching.
    Requests().RequestMatchMaking({}, trophies, mode_, [this](bool hasErrors) {
        if (!hasErrors) return;
        Notice(ELZel::PARTY_ERROR_UNKNOWN);
        CancelFindBattle();
    });
    std::printf("party: searching %s with %d trophies\n", std::string(Base::EnumToString(mode_)).c_str(), trophies);
    std::fflush(stdout);
}

// Only asks; the state returns to Lobby in onFindMatchCanceledCallback.
void PartyLobby::CancelFindBattle() {
    if (state_ != State::Searching || !IsHost()) return;
    Requests().CallToCancelFindMatch();
}

// Returns true when the message was dealt with, including when it was dropped as unreadable or of
// no use. Match and invitation messages are handled before the check for a controller, because
// they can come without one.
bool PartyLobby::OnMessage(const Backend::ScriptMessage& message) {
    if (message.code == Protocol::MatchPushes::kFound) {
        OnMatchFound(message.data);
        return true;
    }
    if (message.code == Protocol::MatchPushes::kUpdated) return true;
    if (message.code == Protocol::PartyPushes::kInvite) {
        // An invitation is shown whatever the current controller, none included.
        Protocol::InvitePush push;
        try {
            push = Protocol::ReadRecord<Protocol::InvitePush>(message.data);
        } catch (const Protocol::RecordError& e) {
            Base::Log::Warn("party: an unreadable invitation dropped: {}", e.what());
            return true;
        }
        // An invitation without a party id, or to the party the player is already in, is dropped.
        if (push.teamId.empty() || (Party() && push.teamId == Party()->PartyId())) return true;
        PartyInvitationInfo info;
        info.partyId = push.teamId;
        info.invitorId = push.from;
        // The inviter's id stands in when no name was sent.
        info.invitorName = push.fromName.empty() ? push.from : push.fromName;
        info.gameMode = static_cast<GameMode>(push.gameMode);
        info.inGameMode = static_cast<Lockstep::InGameMode>(push.inGameMode);
        info.eventId = push.eventId.empty() ? "none" : push.eventId;
        // An event type that cannot be read leaves the record's default.
        if (auto type = Base::EnumFromString<SpecialEventType>(push.eventType)) info.eventType = *type;
        // A repeated invitation to the same party replaces the older one and moves to the end of
        // the list.
        std::erase_if(invitations_, [&](const PartyInvitationInfo& i) { return i.partyId == info.partyId; });
        invitations_.push_back(info);
        if (invited) invited(info);
        return true;
    }
    // Member messages reach a controller only while there is one; with none they are dropped.
    if (!Party()) return false;
    // The custom requests see a message first; what they do not take goes on to the general ones.
    if (CustomPartyRequests* custom = Custom(); custom && custom->OnMessage(message)) return true;
    return Requests().OnMessage(message);
}

void PartyLobby::OnMatchFound(const Base::JsonValue& data) {
    Protocol::MatchFoundPush found;
    try {
        found = Protocol::ReadRecord<Protocol::MatchFoundPush>(data);
    } catch (const Protocol::RecordError& e) {
        Base::Log::Warn("party: an unreadable match found dropped: {}", e.what());
        return;
    }
    // Lobby is accepted as well as Searching, because a custom battle starts without a search. In
    // any other state the match is dropped.
    if (state_ != State::Searching && state_ != State::Lobby) {
        Base::Log::Info("party: match {} found while not searching: dropped", found.matchId);
        return;
    }
    // Set before the ticket is asked for, so a second push that arrives meanwhile is dropped by
    // the check above.
    state_ = State::Starting;
    Changed();
    Backend::EventRequest request = Backend::EventRequest::Ticket(found.room);
    // found is captured by copy, because the answer can come after this function has returned.
    replies_.Send(*needs_.service, std::move(request), [this, found](const Backend::Reply& reply) {
        std::optional<Protocol::TicketReply> ticket;
        if (!reply.HasErrors()) try {
                ticket = Protocol::ReadRecord<Protocol::TicketReply>(reply.ScriptData());
            } catch (const Protocol::RecordError&) {
            }
        // A failed request, an unreadable reply and a bad server address all end here as no
        // server, and the player goes back to the lobby.
        const std::optional<Realtime::ServerAddress> server =
            ticket ? Realtime::ParseServerAddress(ticket->server) : std::nullopt;
        if (!server) {
            Base::Log::Warn("party: no ticket for the room of match {}", found.matchId);
            Notice(ELZel::PARTY_ERROR_UNKNOWN);
            state_ = State::Lobby;
            Changed();
            return;
        }
        StartOnline(found, ticket->ticket, *server);
    });
}

void PartyLobby::StartOnline(const Protocol::MatchFoundPush& found, const std::string& ticket,
                             const Realtime::ServerAddress& server) {
    const PartyMember me = needs_.localMember();
    OnlineParty online;
    online.server = server;
    online.ticket = ticket;
    online.userId = me.id;
    online.name = found.room;
    online.matchPlayers = static_cast<int32_t>(found.participants.size());
    // The player's own party id must be known before the others can be compared with it, hence two
    // passes over the participants.
    std::string ownParty;
    for (const Protocol::MatchParticipant& p : found.participants)
        if (p.id == me.id)
            if (const Base::JsonValue* id = p.scriptData.Find("currentPartyId"); id && id->IsString())
                ownParty = id->AsString();
    online.partyId = ownParty;
    for (const Protocol::MatchParticipant& p : found.participants) {
        const Base::JsonValue* id = p.scriptData.Find("currentPartyId");
        // Leaves out the player, participants without a party id in text form, and those of other
        // parties.
        if (p.id == me.id || !id || !id->IsString() || id->AsString() != ownParty) continue;
        PartyMember member;
        member.id = p.id;
        member.displayName = p.displayName;
        online.members.push_back(member);
    }
    // The one added is the player, who is not in members: two mates make a size of 3.
    online.size = static_cast<int32_t>(online.members.size()) + 1;
    // Covers both sides, not just the party. A participant without a numeric team gets no entry,
    // and any number other than blue's counts as red.
    for (const Protocol::MatchParticipant& p : found.participants)
        if (const Base::JsonValue* team = p.scriptData.Find("team"); team && team->IsNumber())
            online.sides.emplace_back(
                p.id, team->AsInt() == Protocol::kBlueTeam ? Lockstep::TeamId::BLUE : Lockstep::TeamId::RED);
    online.custom = Party() && Party()->gameMode() == GameMode::CUSTOM_MODE;
    online.blueBots = found.matchData.blueBots;
    online.redBots = found.matchData.redBots;
    std::printf("party: match %s found, %d players, room %s\n", found.matchId.c_str(), online.matchPlayers,
                found.room.c_str());
    std::fflush(stdout);
    if (needs_.playOnline) needs_.playOnline(online, static_cast<Lockstep::InGameMode>(found.inGameMode));
}

}  // namespace Game
