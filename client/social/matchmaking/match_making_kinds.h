// The kinds of search a party's match is found by:
// - NewCrossMatchMakingManager: the room a found match names, joined or created by every member on the match's
//   relay;
// - NewFindMatchMMM: the search of local data. A party of one plays in the room host of offline mode, alone
//   with bots. A larger party's host asks the server's lobby for open rooms of players with a similar trophy
//   count, joins the fullest that has room for the party, and otherwise makes one of its own; after a bot time
//   drawn at the room's creation (and read from it by those who join) the bots fill all free places.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "client/social/matchmaking/new_match_making_manager.h"

namespace Game {

class NewCrossMatchMakingManager : public NewMatchMakingManager {
public:
    using NewMatchMakingManager::NewMatchMakingManager;
    MatchMakingKind Kind() const override { return MatchMakingKind::CROSS_MATCH; }
    bool FindRoom() override { return Connect(false); }
    // "CrossLobby" and the in-game mode's name.
    std::string GetMyLobby() const override;
    // The found match's room (the lobby's name and the match id, as the backend named it); without a match, the
    // lobby's name, "Offline" and a number from 1 to 999, drawn again for each search.
    std::string GetMatchId() const override;
    void ResetData() override;

protected:
    bool AcknowledgesRoom() const override { return true; }
    std::string UnnamedRoomName() const override { return GetMatchId(); }
    // The match's participants are known from the start: the teams are set once they are all in.
    bool EnoughPlayersToSetTeams() const override {
        const int32_t expected = setup_.expectedPlayers > 0 ? setup_.expectedPlayers : party_.GetPlayersCount();
        return static_cast<int32_t>(KnownPlayers()) >= expected;
    }

private:
    int32_t DrawOfflineNumber() { return std::uniform_int_distribution<int32_t>(1, 999)(draw_); }

    std::mt19937 draw_{std::random_device{}()};
    int32_t offlineNumber_ = DrawOfflineNumber();
};

// A custom battle's match: the room the backend named for the party's own match, joined by every member. Each
// member plays on the side the lobby gave it, and the master adds the lobby's bots on their sides; the match
// starts once each side holds its players and bots.
class CustomModeMMM : public NewCrossMatchMakingManager {
public:
    using NewCrossMatchMakingManager::NewCrossMatchMakingManager;
    MatchMakingKind Kind() const override { return MatchMakingKind::CUSTOM_MODE; }
    bool IsReadyForBattle() const override;
    std::string GetMyLobby() const override { return "CustomMode"; }

protected:
    // A custom battle starts once both sides hold what the lobby set, with no acknowledgements.
    bool AcknowledgesRoom() const override { return false; }
    std::optional<Lockstep::TeamId> ChosenTeam(const std::string& userId) const override;
    void FillBots(const BotFillContext& fill) override;

private:
    const CustomModePartyController* Custom() const { return dynamic_cast<const CustomModePartyController*>(&party_); }
};

// The lobby search's constants.
struct FindMatchConst {
    static constexpr int32_t RANG_STAR_EXPECT = 25;
    static constexpr int32_t RANGE_STAR_NORMAL = 50;
    static constexpr int32_t COUNT_ROOM_AVAILABLE_EXPECT = 1;
    static constexpr int32_t COUNT_PLAYER_CAN_JOIN_EXPECT = 50;
    static constexpr int32_t COUNT_PLAYER_CAN_JOIN_NORMAL = 10;
    static constexpr int32_t COUNT_RETRY_MAX = 3;
    static constexpr int32_t RAND_CREATE_ROOM = 16;
};

class NewFindMatchMMM : public NewMatchMakingManager {
public:
    // How long a lobby check waits for its list before it tries again.
    static constexpr double kListWaitSeconds = 2.0;

    // `seed` draws the bot time and the retries' odds; `trophies` is the player's count the lobby is searched
    // around.
    NewFindMatchMMM(Realtime::RoomClient& room, PartyController& party, BotMatchingManager& botFill,
                    MatchMakingSetup setup, uint32_t seed = 1, int32_t trophies = 900);

    MatchMakingKind Kind() const override { return MatchMakingKind::FIND_MATCH; }
    bool FindRoom() override;
    void SelfUpdate() override;
    void ResetData() override;
    std::string GetMyLobby() const override;
    int32_t GetMaxPlayerInRoom() const override { return setup_.MAX_PLAYER_IN_TEAM; }

    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnRoomListUpdate(const std::vector<Realtime::RoomListing>& rooms) override;

    // 1 (rooms are likely free), 0 (normal) or -1 (few players), from the server's statistics.
    static int32_t CheckStatusServer(int32_t rooms, int32_t playersInRooms, int32_t playersOnMaster, int32_t maxPlayer);
    // The lobby filter around `trophies`, `range` either side (never below 0).
    static std::string LobbyFilter(int32_t trophies, int32_t range);
    // The room to join for a party of `partySize`: open, not started, with room for it (a party of two needs
    // three places, as one of three does); of those the first that holds the most players. Empty: none fits.
    static std::string ChooseRoom(const std::vector<Realtime::RoomListing>& rooms, int32_t partySize);
    // The percentage at or below which a retry makes a room instead of checking again.
    static int32_t CreateThreshold(int32_t playersOnMaster);

    int32_t CountCheckListRoom() const { return countCheckListRoom_; }
    double TimeAddBot() const { return TIME_ADD_BOT_; }

private:
    void ResetTimeAddBot();
    void CheckListRoom();
    void TryAgainFindRoom();
    void CreateRoom(bool isVisible);

    std::mt19937 draw_;
    int32_t rangStar_ = 0;
    int32_t myTotalStar_ = 900;
    double TIME_ADD_BOT_ = 10.0;
    // When the bot time began (the room's creation), on the search's own clock; none outside a room.
    std::optional<double> botClockStart_;
    int32_t countCheckListRoom_ = 0;
    bool isWaitingFindMatch_ = false;
    bool isWaitingCheckRoom_ = false;
    std::optional<double> listAskedAt_;
    std::optional<double> recheckAt_;
};

}  // namespace Game
