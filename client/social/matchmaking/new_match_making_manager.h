// The road of one match through its realtime room: the party's members join or create the room, publish who
// they are ("PP", "PHPS"); the room's master shares the parties out among the teams and publishes every free
// place's bot, one of each team a frame. In the lobby search and the custom battle each player's team is its "PT"
// and a bot's key is "BOT_<team>_<name>_<count>"; in a found match's room the master writes every participant and
// bot as a room key with its slot ("BOT_<team>_<name>_<slot>_<player id>", a bot's id "IsBot") and then "DA",
// which every player acknowledges ("PPL"). Every client keeps the team lists from what the room says; once this
// client knows its team and the lists hold every place of the match, the master flags the start ("SG"). Every
// client then builds the same match: real players by actor number (by slot in a found match), then bots in the
// order of their key's count (their slot). How the room is found is the kind's: the lobby search of local data
// (NewFindMatchMMM, whose party of one plays in the room host of offline mode) or the room a match id names
// (NewCrossMatchMakingManager). Callers drive it with the room client's Service() and SelfUpdate() until
// Started() or a Failure().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/common/room_handles.h"
#include "client/social/matchmaking/bot_matching_manager.h"
#include "client/social/matchmaking/matching_time_left.h"
#include "client/social/matchmaking/party_controller.h"
#include "client/social/matchmaking/player_room_props.h"
#include "client/social/matchmaking/room_event_code.h"
#include "client/social/matchmaking/team_arrange_utils.h"
#include "platform/realtime/room_client.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Game {

class AnalyticManager;

struct MatchMakingSetup {
    Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    int32_t MAX_PLAYER = 6;
    int32_t MAX_PLAYER_IN_TEAM = 3;
    // The team the party plays on.
    Lockstep::TeamId partyTeam = Lockstep::TeamId::BLUE;
    std::string roomName;
    // The party plays on the room server the client is set up for; else in the client's own room host.
    bool online = false;
    // The players a found match holds, all its parties together; 0: the party alone.
    int32_t expectedPlayers = 0;
    // Back into the running match of the room `roomName`, keeping this player's seat.
    bool rejoin = false;
    // The hero facts and pools the bot filling reads.
    BotFillContext bots;
    // The trophy value a room this search makes carries ("C0"): an online party's averaged trophies; none: the
    // local player's own.
    std::optional<int32_t> roomTrophies;
    // The match's play time in seconds: a rejoin needs MIN_TIME_REMAIN_GAME of it left.
    int32_t playSeconds = 0;
    // Seconds of a clock that only moves forward (the waits for the master); none: the steady clock.
    std::function<double()> now;
    // The server's time in whole seconds (the start stamp "TSG"); none: this device's UTC clock.
    std::function<int32_t()> serverSeconds;
    // The game's version: lobbies are kept apart by it, so that players of other versions never meet.
    std::string appVersion = "1";
    // Dials the room server for an online party: the link manager's connect-or-retry, whose watch and retries
    // then stand between the search and the server; none: the search dials once by itself.
    std::function<void()> connect;
    // Keeps the match's room for a rejoin (an empty name forgets it), with the time, whether the room was only
    // just joined and the realtime region it is in (-1: none); none: nothing is kept.
    std::function<void(const std::string& roomName, int32_t timeStart, bool isJustJoined, int32_t region)>
        saveRoomStatus;
    // The main player's playing status, IN_BATTLE once the match starts; none: it is not kept.
    std::function<void(PlayerStatus)> changePlayerStatus;
    // Told of the match's room joined and of the game started; may be null.
    AnalyticManager* analytics = nullptr;
    // The wait panel, told the places found while the search is in its room; may be null.
    MatchingTimeLeft* matchingWait = nullptr;
};

// A player or bot of a team, as the team lists know it: one entry per id.
struct TeamMember {
    std::string id;
    std::string name;
    Lockstep::HeroType heroUsing = Lockstep::HeroType::REDEMPTION_0a;
    bool isBot = false;
};

// The kinds of search, of which the link manager keeps one current.
enum class MatchMakingKind { FIND_MATCH, CROSS_MATCH, CUSTOM_MODE };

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
    // Attempts at a room that fails to be joined or made, before the party gives up.
    static constexpr int32_t MAX_ATTEMPT_JOIN = 3;
    // How long a member that cannot reach its host's room waits before it leaves the party.
    static constexpr double kLeavePartySeconds = 2.0;
    // The name a room without one is kept by for a rejoin.
    static constexpr const char* kOfflineRoomName = "OfflineRoom";
    // How long a member that called for the master waits for its answer before it hands the master role on.
    static constexpr double kWaitForMasterSeconds = 2.0;
    // A room keeps the seat of a player whose link is lost, and itself once empty, this long.
    static constexpr int32_t kRoomTtlMs = 240000;
    // How long the master of a match waits for every player to say it has seen the published room ("PPL").
    static constexpr double kWaitAcknowledgeSeconds = 3.0;

    virtual MatchMakingKind Kind() const = 0;
    // Connects and sets out for the match's room; false when the search cannot even begin.
    virtual bool FindRoom() = 0;
    // The waits of the search, once a frame: a member whose call the master left unanswered hands the master
    // role to the next player; the master publishes the bots of this frame and, once every place is known,
    // flags the start.
    virtual void SelfUpdate();
    // The lobby rooms are made and listed in; empty: the rooms are hidden.
    virtual std::string GetMyLobby() const { return {}; }
    // The room this search asks for: the match's named room, or the local room the road named.
    virtual std::string GetMatchId() const { return setup_.roomName; }
    // The real players a room of this search holds.
    virtual int32_t GetMaxPlayerInRoom() const { return setup_.MAX_PLAYER; }
    // Whether the room client's callbacks reach this search: the link manager lets only the current kind hear
    // them. A new manager listens.
    void Listen(bool on);
    bool Listening() const { return listening_.has_value(); }
    // Raises a content-less event to the others (not in offline mode) and hands this client its own copy.
    void CallEvent(RoomEventCode code);
    // The room's custom events: the master hand-shake and the scene-loaded reports; the other codes are other
    // handlers'.
    void OnCallEvent(uint8_t code, int32_t sender, const Realtime::Value& content);
    bool IsMasterClientAnwser() const { return isMasterClientAnwser_; }
    // The actors that said their match scene is loaded, each once, in the order they said it. No client of this
    // game says so; the list only keeps what others send.
    const std::vector<int32_t>& ListUserSuccess() const { return listUserSuccess_; }
    // A rejoin that came too late into its match: the seconds of play that were left.
    std::optional<int32_t> RejoinTooLate() const { return rejoinTooLate_; }
    // Forgets this search's players, teams and start; the room link and the bot pool stay.
    virtual void ResetData();
    // The match to search for next: its room, sizes and bots.
    const MatchMakingSetup& Setup() const { return setup_; }

    // A rejoin's walk: asks the room service to rejoin the named room; false when this is no rejoin, the link
    // is not connected to the service, or the room could not be asked for.
    bool RejoinRoom(const std::string& roomName);
    bool Started() const { return isStarted_; }
    // Why the match cannot start, with the dialog it shows; empty while all is well.
    const std::string& Failure() const { return failure_; }

    const Lockstep::RuntimeConfig& config() const { return config_; }
    const std::vector<Lockstep::RuntimePlayer>& Players() const { return players_; }
    int32_t mainPlayerIndex() const { return mainPlayerIndex_; }
    Lockstep::TeamId myTeamId() const { return myTeamId_; }
    bool isPlayWithBot() const { return isPlayWithBot_; }
    const PartyController& Party() const { return party_; }
    const Lockstep::RuntimePlayer* GetPlayerByIndex(int32_t index) const;
    // The actor of each real player, by the player's index: the slots the match relay binds.
    const std::vector<int32_t>& SlotActors() const { return slotActors_; }
    // Real players seen in the room, one record per player id.
    size_t KnownPlayers() const { return dicPlayers_.size(); }
    // The team arrangement's record of each member of the party, in the order they came.
    const std::vector<PlayerTeamInfo>& PartyPlayers(const std::string& partyKey) const;

    // The players that said they have seen the published room ("PPL"), by user id, each once.
    const std::vector<std::string>& ListPlayerIdReady() const { return listPlayerIdReady_; }
    bool IsDoneGetRoomInfo() const { return isDoneGetRoomInfo_; }

    // The members, players and bots, of every team by its number; and in star collecting the two sides.
    const std::map<int32_t, std::vector<TeamMember>>& AllTeamMembersDict() const { return allTeamsMembersDict_; }
    const std::vector<TeamMember>& ListTeamA() const { return listTeamA_; }
    const std::vector<TeamMember>& ListTeamB() const { return listTeamB_; }
    int32_t RealPlayerTeamA() const { return realPlayerTeamA_; }
    int32_t RealPlayerTeamB() const { return realPlayerTeamB_; }
    const MatchingTeamResult& CurrentMatchingResult() const { return currentMatchingResult_; }
    // Puts a player or bot in a team's list, once; a team of NONE takes nobody.
    void AddOtherToListTeam(const TeamMember& member, Lockstep::TeamId teamId);
    // This client knows its team and the team lists hold every place of the match.
    virtual bool IsReadyForBattle() const;

    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnCreateRoomFailed(Realtime::ErrorCode, const std::string& message) override;
    void OnJoinRoomFailed(Realtime::ErrorCode, const std::string& message) override;
    void OnLeftRoom() override;
    void OnDisconnected(Realtime::DisconnectCause cause) override;
    void OnPlayerPropertiesUpdate(const Realtime::Player& player, const Realtime::Properties& change) override;
    void OnRoomPropertiesUpdate(const Realtime::Properties& change) override;
    void OnMasterClientSwitched(const Realtime::Player& master) override;

    // The party key "PP<party id>_<members>" and the members it names.
    static std::string ParsePartyId(const std::string& partyId, int32_t count);
    static int32_t GetCountOfTeam(const std::string& key);
    // The match's unique key: the room's name, "-" and its creation time ("TCG", 0 when absent).
    static std::string GetRoomNameUnique(const Realtime::RoomInfo& room);

protected:
    // Asks for the match's room again after a failure; false when it cannot be asked.
    virtual bool RetryRoom();
    // The options of the match's room, made by whoever comes first: hidden, seats and the empty room kept for
    // kRoomTtlMs, and the first keys: the trophy value "C0" (listed in the lobby), "SG" false, the map "MAP",
    // the creation second "TCG" and the bot time "TAB".
    Realtime::RoomOptions MatchRoomOptions() const;
    // Whether the start waits for the master's "DA" and every player's "PPL" (at most kWaitAcknowledgeSeconds);
    // otherwise the master flags it as soon as every place is known.
    virtual bool AcknowledgesRoom() const { return false; }
    // Whether the match's players travel as room keys with their slots, as its bots do
    // ("BOT_<team>_<name>_<slot>_<player id>", a bot's id "IsBot"), the master writing them all; otherwise each
    // player's team is its "PT", and bots are numbered by their count.
    bool ParticipantKeys() const { return AcknowledgesRoom(); }
    // A member that cannot follow its host leaves the party after a moment, and the start is abandoned.
    void WaitToLeaveParty(const std::string& why);
    bool IsPartyHost() const;
    // Dials the room server: through the setup's connect (the link manager) when it has one, else directly;
    // a local party's search dials the room host of offline mode.
    bool Connect(bool offline);
    // The teams are set once the room holds every place of the match, or once the bot time ran out.
    void CheckToSetTeam();
    // Whether the players in the room are enough to set the teams before any bot time runs out.
    virtual bool EnoughPlayersToSetTeams() const;
    // The team a player was given before the room (a custom battle's side); none: the room's arrangement decides.
    virtual std::optional<Lockstep::TeamId> ChosenTeam(const std::string&) const { return std::nullopt; }
    // The master's fill of the free places once the teams are set: every place, or what the search asks for.
    virtual void FillBots(const BotFillContext& fill) { botFill_.AddAllBot(fill, Now()); }
    void Fail(const std::string& why);
    double Now() const;
    int32_t ServerSeconds() const;
    bool InSearch() const { return room_.InRoom() && !isStarted_ && !teamsSet_; }

    Realtime::RoomClient& room_;
    PartyController& party_;
    BotMatchingManager& botFill_;
    MatchMakingSetup setup_;
    // The bot time ran out: the teams are set with the players there are.
    bool isWaitingAddBot_ = false;

    // The room the search asks for last; a failed join tries it again.
    std::string roomIdCache_;
    int32_t countAttemptJoin_ = 0;

private:
    void SetTeamAllPlayer();
    void PublishBots();
    void CheckReady();
    // The master waits for the acknowledgements and then flags the start.
    void WaitPlayerReady();
    void RaiseToStartGame();
    void DoStartGame();
    // A found match's start, read from its room's slot keys.
    void DoStartGameFromKeys(const Realtime::RoomInfo& room);
    // The runtime configuration of the players and bots read, and the start taken.
    void TakeStart(std::vector<Lockstep::RuntimePlayer> players, std::vector<Lockstep::RuntimePlayer> bots,
                   std::vector<int32_t> actors, int32_t mainIndex, Lockstep::TeamId myTeam,
                   const Realtime::RoomInfo& room);
    void RemoveFromTeams(const std::string& id);
    // The team a player's "PT" or a bot's key names, when this match plays it; throws std::invalid_argument
    // naming `who` otherwise.
    Lockstep::TeamId PlayingTeam(const int32_t* number, const std::string& who) const;
    void SaveRoomStatus(const std::string& roomName, int32_t timeStart, bool isJustJoined) const;
    // What a room that has no name of its own is kept by for a rejoin.
    virtual std::string UnnamedRoomName() const { return kOfflineRoomName; }
    PlayerTeamInfo ParsePlayerInfoMM(const std::string& id, const PlayerRoomProps& record) const;

    std::map<std::string, PlayerRoomProps> dicPlayers_;  // user id -> record
    Game::PartyPlayers dicPartyPlayers_;                 // party key -> its members' records
    std::map<std::string, int32_t> dicPartys_;           // party key -> members
    std::vector<int32_t> listUserSuccess_;
    MatchingTeamResult currentMatchingResult_;
    std::map<int32_t, std::vector<TeamMember>> allTeamsMembersDict_;
    std::vector<TeamMember> listTeamA_, listTeamB_;
    int32_t realPlayerTeamA_ = 0, realPlayerTeamB_ = 0;
    // This client knows its team and waits for every place to be filled; the master flagged the start.
    bool waitingReady_ = false;
    bool startRaised_ = false;
    // The handshake: "DA" written by this master, seen in the room; who acknowledged; since when the master
    // waits for them (none while it waits for nothing).
    bool doneWritten_ = false;
    bool isDoneGetRoomInfo_ = false;
    // The slots this master gave the participants, and the bots it published after them.
    int32_t participants_ = 0;
    int32_t botsPublished_ = 0;
    std::vector<std::string> listPlayerIdReady_;
    std::optional<double> waitReadySince_;
    std::optional<double> leavePartyAt_;
    std::string leaveReason_;
    // A failed room is being left, for a new search once out of it.
    bool searchAfterLeave_ = false;
    bool teamsSet_ = false;
    bool isStarted_ = false;
    bool isPlayWithBot_ = false;
    std::string failure_;
    Lockstep::RuntimeConfig config_;
    std::vector<Lockstep::RuntimePlayer> players_;
    std::vector<int32_t> slotActors_;
    int32_t mainPlayerIndex_ = -1;
    Lockstep::TeamId myTeamId_ = Lockstep::TeamId::NONE;
    bool isMasterClientAnwser_ = false;
    // The room was joined: from then on a lost link ends the search; before, the link manager retries.
    bool joined_ = false;
    // When this member called for the master; none while it waits for nobody.
    std::optional<double> calledMasterAt_;
    std::optional<int32_t> rejoinTooLate_;
    // What the search hears of its room while it listens (Listen); last, so that they stop first.
    std::optional<RoomListening> listening_;
    std::optional<RoomHandling> handler_;
};

}  // namespace Game
