/*
 * Keeps a saved record of what the player is doing and decides from it, after a pause or a lost
 * connection, what should happen next. Start loads the record and resets the flags that live only
 * for the run; the Save methods write the whole record at once. SaveRoomStatus stores a battle's
 * room and start time, CheckCanReconnect works out from them whether a return is still possible,
 * and ReconnectError clears the room when the attempt fails. OnBackground stamps the exit time
 * that OnComeBack later compares with the clock. The chosen PauseAction is only returned; carrying
 * it out is left to the caller.
 */
#include "client/data/save/user_status.h"

#include <algorithm>

#include "platform/base/log.h"

namespace Game {

// Counts the distinct UTC days on which the game was opened, not consecutive ones: with
// lastDayOpenGame 20000 and dayReturn 2, a call on day 20003 gives 3. The first day ever gives 0.
// The same day again, or a clock set back, gives -1 and changes nothing. The caller has to save.
int32_t DTUserStatusModel::CheckDayReturn(int32_t now) {
    int32_t today = DayNumber(now);
    if (lastDayOpenGame >= 1 && lastDayOpenGame >= today) return -1;
    int32_t result = lastDayOpenGame < 1 ? 0 : dayReturn + 1;
    lastDayOpenGame = today;
    dayReturn = result;
    return result;
}

UserStatusDataManager::UserStatusDataManager(std::filesystem::path folder, std::function<int32_t()> clock)
    : SaveFile(std::move(folder), "userStatus.dat", "DTUserStatusModel"), clock_(std::move(clock)) {}

void UserStatusDataManager::Start() {
    isHaveData = false;
    regionReconnect = -1;
    Load();
    // Load does not touch these flags, so a second Start in the same run would otherwise go on
    // with a stale wait or pause.
    isServicePause = isWaitingReconnect = isCheckingDisconnect = isReconnectSuccess_ = isPausing = false;
}

// Fills the lists a file left absent, so later code finds them set. Only an absent newGameModes
// gets the two starting modes; one that was emptied stays empty. The additions reach the disk with
// the next save.
void UserStatusDataManager::AfterLoad() {
    auto& m = dataModel_;
    if (!m.newHeros) m.newHeros.emplace();
    if (!m.newSkills) m.newSkills.emplace();
    if (!m.newSpaceShips) m.newSpaceShips.emplace();
    if (!m.newGameModes) m.newGameModes = std::vector<GameMode>{GameMode::KING, GameMode::SURVIVAL};
    if (!m.lastChoseGameMode) m.lastChoseGameMode.emplace();
}

void UserStatusDataManager::TurnSound(bool isOn) {
    dataModel_.isSound = isOn;
    Save();
}
void UserStatusDataManager::TurnMusic(bool isOn) {
    dataModel_.isMusic = isOn;
    Save();
}
void UserStatusDataManager::SaveRatingStatus(bool isRated) {
    dataModel_.hasRatedGame = isRated;
    Save();
}
void UserStatusDataManager::ShowChangeName() {
    dataModel_.isShowedChangeName = true;
    Save();
}
void UserStatusDataManager::SaveLastChoseGameMode(GameMode gameMode, InGameMode inGameMode) {
    dataModel_.lastChoseGameMode = LastChoseGameMode{gameMode, inGameMode};
    Save();
}
void UserStatusDataManager::SetMemory(int32_t level) {
    dataModel_.memory = level;
    Save();
}
void UserStatusDataManager::SetScreenSize(float size) {
    dataModel_.screenScale = size;
    Save();
}
void UserStatusDataManager::DisconnectedService(bool flag) {
    dataModel_.isDisConnectedService = flag;
    Save();
}
void UserStatusDataManager::BannedBattle() {
    // A ban is recorded even when no room is stored, while SetWasKilledInSoloMode does nothing
    // without one.
    if (!dataModel_.roomStatus) dataModel_.roomStatus.emplace();
    dataModel_.roomStatus->isBanned = true;
    Save();
}
void UserStatusDataManager::SetWasKilledInSoloMode() {
    if (!dataModel_.roomStatus) return;
    dataModel_.roomStatus->wasKilledInSoloMode = true;
    Save();
}
void UserStatusDataManager::SaveStatus(PlayerStatus status) {
    // Ends a running disconnect check; while the flag is set, OnComeBack ignores a return to a
    // battle.
    isCheckingDisconnect = false;
    dataModel_.playingStatus = status;
    Save();
}
// Replaces status, room and party in one write, so a kill cannot leave the new status beside an
// older room.
void UserStatusDataManager::SavePlayerStatus(PlayerStatus status, RoomStatus room, PartyStatus party) {
    dataModel_.playingStatus = status;
    dataModel_.roomStatus = std::move(room);
    dataModel_.partyStatus = std::move(party);
    Save();
}
void UserStatusDataManager::SavePartyStatus(GameMode gameMode, InGameMode inGameMode, std::string partyId,
                                            std::string eventId, SpecialEventType eventType) {
    dataModel_.partyStatus = PartyStatus{std::move(partyId), gameMode, inGameMode, std::move(eventId), eventType};
    Save();
}

// IN_BATTLE is not among these: OnComeBack sends a battle through the rejoin check instead of the
// absence limit.
bool UserStatusDataManager::CheckStatusMustForceLoading() const {
    auto s = dataModel_.playingStatus;
    return s == PlayerStatus::IN_PARTY || s == PlayerStatus::IN_PARTY_READY || s == PlayerStatus::FINDING_BATTLE;
}

void UserStatusDataManager::SetReconnectSuccess(bool value) {
    isReconnectSuccess_ = value;
    if (value) isCheckingDisconnect = false;
}

// An empty room name means the battle is over, any other name that one has begun. regionCur is
// used only when leaving and currentRealtimeRegion only when entering. Leaving keeps the old start
// time, so the empty name is what marks the room as gone.
void UserStatusDataManager::SaveRoomStatus(const std::string& roomName, int32_t timeStart, bool isJustJoined,
                                           int32_t regionCur, int32_t currentRealtimeRegion) {
    auto& m = dataModel_;
    if (!m.roomStatus) m.roomStatus.emplace();
    RoomStatus& room = *m.roomStatus;
    if (roomName.empty()) {
        m.playingStatus = PlayerStatus::NONE;
        room.roomName = roomName;
        room.isBanned = false;
        room.curRegion = regionCur >= 0 ? regionCur : -1;
        room.wasKilledInSoloMode = false;
        // Both hooks are optional, and the main player's status is changed only once the loading
        // scene is reported loaded.
        if (changeMainPlayerStatus && isLoadingSceneLoaded && isLoadingSceneLoaded())
            changeMainPlayerStatus(PlayerStatus::NONE);
        isWaitingReconnect = isCheckingDisconnect = isReconnectSuccess_ = false;
    } else {
        m.playingStatus = PlayerStatus::IN_BATTLE;
        isWaitingReconnect = false;
        room.timeStartGame = timeStart;
        room.roomName = roomName;
        room.wasRejoinGame = false;
        room.isBanned = false;
        room.curRegion = currentRealtimeRegion;
        room.isJustJoined = isJustJoined;
    }
    Save();
}

// Answers 1 when the battle can be rejoined, 0 when there is nothing to return to, -1 when too
// little time is left or it has just run out, and -2 for a recent ban. Only the answer 1 sets
// isWaitingReconnect, which ReconnectError needs in order to act.
int32_t UserStatusDataManager::CheckCanReconnect() {
    isReconnectSuccess_ = false;
    auto& m = dataModel_;
    if (m.playingStatus == PlayerStatus::IN_BATTLE && m.roomStatus) {
        const RoomStatus& room = *m.roomStatus;
        if (m.partyStatus && m.partyStatus->inGameMode == InGameMode::SOLO_SURVIVAL && room.wasKilledInSoloMode) {
            return 0;
        }
        // A window that closed less than three seconds ago still earns the player an explanation.
        constexpr int32_t kRecentlyClosed = -3;
        // The seconds until the battle's end: TIME_GAME - 60 for one that started a minute ago,
        // negative once it is over. At -2 the player is still told why, at -3 no longer.
        int32_t left = room.timeStartGame - clock_() + TIME_GAME;
        // Tested before the remaining time, so that a banned player hears of the ban and not of a
        // battle that ran out.
        if (room.isBanned) return left > kRecentlyClosed ? -2 : 0;
        if (left < MIN_TIME_REMAIN_GAME) return left > kRecentlyClosed ? -1 : 0;
        if (!room.roomName.empty()) {
            m.timeExit = 0;
            Save();
            isWaitingReconnect = true;
            return 1;
        }
    }
    m.timeExit = 0;
    Save();
    return 0;
}

// The result is not clamped and turns negative after the battle's end; 0 can also mean that no
// room is stored.
int32_t UserStatusDataManager::GetTimeRemainBattle() const {
    const auto& room = dataModel_.roomStatus;
    if (!room || room->roomName.empty()) return 0;
    return room->timeStartGame - clock_() + TIME_GAME;
}

void UserStatusDataManager::UpdateRegionReconnect() {
    regionReconnect = dataModel_.roomStatus ? dataModel_.roomStatus->curRegion : -1;
}

// Acts once for each wait: the flag is cleared first, so a repeated error answers false. The empty
// room name then sets the status to NONE, and CheckCanReconnect finds no battle any more.
bool UserStatusDataManager::ReconnectError() {
    if (!isWaitingReconnect) return false;
    regionReconnect = -1;
    isWaitingReconnect = false;
    SaveRoomStatus({}, 0, false, -1);
    return true;
}

// Answers true on the first opening of a new day, the very first one included. A remote count
// below 1 leaves the stored count alone, and the file is written only if the day or the count was
// taken.
bool UserStatusDataManager::CheckDayReturn(int32_t remoteLocalBattleCount) {
    int32_t d = dataModel_.CheckDayReturn(clock_());
    bool copied = remoteLocalBattleCount >= 1;
    if (copied) dataModel_.countBattleDataLocal = remoteLocalBattleCount;
    if (d >= 0 || copied) Save();
    return d >= 0;
}

void UserStatusDataManager::SaveDynamicLink(const std::string& type, const std::string& value) {
    if (type.empty()) return;
    dataModel_.typeDynamicLink = type;
    dataModel_.valueDynamicLink = value;
    Save();
}

void UserStatusDataManager::SetCountDataLocal(int32_t count, bool playingFakeOrDataLocal) {
    if (!playingFakeOrDataLocal) return;
    dataModel_.countBattleDataLocal = count;
    Save();
}

PauseAction UserStatusDataManager::OnApplicationPause(bool pause, const PauseFacts& facts) {
    // A pause before the login leaves isPausing unset, so a login completed meanwhile does not
    // turn the return into an absence.
    if (!facts.loggedIn) return PauseAction::NONE;
    return pause ? OnBackground(facts) : OnComeBack(facts);
}

void UserStatusDataManager::OnApplicationQuit() {
    dataModel_.timeExit = clock_();
    Save();
}

PauseAction UserStatusDataManager::OnBackground(const PauseFacts& facts) {
    auto& m = dataModel_;
    m.timeExit = clock_();
    m.BattleCount = facts.battleCount;
    m.IsInGuild = facts.isInGuild;
    m.GuildRole = facts.guildRole;
    // Saved before anything else is decided, as the system may end an app in the background
    // without further notice.
    Save();
    isPausing = true;
    switch (facts.mainPlayerStatus) {
        case PlayerStatus::FINDING_BATTLE:
            return PauseAction::CANCEL_FINDING;
        case PlayerStatus::IN_PARTY_READY:
            return PauseAction::SEND_NOT_READY;
        default:
            return PauseAction::NONE;
    }
}

PauseAction UserStatusDataManager::OnComeBack(const PauseFacts& facts) {
    // Without a recorded pause timeExit does not tell when the player left, so no absence is
    // measured.
    if (!isPausing) return PauseAction::NONE;
    isPausing = false;
    const auto& m = dataModel_;
    if (m.playingStatus != PlayerStatus::IN_BATTLE) {
        // Another app's screen in front (a login, an ad) is no absence of the player's.
        const int32_t away = clock_() - m.timeExit;
        const bool longAtHome = m.playingStatus == PlayerStatus::ONLINE && away >= MAX_TIME_PAUSE_HOME;
        const bool longInParty = away >= MAX_TIME_PAUSE_MENU && CheckStatusMustForceLoading();
        // A long absence outranks a missing connection. isServicePause spares the player only the
        // forced disconnect; the connection is still looked at below.
        if (!isServicePause && (longAtHome || longInParty)) return PauseAction::FORCE_DISCONNECT;
        if (!facts.backendConnected) return PauseAction::SHOW_DISCONNECT_DIALOG;
        return PauseAction::RENEW_REALTIME;
    }
    // A check already under way or a dialog already shown deals with the loss; a second action
    // would start it twice.
    if (isCheckingDisconnect || facts.disconnectDialogShown) return PauseAction::NONE;
    // For a player who has just joined, the remaining time is not asked for; the realtime
    // connection alone decides.
    if (m.roomStatus && m.roomStatus->isJustJoined) {
        if (facts.realtimeReady) return PauseAction::NONE;
        isCheckingDisconnect = true;
        return PauseAction::RECONNECT;
    }
    const int32_t rejoin = CheckCanReconnect();
    // The answers 0 and -1 both end in a restart; only a ban has an action of its own.
    if (rejoin != 1) {
        isCheckingDisconnect = true;
        return rejoin == -2 ? PauseAction::BANNED : PauseAction::RESTART;
    }
    if (!facts.realtimeReady) {
        isCheckingDisconnect = true;
        return PauseAction::CHECK_REJOIN;
    }
    // The connection held, so there is nothing to rejoin. CheckCanReconnect has just set this
    // flag, and left standing it would let a later ReconnectError clear the room of a running
    // battle.
    isWaitingReconnect = false;
    return PauseAction::NONE;
}

namespace {
// Creates an absent list and keeps the order of first marking: adding 5 to {3, 5} changes nothing,
// adding 4 gives {3, 5, 4}.
void AddOnce(std::optional<std::vector<int32_t>>& list, int32_t type) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), type) == list->end()) list->push_back(type);
}
}  // namespace

void UserStatusDataManager::MarkNewHero(int32_t heroType) {
    AddOnce(dataModel_.newHeros, heroType);
    Save();
}

void UserStatusDataManager::MarkNewSkill(int32_t skillType) {
    AddOnce(dataModel_.newSkills, skillType);
    Save();
}

}  // namespace Game
