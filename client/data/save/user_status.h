// The device-local status of the player in "userStatus.dat": the match room to rejoin within the rejoin window,
// the party, local settings and marks, and the day-return count. The rejoin check answers 1 (rejoin), -1 (too
// late), -2 (removed from the match) or 0 (nothing to rejoin).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "client/data/save/save_file.h"

namespace Game {

struct RoomStatus {
    std::string roomName;
    bool wasRejoinGame = false;
    int32_t timeStartGame = 0;
    bool isBanned = false;
    bool isJustJoined = false;
    int32_t curRegion = -1;
    bool wasKilledInSoloMode = false;
};
BOOST_DESCRIBE_STRUCT(RoomStatus, (),
                      (roomName, wasRejoinGame, timeStartGame, isBanned, isJustJoined, curRegion, wasKilledInSoloMode))

struct PartyStatus {
    std::string partyId;
    GameMode playingMode = GameMode::NONE;
    InGameMode inGameMode = InGameMode::TEAM_COLLECT_STAR;
    std::string eventId = "none";
    SpecialEventType eventType = SpecialEventType::none;
};
BOOST_DESCRIBE_STRUCT(PartyStatus, (), (partyId, playingMode, inGameMode, eventId, eventType))

struct LastChoseGameMode {
    GameMode gameMode = GameMode::RANKED;
    InGameMode inGameMode = InGameMode::TEAM_COLLECT_STAR;
};
BOOST_DESCRIBE_STRUCT(LastChoseGameMode, (), (gameMode, inGameMode))

struct DTUserStatusModel {
    PlayerStatus playingStatus = PlayerStatus::ONLINE;
    std::optional<RoomStatus> roomStatus = RoomStatus{};
    std::optional<PartyStatus> partyStatus = PartyStatus{};
    std::optional<LastChoseGameMode> lastChoseGameMode = LastChoseGameMode{};
    int32_t memory = -1;
    float screenScale = -1.0f;
    bool isDisConnectedService = false;
    bool isSound = true;
    bool isMusic = true;
    int32_t timeExit = 0;
    std::optional<std::vector<int32_t>> newSkills = std::vector<int32_t>{};
    std::optional<std::vector<int32_t>> newHeros = std::vector<int32_t>{};
    std::optional<std::vector<int32_t>> newSpaceShips = std::vector<int32_t>{};
    std::optional<std::vector<GameMode>> newGameModes = std::vector<GameMode>{GameMode::KING, GameMode::SURVIVAL};
    bool hasRatedGame = false;
    bool isShowedChangeName = false;
    int32_t lastDayOpenGame = 0;
    int32_t countBattleDataLocal = 0;
    std::string typeDynamicLink;
    std::string valueDynamicLink;
    int32_t dayReturn = 0;
    int32_t LastTotalScoreFinish = -1;
    int32_t BattleCount = 10;
    bool IsInGuild = false;
    int32_t GuildRole = -1;
    bool wasKilled = false;

    void OnInit() { *this = DTUserStatusModel{}; }
    // -1 when the game was already counted today; else the day-return count now stored (0 on the first day).
    int32_t CheckDayReturn(int32_t now);
};
BOOST_DESCRIBE_STRUCT(DTUserStatusModel, (),
                      (playingStatus, roomStatus, partyStatus, lastChoseGameMode, memory, screenScale,
                       isDisConnectedService, isSound, isMusic, timeExit, newSkills, newHeros, newSpaceShips,
                       newGameModes, hasRatedGame, isShowedChangeName, lastDayOpenGame, countBattleDataLocal,
                       typeDynamicLink, valueDynamicLink, dayReturn, LastTotalScoreFinish, BattleCount, IsInGuild,
                       GuildRole, wasKilled))

// What the pause handler reads of the rest of the game. The handler acts only while the loading screen's scene
// is up and the backend client holds a login.
struct PauseFacts {
    bool loggedIn = false;
    // The main player's battle count, guild membership and role, for the loading tips of the next start.
    int32_t battleCount = 0;
    bool isInGuild = false;
    int32_t guildRole = -1;
    // The main player's playing status as the backend was told it.
    PlayerStatus mainPlayerStatus = PlayerStatus::NONE;
    // On the way back: the backend service is reachable, the realtime link is connected and ready, and the
    // disconnect dialog is up already.
    bool backendConnected = false;
    bool realtimeReady = false;
    bool disconnectDialogShown = false;
};

// What the game does about a pause, as the handler decides it.
enum class PauseAction {
    NONE,
    // Going to the background: the party stops looking for a match, or a ready player is made not ready.
    CANCEL_FINDING,
    SEND_NOT_READY,
    // Coming back outside a match: a long absence ends the session, a lost backend shows the disconnect dialog
    // ("UserStatus"), else the realtime connection is renewed.
    FORCE_DISCONNECT,
    SHOW_DISCONNECT_DIALOG,
    RENEW_REALTIME,
    // Coming back in a match that cannot go on as it is: the simulation stops and the bundles go, and then the
    // reconnect loading, the start-up loading (the room left), the banned-battle dialog, or the loading screen's
    // rejoin check follows. Leaving the room as inactive lets the player rejoin it.
    RECONNECT,
    RESTART,
    BANNED,
    CHECK_REJOIN
};

class UserStatusDataManager : public SaveFile<DTUserStatusModel> {
public:
    static constexpr int32_t TIME_GAME = 240;
    static constexpr int32_t MIN_TIME_REMAIN_GAME = 10;
    static constexpr int32_t MAX_TIME_PAUSE_MENU = 15;
    static constexpr int32_t MAX_TIME_PAUSE_HOME = 90;

    explicit UserStatusDataManager(std::filesystem::path folder, std::function<int32_t()> clock = NowUtcSeconds);

    // Loads the file, repairs what an older file lacks and clears the run-time flags.
    void Start();

    void TurnSound(bool isOn);
    void TurnMusic(bool isOn);
    void SaveRatingStatus(bool isRated);
    void ShowChangeName();
    bool IsShowChangeName() const { return dataModel_.isShowedChangeName; }
    void SaveLastChoseGameMode(GameMode gameMode, InGameMode inGameMode);
    void SetMemory(int32_t level);
    int32_t GetMemory() const { return dataModel_.memory; }
    void SetScreenSize(float size);
    float GetScreenScale() const { return dataModel_.screenScale; }
    void DisconnectedService(bool flag);
    bool IsDisconnectedService() const { return dataModel_.isDisConnectedService; }
    void BannedBattle();
    void SetWasKilledInSoloMode();
    void SaveStatus(PlayerStatus status);
    void SavePlayerStatus(PlayerStatus status, RoomStatus room, PartyStatus party);
    void SavePartyStatus(GameMode gameMode, InGameMode inGameMode, std::string partyId, std::string eventId,
                         SpecialEventType eventType);
    // Kept in memory only: the value reaches the file with the next save.
    void SetLastTotalScore(int32_t score) { dataModel_.LastTotalScoreFinish = score; }
    PlayerStatus GetPlayerStatus() const { return dataModel_.playingStatus; }
    bool CheckStatusMustForceLoading() const;

    // An empty room name clears the room; otherwise the match room is stored with the current realtime region.
    void SaveRoomStatus(const std::string& roomName, int32_t timeStart, bool isJustJoined, int32_t regionCur,
                        int32_t currentRealtimeRegion = -1);
    int32_t CheckCanReconnect();
    int32_t GetTimeRemainBattle() const;
    void UpdateRegionReconnect();
    // A rejoin that failed while one is waited for: forgets the reconnect region, the wait and the stored
    // room, and answers true; the caller then leaves the room, stops the reconnect loading and starts the
    // start-up one. Without a rejoin waited for it changes nothing and answers false.
    bool ReconnectError();
    // The stored day-return check of the home screen: true when the "OpenGame" report is due (then saved).
    bool CheckDayReturn(int32_t remoteLocalBattleCount);
    void SaveDynamicLink(const std::string& type, const std::string& value);
    // The battle count of play without an account, kept for the "OpenGame" report; an account's play keeps none.
    void SetCountDataLocal(int32_t count, bool playingFakeOrDataLocal);
    // A hero or skill just obtained stays marked new until the player has looked at it; saved at once.
    void MarkNewHero(int32_t heroType);
    void MarkNewSkill(int32_t skillType);

    // The app goes to the background (true) or comes back (false).
    PauseAction OnApplicationPause(bool pause, const PauseFacts& facts);
    // The app quits: the time is kept for the next start.
    void OnApplicationQuit();

    bool isWaitingReconnect = false;
    bool isCheckingDisconnect = false;
    bool isPausing = false;
    bool isServicePause = false;
    bool hasScrolledToNewDailyDeal = false;
    int32_t regionReconnect = -1;
    bool IsReconnectSuccess() const { return isReconnectSuccess_; }
    void SetReconnectSuccess(bool value);
    // A room cleared while the loading screen's scene is up leaves the main player without a status; none of
    // them set: the main player is not told.
    std::function<bool()> isLoadingSceneLoaded;
    std::function<void(PlayerStatus)> changeMainPlayerStatus;

private:
    void AfterLoad() override;
    PauseAction OnBackground(const PauseFacts& facts);
    PauseAction OnComeBack(const PauseFacts& facts);

    std::function<int32_t()> clock_;
    bool isReconnectSuccess_ = false;
};

}  // namespace Game
