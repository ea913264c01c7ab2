// The game's client of the realtime service: one link to a room server (or,
// in offline mode, to a room host inside the client), rooms with properties,
// players, a master client, events and lobbies.
//
// Every call runs on the main thread and is either refused at once (false) or
// answered later through the listeners, from Service(). Property writes take
// effect when the server echoes them: the local table is updated first, then
// the listeners hear of the change. Offline mode gives the same callbacks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/enet_link.h"
#include "platform/realtime/messages.h"
#include "platform/realtime/region.h"

namespace Realtime {

class RoomHost;

enum class ClientState { Disconnected, Connecting, ConnectedToMaster, Joining, Joined, Leaving };

enum class DisconnectCause {
    None,
    ClientDisconnect,
    ConnectFailed,
    Timeout,
    ServerClosed,
    VersionMismatch,
    TicketInvalid,
    TicketExpired,
};
const char* CauseName(DisconnectCause cause);

struct Player {
    int32_t ActorNumber = 0;
    std::string UserId;
    std::string Nickname;
    bool IsLocal = false;
    bool IsInactive = false;
    Properties CustomProperties;
};

struct RoomInfo {
    std::string Name;
    uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    int32_t MasterClientId = 0;
    Properties CustomProperties;
    std::map<int32_t, Player> Players;

    int PlayerCount() const { return static_cast<int>(Players.size()); }
};

struct ServerAddress {
    std::string Host = "127.0.0.1";
    uint16_t Port = 5055;
};

// "HOST:PORT" read into an address; nothing when there is no host or the port is not 1 to 65535.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

struct ClientSettings {
    std::string Version;
    // Where ConnectUsingSettings goes, and the region it reports.
    ServerAddress Address{};
    RegionCode FixedRegion = RegionCode::none;
    // The servers of each region, for ConnectToRegion and the region pings.
    std::map<RegionCode, ServerAddress> Regions{};
    // How long a dial may go unanswered.
    uint32_t TimeoutMs = 5000;
    // A failed connection is reported no sooner than this after the attempt,
    // so that a client redialling at once does not spin.
    uint32_t MinFailureMs = 1000;
    // An established link is gone after this long without an answer from the
    // server (it is asked again at least every second, so loss alone never
    // reaches it); the server's own limit is the same by default.
    uint32_t LinkSilenceMs = 10000;
};

struct EventOptions {
    EventTarget Target = EventTarget::Others;
    std::vector<int32_t> Actors{};
    bool Reliable = true;
};

// Listeners: override what you need. All run inside Service().
class RoomListener {
public:
    virtual ~RoomListener() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause) {}
    virtual void OnJoinedRoom() {}
    virtual void OnCreateRoomFailed(ErrorCode, const std::string&) {}
    virtual void OnJoinRoomFailed(ErrorCode, const std::string&) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player&) {}
    virtual void OnPlayerLeftRoom(const Player&, bool /*inactive*/) {}
    virtual void OnRoomPropertiesUpdate(const Properties&) {}
    virtual void OnPlayerPropertiesUpdate(const Player&, const Properties&) {}
    virtual void OnMasterClientSwitched(const Player&) {}
    virtual void OnRoomListUpdate(const std::vector<RoomListing>&) {}
    virtual void OnLobbyStatisticsUpdate(const Msg::Stats&) {}
    virtual void OnOperationFailed(uint8_t /*op*/, ErrorCode, const std::string&) {}
    virtual void OnRegionPinged(RegionCode, int /*ms*/) {}
};

// The relay's messages go to whoever runs a match over this client.
class MatchListener {
public:
    virtual ~MatchListener() = default;
    virtual void OnMatchStarted(const Msg::MatchStarted&) = 0;
    virtual void OnConfirmedTicks(const Msg::ConfirmedTicks&) = 0;
};

using EventHandler = std::function<void(uint8_t code, const Value& content, int32_t sender)>;

class RoomClient {
public:
    explicit RoomClient(ClientSettings settings);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    CustomTypes& Types() { return types_; }
    void AddListener(RoomListener* listener);
    void RemoveListener(RoomListener* listener);
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);
    void SetMatchListener(MatchListener* listener) { match_ = listener; }
    MatchListener* CurrentMatchListener() const { return match_; }

    // The credential presented on connect: a signed ticket online; offline only the user id counts.
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    void SetTicket(std::string ticket) { ticket_ = std::move(ticket); }
    const std::string& UserId() const { return userId_; }
    void SetNickname(std::string name) { nickname_ = std::move(name); }
    const std::string& Nickname() const { return nickname_; }

    bool ConnectUsingSettings();
    // Points ConnectUsingSettings at another server (and the region it reports); refused while a link is up or
    // being dialled.
    bool SetServer(const ServerAddress& address, RegionCode region = RegionCode::none);
    const ServerAddress& Server() const { return settings_.Address; }
    bool ConnectToRegion(RegionCode region);
    bool Reconnect();
    bool Disconnect();
    // Offline mode: a complete local room host. Switching drops any link.
    void SetOfflineMode(bool offline);
    bool OfflineMode() const { return offline_; }

    // Dispatches what arrived; call once a frame.
    void Service();
    // Sends what is queued now instead of at the next Service.
    void SendOutgoingCommands();

    ClientState State() const { return state_; }
    bool IsConnected() const { return state_ != ClientState::Disconnected && state_ != ClientState::Connecting; }
    bool IsConnectedAndReady() const {
        return state_ == ClientState::ConnectedToMaster || state_ == ClientState::Joined;
    }
    RegionCode CurrentRegion() const { return region_; }
    bool InRoom() const { return state_ == ClientState::Joined; }
    const RoomInfo* CurrentRoom() const { return InRoom() ? &room_ : nullptr; }
    const Player* LocalPlayer() const;
    bool IsMasterClient() const { return InRoom() && room_.MasterClientId == localActor_; }
    // The player after `actor` by actor number, wrapping round; null outside a room.
    const Player* NextPlayer(int32_t actor) const;

    bool CreateRoom(const std::string& name, const RoomOptions& options, const std::vector<std::string>& expected = {});
    bool JoinRoom(const std::string& name, const std::vector<std::string>& expected = {});
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options,
                          const std::vector<std::string>& expected = {});
    bool RejoinRoom(const std::string& name);
    bool LeaveRoom(bool becomeInactive = false);

    bool SetRoomProperties(const Properties& change);
    // Outside a room the local player's change is kept and travels with the next join.
    bool SetLocalPlayerProperties(const Properties& change);
    bool SetPlayerProperties(int32_t actor, const Properties& change);
    const Properties& LocalPlayerProperties() const;
    // Forgets the local player's table kept across rooms; refused inside a room.
    bool ClearLocalPlayerProperties();
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);
    bool SetMasterClient(int32_t actor);
    bool RaiseEvent(uint8_t code, const Value& content, const EventOptions& options = {});

    bool JoinLobby(const std::string& lobby);
    bool LeaveLobby();
    bool GetRoomList(const std::string& lobby, const std::string& filter);
    bool InLobby() const { return inLobby_; }
    const std::vector<RoomListing>& RoomList() const { return roomList_; }
    const Msg::Stats& Statistics() const { return stats_; }

    // Match relay traffic; refused outside a room.
    bool SendMatch(const ClientMessage& message, bool reliable);

    // Pings each configured region over its own short connection; each result
    // arrives as OnRegionPinged (0 when the region did not answer).
    void PingRegions(uint32_t timeoutMs = 800);
    int RoundTripMs() const;
    // How much the round trip wobbles (its mean deviation).
    int RoundTripVarianceMs() const;
    TrafficStats Traffic() const;
    LinkHealth Health() const { return link_.Health(); }

private:
    class LocalSink;
    struct RegionProbe;

    bool Dial(const ServerAddress& address, RegionCode region);
    bool Enter(EnterMode mode, const std::string& name, const RoomOptions& options,
               const std::vector<std::string>& expected);
    bool Send(const ClientMessage& message, bool reliable = true);
    bool AllKnown(const Properties& props) const;
    bool AllKnown(const Value& value) const;
    void Receive(std::span<const uint8_t> bytes);
    void Dispatch(const ServerMessage& message);
    void OnJoined(const Msg::Joined& m);
    void LinkLost(DisconnectCause cause);
    void ResetRoom();
    void ServiceProbes();
    template <typename F>
    void Notify(F&& f);

    ClientSettings settings_;
    CustomTypes types_;
    std::vector<RoomListener*> listeners_;
    std::map<int, EventHandler> handlers_;
    int nextHandler_ = 1;
    MatchListener* match_ = nullptr;

    std::string userId_, ticket_, nickname_;
    ClientState state_ = ClientState::Disconnected;
    RegionCode region_ = RegionCode::none;
    ServerAddress lastAddress_;
    bool offline_ = false;
    bool inLobby_ = false;

    EnetLink link_;
    std::optional<DisconnectCause> pendingFailure_;
    std::chrono::steady_clock::time_point failureDue_{}, dialedAt_{};
    DisconnectCause refusedCause_ = DisconnectCause::None;

    std::unique_ptr<LocalSink> localSink_;
    std::unique_ptr<RoomHost> localHost_;
    std::chrono::steady_clock::time_point offlineEpoch_{};

    RoomInfo room_;
    int32_t localActor_ = 0;
    Properties localProps_;  // the local player's table, kept across rooms
    EnterMode pendingMode_ = EnterMode::Join;
    std::vector<RoomListing> roomList_;
    Msg::Stats stats_;
    std::vector<std::unique_ptr<RegionProbe>> probes_;
};

}  // namespace Realtime
