/*
 * Takes the player's party from its opening through readiness and search to the start of a match,
 * with state_ deciding what is allowed at each point. Commands check the state and send requests
 * through PartyRequests; the answers come back through the callbacks set in Wire or as pushes
 * through OnMessage, and these move the state on and call Changed. The request objects belong to
 * one party controller, so they are fetched through Requests() each time and not kept. Update must
 * be called regularly with the current time: it drives the search count, the repeated queue
 * requests, the waits after a cancel and a postponed kick.
 */
#include "client/party/lobby/party_lobby.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <numeric>
#include <random>

#include <fmt/format.h>

#include "client/data/save/play_with_bots.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/realtime/region.h"
#include "protocol/party_records.h"
#include "protocol/records.h"
#include "protocol/session_records.h"
#include "rules/region_choice.h"
#include "sim/core/modes/mode_presets.h"

namespace Game {

namespace {

std::function<double(double, double)> DrawOrOwn(std::function<double(double, double)> draw) {
    if (draw) return draw;
    // The engine sits behind a shared pointer because a std::function may be copied: the copies
    // then draw on from one sequence and do not repeat each other's numbers.
    return [engine = std::make_shared<std::mt19937>(std::random_device{}())](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(*engine);
    };
}

std::vector<Rules::RegionPing> PingsOf(const std::vector<RegionDataInfo>& regions) {
    std::vector<Rules::RegionPing> pings;
    for (const RegionDataInfo& r : regions)
        if (IsMeasuredRegion(r)) pings.push_back({r.region, r.ping});
    return pings;
}

}  // namespace

// found_ is built from needs_.drawSeconds because the parameter has been moved from by then;
// needs_ must therefore stay declared before found_.
PartyLobby::PartyLobby(PartyLobbyNeeds needs) : needs_(std::move(needs)), found_(DrawOrOwn(needs_.drawSeconds)) {}

bool PartyLobby::IsHost() const {
    const PartyController* party = Party();
    // Without a party or a local member the player is no host, so the host's commands do nothing.
    return party && party->LocalMember() && party->CheckIsHost(party->LocalMember()->id);
}

int32_t PartyLobby::AverageTrophies(int32_t own, const std::vector<int32_t>& members) {
    // Summed in 64 bits, so that several large values cannot overflow. The count below includes
    // the player and is never zero.
    const int64_t sum = std::accumulate(members.begin(), members.end(), int64_t{own});
    const auto count = static_cast<int64_t>(members.size() + 1);
    // To the nearest whole trophy, a half to the even one; trophies are never negative.
    int64_t average = sum / count;
    // Compares twice the remainder with the count to stay in whole numbers. Trophies of 10 and 11
    // give 21 / 2 = 10 with a half left, and 10 is even, so it stays; 11 and 12 give 11 and a
    // half, which goes up to 12.
    const int64_t twiceRest = 2 * (sum % count);
    if (twiceRest > count || (twiceRest == count && average % 2 != 0)) ++average;
    return static_cast<int32_t>(average);
}

int32_t PartyLobby::PartyTrophies() const {
    const PartyController* party = Party();
    std::vector<int32_t> members;
    if (party)
        for (const auto& [id, member] : party->GetOtherPlayers()) members.push_back(member.trophies);
    // The local player's value is the one of the party's mode: an event party's is its event's.
    const int32_t own = !needs_.trophies ? 0
                        : party          ? needs_.trophies(party->gameMode(), party->EventId())
                                         : needs_.trophies(GameMode::RANKED, {});
    return AverageTrophies(own, members);
}

std::vector<int32_t> PartyLobby::SearchRegions(const std::vector<RegionDataInfo>& own,
                                               const std::vector<std::vector<RegionDataInfo>>& members) {
    std::vector<std::vector<Rules::RegionPing>> lists;
    // A player with no measured region adds no list at all, so OrderRegions is not handed an empty
    // one.
    if (auto mine = PingsOf(own); !mine.empty()) lists.push_back(std::move(mine));
    for (const auto& member : members)
        if (auto theirs = PingsOf(member); !theirs.empty()) lists.push_back(std::move(theirs));
    std::vector<int32_t> order = Rules::OrderRegions(lists, /*inParty=*/true);
    if (order.size() > kSearchRegions) order.resize(kSearchRegions);
    return order;
}

void PartyLobby::ChangeStatus(PlayerStatus status) {
    std::printf("party: status %s\n", std::string(Base::EnumToString(status)).c_str());
    std::fflush(stdout);
    if (needs_.changeStatus) needs_.changeStatus(status);
}

std::vector<RegionDataInfo> PartyLobby::BestRegions() const {
    std::vector<RegionDataInfo> best = needs_.bestRegions ? needs_.bestRegions() : std::vector<RegionDataInfo>{};
    // Unmeasured regions are dropped here. FindBattle goes back to needs_.bestRegions itself when
    // it needs one of them as a last resort.
    std::erase_if(best, [](const RegionDataInfo& r) { return !IsMeasuredRegion(r); });
    return best;
}

// Needs a current party controller, which it dereferences; callers check Party() first or have
// just set one.
PartyRequests& PartyLobby::Requests() {
    PartyController* current = Party();
    // Another controller means another party: the old request objects would still act on the
    // former one, so both are built anew.
    if (!requests_ || of_ != current) {
        // The custom requests were built on the old requests_, so they go before it is replaced.
        custom_.reset();
        requests_ = std::make_unique<PartyRequests>(*needs_.service, *current);
        of_ = current;
        // Has to come before the custom part below, which replaces the join callback set here with
        // its own.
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
                if (custom_) custom_->DropSurplusBots();
                Sound(LobbySound::CustomMemberJoined);
                Changed();
            };
        }
    }
    return *requests_;
}

CustomPartyRequests* PartyLobby::Custom() {
    if (!Party()) return nullptr;
    // Called for its effect: it makes custom_ match the current controller. For a party that is
    // not a custom battle custom_ stays null.
    Requests();
    return custom_.get();
}

void PartyLobby::Wire(PartyRequests& requests) {
    requests.notice = [this](ELZel key) { Notice(key); };
    requests.inMenu = needs_.inMenu;
    requests.onInvitedOffline = [this](const std::string& playerId) {
        if (needs_.playerOffline) needs_.playerOffline(playerId);
        Changed();
    };
    requests.onJoinOrCreateCallback = [this](const std::string& partyId) {
        Base::Log::Info("party: in party {}", partyId);
        state_ = State::Lobby;
        ready_ = false;
        Changed();
        // The lobby has drawn the whole party.
        if (PartyController* party = Party()) {
            // LeaveWhenKicked holds back while these two say that the party is still loading.
            party->IsLoading = false;
            party->IsDoneLoading = true;
        }
    };
    requests.onAnotherJoinsCallback = [this](const PartyMember&) {
        Sound(LobbySound::MemberJoined);
        Changed();
    };
    requests.onAnotherLeavesCallback = [this](const std::string&) { Changed(); };
    requests.onAnotherReadyCallback = [this](const std::string&, bool) { Changed(); };
    requests.onAnotherChangesInfoCallback = [this](const std::string&, int32_t, int32_t, int32_t, int32_t) {
        Changed();
    };
    requests.onChangeHostCallback = [this](const std::string&) {
        // A member who became the host is in the party, ready no more, and the backend hears so.
        if (IsHost()) ChangeStatus(PlayerStatus::IN_PARTY);
        Changed();
    };
    requests.onHostChangesRegion = [this](int32_t region) { OnHostChangesRegion(region); };
    requests.onChangeReadyCallback = [this](bool ready) {
        // The one place where ready_ turns true: SetReady merely asks, and the button follows the
        // answer.
        ready_ = ready;
        Changed();
    };
    requests.onFindMatchStartCallback = [this] {
        // A start heard outside the lobby, or heard twice, must not begin the count again.
        if (state_ != State::Lobby) return;
        state_ = State::Searching;
        ChangeStatus(PlayerStatus::FINDING_BATTLE);
        Sound(LobbySound::SearchStarted);
        // A member's wait starts with the host's word; the host's started with its find battle.
        if (!IsHost()) {
            // lastUpdate_ is negative until the first Update, hence the floor of zero.
            searchStartedAt_ = std::max(lastUpdate_, 0.0);
            found_.Start(Lockstep::LineUpOf(mode_).places, Party()->GetPlayersCount());
        }
        Changed();
    };
    requests.onFindMatchCanceledCallback = [this] { SearchCancelled(); };
    requests.onKicked = [this] {
        // Only noted here. LeaveWhenKicked acts on it at once if it can, and otherwise from a
        // later Update.
        kicked_ = true;
        ready_ = false;
        LeaveWhenKicked();
    };
    requests.onLeftForHome = [this] { LeftForHome(); };
}

void PartyLobby::LeaveWhenKicked() {
    // Outside the menu the kick stays pending; without an inMenu hook the player counts as being
    // in the menu.
    if (!kicked_ || (needs_.inMenu && !needs_.inMenu())) return;
    // A party the lobby is still building (a join or a regroup on its way) is let finish first.
    const PartyController* party = Party();
    if (state_ == State::Opening || (party && party->IsLoading && !party->IsDoneLoading)) return;
    // Cleared before the leaving starts, so that the next Update does not carry out the same kick
    // again.
    kicked_ = false;
    Base::Log::Info("party: removed from the party by its host");
    // The party the host removed the player from, unless another has been taken since.
    const bool stillIn = party && Requests().WasKicked();
    if (stillIn) Requests().LeaveParty();
    Notice(ELZel::PARTY_KICKED);
    // The state is looked at again because the leave may already have led to LeftForHome through
    // onLeftForHome.
    if (stillIn && state_ != State::Closed) LeftForHome();
}

void PartyLobby::LeftForHome() {
    // Closed first: the lobby's popup, closed on the way home, has no party left to leave.
    state_ = State::Closed;
    ready_ = false;
    waitingPlayAgain_ = false;
    if (needs_.goHome) needs_.goHome();
    Changed();
}

// Opening the lobby for the game mode it already has a party in only changes the battle mode.
// Otherwise the present party is left, the controller is switched and a new party is created.
void PartyLobby::Open(Lockstep::InGameMode mode, std::optional<GameMode> chosen) {
    const GameMode partyMode = chosen.value_or(PartyModeOf(mode));
    if (state_ == State::Starting) {
        // Back from a match: its party is the backend's until it is left.
        if (Party() && !Party()->PartyId().empty() && !Party()->IsLocalParty()) Requests().LeaveParty();
        state_ = State::Closed;
    }
    Sound(LobbySound::Opened);
    if (state_ != State::Closed && Party() && Party()->gameMode() == partyMode && !Party()->PartyId().empty()) {
        mode_ = mode;
        Party()->SetInGameModeForMatching(mode);
        Changed();
        return;
    }
    // The leave has to come before the controller is switched, since Requests() would otherwise
    // address the new controller and not the party being left.
    if (state_ != State::Closed) Leave();
    if (!needs_.parties->SetPartyController(partyMode)) {
        Notice(ELZel::PARTY_ERROR_UNKNOWN);
        return;
    }
    mode_ = mode;
    Party()->SetInGameModeForMatching(mode);
    // Set before the request goes out, so that an answer given at once is not overwritten.
    state_ = State::Opening;
    ready_ = false;
    waitingPlayAgain_ = false;
    Requests().CreateParty(needs_.localMember(), Protocol::kRegionNone, BestRegions(), [this](bool hasErrors) {
        // Only failure is handled here; success reaches the Lobby state through
        // onJoinOrCreateCallback.
        if (hasErrors) state_ = State::Closed;
        Changed();
    });
    Changed();
}

void PartyLobby::LeaveUnlessStarting() {
    // A match about to start keeps its party, so closing the lobby on the way into battle leaves
    // nothing.
    if (state_ != State::Starting && state_ != State::Closed) Leave();
}

void PartyLobby::Leave() {
    if (state_ == State::Closed || !Party()) return;
    Base::Log::Info("party: leaving party {}", Party()->PartyId());
    // SetReady acts only in the lobby; in another state this sends nothing, and ready_ is cleared
    // below in any case.
    if (ready_) SetReady(false);
    if (state_ == State::Searching && IsHost()) CancelFindBattle();
    Requests().LeaveParty();
    // An answer to the cancel that arrives after this finds no search, and SearchCancelled ignores
    // it.
    state_ = State::Closed;
    ready_ = false;
    Changed();
}

void PartyLobby::LeaveAfterMatch(const std::string& playAgainPartyId, int32_t secondsLeft) {
    PartyController* party = Party();
    if (!party) return;
    // Only a party whose match was starting is left this way; in another state the lobby is closed
    // without a request.
    if (state_ == State::Starting && !party->PartyId().empty()) Requests().LeaveAfterMatch();
    state_ = State::Closed;
    ready_ = false;
    party->playAgainPartyId = playAgainPartyId;
    // PlayAgainWaitLeft reads this once the party has regrouped, as long as the controller's timer
    // runs.
    party->waitingForPartyTimeLeft = secondsLeft;
    Changed();
}

void PartyLobby::TakeRegrouped() {
    PartyController* party = Party();
    if (!party || party->PartyId().empty()) return;
    // The party's requests follow the controller the regroup went through.
    Requests();
    // The same flags as after a join or a creation; with them a kick that waited for the loading
    // can be carried out.
    party->IsLoading = false;
    party->IsDoneLoading = true;
    Requests().ReleaseHeldMessages();
    mode_ = party->inGameMode();
    state_ = State::Lobby;
    ready_ = false;
    // The controller's countdown, which went on since the results, is the wait's clock. A custom battle's party
    // comes back whole: alone in it, the host waits for nobody.
    const bool alone = party->gameMode() == GameMode::CUSTOM_MODE && party->GetPlayersCount() <= 1;
    // With 20 seconds left and the timer running, a ranked party of one still waits, while a
    // custom battle's host alone does not.
    waitingPlayAgain_ = !alone && party->startPlayAgainTimer && party->waitingForPartyTimeLeft > 0;
    std::printf("party: regrouped in %s with %d players\n", party->PartyId().c_str(), party->GetPlayersCount());
    std::fflush(stdout);
    Sound(LobbySound::Opened);
    Changed();
}

void PartyLobby::OnHostChangesRegion(int32_t region) {
    const auto code = static_cast<Realtime::RegionCode>(region);
    // The region comes from another player's message, so its range is checked before it is used
    // for a name or a question.
    if (region < 0 || region >= Realtime::kRegionCount || code == Realtime::RegionCode::none) {
        Base::Log::Warn("party: the host's region {} is no realtime region; ignored", region);
        return;
    }
    int32_t ping = needs_.regionPing ? needs_.regionPing(region) : 0;
    // A region without a measured ping is shown as 1000, so that it does not look like the fastest
    // of all.
    if (ping < 1) ping = 1000;
    std::string name(Realtime::RegionName(code));
    // The character is taken as unsigned because toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    std::printf("party: the host moved the party to %s\n", name.c_str());
    std::fflush(stdout);
    // With nobody to ask, the player neither follows the party nor leaves it.
    if (!needs_.question) return;
    // The first answer moves the player to the party's region, the second leaves the party.
    needs_.question(
        EDialogType::DIALOG_008, {name, std::to_string(ping)},
        [this, region] {
            std::printf("party: following the party to region %d\n", region);
            std::fflush(stdout);
            if (needs_.changeRegion) needs_.changeRegion(region);
        },
        [this] { Leave(); });
}

void PartyLobby::Sound(LobbySound sound) {
    Base::Log::Info("party: sound {}", Base::EnumToString(sound));
    if (needs_.sound) needs_.sound(sound);
}

int32_t PartyLobby::PlayAgainWaitLeft() const {
    const PartyController* party = Party();
    if (!waitingPlayAgain_ || !party || !party->startPlayAgainTimer) return 0;
    // The countdown may have run below zero; callers take zero as no wait.
    return std::max(party->waitingForPartyTimeLeft, 0);
}

void PartyLobby::Invite(std::string_view typed) {
    // An id typed or pasted into the box may carry spaces around it.
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    // For two spaces, "ab12" and one more space, first is 2 and the last character is at 5, so 5 -
    // 2 + 1 = 4 characters are kept.
    const std::string playerId(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
    if (state_ != State::Lobby || IsSolo()) return;
    if (ready_) return Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
    if (Party()->GetPlayersCount() >= Party()->MaxPlayers()) return Notice(ELZel::PARTY_JOIN_ERROR_MAX);
    Requests().InviteToParty(playerId, mode_);
}

void PartyLobby::Accept(const PartyInvitationInfo& invitation) {
    if (state_ == State::Searching || state_ == State::Starting) return Notice(ELZel::PARTY_JOIN_ERROR_STARTED);
    // A ready member's accept joins nothing, and says nothing of it.
    if (ready_) return;
    // The controller must be the one for the invitation's game mode before Requests() is called,
    // because the join goes through it.
    if (!needs_.parties->SetPartyController(invitation.gameMode)) return Notice(ELZel::PARTY_ERROR_UNKNOWN);
    mode_ = invitation.inGameMode;
    Party()->SetInGameModeForMatching(mode_);
    // Kept for a refused join. An Opening state is not gone back to but becomes Closed, so the
    // lobby cannot hang in it.
    const State before = state_;
    state_ = State::Opening;
    Requests().JoinParty(needs_.localMember(), invitation.partyId, BestRegions(), [this, before](JoinPartyErrors code) {
        // A refused join leaves the player where it was.
        if (code != JoinPartyErrors::SUCCESS) state_ = before == State::Opening ? State::Closed : before;
        Changed();
    });
    Changed();
}

void PartyLobby::FindRoom(const std::string& partyId, std::function<void(bool hasError)> done) {
    // The player's own room counts as not found. Every refusal here still calls done, because the
    // panel waits for an answer.
    if (state_ != State::Lobby || ready_ || !Party() || partyId == Party()->PartyId()) {
        if (ready_) Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
        return done(true);
    }
    // The controller is not switched, unlike in Accept: the room is joined through the one the
    // lobby already has.
    state_ = State::Opening;
    Requests().JoinParty(needs_.localMember(), partyId, BestRegions(),
                         [this, done = std::move(done)](JoinPartyErrors code) {
                             // A refused join leaves the player in its own party.
                             if (code != JoinPartyErrors::SUCCESS) state_ = State::Lobby;
                             Changed();
                             done(code != JoinPartyErrors::SUCCESS);
                         });
    Changed();
}

void PartyLobby::SetReady(bool ready) {
    // A host has no readiness of its own, and asking for the present value sends nothing.
    if (state_ != State::Lobby || IsHost() || ready == ready_) return;
    if (PlayAgainWaitLeft() > 0) return Toast(kMustWaitForOthers);
    if (ReadyBlocked()) return;
    Sound(ready ? LobbySound::Ready : LobbySound::ReadyTakenBack);
    // ready_ is left alone until onChangeReadyCallback reports the change.
    Requests().ChangeReady(ready);
}

void PartyLobby::Toast(const std::string& text) {
    std::printf("party: notice \"%s\"\n", text.c_str());
    std::fflush(stdout);
    if (needs_.toast) needs_.toast(text);
}

// Returns true when it has put up a dialog and the search must not start. Without a dialog hook it
// never stops one.
bool PartyLobby::DeadlineStops() {
    const PartyController* party = Party();
    if (!party || !needs_.dialog) return false;
    std::optional<EDialogType> dialog;
    std::vector<std::string> params;
    switch (party->gameMode()) {
        case GameMode::SPECIAL_EVENT: {
            const std::optional<int32_t> left =
                needs_.eventSecondsLeft ? needs_.eventSecondsLeft(party->EventId()) : std::nullopt;
            // An event whose remaining time is unknown is treated as ending, and stops the search.
            if (left && *left > kEventLastSeconds) return false;
            dialog = EDialogType::DIALOG_604;
            params = {std::to_string(kEventLastSeconds / 60)};
            break;
        }
        case GameMode::RANKED:
        case GameMode::SURVIVAL:
        case GameMode::KING: {
            const std::optional<int32_t> left = needs_.seasonSecondsLeft ? needs_.seasonSecondsLeft() : std::nullopt;
            // Here an unknown time does not stop the search, the opposite of the event's case
            // above.
            if (!left || *left > kSeasonLastSeconds) return false;
            dialog = EDialogType::DIALOG_001;
            // A season already past its end is shown as zero and not as a negative time.
            const int32_t seconds = std::max(*left, 0);
            params = {needs_.formatDuration ? needs_.formatDuration(seconds) : std::to_string(seconds)};
            break;
        }
        default:
            return false;
    }
    std::printf("party: deadline %s\n", std::string(Base::EnumToString(*dialog)).c_str());
    std::fflush(stdout);
    // A ready member is not let out of the party: the backend would refuse it too.
    needs_.dialog(*dialog, params, [this] {
        if (ready_) return Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
        Leave();
    });
    return true;
}

void PartyLobby::ChangeHero(int32_t hero, int32_t s1, int32_t s2, int32_t skin) {
    PartyMember* me = Party() ? Party()->MutableLocalMember() : nullptr;
    if (!me || state_ != State::Lobby) return;
    if (ready_) return Notice(ELZel::PARTY_ACTIONS_ERROR_READY);
    // The local copy is written first, so the lobby shows the new hero without waiting for the
    // backend.
    me->heroUsing = static_cast<Lockstep::HeroType>(hero);
    me->skillOne = static_cast<Lockstep::SkillType>(s1);
    me->skillTwo = static_cast<Lockstep::SkillType>(s2);
    // Only the last two digits are kept in the member's record, so 1203 becomes 3, while the
    // request below carries the whole number.
    me->skinUsing = static_cast<uint8_t>(skin % 100);
    if (!Party()->IsLocalParty()) Requests().ChangeInfo(hero, s1, s2, skin);
    Changed();
}

void PartyLobby::Kick(const std::string& playerId) {
    if (state_ != State::Lobby || !IsHost()) return;
    Requests().KickPlayer(playerId);
}

// After the refusals there are three ways on: a custom battle is started by the backend, a player
// alone with few battles gets a local match, and everyone else enters the queue. state_ does not
// become Searching here but in onFindMatchStartCallback.
void PartyLobby::FindBattle(double now) {
    if (state_ != State::Lobby || !IsHost()) return;
    PartyController& party = *Party();
    if (PlayAgainWaitLeft() > 0) return Toast(kMustWaitForOthers);
    if (FindBlocked()) return Notice(ELZel::PARTY_FIND_ERROR_READY);
    // It has shown its own dialog by then, so no further notice is given.
    if (DeadlineStops()) return;
    if (!party.AbleToFindMatch()) return Notice(ELZel::PARTY_FIND_ERROR_READY);
    Sound(LobbySound::FindPressed);
    waitingPlayAgain_ = false;
    if (party.gameMode() == GameMode::CUSTOM_MODE) {
        // A custom battle searches nobody: the backend starts the party's own match at once.
        Requests().CallToFindMatch();
        std::printf("party: starting a custom battle\n");
        std::fflush(stdout);
        return;
    }
    // Without a battle count the limit itself is taken, which rules the local match out.
    const int32_t battles = needs_.battles ? needs_.battles() : MAX_BATTLE_PLAY_WITH_BOT;
    if (party.GetOtherPlayers().empty() && battles < MAX_BATTLE_PLAY_WITH_BOT) {
        Base::Log::Info("party: {} battles played alone: a local match", battles);
        // Set before the match is launched, so that LeaveUnlessStarting keeps the party if the
        // lobby closes meanwhile.
        state_ = State::Starting;
        Changed();
        if (needs_.playLocal) needs_.playLocal(mode_);
        return;
    }
    std::vector<std::vector<RegionDataInfo>> memberRegions;
    for (const auto& [id, member] : party.GetOtherPlayers()) memberRegions.push_back(member.regions);
    const std::vector<RegionDataInfo> own = BestRegions();
    // With no region measured the search goes by the local player's first best region, then by the one the
    // realtime link is on; with neither no search can be placed.
    std::vector<int32_t> searchRegions = SearchRegions(own, memberRegions);
    // The list is read unfiltered here, as BestRegions would have dropped the very entries this
    // step is looking for.
    if (searchRegions.empty() && needs_.bestRegions)
        for (const RegionDataInfo& r : needs_.bestRegions())
            if (Protocol::IsRealRegion(r.region)) {
                searchRegions = {r.region};
                break;
            }
    if (const int32_t linked = needs_.connectedRegion ? needs_.connectedRegion() : Protocol::kRegionNone;
        searchRegions.empty() && Protocol::IsRealRegion(linked))
        searchRegions = {linked};
    if (searchRegions.empty()) {
        Base::Log::Warn("party: no region to search in, measured, best or linked");
        if (needs_.errorOccurred) needs_.errorOccurred();
        return;
    }
    // Trophies and regions are kept for the whole search: a repeated request and the cancel must
    // name the same values the party queued with.
    searchTrophies_ = PartyTrophies();
    searchRegions_ = std::move(searchRegions);
    searchStartedAt_ = now;
    lastUpdate_ = now;
    retryAt_ = -1;
    searchRetries_ = 0;
    // The count starts before the request, because onFindMatchStartCallback starts it only for
    // members who are not the host.
    found_.Start(Lockstep::LineUpOf(mode_).places, party.GetPlayersCount());
    Requests().CallToFindMatch();
    RequestMatchMaking();
    std::string regions;
    for (const RegionDataInfo& r : own) regions += fmt::format(" {}:{}ms", r.region, r.ping);
    std::printf("party: searching %s with %d trophies, regions%s\n", std::string(Base::EnumToString(mode_)).c_str(),
                searchTrophies_, regions.empty() ? " none measured" : regions.c_str());
    std::fflush(stdout);
}

void PartyLobby::RequestMatchMaking() {
    Requests().RequestMatchMaking(
        searchRegions_, searchTrophies_, mode_, [this](bool hasErrors, std::optional<ELZel> closed) {
            if (!hasErrors) return;
            // The search was already over when the refusal came, so there is nothing to repeat.
            if (state_ != State::Searching) return Notice(ELZel::PARTY_ERROR_UNKNOWN);
            // Asking again would be refused for as long as the party waited: the search ends, and the party hears why.
            if (closed) {
                CancelFindBattle();
                return Notice(*closed);
            }
            // The search goes on: the request is sent again, its ticket replacing any the backend kept.
            Base::Log::Info("party: the queue request was refused; again in {} s", kRetrySeconds);
            // The time is counted from the last Update, since the answer brings no clock of its
            // own; Update sends the request when it is due.
            retryAt_ = lastUpdate_ + kRetrySeconds;
        });
}

void PartyLobby::Update(double now) {
    // The first call has nothing to measure from and counts as zero, as does a clock that went
    // backwards.
    const double delta = lastUpdate_ < 0 ? 0 : std::max(0.0, now - lastUpdate_);
    lastUpdate_ = now;
    // A kick heard during a battle or while the party was loading is carried out from here once
    // that is over.
    LeaveWhenKicked();
    // A negative value means that no wait is running. Changed is called once as the wait ends, so
    // that the lobby can offer the search again.
    if (findBlockedSince_ >= 0 && !FindBlocked()) {
        findBlockedSince_ = -1;
        Changed();
    }
    if (state_ != State::Searching) {
        retryAt_ = -1;
        return;
    }
    const int32_t before = found_.Shown();
    found_.Tick(delta);
    // The tick runs on every update, but the lobby is redrawn only when the number shown is
    // another one.
    if (found_.Shown() != before) Changed();
    // Only the host repeats the request, as only the host placed it.
    if (retryAt_ >= 0 && now >= retryAt_ && IsHost()) {
        retryAt_ = -1;
        ++searchRetries_;
        // The count begins anew with the same number of places but the party's present size, which
        // may have changed since.
        found_.Start(found_.MaxPlayer(), Party()->GetPlayersCount());
        RequestMatchMaking();
        Changed();
    }
}

void PartyLobby::CancelFindBattle() {
    if (state_ != State::Searching) return;
    // Any member of a party may stop its search: every member then hears it cancelled. A player alone cancels
    // its own queue ticket by the queue's short code.
    if (Party()->GetPlayersCount() > 1) return Requests().CallToCancelFindMatch();
    // Uses the trophies the search was queued with, so the code names the same queue even if the
    // party's average has moved.
    const std::string code = CancelShortCode(mode_, searchTrophies_);
    if (code.empty())
        Base::Log::Warn("party: cancel of a search of {}, a mode without a short code", Base::EnumToString(mode_));
    Requests().CancelMatchmaking(code, searchTrophies_, mode_, [this](bool hasErrors) {
        // Refused (the match was found already): the search goes on.
        if (hasErrors) return Base::Log::Info("party: the cancel of the search was refused");
        SearchCancelled();
    });
}

std::string PartyLobby::CancelShortCode(Lockstep::InGameMode mode, int32_t trophies) {
    switch (mode) {
        case Lockstep::InGameMode::TEAM_COLLECT_STAR:
            // The limit itself still belongs to the lower queue; only a value above it gives the
            // high one.
            return trophies > kHighQueueTrophies ? "PM_HIGH" : "PM";
        case Lockstep::InGameMode::SOLO_SURVIVAL:
            return "SURVIVAL_MATCH_SOLO";
        case Lockstep::InGameMode::DUAL_SURVIVAL:
            return "SURVIVAL_MATCH_DUAL";
        case Lockstep::InGameMode::KING:
            return "KING_MATCH";
        default:
            return {};
    }
}

void PartyLobby::SearchCancelled() {
    // The cancel may be heard twice, as a push and as the answer to the request; the second one
    // finds the lobby and does nothing.
    if (state_ != State::Searching) return;
    state_ = State::Lobby;
    ChangeStatus(PlayerStatus::IN_PARTY);
    Sound(LobbySound::SearchCancelled);
    // A member readies again for the next search, and not before its ready button has stood still a while,
    // so that the host never starts one on a readiness given for the last.
    if (!IsHost()) {
        // The member's ready button is held from now until this time.
        readyBlockedUntil_ = std::max(lastUpdate_, 0.0) + kReadyAfterCancelSeconds;
        if (ready_) Requests().ChangeReady(false);
    } else {
        // The host's search is held from this moment; FindBlocked decides for how long and Update
        // clears it.
        findBlockedSince_ = std::max(lastUpdate_, 0.0);
    }
    Changed();
}

bool PartyLobby::FindBlocked() const {
    if (findBlockedSince_ < 0) return false;
    // With local playing data the wait is a fixed number of seconds. Otherwise it lasts until the
    // realtime link reports itself settled, and without that hook there is no wait at all.
    if (needs_.playingDataLocal && needs_.playingDataLocal())
        return lastUpdate_ < findBlockedSince_ + kFindAfterCancelLocalSeconds;
    return needs_.realtimeSettled && !needs_.realtimeSettled();
}

// Returns whether the message was taken. The two match pushes are always taken, even when the
// state gives them no effect.
bool PartyLobby::OnMessage(const Backend::ScriptMessage& message) {
    if (message.code == Protocol::MatchPushes::kFound) {
        OnMatchFound(message.data);
        return true;
    }
    if (message.code == Protocol::MatchPushes::kUpdated) {
        if (state_ != State::Searching) return true;
        if (auto update = PushOf<Protocol::MatchUpdatedPush>(message.data, message.code)) {
            found_.OnUpdated(*update);
            std::printf("party: found %d/%d\n", found_.Shown(), found_.MaxPlayer());
            std::fflush(stdout);
            Changed();
        }
        return true;
    }
    // Member messages reach a controller only while there is one; with none they are dropped.
    if (!Party()) return false;
    // The custom requests are asked first; what they do not take goes on to the general ones.
    if (CustomPartyRequests* custom = Custom(); custom && custom->OnMessage(message)) return true;
    return Requests().OnMessage(message);
}

void PartyLobby::OnMatchFound(const Base::JsonValue& data) {
    Protocol::MatchFoundPush found;
    try {
        found = Protocol::ReadRecord<Protocol::MatchFoundPush>(data);
    } catch (const Protocol::RecordError& e) {
        // The state is unchanged at this point, so a search goes on as if nothing had come.
        Base::Log::Warn("party: an unreadable match found dropped: {}", e.what());
        return;
    }
    // The lobby is accepted too, because FindBattle starts a custom battle without changing the
    // state itself. A second push for a match already starting is dropped.
    if (state_ != State::Searching && state_ != State::Lobby) {
        Base::Log::Info("party: match {} found while not searching: dropped", found.matchId);
        return;
    }
    state_ = State::Starting;
    found_.OnFound();
    // In battle from the match found on, as the backend has it too.
    ChangeStatus(PlayerStatus::IN_BATTLE);
    Changed();
    Backend::EventRequest request = Backend::EventRequest::Ticket(found.room);
    // The push is captured by value, since the reply may come after this method has returned.
    replies_.Send(*needs_.service, std::move(request), [this, found](const Backend::Reply& reply) {
        std::optional<Protocol::TicketReply> ticket;
        // A failed reply and an unreadable one both leave the ticket empty, and so end in the same
        // way as a bad server address below.
        if (!reply.HasErrors()) try {
                ticket = Protocol::ReadRecord<Protocol::TicketReply>(reply.ScriptData());
            } catch (const Protocol::RecordError&) {
            }
        const std::optional<Realtime::ServerAddress> server =
            ticket ? Realtime::ParseServerAddress(ticket->server) : std::nullopt;
        if (!server) {
            Base::Log::Warn("party: no ticket for the room of match {}", found.matchId);
            Notice(ELZel::PARTY_ERROR_UNKNOWN);
            // The party is kept: the player stands in the lobby again and can take part in another
            // search.
            state_ = State::Lobby;
            ChangeStatus(PlayerStatus::IN_PARTY);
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
    // Whoever of the match comes first makes its room, marked with the trophies its party queued with.
    online.trophies = PartyTrophies();
    online.matchPlayers = static_cast<int32_t>(found.participants.size());
    std::string ownParty;
    // The first pass finds the player's own entry. Its party id must be known before the others
    // are compared, as they may stand before it in the list.
    for (const Protocol::MatchParticipant& p : found.participants) {
        if (p.id != me.id) continue;
        online.playerName = p.displayName;
        if (const Base::JsonValue* id = p.scriptData.Find("currentPartyId"); id && id->IsString())
            ownParty = id->AsString();
    }
    online.partyId = ownParty;
    // Collects the rest of the player's party: with A and the player in party p1 and B in p2, only
    // A is added and the size below becomes 2.
    for (const Protocol::MatchParticipant& p : found.participants) {
        const Base::JsonValue* id = p.scriptData.Find("currentPartyId");
        if (p.id == me.id || !id || !id->IsString() || id->AsString() != ownParty) continue;
        PartyMember member;
        member.id = p.id;
        member.displayName = p.displayName;
        online.members.push_back(member);
    }
    // The local player is not among the members, hence the one added.
    online.size = static_cast<int32_t>(online.members.size()) + 1;
    // A participant without a numeric team gets no side here; a number other than the blue team's
    // counts as red.
    for (const Protocol::MatchParticipant& p : found.participants)
        if (const Base::JsonValue* team = p.scriptData.Find("team"); team && team->IsNumber())
            online.sides.emplace_back(
                p.id, team->AsInt() == Protocol::kBlueTeam ? Lockstep::TeamId::BLUE : Lockstep::TeamId::RED);
    online.custom = Party() && Party()->gameMode() == GameMode::CUSTOM_MODE;
    if (Party()) online.partyMode = Party()->gameMode();
    if (Party()) online.hostId = Party()->HostId();
    // The cast gives null for another kind of party and for none, and then the map id keeps its
    // default.
    if (const auto* custom = dynamic_cast<const CustomModePartyController*>(Party())) online.mapId = custom->GetMapId();
    online.blueBots = found.matchData.blueBots;
    online.redBots = found.matchData.redBots;
    std::printf("party: match %s found, %d players, room %s\n", found.matchId.c_str(), online.matchPlayers,
                found.room.c_str());
    std::fflush(stdout);
    if (needs_.playOnline) needs_.playOnline(online, static_cast<Lockstep::InGameMode>(found.inGameMode));
}

}  // namespace Game
