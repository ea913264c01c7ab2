/*
 * Specialises the shared matchmaking manager for three kinds of match, which differ in how they
 * name a lobby, when they are ready and how bots get in. The search kind is driven by room
 * callbacks: once connected, the host asks for the lobby's rooms, and the reply leads to a join,
 * another try or a new room. Joining starts a bot clock based on the room's creation. SelfUpdate,
 * called repeatedly, handles lists that never came, delayed retries and the end of the bot wait.
 * The flags and optional times are the state these steps share, so a new search has to reset them
 * first.
 */
#include "client/social/matchmaking/match_making_kinds.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {
namespace {

// Property names that all members of a room must agree on. CreateRoom writes the trophy, creation
// and bot time keys, LobbyFilter queries the first, OnJoinedRoom reads the other two, and
// ChooseRoom reads kStart.
constexpr const char* kTrophyKey = "C0";
constexpr const char* kStart = "SG";
constexpr const char* kCreatedAt = "TCG";
constexpr const char* kBotTime = "TAB";

}  // namespace

std::string NewCrossMatchMakingManager::GetMyLobby() const {
    return fmt::format("CrossLobby{}", Base::EnumToString(setup_.mode));
}

// A given room name wins. Otherwise the id is built from the lobby and the offline number, so it
// stays the same until ResetData draws a new number.
std::string NewCrossMatchMakingManager::GetMatchId() const {
    if (!setup_.roomName.empty()) return setup_.roomName;
    return fmt::format("{}Offline{}", GetMyLobby(), offlineNumber_);
}

void NewCrossMatchMakingManager::ResetData() {
    NewMatchMakingManager::ResetData();
    offlineNumber_ = DrawOfflineNumber();
}

// Ready once both sides hold at least as many members as the lobby planned, bots included. Without
// a party controller or a team of one's own it is never ready.
bool CustomModeMMM::IsReadyForBattle() const {
    const CustomModePartyController* custom = Custom();
    if (!custom || myTeamId() == Lockstep::TeamId::NONE) return false;
    const auto& teams = AllTeamMembersDict();
    for (const auto& [team, members] : teams)
        if (team != static_cast<int32_t>(Lockstep::TeamId::BLUE) && team != static_cast<int32_t>(Lockstep::TeamId::RED))
            return false;  // a side the lobby did not make
    for (const Lockstep::TeamId side : {Lockstep::TeamId::BLUE, Lockstep::TeamId::RED}) {
        // With two players and one bot planned for a side, three members must be there. A side
        // absent from the dictionary counts as 0 and passes only if nothing was planned for it.
        const int32_t expected = custom->GetTeamPlayerCount(side) + custom->GetTeamBotCount(side);
        auto it = teams.find(static_cast<int32_t>(side));
        const auto held = it == teams.end() ? 0 : static_cast<int32_t>(it->second.size());
        if (held < expected) return false;
    }
    return true;
}

// Turns both a missing party controller and a side of NONE into an empty result, so callers have
// one case to handle.
std::optional<Lockstep::TeamId> CustomModeMMM::ChosenTeam(const std::string& userId) const {
    const CustomModePartyController* custom = Custom();
    const Lockstep::TeamId side = custom ? custom->TeamOf(userId) : Lockstep::TeamId::NONE;
    if (side == Lockstep::TeamId::NONE) return std::nullopt;
    return side;
}

// Asks for exactly the bots the lobby set for each side, not for as many as would fill the room.
void CustomModeMMM::FillBots(const BotFillContext& fill) {
    const CustomModePartyController* custom = Custom();
    if (!custom || custom->GetAllBotsCount() == 0) return;
    botFill_.AddSomeBots(fill, custom->GetTeamBotCount(Lockstep::TeamId::BLUE),
                         custom->GetTeamBotCount(Lockstep::TeamId::RED), Now());
}

NewFindMatchMMM::NewFindMatchMMM(Realtime::RoomClient& room, PartyController& party, BotMatchingManager& botFill,
                                 MatchMakingSetup setup, uint32_t seed, int32_t trophies)
    : NewMatchMakingManager(room, party, botFill, std::move(setup)), draw_(seed), myTotalStar_(trophies) {
    // Done in the body because it draws from draw_ and asks room_, both of which must exist by
    // then.
    ResetTimeAddBot();
}

// Version and mode are part of the name, so searches that differ in either look in different
// lobbies.
std::string NewFindMatchMMM::GetMyLobby() const {
    return fmt::format("FMLobby{}_{}", setup_.appVersion, Base::EnumToString(setup_.mode));
}

// Both ends count. The lower one stops at 0: 30 trophies with a range of 50 give "C0 BETWEEN 0 AND
// 80".
std::string NewFindMatchMMM::LobbyFilter(int32_t trophies, int32_t range) {
    return fmt::format("{} BETWEEN {} AND {}", kTrophyKey, std::max(0, trophies - range), trophies + range);
}

// Estimates open rooms as if the players were packed into full ones: 10 rooms with 12 players at 6
// a room count as 2 full and 8 available. The result is 1 for a good chance of a match, -1 for few
// players and 0 between; a `maxPlayer` of 0 skips the division.
int32_t NewFindMatchMMM::CheckStatusServer(int32_t rooms, int32_t playersInRooms, int32_t playersOnMaster,
                                           int32_t maxPlayer) {
    const int32_t full = maxPlayer > 0 ? playersInRooms / maxPlayer : 0;
    const int32_t available = rooms - full;
    if (available >= FindMatchConst::COUNT_ROOM_AVAILABLE_EXPECT ||
        playersOnMaster > FindMatchConst::COUNT_PLAYER_CAN_JOIN_EXPECT)
        return 1;
    if (playersOnMaster < FindMatchConst::COUNT_PLAYER_CAN_JOIN_NORMAL) return -1;
    return 0;
}

// Picks the fullest room that still has space, and the first of equals. A party of two asks for
// three free places, so among rooms of six holding 5, 4 and 2 players it takes the one with 2. An
// empty name means none fits.
std::string NewFindMatchMMM::ChooseRoom(const std::vector<Realtime::RoomListing>& rooms, int32_t partySize) {
    const int32_t needed = partySize == 2 ? 3 : partySize;
    const Realtime::RoomListing* chosen = nullptr;
    for (const Realtime::RoomListing& room : rooms) {
        if (!room.IsOpen) continue;
        if (auto start = room.Props.find(kStart); start != room.Props.end()) {
            // A missing mark, or one that yields no bool, counts as not started.
            const bool* started = start->second.Get<bool>();
            if (started && *started) continue;
        }
        if (room.MaxPlayers - room.PlayerCount < needed) continue;
        if (!chosen || room.PlayerCount > chosen->PlayerCount) chosen = &room;
    }
    return chosen ? chosen->Name : std::string();
}

// The result is compared with a roll from 0 to 99, so 100 means a room is created for certain.
// That first case also keeps the division below away from zero. The floor of 25 holds however many
// players there are.
int32_t NewFindMatchMMM::CreateThreshold(int32_t playersOnMaster) {
    int32_t threshold = FindMatchConst::RAND_CREATE_ROOM;
    if (playersOnMaster < 2) {
        threshold = 100;
    } else if (FindMatchConst::RAND_CREATE_ROOM <= 5) {
        threshold = 100 / playersOnMaster;
    }
    return std::max(threshold, 25);
}

void NewFindMatchMMM::ResetTimeAddBot() {
    // Offline, alone with bots, the wait is short; online it leaves time for others to come in.
    const bool offline = room_.OfflineMode();
    // The offline state is read at the moment of the call, so the time has to be drawn again once
    // the connection's mode is settled; ResetData and CreateRoom both do so.
    TIME_ADD_BOT_ = std::uniform_real_distribution<double>(offline ? 1.5 : 8.0, offline ? 7.0 : 12.0)(draw_);
}

// Also drops pending list requests and rechecks, so SelfUpdate cannot continue an earlier search.
// rangStar_ is not reset here; OnConnectedToMaster sets it before the first list request.
void NewFindMatchMMM::ResetData() {
    NewMatchMakingManager::ResetData();
    ResetTimeAddBot();
    botClockStart_.reset();
    countCheckListRoom_ = 0;
    isWaitingFindMatch_ = isWaitingCheckRoom_ = false;
    listAskedAt_.reset();
    recheckAt_.reset();
}

bool NewFindMatchMMM::FindRoom() {
    // A party of one never searches the lobby: it plays alone with bots in the room host of offline mode.
    return Connect(party_.GetPlayersCount() <= 1);
}

void NewFindMatchMMM::OnConnectedToMaster() {
    if (setup_.rejoin) return NewMatchMakingManager::OnConnectedToMaster();
    // A search again after a room that failed keeps counting its attempts.
    const int32_t attempts = countAttemptJoin_;
    ResetData();
    countAttemptJoin_ = attempts;
    // Only the host searches; the members follow it into its room.
    const std::optional<PartyMember>& local = party_.LocalMember();
    // An empty host id counts as being the host, so a player without a party host still searches.
    if (!local || (!party_.HostId().empty() && party_.HostId() != local->id)) return;
    isWaitingFindMatch_ = true;
    if (room_.OfflineMode()) {
        CreateRoom(false);
        return;
    }
    const Realtime::Msg::Stats& stats = room_.Statistics();
    const int32_t status =
        CheckStatusServer(stats.Rooms, stats.PlayersInRooms, stats.PlayersOnMaster, setup_.MAX_PLAYER);
    rangStar_ = FindMatchConst::RANGE_STAR_NORMAL;
    // Status 1 can also come from free rooms alone, so the number of players is asked for
    // separately before this range is used.
    if (stats.PlayersOnMaster > FindMatchConst::COUNT_PLAYER_CAN_JOIN_EXPECT && status == 1)
        rangStar_ = FindMatchConst::RANG_STAR_EXPECT;
    CheckListRoom();
}

// Each request counts towards the retry limit, which is what ends the search.
void NewFindMatchMMM::CheckListRoom() {
    ++countCheckListRoom_;
    isWaitingCheckRoom_ = true;
    // Noted before asking, so that a request that fails at once is picked up by the same timeout
    // in SelfUpdate as a list that never arrives.
    listAskedAt_ = Now();
    if (!room_.GetRoomList(GetMyLobby(), LobbyFilter(myTotalStar_, rangStar_)))
        Base::Log::Warn("the lobby's rooms could not be asked for; the check tries again");
}

void NewFindMatchMMM::OnRoomListUpdate(const std::vector<Realtime::RoomListing>& rooms) {
    // A list that comes after the timeout, or outside a search, is ignored; otherwise it could
    // start a second join.
    if (!isWaitingFindMatch_ || !isWaitingCheckRoom_) return;
    isWaitingCheckRoom_ = false;
    listAskedAt_.reset();
    const std::string chosen = ChooseRoom(rooms, party_.GetPlayersCount());
    if (chosen.empty()) return TryAgainFindRoom();
    if (room_.InRoom()) room_.LeaveRoom();
    roomIdCache_ = chosen;
    // The other party members are named to the room along with the join.
    std::vector<std::string> expected;
    for (const auto& [id, member] : party_.GetOtherPlayers()) expected.push_back(id);
    if (!room_.JoinRoom(chosen, expected)) TryAgainFindRoom();
}

// Chooses between asking at once, asking later and creating a room. Past the retry limit it always
// creates one, unless already in a room.
void NewFindMatchMMM::TryAgainFindRoom() {
    if (countCheckListRoom_ > FindMatchConst::COUNT_RETRY_MAX) {
        if (!room_.InRoom()) CreateRoom(true);
        return;
    }
    // The range for busy times is used only for the first try; later ones go back to the normal
    // range.
    if (rangStar_ == FindMatchConst::RANG_STAR_EXPECT) rangStar_ = FindMatchConst::RANGE_STAR_NORMAL;
    const Realtime::Msg::Stats& stats = room_.Statistics();
    if (CheckStatusServer(stats.Rooms, stats.PlayersInRooms, stats.PlayersOnMaster, setup_.MAX_PLAYER) == 1)
        return CheckListRoom();
    const int32_t roll = std::uniform_int_distribution<int32_t>(0, 99)(draw_);
    const double delay = std::uniform_real_distribution<double>(1.0, 2.0)(draw_);
    // With a threshold of 25, rolls of 26 to 99 wait one to two seconds and ask again, while 0 to
    // 25 create a room.
    if (roll > CreateThreshold(stats.PlayersOnMaster)) {
        recheckAt_ = Now() + delay;
        return;
    }
    if (!room_.InRoom()) CreateRoom(true);
}

void NewFindMatchMMM::CreateRoom(bool isVisible) {
    const int32_t createdAt = ServerSeconds();
    // The creator draws the room's bot time and writes it down, so that every member's timer ends alike.
    ResetTimeAddBot();
    Realtime::RoomOptions options = MatchRoomOptions();
    options.IsVisible = isVisible;
    options.CustomProperties[kTrophyKey] = myTotalStar_;
    options.CustomProperties[kCreatedAt] = createdAt;
    // Stored in whole seconds: 9.7 becomes 9. The creator reads the value back in OnJoinedRoom, so
    // it uses the shortened time as well.
    options.CustomProperties[kBotTime] = static_cast<int32_t>(TIME_ADD_BOT_);
    // A hidden room is not listed in the search lobby.
    if (!isVisible) options.Lobby.clear();
    // A hidden room goes by the match's name; a lobby room's name only has to be new.
    const std::string name =
        !isVisible && !setup_.roomName.empty()
            ? setup_.roomName
            : fmt::format("{}-{}-{}", party_.LocalMember() ? party_.LocalMember()->id : std::string("room"), createdAt,
                          std::uniform_int_distribution<uint32_t>(0, 999999)(draw_));
    // Set before the request, so the name is already known when the answer comes.
    roomIdCache_ = name;
    if (!room_.CreateRoom(name, options)) Fail("the room could not be asked for");
}

void NewFindMatchMMM::OnJoinedRoom() {
    NewMatchMakingManager::OnJoinedRoom();
    isWaitingFindMatch_ = false;
    // The bot timer runs from the room's creation, as long as its creator drew.
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    if (!room) return;
    auto created = room->CustomProperties.find(kCreatedAt);
    auto botTime = room->CustomProperties.find(kBotTime);
    // Either property may be missing: without a creation time the clock starts now, and without a
    // bot time the one drawn locally stays.
    const int32_t* at = created == room->CustomProperties.end() ? nullptr : created->second.Get<int32_t>();
    const int32_t* seconds = botTime == room->CustomProperties.end() ? nullptr : botTime->second.Get<int32_t>();
    // A member that comes in later starts its timer at the seconds already passed since then.
    botClockStart_ = Now() - (at ? ServerSeconds() - *at : 0);
    // For a room created at second 1000 with a bot time of 9, a member joining at second 1004
    // starts its clock four seconds back and waits about five more.
    if (seconds) TIME_ADD_BOT_ = *seconds;
}

void NewFindMatchMMM::SelfUpdate() {
    NewMatchMakingManager::SelfUpdate();
    const double now = Now();
    // Applies only outside a room, so a late timeout does not disturb a join that has already
    // succeeded.
    if (isWaitingCheckRoom_ && listAskedAt_ && now - *listAskedAt_ >= kListWaitSeconds && !room_.InRoom()) {
        // The list never came: try again as if it had been empty.
        isWaitingCheckRoom_ = false;
        listAskedAt_.reset();
        TryAgainFindRoom();
    }
    if (recheckAt_ && now >= *recheckAt_) {
        // Cleared before asking, so that one delay leads to one request.
        recheckAt_.reset();
        CheckListRoom();
    }
    // isWaitingAddBot_ lets the end of the bot time act once; ResetData has no clock running until
    // a room is joined again.
    if (InSearch() && botClockStart_ && !isWaitingAddBot_) {
        if (now - *botClockStart_ <= TIME_ADD_BOT_) return;
        // The bot time is up: the teams are set with the players there are, and bots fill the rest.
        isWaitingAddBot_ = true;
        CheckToSetTeam();
        return;
    }
    // The wait shows the places the teams hold, players and bots: every team's, so that the survivals and king,
    // which keep no two sides, count as well.
    if (!setup_.matchingWait || !room_.InRoom() || Started() || setup_.rejoin) return;
    // Summed over whatever teams exist instead of reading BLUE and RED.
    size_t found = 0;
    for (const auto& [team, members] : AllTeamMembersDict()) found += members.size();
    setup_.matchingWait->SetCountPlayer(static_cast<int32_t>(found));
}

}  // namespace Game
