#include "client/social/matchmaking/new_match_making_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "client/ads/ads.h"
#include "platform/base/log.h"

namespace Game {
namespace {

constexpr const char* kPartyKey = "PP";
constexpr const char* kPlayerProps = "PHPS";
constexpr const char* kTeam = "PT";
constexpr const char* kStart = "SG";
constexpr const char* kStartTime = "TSG";
constexpr const char* kBotMark = "BOT";
// A bot's key: "BOT", its team, its name and the count of bots added, joined by '_'.
constexpr size_t kBotKeyPieces = 4;
// In a found match's room every participant and bot is a key of the room: "BOT", the team, the name, the slot
// index and the player's id (a bot's: "IsBot"), joined by '_'.
constexpr size_t kParticipantKeyPieces = 5;
constexpr const char* kBotId = "IsBot";
constexpr const char* kRoomCreatedAt = "TCG";
constexpr const char* kTrophyKey = "C0";
constexpr const char* kMap = "MAP";
constexpr const char* kBotTime = "TAB";
// The master published every player and bot; a player saw it.
constexpr const char* kDone = "DA";
constexpr const char* kAcknowledged = "PPL";
constexpr float kAcknowledgedValue = 0.5f;

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string Dashed(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

// The record under a key of a property table; none when the key holds no record. Throws
// std::invalid_argument for a record whose bytes do not read.
std::optional<PlayerRoomProps> RecordIn(const Realtime::Properties& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? std::nullopt : PlayerRoomProps::FromValue(it->second);
}

}  // namespace

NewMatchMakingManager::NewMatchMakingManager(Realtime::RoomClient& room, PartyController& party,
                                             BotMatchingManager& botFill, MatchMakingSetup setup)
    : room_(room), party_(party), botFill_(botFill), setup_(std::move(setup)) {
    PlayerRoomProps::Register(room_.Types());
    Listen(true);
}

NewMatchMakingManager::~NewMatchMakingManager() = default;

void NewMatchMakingManager::Listen(bool on) {
    if (on == Listening()) return;
    if (!on) {
        handler_.reset();
        listening_.reset();
        return;
    }
    listening_.emplace(room_, *this);
    handler_.emplace(room_, [this](uint8_t code, const Realtime::Value& content, int32_t sender) {
        OnCallEvent(code, sender, content);
    });
}

double NewMatchMakingManager::Now() const {
    if (setup_.now) return setup_.now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int32_t NewMatchMakingManager::ServerSeconds() const {
    if (setup_.serverSeconds) return setup_.serverSeconds();
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

void NewMatchMakingManager::CallEvent(RoomEventCode code) {
    if (!room_.OfflineMode())
        room_.RaiseEvent(code, Realtime::Value{}, {.Target = Realtime::EventTarget::Others, .Reliable = false});
    const Realtime::Player* local = room_.LocalPlayer();
    OnCallEvent(code, local ? local->ActorNumber : 0, Realtime::Value{});
}

void NewMatchMakingManager::OnCallEvent(uint8_t code, int32_t sender, const Realtime::Value&) {
    const Realtime::Player* local = room_.LocalPlayer();
    if (!local) return;
    const bool fromOther = sender != local->ActorNumber;
    switch (code) {
        case CALL_FOR_MASTER:
            if (fromOther) isMasterClientAnwser_ = true;
            if (fromOther && room_.IsMasterClient()) {
                CallEvent(MASTER_ANWSER);
                CheckToSetTeam();
            }
            return;
        case MASTER_ANWSER: {
            // Only the master's answer counts: anyone else's would keep a member waiting on a master that is gone.
            const Realtime::RoomInfo* room = room_.CurrentRoom();
            if (!room || sender != room->MasterClientId) {
                Base::Log::Warn("an answer for the master came from actor {}, who is not the master", sender);
                return;
            }
            isMasterClientAnwser_ = true;
            calledMasterAt_.reset();
            return;
        }
        case LOAD_SCENE_SUCCESS:
            // A player that says its match scene is loaded counts once, however often it says so.
            if (std::find(listUserSuccess_.begin(), listUserSuccess_.end(), sender) == listUserSuccess_.end())
                listUserSuccess_.push_back(sender);
            return;
        default:
            return;
    }
}

void NewMatchMakingManager::SelfUpdate() {
    if (leavePartyAt_ && Now() >= *leavePartyAt_) {
        leavePartyAt_.reset();
        party_.RemoveAllPlayerInParty();
        Fail(leaveReason_);
    }
    if (isStarted_) return;
    PublishBots();
    CheckReady();
    WaitPlayerReady();
    if (!calledMasterAt_ || isMasterClientAnwser_) return;
    if (Now() - *calledMasterAt_ < kWaitForMasterSeconds) return;
    calledMasterAt_.reset();
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    // A closed room has its teams: the master did its part, whatever became of its answer.
    if (!room || !room->IsOpen || myTeamId_ != Lockstep::TeamId::NONE) return;
    // The master said nothing: the next player by actor number takes its place, and sets the teams.
    const Realtime::Player* next = room_.NextPlayer(room->MasterClientId);
    if (next && next->ActorNumber != room->MasterClientId) {
        Base::Log::Info("the master (actor {}) did not answer; actor {} takes over", room->MasterClientId,
                        next->ActorNumber);
        room_.SetMasterClient(next->ActorNumber);
    }
}

void NewMatchMakingManager::PublishBots() {
    if (!botFill_.Filling()) return;
    // Only the master publishes; a fill that lost the master role stops.
    if (!room_.IsMasterClient()) return botFill_.StopFilling();
    for (const AddedBot& bot : botFill_.Update(Now())) {
        // In a found match's room a bot takes the next slot after the participants.
        const std::string key = ParticipantKeys()
                                    ? fmt::format("{}_{}_{}_{}_{}", kBotMark, bot.team, Dashed(bot.profile.playerName),
                                                  participants_ + botsPublished_++, kBotId)
                                    : bot.roomKey;
        room_.SetRoomProperties({{key, ParsePlayerRoomProps(bot.profile).ToValue()}});
    }
}

bool NewMatchMakingManager::IsReadyForBattle() const {
    if (myTeamId_ == Lockstep::TeamId::NONE) return false;
    size_t members = 0;
    for (const auto& [team, list] : allTeamsMembersDict_) members += list.size();
    return static_cast<int32_t>(members) >= setup_.MAX_PLAYER;
}

void NewMatchMakingManager::CheckReady() {
    if (!waitingReady_ || isStarted_ || !failure_.empty() || !IsReadyForBattle()) return;
    if (!AcknowledgesRoom()) return RaiseToStartGame();
    // Every player and bot is in the room: the master says so, once, unless an earlier master did.
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    bool done = false;
    if (!room_.IsMasterClient() || doneWritten_ || botFill_.Filling() || !room ||
        Realtime::TryGet(room->CustomProperties, kDone, done))
        return;
    doneWritten_ = true;
    room_.SetRoomProperties({{kDone, true}});
}

void NewMatchMakingManager::WaitPlayerReady() {
    if (!waitReadySince_ || startRaised_ || !failure_.empty()) return;
    // A master that lost its role, or a start some master flagged already (whose stamp must stand), waits no more.
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    bool started = false;
    if (!room_.IsMasterClient() || !room || (Realtime::TryGet(room->CustomProperties, kStart, started) && started))
        return waitReadySince_.reset();
    // Every real player of the team lists said it saw the room, or the wait is over.
    size_t players = 0;
    for (const auto& [team, members] : allTeamsMembersDict_)
        players += static_cast<size_t>(std::count_if(members.begin(), members.end(), [this](const TeamMember& m) {
            return !m.isBot &&
                   std::find(listPlayerIdReady_.begin(), listPlayerIdReady_.end(), m.id) == listPlayerIdReady_.end();
        }));
    if (players > 0 && Now() - *waitReadySince_ < kWaitAcknowledgeSeconds) return;
    waitReadySince_.reset();
    RaiseToStartGame();
}

void NewMatchMakingManager::RaiseToStartGame() {
    // Every client waits for the start; the master gives it, once.
    if (!room_.IsMasterClient() || startRaised_) return;
    startRaised_ = true;
    room_.SetRoomOpen(false);
    room_.SetRoomVisible(false);
    room_.SetRoomProperties({{kStart, true}, {kStartTime, ServerSeconds()}});
}

void NewMatchMakingManager::RemoveFromTeams(const std::string& id) {
    auto drop = [&id](std::vector<TeamMember>& list) {
        std::erase_if(list, [&id](const TeamMember& m) { return m.id == id; });
    };
    for (auto& [team, members] : allTeamsMembersDict_) drop(members);
    drop(listTeamA_);
    drop(listTeamB_);
}

void NewMatchMakingManager::AddOtherToListTeam(const TeamMember& member, Lockstep::TeamId teamId) {
    if (teamId == Lockstep::TeamId::NONE) return;
    auto add = [&member](std::vector<TeamMember>& list) {
        if (std::none_of(list.begin(), list.end(), [&](const TeamMember& m) { return m.id == member.id; }))
            list.push_back(member);
    };
    add(allTeamsMembersDict_[static_cast<int32_t>(teamId)]);
    if (setup_.mode == Lockstep::InGameMode::TEAM_COLLECT_STAR)
        add(teamId == Lockstep::TeamId::BLUE ? listTeamA_ : listTeamB_);
}

void NewMatchMakingManager::OnMasterClientSwitched(const Realtime::Player& master) {
    if (isStarted_ || !master.IsLocal) return;
    CallEvent(MASTER_ANWSER);
    // The room was published by the master before: the new one only waits for the acknowledgements it has not
    // seen yet, for the time the wait allows, and flags the start.
    if (AcknowledgesRoom() && isDoneGetRoomInfo_) {
        waitReadySince_ = Now();
        return;
    }
    // With the room still open the teams are not set yet, and the new master sets them; else it only waits
    // for every place to be known, to give the start itself.
    if (const Realtime::RoomInfo* room = room_.CurrentRoom(); room && room->IsOpen) return CheckToSetTeam();
    CheckReady();
}

std::string NewMatchMakingManager::GetRoomNameUnique(const Realtime::RoomInfo& room) {
    auto created = room.CustomProperties.find(kRoomCreatedAt);
    const int32_t* at = created == room.CustomProperties.end() ? nullptr : created->second.Get<int32_t>();
    return room.Name + "-" + std::to_string(at ? *at : 0);
}

std::string NewMatchMakingManager::ParsePartyId(const std::string& partyId, int32_t count) {
    return fmt::format("{}{}_{}", kPartyKey, partyId, count);
}

int32_t NewMatchMakingManager::GetCountOfTeam(const std::string& key) {
    const std::vector<std::string> pieces = Split(key, '_');
    if (pieces.size() < 2) return 0;
    return ParseInt(pieces.back()).value_or(0);
}

bool NewMatchMakingManager::Connect(bool offline) {
    const std::optional<PartyMember>& local = party_.LocalMember();
    if (!local) return false;
    // A link that is up already, on the right side of offline mode, goes on from there.
    if (room_.IsConnectedAndReady() && room_.OfflineMode() == offline) {
        OnConnectedToMaster();
        return true;
    }
    room_.SetOfflineMode(offline);
    room_.SetUserId(local->id);
    room_.SetNickname(local->displayName);
    if (!offline && setup_.connect) {
        setup_.connect();
        return true;
    }
    return room_.ConnectUsingSettings();
}

void NewMatchMakingManager::ResetData() {
    dicPlayers_.clear();
    dicPartyPlayers_.clear();
    dicPartys_.clear();
    listUserSuccess_.clear();
    currentMatchingResult_ = MatchingTeamResult{};
    allTeamsMembersDict_.clear();
    listTeamA_.clear();
    listTeamB_.clear();
    realPlayerTeamA_ = realPlayerTeamB_ = 0;
    countAttemptJoin_ = 0;
    roomIdCache_.clear();
    waitingReady_ = startRaised_ = searchAfterLeave_ = doneWritten_ = isDoneGetRoomInfo_ = false;
    participants_ = botsPublished_ = 0;
    listPlayerIdReady_.clear();
    waitReadySince_.reset();
    leavePartyAt_.reset();
    // A fill for the room being left must not reach the next one.
    botFill_.StopFilling();
    teamsSet_ = isStarted_ = isPlayWithBot_ = isMasterClientAnwser_ = joined_ = isWaitingAddBot_ = false;
    calledMasterAt_.reset();
    rejoinTooLate_.reset();
    failure_.clear();
    players_.clear();
    slotActors_.clear();
    mainPlayerIndex_ = -1;
    myTeamId_ = Lockstep::TeamId::NONE;
    if (room_.InRoom()) {
        room_.SetLocalPlayerProperties({{kTeam, Realtime::Value{}}, {kPartyKey, Realtime::Value{}}});
        room_.LeaveRoom();
    }
}

Realtime::RoomOptions NewMatchMakingManager::MatchRoomOptions() const {
    Realtime::RoomOptions options;
    options.MaxPlayers = static_cast<uint8_t>(std::clamp(GetMaxPlayerInRoom(), 1, 255));
    options.IsVisible = false;
    options.PlayerTtlMs = kRoomTtlMs;
    options.EmptyRoomTtlMs = kRoomTtlMs;
    options.CustomProperties = {{kTrophyKey, setup_.roomTrophies.value_or(party_.Player().trophies)},
                                {kStart, false},
                                {kMap, 1},
                                {kRoomCreatedAt, ServerSeconds()},
                                {kBotTime, 0}};
    options.LobbyProperties = {kTrophyKey};
    options.Lobby = GetMyLobby();
    return options;
}

void NewMatchMakingManager::OnConnectedToMaster() {
    const Realtime::RoomOptions options = MatchRoomOptions();
    // A rejoin asks for its room when the reconnect says so; once asked, a new link asks again.
    if (setup_.rejoin) {
        if (!roomIdCache_.empty() && !room_.RejoinRoom(roomIdCache_)) Fail("the match's room could not be asked for");
        return;
    }
    roomIdCache_ = GetMatchId();
    if (!room_.JoinOrCreateRoom(roomIdCache_, options)) Fail("the match's room could not be asked for");
}

bool NewMatchMakingManager::RejoinRoom(const std::string& roomName) {
    if (!setup_.rejoin || roomName.empty() || room_.State() != Realtime::ClientState::ConnectedToMaster) return false;
    roomIdCache_ = roomName;
    return room_.RejoinRoom(roomName);
}

void NewMatchMakingManager::OnJoinedRoom() {
    joined_ = true;
    if (setup_.analytics)
        setup_.analytics->LogFindMatch(static_cast<int32_t>(party_.gameMode()), party_.GetPlayersCount(), 1);
    // A rejoining player's seat still holds what it published on its first join, and the room is kept already.
    if (setup_.rejoin) return;
    const PartyMember& local = *party_.LocalMember();
    room_.SetLocalPlayerProperties({{kPartyKey, ParsePartyId(party_.PartyId(), party_.GetPlayersCount())},
                                    {kPlayerProps, ParsePlayerRoomProps(local).ToValue()}});
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    SaveRoomStatus(room && !room->Name.empty() ? room->Name : UnnamedRoomName(), ServerSeconds(), true);
}

void NewMatchMakingManager::SaveRoomStatus(const std::string& roomName, int32_t timeStart, bool isJustJoined) const {
    const Realtime::RegionCode region = room_.CurrentRegion();
    if (setup_.saveRoomStatus)
        setup_.saveRoomStatus(roomName, timeStart, isJustJoined,
                              region == Realtime::RegionCode::none ? -1 : static_cast<int32_t>(region));
}

bool NewMatchMakingManager::IsPartyHost() const {
    const std::optional<PartyMember>& local = party_.LocalMember();
    return local && (party_.HostId().empty() || party_.HostId() == local->id);
}

bool NewMatchMakingManager::RetryRoom() {
    if (roomIdCache_.empty() || !room_.IsConnectedAndReady()) return false;
    const Realtime::RoomOptions options = MatchRoomOptions();
    return setup_.rejoin ? room_.RejoinRoom(roomIdCache_) : room_.JoinOrCreateRoom(roomIdCache_, options);
}

void NewMatchMakingManager::WaitToLeaveParty(const std::string& why) {
    if (leavePartyAt_ || !failure_.empty()) return;
    leaveReason_ = why;
    leavePartyAt_ = Now() + kLeavePartySeconds;
}

void NewMatchMakingManager::OnCreateRoomFailed(Realtime::ErrorCode, const std::string& message) {
    // A room that cannot be made is searched for again, a few times.
    ++countAttemptJoin_;
    if (countAttemptJoin_ < MAX_ATTEMPT_JOIN && room_.IsConnectedAndReady()) {
        Base::Log::Warn("the match's room could not be made ({}); searching again", message);
        if (room_.InRoom()) {
            searchAfterLeave_ = room_.LeaveRoom();
            if (searchAfterLeave_) return;
        } else if (FindRoom()) {
            return;
        }
    }
    party_.RemoveAllPlayerInParty();
    Fail("the match's room could not be made: " + message);
}

void NewMatchMakingManager::OnLeftRoom() {
    if (!searchAfterLeave_) return;
    searchAfterLeave_ = false;
    if (!FindRoom()) Fail("the match's room could not be searched for again");
}

void NewMatchMakingManager::OnJoinRoomFailed(Realtime::ErrorCode, const std::string& message) {
    ++countAttemptJoin_;
    const bool again = countAttemptJoin_ < MAX_ATTEMPT_JOIN;
    if (again) Base::Log::Warn("the match's room could not be joined ({}); trying again", message);
    if (!IsPartyHost()) {
        // A member follows its host's room by name: it tries that room again, then leaves the party.
        if (again && RetryRoom()) return;
        if (setup_.rejoin) return Fail("the match's room could not be joined again: " + message);
        return WaitToLeaveParty("the match's room could not be joined: " + message);
    }
    // The host searches anew, as long as the attempts last: a room that always refuses must not hold it.
    if (setup_.rejoin) return Fail("the match's room could not be joined again: " + message);
    if (again && FindRoom()) return;
    party_.RemoveAllPlayerInParty();
    Fail("the match's room could not be joined: " + message);
}

void NewMatchMakingManager::OnDisconnected(Realtime::DisconnectCause cause) {
    // A dial that fails before the room is reached is the link manager's to retry.
    if (!isStarted_ && (joined_ || !setup_.connect))
        Fail(std::string("the room link closed: ") + Realtime::CauseName(cause));
}

PlayerTeamInfo NewMatchMakingManager::ParsePlayerInfoMM(const std::string& id, const PlayerRoomProps& record) const {
    PlayerTeamInfo info;
    info.playerId = id;
    info.heroType = record.info.heroType;
    // Roles and range of the hero and skills; 1 where the content does not say.
    for (const BotHeroInfo& hero : setup_.bots.heroes)
        if (static_cast<int32_t>(hero.type) == record.info.heroType) {
            info.heroRange = static_cast<float>(hero.range);
            if (hero.heroFilter != EHeroFilter::NONE) info.heroRole = static_cast<int32_t>(hero.heroFilter);
        }
    const BotSkillBook& book = botFill_.Bots().SkillBook();
    auto skillRole = [&book](int32_t skill) {
        const ESkillFilter f = book.FilterOf(static_cast<Lockstep::SkillType>(skill));
        return f == ESkillFilter::NONE ? 1 : static_cast<int32_t>(f);
    };
    info.skill1 = skillRole(record.info.skill1);
    info.skill2 = skillRole(record.info.skill2);
    return info;
}

void NewMatchMakingManager::OnPlayerPropertiesUpdate(const Realtime::Player& player,
                                                     const Realtime::Properties& change) {
    if (change.empty() || isStarted_) return;
    if (auto seen = change.find(kAcknowledged); seen != change.end() && seen->second.Is<float>()) {
        if (std::find(listPlayerIdReady_.begin(), listPlayerIdReady_.end(), player.UserId) == listPlayerIdReady_.end())
            listPlayerIdReady_.push_back(player.UserId);
        if (change.size() == 1) return;
    }
    if (auto it = change.find(kTeam); it != change.end()) {
        const int32_t* team = it->second.Get<int32_t>();
        // The master put the player in its team already when it set the teams.
        if (!team || room_.IsMasterClient()) return;
        std::optional<PlayerRoomProps> record;
        try {
            record = RecordIn(player.CustomProperties, kPlayerProps);
        } catch (const std::invalid_argument&) {
        }
        if (record)
            AddOtherToListTeam(
                {player.UserId, Dashed(player.Nickname), static_cast<Lockstep::HeroType>(record->info.heroType), false},
                static_cast<Lockstep::TeamId>(*team));
        if (player.IsLocal) {
            myTeamId_ = static_cast<Lockstep::TeamId>(*team);
            waitingReady_ = true;
            CheckReady();
        }
        return;
    }
    auto party = change.find(kPartyKey);
    const std::string* key = party == change.end() ? nullptr : party->second.Get<std::string>();
    if (!key) return;
    if (const int32_t count = GetCountOfTeam(*key); count >= 1) dicPartys_.emplace(*key, count);
    if (player.UserId.empty()) return;
    try {
        const std::optional<PlayerRoomProps> record = RecordIn(player.CustomProperties, kPlayerProps);
        if (!record) return;
        // A member who publishes again is the same member: one record, one place in its party.
        std::vector<PlayerTeamInfo>& members = dicPartyPlayers_[*key];
        const PlayerTeamInfo info = ParsePlayerInfoMM(player.UserId, *record);
        auto same = [&](const PlayerTeamInfo& m) { return m.playerId == player.UserId; };
        if (auto it = std::find_if(members.begin(), members.end(), same); it != members.end()) {
            *it = info;
        } else {
            members.push_back(info);
        }
        dicPlayers_.insert_or_assign(player.UserId, *record);
    } catch (const std::invalid_argument& e) {
        Fail(fmt::format("player {} published an unreadable record: {}", player.Nickname, e.what()));
        return;
    }
    CheckToSetTeam();
}

const std::vector<PlayerTeamInfo>& NewMatchMakingManager::PartyPlayers(const std::string& partyKey) const {
    static const std::vector<PlayerTeamInfo> kNone;
    auto it = dicPartyPlayers_.find(partyKey);
    return it == dicPartyPlayers_.end() ? kNone : it->second;
}

bool NewMatchMakingManager::EnoughPlayersToSetTeams() const {
    return static_cast<int32_t>(dicPlayers_.size()) >= setup_.MAX_PLAYER;
}

void NewMatchMakingManager::CheckToSetTeam() {
    if (teamsSet_ || isStarted_ || !failure_.empty()) return;
    if (!isWaitingAddBot_ && !EnoughPlayersToSetTeams()) return;
    if (!room_.IsMasterClient()) {
        // A member ready to start asks the master to set the teams, once, and waits for its answer.
        if (!calledMasterAt_ && !isMasterClientAnwser_) {
            calledMasterAt_ = Now();
            CallEvent(CALL_FOR_MASTER);
        }
        return;
    }
    teamsSet_ = true;
    SetTeamAllPlayer();
    if (!failure_.empty()) return;
    if (setup_.mode == Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        realPlayerTeamA_ = static_cast<int32_t>(listTeamA_.size());
        realPlayerTeamB_ = static_cast<int32_t>(listTeamB_.size());
    }
    BotFillContext fill = setup_.bots;
    fill.currentInGameMode = setup_.mode;
    fill.MAX_PLAYER = setup_.MAX_PLAYER;
    fill.MAX_PLAYER_IN_TEAM = setup_.MAX_PLAYER_IN_TEAM;
    fill.myTeamId = myTeamId_;
    fill.isMasterClient = true;
    fill.allTeamsMembersDict.clear();
    fill.playerNames.clear();
    for (const auto& [team, members] : allTeamsMembersDict_)
        for (const TeamMember& m : members) {
            fill.allTeamsMembersDict[team].push_back(m.heroUsing);
            if (!m.isBot) fill.playerNames.insert(m.name);
        }
    fill.missingRoles.clear();
    for (const auto& [team, info] : currentMatchingResult_.teamInfoDict)
        fill.missingRoles[static_cast<int32_t>(team)] = {info.ListHeroRoleRequire(), info.ListSkillRoleRequire()};
    try {
        FillBots(fill);
    } catch (const std::exception& e) {
        Fail(std::string("the bots could not be added: ") + e.what());
        return;
    }
    room_.SetRoomOpen(false);
}

void NewMatchMakingManager::SetTeamAllPlayer() {
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    if (!room) return;
    const int32_t teamSize = setup_.MAX_PLAYER_IN_TEAM;
    const bool local = !setup_.online;
    switch (setup_.mode) {
        case Lockstep::InGameMode::SOLO_SURVIVAL:
        case Lockstep::InGameMode::DUAL_SURVIVAL:
        case Lockstep::InGameMode::KING:
            currentMatchingResult_ =
                TeamArrangeUtils::MatchingMultiTeams(dicPartyPlayers_, setup_.MAX_PLAYER / teamSize, teamSize);
            break;
        default:
            currentMatchingResult_ = TeamArrangeUtils::MatchingTeam(dicPartyPlayers_, local, teamSize);
            break;
    }
    // Playing from another side (a development choice): the local party's team trades numbers with that side.
    if (const Realtime::Player* me = room_.LocalPlayer()) {
        const Lockstep::TeamId arranged = currentMatchingResult_.CheckTeamIdForPlayer(me->UserId);
        if (arranged != Lockstep::TeamId::NONE && arranged != setup_.partyTeam &&
            setup_.partyTeam != Lockstep::TeamId::NONE)
            currentMatchingResult_.SwapTeamIds(arranged, setup_.partyTeam);
    }
    // A found match's participants go into the room's keys with their slots, in actor order; an earlier
    // master's keys of players and bots go, so that every slot is this master's.
    Realtime::Properties participants;
    if (ParticipantKeys())
        for (const auto& [key, value] : room->CustomProperties)
            if (key.find(kBotMark) != std::string::npos) participants[key] = Realtime::Value{};
    participants_ = botsPublished_ = 0;
    for (const auto& [actor, player] : room->Players) {
        std::optional<PlayerRoomProps> record;
        try {
            record = RecordIn(player.CustomProperties, kPlayerProps);
        } catch (const std::invalid_argument&) {
        }
        if (!record) {
            Base::Log::Warn("Other player {} - null", player.Nickname);
            continue;
        }
        const Lockstep::TeamId team =
            ChosenTeam(player.UserId).value_or(currentMatchingResult_.CheckTeamIdForPlayer(player.UserId));
        if (ParticipantKeys()) {
            participants[fmt::format("{}_{}_{}_{}_{}", kBotMark, static_cast<int32_t>(team), Dashed(player.Nickname),
                                     participants_++, player.UserId)] = record->ToValue();
        } else {
            room_.SetPlayerProperties(actor, {{kTeam, static_cast<int32_t>(team)}});
        }
        AddOtherToListTeam(
            {player.UserId, Dashed(player.Nickname), static_cast<Lockstep::HeroType>(record->info.heroType), false},
            team);
        if (player.IsLocal) {
            myTeamId_ = team;
            waitingReady_ = true;
        }
    }
    if (!participants.empty()) room_.SetRoomProperties(participants);
}

void NewMatchMakingManager::OnRoomPropertiesUpdate(const Realtime::Properties& change) {
    if (isStarted_) return;
    bool done = false;
    if (AcknowledgesRoom() && !isDoneGetRoomInfo_ && Realtime::TryGet(change, kDone, done) && done) {
        // The master published the room: this client says it saw it, and the master waits for everyone's word.
        isDoneGetRoomInfo_ = true;
        room_.SetLocalPlayerProperties({{kAcknowledged, kAcknowledgedValue}});
        if (room_.IsMasterClient()) waitReadySince_ = Now();
    }
    auto start = change.find(kStart);
    const bool* started = start == change.end() ? nullptr : start->second.Get<bool>();
    if (!started || !*started) {
        // The bots the master publishes join their teams' lists as they come.
        const Realtime::Player* local = room_.LocalPlayer();
        for (const auto& [key, value] : change) {
            if (key.find(kBotMark) == std::string::npos) continue;
            const std::vector<std::string> pieces = Split(key, '_');
            if (pieces.size() < kBotKeyPieces) continue;  // not a bot's key
            // A participant of a found match is its player; a bot is its key.
            const bool participant =
                ParticipantKeys() && pieces.size() == kParticipantKeyPieces && pieces.back() != kBotId;
            const std::string id = participant ? pieces.back() : key;
            if (value.IsNull()) {
                RemoveFromTeams(id);
                continue;
            }
            std::optional<PlayerRoomProps> record;
            try {
                record = PlayerRoomProps::FromValue(value);
            } catch (const std::invalid_argument& e) {
                Base::Log::Warn("the bot {} is unreadable: {}", key, e.what());
            }
            const std::optional<int32_t> team = ParseInt(pieces[1]);
            if (!record || !team) continue;
            AddOtherToListTeam(
                {id, Dashed(pieces[2]), static_cast<Lockstep::HeroType>(record->info.heroType), !participant},
                static_cast<Lockstep::TeamId>(*team));
            // This client's own key tells it its team.
            if (participant && local && id == local->UserId) {
                myTeamId_ = static_cast<Lockstep::TeamId>(*team);
                waitingReady_ = true;
            }
        }
        CheckReady();
        return;
    }
    if (setup_.rejoin) {
        // A rejoin comes back only while there is still a match to play: this match's own play time counts.
        // Without the start's stamp nothing tells how much is left: the rejoin gives up rather than go back
        // into a match that may be over.
        auto stamp = change.find(kStartTime);
        const int32_t* startedAt = stamp == change.end() ? nullptr : stamp->second.Get<int32_t>();
        if (!startedAt) return Fail("the match's start time is unknown, so what is left of it cannot be told");
        const int32_t left = setup_.playSeconds - (ServerSeconds() - *startedAt);
        if (left < MIN_TIME_REMAIN_GAME) {
            rejoinTooLate_ = left;
            return Fail(fmt::format("the match has {} s of play left, too few to rejoin", left));
        }
    }
    DoStartGame();
}

void NewMatchMakingManager::Fail(const std::string& why) {
    if (failure_.empty()) failure_ = fmt::format("{}: {}", kStartFailedDialog, why);
}

Lockstep::TeamId NewMatchMakingManager::PlayingTeam(const int32_t* number, const std::string& who) const {
    // The teams of a match are 1 up to as many as its places make: nobody plays on no team or on one the mode
    // has not got.
    const int32_t teams = setup_.MAX_PLAYER_IN_TEAM < 1 ? 0 : setup_.MAX_PLAYER / setup_.MAX_PLAYER_IN_TEAM;
    if (!number) throw std::invalid_argument(who + " has no team");
    if (*number < 1 || *number > teams)
        throw std::invalid_argument(
            fmt::format("{} is on team {}, which a match of {} teams has not", who, *number, teams));
    return static_cast<Lockstep::TeamId>(*number);
}

void NewMatchMakingManager::DoStartGame() {
    if (isStarted_ || !failure_.empty()) return;
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    if (!room) return Fail("the match's room is gone");
    if (ParticipantKeys()) return DoStartGameFromKeys(*room);
    std::vector<Lockstep::RuntimePlayer> players;
    std::vector<int32_t> actors;
    int32_t mainIndex = -1;
    Lockstep::TeamId myTeam = Lockstep::TeamId::NONE;
    // Any player that cannot be read abandons the start: a match with a hole in it must not begin.
    try {
        for (const auto& [actor, player] : room->Players) {  // the map is ordered by actor number
            auto team = player.CustomProperties.find(kTeam);
            auto props = player.CustomProperties.find(kPlayerProps);
            if (team == player.CustomProperties.end() || props == player.CustomProperties.end()) {
                if (player.IsLocal) {
                    // This client has no place in the match: it keeps no room to come back to.
                    SaveRoomStatus({}, 0, false);
                    throw std::invalid_argument("the local player has no team or no record");
                }
                continue;
            }
            const int32_t* teamNumber = team->second.Get<int32_t>();
            const std::optional<PlayerRoomProps> record = PlayerRoomProps::FromValue(props->second);
            if (!teamNumber || !record) throw std::invalid_argument("player " + player.Nickname + " is unreadable");
            const Lockstep::TeamId playerTeam = PlayingTeam(teamNumber, "player " + player.Nickname);
            const auto index = static_cast<int32_t>(players.size());
            if (player.IsLocal) {
                mainIndex = index;
                myTeam = playerTeam;
            }
            actors.push_back(actor);
            players.push_back(ParseRuntinePlayer(*record, Dashed(player.Nickname), playerTeam, index, false,
                                                 Lockstep::BotLevel::TUTORIAL));
        }
    } catch (const std::invalid_argument& e) {
        return Fail(std::string("the players could not be read: ") + e.what());
    }
    if (mainIndex < 0) return Fail("the local player is not in the match's room");

    // Bots in the order of the count their key ends in, which every client reads alike. A master that took
    // over may have counted from 1 again, so two keys can end in one count: the key's text then decides.
    std::map<std::pair<int32_t, std::string>, std::pair<std::vector<std::string>, const Realtime::Value*>> bots;
    for (const auto& [key, value] : room->CustomProperties) {
        if (key.find(kBotMark) == std::string::npos) continue;
        const Realtime::CustomValue* custom = value.Get<Realtime::CustomValue>();
        std::vector<std::string> pieces = Split(key, '_');
        std::optional<int32_t> ordinal = pieces.size() >= kBotKeyPieces ? ParseInt(pieces.back()) : std::nullopt;
        if (!custom || custom->Type != PlayerRoomProps::kTypeCode || !ordinal) continue;  // not a bot's key
        bots.emplace(std::make_pair(*ordinal, key), std::make_pair(std::move(pieces), &value));
    }
    std::vector<Lockstep::RuntimePlayer> botPlayers;
    try {
        for (const auto& [order, bot] : bots) {
            const auto& [pieces, value] = bot;
            const PlayerRoomProps record = *PlayerRoomProps::FromValue(*value);
            const std::optional<int32_t> teamNumber = ParseInt(pieces[1]);
            const Lockstep::TeamId team = PlayingTeam(teamNumber ? &*teamNumber : nullptr, "bot " + pieces[2]);
            botPlayers.push_back(ParseRuntinePlayer(record, Dashed(pieces[2]), team,
                                                    static_cast<int32_t>(players.size() + botPlayers.size()), true,
                                                    static_cast<Lockstep::BotLevel>(record.botLevel)));
        }
    } catch (const std::invalid_argument& e) {
        return Fail(std::string("the bots could not be read: ") + e.what());
    }
    TakeStart(std::move(players), std::move(botPlayers), std::move(actors), mainIndex, myTeam, *room);
}

void NewMatchMakingManager::DoStartGameFromKeys(const Realtime::RoomInfo& room) {
    // Every participant and bot by its slot; a key that does not read, a slot twice, a gap or a team the match
    // has not got abandons the start.
    std::map<int32_t, Lockstep::RuntimePlayer> slots;
    std::map<int32_t, std::string> accounts;
    try {
        for (const auto& [key, value] : room.CustomProperties) {
            if (key.find(kBotMark) == std::string::npos) continue;
            const std::optional<PlayerRoomProps> record = PlayerRoomProps::FromValue(value);
            if (!record) continue;
            const std::vector<std::string> pieces = Split(key, '_');
            if (pieces.size() != kParticipantKeyPieces) throw std::invalid_argument("the key " + key + " is no slot's");
            const std::optional<int32_t> teamNumber = ParseInt(pieces[1]);
            const std::optional<int32_t> index = ParseInt(pieces[3]);
            if (!index || *index < 0) throw std::invalid_argument("the key " + key + " has no slot index");
            const bool isBot = pieces[4] == kBotId;
            const Lockstep::TeamId team = PlayingTeam(teamNumber ? &*teamNumber : nullptr, "slot " + pieces[3]);
            if (!slots
                     .emplace(*index, ParseRuntinePlayer(*record, Dashed(pieces[2]), team, *index, isBot,
                                                         isBot ? static_cast<Lockstep::BotLevel>(record->botLevel)
                                                               : Lockstep::BotLevel::TUTORIAL))
                     .second)
                throw std::invalid_argument(fmt::format("slot {} is held twice", *index));
            if (!isBot) accounts[*index] = pieces[4];
        }
    } catch (const std::invalid_argument& e) {
        return Fail(std::string("the match's slots could not be read: ") + e.what());
    }
    // The players hold the first slots, the bots the rest, with none left out.
    std::vector<Lockstep::RuntimePlayer> players, bots;
    std::vector<int32_t> actors;
    int32_t mainIndex = -1;
    Lockstep::TeamId myTeam = Lockstep::TeamId::NONE;
    const Realtime::Player* local = room_.LocalPlayer();
    int32_t expected = 0;
    for (auto& [index, slot] : slots) {
        if (index != expected++) return Fail(fmt::format("the match's slots leave out slot {}", expected - 1));
        if (slot.isBot) {
            bots.push_back(std::move(slot));
            continue;
        }
        if (!bots.empty()) return Fail(fmt::format("the player of slot {} comes after a bot", index));
        const std::string& account = accounts[index];
        if (local && account == local->UserId) {
            mainIndex = index;
            myTeam = slot.teamId;
        }
        // The relay binds the slot to the actor of that account; one not in the room is driven as absent.
        int32_t actor = 0;
        for (const auto& [number, player] : room.Players)
            if (player.UserId == account) actor = number;
        actors.push_back(actor);
        players.push_back(std::move(slot));
    }
    if (mainIndex < 0) {
        // This client has no place in the match: it keeps no room to come back to.
        SaveRoomStatus({}, 0, false);
        return Fail("the local player is not in the match's slots");
    }
    TakeStart(std::move(players), std::move(bots), std::move(actors), mainIndex, myTeam, room);
}

void NewMatchMakingManager::TakeStart(std::vector<Lockstep::RuntimePlayer> players,
                                      std::vector<Lockstep::RuntimePlayer> botPlayers, std::vector<int32_t> actors,
                                      int32_t mainIndex, Lockstep::TeamId myTeam, const Realtime::RoomInfo& room) {
    Lockstep::RuntimeConfig built;
    built.players = players;
    built.bots = botPlayers;
    built.countPlayer = static_cast<uint8_t>(players.size());
    built.countBot = static_cast<uint8_t>(botPlayers.size());
    config_ = std::move(built);
    players_ = std::move(players);
    slotActors_ = std::move(actors);
    mainPlayerIndex_ = mainIndex;
    myTeamId_ = myTeam;
    isPlayWithBot_ = players_.size() < 2;
    isStarted_ = true;
    if (setup_.analytics) {
        auto realOf = [this](Lockstep::TeamId team) {
            return static_cast<int32_t>(
                std::count_if(players_.begin(), players_.end(),
                              [team](const Lockstep::RuntimePlayer& p) { return p.teamId == team; }));
        };
        setup_.analytics->LogStartMatch(realOf(Lockstep::TeamId::BLUE), realOf(Lockstep::TeamId::RED), 0);
    }
    if (PartyMember* local = party_.MutableLocalMember()) local->status = PlayerStatus::IN_BATTLE;
    if (setup_.changePlayerStatus) setup_.changePlayerStatus(PlayerStatus::IN_BATTLE);
    if (!setup_.rejoin) SaveRoomStatus(room.Name.empty() ? UnnamedRoomName() : room.Name, ServerSeconds(), false);
}

const Lockstep::RuntimePlayer* NewMatchMakingManager::GetPlayerByIndex(int32_t index) const {
    for (const auto& p : players_)
        if (p.index == index) return &p;
    for (const auto& p : config_.bots)
        if (p.index == index) return &p;
    return nullptr;
}

}  // namespace Game
