// The app's one link to the realtime service: it connects with the player's id and the game's version text,
// into the region of a stored match when there is one, watches every connection attempt for 10 s (offline mode
// for new players or on the second expiry, else a fresh attempt), reconnects after a loss outside a match and
// ends a match whose link is lost with a dialog, moves the link to another region on request, and hands the
// master role on when the app pauses while it hosts a room. Everything runs on the main thread: the room
// client's callbacks arrive in its Service(), the waits in Update().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/common/log_debug_type.h"
#include "client/common/room_handles.h"
#include "client/data/save/game_modes.h"
#include "client/data/save/user_status.h"
#include "platform/realtime/room_client.h"

namespace Game {

class NewMatchMakingManager;

// What the link manager reads of the rest of the game, and the dialogs it asks for.
struct RealtimeServices {
    // Seconds of a clock that only moves forward.
    std::function<double()> now;
    // The backend's id of the player (empty when unknown), the device's id and the player's name.
    std::function<std::string()> playerId;
    std::function<std::string()> deviceId;
    std::function<std::string()> playerName;
    // The backend holds the player's data, or the game plays on fake or local data.
    std::function<bool()> canConnect;
    std::function<bool()> playWithFakeData;
    // The connection monitor has declared the connection lost.
    std::function<bool()> networkLost;
    std::function<int32_t()> battlesPlayed;
    std::function<PlayerStatus()> playerStatus;
    // The region of the stored match a rejoin goes back into; none when no match is stored.
    std::function<std::optional<Realtime::RegionCode>()> storedRoomRegion;
    // The region the service keeps as the best one, for a link that has none yet.
    std::function<Realtime::RegionCode()> preferredRegion;
    // Whether a loss is being handled already (the user-status flag), and setting it.
    std::function<bool()> isCheckingDisconnect;
    std::function<void(bool)> setCheckingDisconnect;
    // A running match: its runner stops when its link is lost.
    std::function<void()> shutDownRunner;
    // The backend is disconnecting on purpose: a loss then shows nothing.
    std::function<bool()> forcingDisconnect;
    // The lost match's dialog (no close button); false when one is shown already.
    std::function<bool()> showMatchLostDialog;
    // The disconnect dialog after too many retries.
    std::function<void()> showDisconnectDialog;
    // The game plays on local data: parties search with the lobby search, not the backend's.
    std::function<bool()> playingDataLocal;
    // Keeps the party a joined room's match is played by (its modes, id and event), for a later rejoin.
    std::function<void(const PartyStatus&)> savePartyStatus;
    // A debug record for analytics: its kind, function, class, feature and text.
    std::function<void(LogDebugType, const std::string&, const std::string&, const std::string&, const std::string&)>
        logDebug;
};

class RealtimeManager : public Realtime::RoomListener {
public:
    static constexpr const char* GAME_VERSION = "rs_ver1";
    static constexpr int32_t MAX_COUNT_RETRY_CONNECT = 10;
    static constexpr double kConnectWatchSeconds = 10.0;
    static constexpr double kRetryRefusedSeconds = 1.5;

    RealtimeManager(Realtime::RoomClient& room, RealtimeServices services);
    ~RealtimeManager() override;
    RealtimeManager(const RealtimeManager&) = delete;
    RealtimeManager& operator=(const RealtimeManager&) = delete;

    // The walk that used the link is over: its searches, dials, waits and counts are forgotten, as by a manager
    // made afresh; the link itself is the caller's to close.
    void Forget();
    // The connect-or-retry entry point.
    void ConnectByPlayerId();
    void ConnectToCurrentRegion();
    void ConnectOfflineMode();
    void ResetOfflineMode();
    void Disconnect();
    // Neither in a room nor on its way into or out of one (or into a connection): a new search may begin.
    bool IsSettled() const {
        const Realtime::ClientState state = room_.State();
        return state == Realtime::ClientState::Disconnected || state == Realtime::ClientState::ConnectedToMaster;
    }
    // Moves the link to `region`: disconnects, waits for the end of the link, connects there.
    void ChangeRegion(Realtime::RegionCode region);
    // As master: closes a room of one, else makes the next player the master.
    void ChangeMasterClientifAvailble();
    // The app goes to the background (or comes back); `matchStarted`: the room's match has begun.
    void OnApplicationPause(bool paused, bool matchStarted);
    // Registers the search of its kind, in place of an earlier one of that kind; it hears the room only while
    // it is the current one.
    void AddMatchMakingManager(NewMatchMakingManager& manager);
    // Chooses the current search for a party of `gameMode` (ranked, special event, survival and king: the
    // lobby search on local data, else the backend's; custom battles and the tutorial: the custom search, when
    // registered; any other mode keeps the current one) and resets it. Answers the current search, null when
    // there is none.
    NewMatchMakingManager* SetMatchMakingManager(GameMode gameMode);
    NewMatchMakingManager* GetMatchMMCur() const { return matchMakingManager_; }
    // "Disconnect", "OfflineMode" or the link's region, for analytics.
    std::string GetCurrentRegion() const;
    // The waits: the connection watch, a retry after a refused call, a region change; and the current
    // search's own, once a frame.
    void Update();

    bool HasConnected() const { return hasConnected_; }
    bool IsConnecting() const { return isConnecting_; }
    bool PlayerWantsToChangeRegion() const { return playerWantsToChangeRegion_; }
    Realtime::RegionCode CurrentRegion() const { return currentRegion_; }
    int32_t CountConnect() const { return countConnect_; }
    int32_t CountRetryConnect() const { return countRetryConnect_; }
    std::function<void()> onConnectedCallback;
    std::function<void(Realtime::RegionCode)> onChangeRegionCallback;

    void OnConnectedToMaster() override;
    void OnDisconnected(Realtime::DisconnectCause cause) override;
    // Before the current search hears of the room: the party's status is kept for a rejoin.
    void OnJoinedRoom() override;

private:
    void SetUserId();
    void StartWatch();

    Realtime::RoomClient& room_;
    RealtimeServices services_;
    int32_t countConnect_ = 0;
    int32_t countDisconnect_ = 0;
    int32_t countRetryConnect_ = 0;
    bool playerWantsToChangeRegion_ = false;
    Realtime::RegionCode currentRegion_ = Realtime::RegionCode::none;
    bool hasConnected_ = false;
    bool isConnecting_ = false;
    bool isDisconnecting_ = false;
    bool isConnected_ = false;
    std::optional<double> watchUntil_;
    std::optional<double> retryAt_;
    std::optional<Realtime::RegionCode> changingTo_;
    std::vector<NewMatchMakingManager*> managers_;
    NewMatchMakingManager* matchMakingManager_ = nullptr;
    // Last, so that the room stops calling this manager first.
    RoomListening listening_;
};

}  // namespace Game
