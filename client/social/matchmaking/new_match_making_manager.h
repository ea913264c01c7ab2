// The road of one match through its realtime room: the party's members join or create the room, publish who
// they are ("PP", "PHPS"); the room's master gives every player a team ("PT"), fills the free places with bots
// ("BOT_<team>_<name>_<count>") and flags the start ("SG"). Every client then builds the same match: real
// players by actor number, then bots in the order of their key's count. A local party plays in the room host
// of offline mode. Callers drive it with the room client's Service() until Started() or a Failure().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/party/party_controller.h"
#include "client/social/matchmaking/bot_matching_manager.h"
#include "client/social/matchmaking/player_room_props.h"
#include "client/social/matchmaking/room_event_code.h"
#include "platform/realtime/room_client.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Game {

struct MatchMakingSetup {
    Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    int32_t MAX_PLAYER = 6;
    int32_t MAX_PLAYER_IN_TEAM = 3;
    // The team the party plays on.
    Lockstep::TeamId partyTeam = Lockstep::TeamId::BLUE;
    std::string roomName;
    // The party plays on the room server the client is set up for; else in the client's own room host.
    bool online = false;
    // Back into the running match of the room `roomName`, keeping this player's seat.
    bool rejoin = false;
    // How long the room keeps the seat of a player whose link is lost, for its rejoin.
    int32_t seatTtlMs = 0;
    // The hero facts and pools the bot filling reads.
    BotFillContext bots;
    // The match's play time in seconds: a rejoin needs MIN_TIME_REMAIN_GAME of it left.
    int32_t playSeconds = 0;
    // Seconds of a clock that only moves forward (the waits for the master); none: the steady clock.
    std::function<double()> now;
    // The server's time in whole seconds (the start stamp "TSG"); none: this device's UTC clock.
    std::function<int32_t()> serverSeconds;
};

class NewMatchMakingManager : public Realtime::RoomListener {
public:
    // The dialog that abandons a start whose players cannot be read.
    static constexpr const char* kStartFailedDialog = "DIALOG_819";

    NewMatchMakingManager(Realtime::RoomClient& room, PartyController& party, BotMatchingManager& botFill,
                          MatchMakingSetup setup);
    ~NewMatchMakingManager() override;
    NewMatchMakingManager(const NewMatchMakingManager&) = delete;
    NewMatchMakingManager& operator=(const NewMatchMakingManager&) = delete;

    // Least seconds of play left for a rejoin to go back into its match.
    static constexpr int32_t MIN_TIME_REMAIN_GAME = 10;
    // How long a member that called for the master waits for its answer before it hands the master role on.
    static constexpr double kWaitForMasterSeconds = 2.0;

    // Connects (a local party in offline mode) and joins or creates the match's room.
    bool FindRoom();
    // The waits of the search, once a frame: a member whose call the master left unanswered hands the master
    // role to the next player.
    void SelfUpdate();
    // Raises a content-less event to the others (not in offline mode) and hands this client its own copy.
    void CallEvent(RoomEventCode code);
    // The room's custom events: the master hand-shake; the other codes are other handlers'.
    void OnCallEvent(uint8_t code, int32_t sender, const Realtime::Value& content);
    bool IsMasterClientAnwser() const { return isMasterClientAnwser_; }
    // A rejoin that came too late into its match: the seconds of play that were left.
    std::optional<int32_t> RejoinTooLate() const { return rejoinTooLate_; }
    // Forgets this search's players, teams and start; the room link and the bot pool stay.
    void ResetData();

    bool Started() const { return isStarted_; }
    // Why the match cannot start, with the dialog it shows; empty while all is well.
    const std::string& Failure() const { return failure_; }

    const Lockstep::RuntimeConfig& config() const { return config_; }
    const std::vector<Lockstep::RuntimePlayer>& Players() const { return players_; }
    int32_t mainPlayerIndex() const { return mainPlayerIndex_; }
    Lockstep::TeamId myTeamId() const { return myTeamId_; }
    bool isPlayWithBot() const { return isPlayWithBot_; }
    const Lockstep::RuntimePlayer* GetPlayerByIndex(int32_t index) const;
    // The actor of each real player, by the player's index: the slots the match relay binds.
    const std::vector<int32_t>& SlotActors() const { return slotActors_; }
    // Real players seen in the room, one record per player id.
    size_t KnownPlayers() const { return dicPlayers_.size(); }
    const std::vector<std::string>& PartyPlayers(const std::string& partyKey) const;

    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnCreateRoomFailed(Realtime::ErrorCode, const std::string& message) override;
    void OnJoinRoomFailed(Realtime::ErrorCode, const std::string& message) override;
    void OnDisconnected(Realtime::DisconnectCause cause) override;
    void OnPlayerPropertiesUpdate(const Realtime::Player& player, const Realtime::Properties& change) override;
    void OnRoomPropertiesUpdate(const Realtime::Properties& change) override;
    void OnMasterClientSwitched(const Realtime::Player& master) override;

    // The party key "PP<party id>_<members>" and the members it names.
    static std::string ParsePartyId(const std::string& partyId, int32_t count);
    static int32_t GetCountOfTeam(const std::string& key);

private:
    void CheckToSetTeam();
    void SetTeamAllPlayer();
    void DoStartGame();
    void Fail(const std::string& why);
    double Now() const;
    int32_t ServerSeconds() const;

    Realtime::RoomClient& room_;
    PartyController& party_;
    BotMatchingManager& botFill_;
    MatchMakingSetup setup_;

    std::map<std::string, PlayerRoomProps> dicPlayers_;                // user id -> record
    std::map<std::string, std::vector<std::string>> dicPartyPlayers_;  // party key -> user ids
    std::map<std::string, int32_t> dicPartys_;                         // party key -> members
    bool teamsSet_ = false;
    bool isStarted_ = false;
    bool isPlayWithBot_ = false;
    std::string failure_;
    Lockstep::RuntimeConfig config_;
    std::vector<Lockstep::RuntimePlayer> players_;
    std::vector<int32_t> slotActors_;
    int32_t mainPlayerIndex_ = -1;
    Lockstep::TeamId myTeamId_ = Lockstep::TeamId::NONE;
    int handler_ = 0;
    bool isMasterClientAnwser_ = false;
    // When this member called for the master; none while it waits for nobody.
    std::optional<double> calledMasterAt_;
    std::optional<int32_t> rejoinTooLate_;
};

}  // namespace Game
