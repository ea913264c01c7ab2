/*
 * Runs one client's connection, lobby and room, and tells listeners what changes. Requests check
 * the client state and go out through Send; answers come back in Service, where Dispatch updates
 * the state first and notifies afterwards. The usual path is Disconnected, Connecting,
 * ConnectedToMaster, Joining, Joined, Leaving and back to ConnectedToMaster. Offline mode puts a
 * RoomHost in the place of the network link and feeds its answers through the same Dispatch.
 * Service has to be called regularly, since messages, disconnects and ping results are delivered
 * from there.
 */
#include "platform/realtime/room_client.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "platform/realtime/room_host.h"
#include "platform/realtime/server_ping.h"

namespace Realtime {

// Splits at the last colon, so a host may contain colons itself: "::1:7000" gives host "::1" and
// port 7000. An empty host is refused.
std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    uint32_t port = 0;
    const char* const end = text.data() + text.size();
    // A port too large for uint32_t leaves port at 0, as does an empty one, so the zero test
    // refuses both; 70000 parses but fails the upper bound.
    if (std::from_chars(text.data() + colon + 1, end, port).ptr != end || port == 0 || port > 65535)
        return std::nullopt;
    return ServerAddress{std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}

namespace {

using Clock = std::chrono::steady_clock;
// The single peer of the offline host; Dial connects it and Send speaks for it, so both have to
// use the same id.
constexpr PeerId kLocalPeer = 1;

// Finds the type byte of a request at compile time by its place in ClientMessage, the number the
// encoder writes. EnterRoom is 1. A type outside the variant does not compile.
template <typename T, size_t I = 0>
constexpr uint8_t OpOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, ClientMessage>, T>) {
        return static_cast<uint8_t>(I);
    } else {
        return OpOf<T, I + 1>();
    }
}

// Refusals with a cause of their own keep it; other codes are reported as the server closing the
// connection.
DisconnectCause CauseOf(ErrorCode code) {
    switch (code) {
        case ErrorCode::VersionMismatch:
            return DisconnectCause::VersionMismatch;
        case ErrorCode::TicketInvalid:
            return DisconnectCause::TicketInvalid;
        case ErrorCode::TicketExpired:
            return DisconnectCause::TicketExpired;
        default:
            return DisconnectCause::ServerClosed;
    }
}

}  // namespace

const char* CauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ClientDisconnect:
            return "ClientDisconnect";
        case DisconnectCause::ConnectFailed:
            return "ConnectFailed";
        case DisconnectCause::Timeout:
            return "Timeout";
        case DisconnectCause::ServerClosed:
            return "ServerClosed";
        case DisconnectCause::VersionMismatch:
            return "VersionMismatch";
        case DisconnectCause::TicketInvalid:
            return "TicketInvalid";
        case DisconnectCause::TicketExpired:
            return "TicketExpired";
    }
    return "Unknown";
}

// Offline mode: the host's answers wait here until the next Service, so that
// they arrive as late and in the same order as a server's would.
class RoomClient::LocalSink : public HostSink {
public:
    // Peer and reliability have no meaning here: there is one peer, and the queue neither loses
    // nor reorders.
    void Send(PeerId, const ServerMessage& message, bool) override { queue.push_back(message); }
    std::deque<ServerMessage> queue;
};

// A region ping under way, held in probes_ until its result is reported.
struct RoomClient::RegionProbe {
    RegionCode Region;
    ServerPing Ping;
};

RoomClient::RoomClient(ClientSettings settings) : settings_(std::move(settings)) {}

// Defined here because LocalSink and RegionProbe are complete types only in this source file.
RoomClient::~RoomClient() = default;

void RoomClient::AddListener(RoomListener* listener) {
    // Adding a listener twice has no effect, so it hears each notification once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void RoomClient::RemoveListener(RoomListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

int RoomClient::AddEventHandler(EventHandler handler) {
    // Ids come from a rising counter, so the id of a removed handler is not handed out again to a
    // later one.
    handlers_[nextHandler_] = std::move(handler);
    return nextHandler_++;
}

void RoomClient::RemoveEventHandler(int id) { handlers_.erase(id); }

template <typename F>
void RoomClient::Notify(F&& f) {
    auto copy = listeners_;  // a listener may remove itself
    for (RoomListener* l : copy) {
        // Asks the live list again, so a listener removed by an earlier one in this round is not
        // called. One added during the round hears from the next notification on.
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
    }
}

bool RoomClient::ConnectUsingSettings() {
    ServerAddress address = settings_.Address;
    return Dial(address, settings_.FixedRegion);
}

// Takes effect with the next ConnectUsingSettings. Reconnect goes to the address and region
// dialled last, not to these.
bool RoomClient::SetServer(const ServerAddress& address, RegionCode region) {
    if (state_ != ClientState::Disconnected) return false;
    settings_.Address = address;
    settings_.FixedRegion = region;
    return true;
}

bool RoomClient::ConnectToRegion(RegionCode region) {
    auto it = settings_.Regions.find(region);
    if (it == settings_.Regions.end() && !offline_) return false;
    // Offline, a region without an address is still accepted: no address is dialled then, and the
    // default one only fills the parameter.
    return Dial(it == settings_.Regions.end() ? settings_.Address : it->second, region);
}

bool RoomClient::Reconnect() {
    if (state_ != ClientState::Disconnected || pendingFailure_) return false;
    return Dial(lastAddress_, region_);
}

// The common end of the connect calls. It is refused while an earlier disconnect has yet to be
// reported, so listeners hear of the old connection's end before a new attempt begins.
bool RoomClient::Dial(const ServerAddress& address, RegionCode region) {
    if (state_ != ClientState::Disconnected || pendingFailure_) return false;
    // Online, a ticket or a user id is enough to introduce the client. Offline the host is given
    // the user id, so a ticket alone will not do.
    if (userId_.empty() && (offline_ || ticket_.empty())) return false;
    region_ = region;
    lastAddress_ = address;
    dialedAt_ = Clock::now();
    // Cleared so that a refusal from an earlier attempt does not become the cause of this
    // connection's end.
    refusedCause_ = DisconnectCause::None;
    if (offline_) {
        localSink_ = std::make_unique<LocalSink>();
        localHost_ = std::make_unique<RoomHost>(*localSink_);
        offlineEpoch_ = Clock::now();
        localHost_->Connect(kLocalPeer, userId_, nickname_);
        // The client queues its own Welcome, so offline mode also passes through Connecting, and
        // OnConnectedToMaster comes from the next Service instead of from inside this call.
        localSink_->queue.push_back(Msg::Welcome{userId_, static_cast<uint8_t>(region)});
        state_ = ClientState::Connecting;
        return true;
    }
    // When the link cannot be opened the state stays Disconnected and false is the whole report;
    // no OnDisconnected follows.
    if (!link_.Open(address.Host, address.Port, settings_.TimeoutMs, settings_.LinkSilenceMs)) return false;
    state_ = ClientState::Connecting;
    return true;
}

// The state changes at once, but OnDisconnected waits for a Service call, so listeners are not
// called from inside the request.
bool RoomClient::Disconnect() {
    if (state_ == ClientState::Disconnected) return false;
    link_.Close();
    localHost_.reset();
    localSink_.reset();
    ResetRoom();
    state_ = ClientState::Disconnected;
    pendingFailure_ = DisconnectCause::ClientDisconnect;
    failureDue_ = Clock::now();
    return true;
}

// Switching modes ends the current connection silently: a disconnect still waiting to be reported
// is dropped too. Setting the mode already in force does nothing and keeps the connection.
void RoomClient::SetOfflineMode(bool offline) {
    if (offline == offline_) return;
    link_.Close();
    localHost_.reset();
    localSink_.reset();
    ResetRoom();
    state_ = ClientState::Disconnected;
    pendingFailure_.reset();
    offline_ = offline;
}

// localProps_ is left alone on purpose: the player's properties outlive the room and travel with
// the next Enter.
void RoomClient::ResetRoom() {
    room_ = RoomInfo{};
    localActor_ = 0;
    inLobby_ = false;
}

void RoomClient::LinkLost(DisconnectCause cause) {
    // Read before the state is overwritten below; the delay of the report depends on it.
    bool wasConnecting = state_ == ClientState::Connecting;
    link_.Close();
    ResetRoom();
    state_ = ClientState::Disconnected;
    pendingFailure_ = cause;
    // A failed attempt is reported no sooner than MinFailureMs after dialling. With 1000, a
    // refusal after 50 ms is reported 950 ms later, and Dial refuses new attempts until then; an
    // attempt that already lasted longer is reported at the next check. An established
    // connection's loss has no such delay.
    failureDue_ = wasConnecting ? dialedAt_ + std::chrono::milliseconds(settings_.MinFailureMs) : Clock::now();
}

// Takes in what has arrived, then reports a disconnect that is due, then looks at the region
// pings. A connection lost while polling can therefore be reported in the same call.
void RoomClient::Service() {
    if (localHost_) {
        localHost_->Update(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - offlineEpoch_).count());
        // Answers to requests made by the handlers wait for the next Service.
        size_t n = localSink_->queue.size();
        // A handler may disconnect or switch modes, which destroys the sink, so it is tested again
        // before each message.
        for (size_t i = 0; i < n && localSink_ && !localSink_->queue.empty(); ++i) {
            // Moved out and popped before the dispatch, because the queue may be gone when
            // Dispatch returns.
            ServerMessage m = std::move(localSink_->queue.front());
            localSink_->queue.pop_front();
            Dispatch(m);
        }
    } else if (link_.IsOpen()) {
        link_.Poll([&](EnetLink::EventKind kind, std::span<const uint8_t> bytes) {
            switch (kind) {
                case EnetLink::EventKind::Connected:
                    // The hello goes out as soon as the link is up. Without a ticket, the bare
                    // user id takes its field.
                    Send(Msg::Hello{kProtocolVersion, settings_.Version, ticket_.empty() ? userId_ : ticket_,
                                    nickname_});
                    break;
                case EnetLink::EventKind::Disconnected: {
                    // A recorded refusal wins. Otherwise a loss before the Welcome counts as a
                    // failed connect, and one after it as a timeout.
                    DisconnectCause cause = refusedCause_ != DisconnectCause::None ? refusedCause_
                                            : state_ == ClientState::Connecting    ? DisconnectCause::ConnectFailed
                                                                                   : DisconnectCause::Timeout;
                    LinkLost(cause);
                    break;
                }
                case EnetLink::EventKind::Received:
                    Receive(bytes);
                    break;
            }
        });
    }
    if (pendingFailure_ && Clock::now() >= failureDue_) {
        DisconnectCause cause = *pendingFailure_;
        // Cleared before the listeners are told, so that one of them can dial again from
        // OnDisconnected; Dial and Reconnect refuse while it is set.
        pendingFailure_.reset();
        Notify([&](RoomListener& l) { l.OnDisconnected(cause); });
    }
    ServiceProbes();
}

void RoomClient::SendOutgoingCommands() { link_.Flush(); }

void RoomClient::Receive(std::span<const uint8_t> bytes) {
    ServerMessage m;
    try {
        m = DecodeServer(bytes);
    } catch (const WireError&) {
        // A server that speaks nonsense is no server to stay with.
        LinkLost(DisconnectCause::ServerClosed);
        return;
    }
    Dispatch(m);
}

// Applies one server message, from the link or the offline host. Messages about the room are
// dropped when the client is in none, as they may still arrive after it has left.
void RoomClient::Dispatch(const ServerMessage& message) {
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Msg::Welcome>) {
                if (state_ != ClientState::Connecting) return;
                state_ = ClientState::ConnectedToMaster;
                // The server's user id replaces the one given locally; an empty one leaves it as
                // it was.
                if (!m.UserId.empty()) userId_ = m.UserId;
                Notify([](RoomListener& l) { l.OnConnectedToMaster(); });
            } else if constexpr (std::is_same_v<T, Msg::Refused>) {
                refusedCause_ = CauseOf(m.Code);
                LinkLost(refusedCause_);
            } else if constexpr (std::is_same_v<T, Msg::Joined>) {
                OnJoined(m);
            } else if constexpr (std::is_same_v<T, Msg::OpFailed>) {
                // A refused entry returns the client to the master, from where it may try again.
                // The answer names only the operation, so pendingMode_ tells a failed create from
                // a failed join; JoinOrCreate and Rejoin count as joins.
                if (m.Op == OpOf<Msg::EnterRoom>() && state_ == ClientState::Joining) {
                    state_ = ClientState::ConnectedToMaster;
                    if (pendingMode_ == EnterMode::Create) {
                        Notify([&](RoomListener& l) { l.OnCreateRoomFailed(m.Code, m.Text); });
                    } else {
                        Notify([&](RoomListener& l) { l.OnJoinRoomFailed(m.Code, m.Text); });
                    }
                    return;
                }
                Notify([&](RoomListener& l) { l.OnOperationFailed(m.Op, m.Code, m.Text); });
            } else if constexpr (std::is_same_v<T, Msg::ActorJoined>) {
                if (!InRoom()) return;
                // Creates the entry or reuses the one of an inactive actor who returns; the
                // assignment below then clears the inactive mark.
                Player& p = room_.Players[m.Actor.Number];
                p = Player{m.Actor.Number, m.Actor.UserId, m.Actor.Nickname, false, false, m.Actor.Props};
                Notify([&](RoomListener& l) { l.OnPlayerEnteredRoom(p); });
            } else if constexpr (std::is_same_v<T, Msg::ActorLeft>) {
                if (!InRoom()) return;
                auto it = room_.Players.find(m.Actor);
                if (it == room_.Players.end()) return;
                // A copy, since the entry may be erased before the listeners hear of the player.
                // An inactive player stays in the list with the mark set.
                Player gone = it->second;
                gone.IsInactive = m.Inactive;
                if (m.Inactive) {
                    it->second.IsInactive = true;
                } else {
                    room_.Players.erase(it);
                }
                Notify([&](RoomListener& l) { l.OnPlayerLeftRoom(gone, m.Inactive); });
            } else if constexpr (std::is_same_v<T, Msg::RoomPropsChanged>) {
                if (!InRoom()) return;
                ApplyChange(room_.CustomProperties, m.Change);
                Notify([&](RoomListener& l) { l.OnRoomPropertiesUpdate(m.Change); });
            } else if constexpr (std::is_same_v<T, Msg::PlayerPropsChanged>) {
                if (!InRoom()) return;
                auto it = room_.Players.find(m.Actor);
                if (it == room_.Players.end()) return;
                ApplyChange(it->second.CustomProperties, m.Change);
                // Keeps the local copy in step with the room, so that the next room is entered
                // with the same properties.
                if (m.Actor == localActor_) localProps_ = it->second.CustomProperties;
                Notify([&](RoomListener& l) { l.OnPlayerPropertiesUpdate(it->second, m.Change); });
            } else if constexpr (std::is_same_v<T, Msg::RoomStateChanged>) {
                if (!InRoom()) return;
                room_.IsOpen = m.IsOpen;
                room_.IsVisible = m.IsVisible;
            } else if constexpr (std::is_same_v<T, Msg::MasterChanged>) {
                if (!InRoom()) return;
                room_.MasterClientId = m.Actor;
                auto it = room_.Players.find(m.Actor);
                // The new master's number is stored even when that actor is not in the list;
                // listeners are told only when there is a player to hand them.
                if (it != room_.Players.end()) Notify([&](RoomListener& l) { l.OnMasterClientSwitched(it->second); });
            } else if constexpr (std::is_same_v<T, Msg::Event>) {
                if (!InRoom()) return;
                // A copy, so that a handler may add or remove handlers without disturbing the
                // loop.
                auto copy = handlers_;
                for (auto& [id, h] : copy) h(m.Code, m.Content, m.Sender);
            } else if constexpr (std::is_same_v<T, Msg::RoomList>) {
                roomList_ = m.Rooms;
                Notify([&](RoomListener& l) { l.OnRoomListUpdate(roomList_); });
            } else if constexpr (std::is_same_v<T, Msg::Stats>) {
                stats_ = m;
                Notify([&](RoomListener& l) { l.OnLobbyStatisticsUpdate(stats_); });
            } else if constexpr (std::is_same_v<T, Msg::LeftRoom>) {
                // Also accepted in Joined, without a LeaveRoom from this side. The room is cleared
                // and the state set before the notification, so a listener can enter another room
                // from OnLeftRoom.
                if (state_ != ClientState::Joined && state_ != ClientState::Leaving) return;
                ResetRoom();
                state_ = ClientState::ConnectedToMaster;
                Notify([](RoomListener& l) { l.OnLeftRoom(); });
            } else if constexpr (std::is_same_v<T, Msg::MatchStarted>) {
                // Match messages go to the one match listener, not to the room listeners, and are
                // dropped when none is set.
                if (match_ && InRoom()) match_->OnMatchStarted(m);
            } else if constexpr (std::is_same_v<T, Msg::ConfirmedTicks>) {
                if (match_ && InRoom()) match_->OnConfirmedTicks(m);
            }
        },
        message);
}

// Builds the room from the server's snapshot, then replays it to the listeners: joined first, the
// room's properties next, and last the properties of each other player. An answer that comes when
// no entry is pending is ignored.
void RoomClient::OnJoined(const Msg::Joined& m) {
    if (state_ != ClientState::Joining) return;
    room_ = RoomInfo{m.Room, m.MaxPlayers, m.IsOpen, m.IsVisible, m.Master, m.RoomProps, {}};
    localActor_ = m.Actor;
    for (const auto& a : m.Actors) {
        room_.Players[a.Number] = Player{a.Number, a.UserId, a.Nickname, a.Number == m.Actor, !a.Active, a.Props};
    }
    // From here the server's version of the player's properties counts, which after a rejoin may
    // differ from the local one.
    if (auto it = room_.Players.find(localActor_); it != room_.Players.end()) localProps_ = it->second.CustomProperties;
    state_ = ClientState::Joined;
    inLobby_ = false;
    // A late joiner learns the room the way members learnt it: as changes.
    Notify([](RoomListener& l) { l.OnJoinedRoom(); });
    // A listener may have left or disconnected in OnJoinedRoom, so the room is checked again here
    // and before each player below.
    if (!InRoom()) return;
    Notify([&](RoomListener& l) { l.OnRoomPropertiesUpdate(room_.CustomProperties); });
    // A copy: a listener may change the room while it hears of it.
    std::vector<Player> others;
    for (const auto& entry : room_.Players) {
        if (entry.first != localActor_) others.push_back(entry.second);
    }
    for (const Player& p : others) {
        if (!InRoom()) return;
        Notify([&](RoomListener& l) { l.OnPlayerPropertiesUpdate(p, p.CustomProperties); });
    }
}

// Points into room_.Players, so it should not be kept beyond the next Service, which may erase the
// entry or replace the room.
const Player* RoomClient::LocalPlayer() const {
    if (!InRoom()) return nullptr;
    auto it = room_.Players.find(localActor_);
    return it == room_.Players.end() ? nullptr : &it->second;
}

// The next higher actor number, wrapping to the lowest. With players 1, 3 and 5, actor 3 gives 5,
// 5 gives 1, and 4, who is absent, gives 5. A player alone gets themselves, and inactive players
// are not skipped.
const Player* RoomClient::NextPlayer(int32_t actor) const {
    if (!InRoom() || room_.Players.empty()) return nullptr;
    auto it = room_.Players.upper_bound(actor);
    if (it == room_.Players.end()) it = room_.Players.begin();
    return &it->second;
}

// Offline the host handles the request at once, though its answers still wait for Service. Online,
// false means the message broke a bound of the wire format; true means it was passed to the link,
// not that it arrived.
bool RoomClient::Send(const ClientMessage& message, bool reliable) {
    if (localHost_) {
        localHost_->Handle(kLocalPeer, message);
        return true;
    }
    try {
        Bytes bytes = Encode(message);
        link_.Send(bytes, reliable);
        return true;
    } catch (const WireError&) {
        return false;
    }
}

// Looks through nested arrays for custom values whose type is not registered, so that requests
// carrying one are refused before sending. Plain values pass.
bool RoomClient::AllKnown(const Value& value) const {
    if (const auto* c = value.Get<CustomValue>()) return types_.Known(c->Type);
    if (const auto* a = value.Get<ValueArray>()) {
        return std::all_of(a->begin(), a->end(), [&](const Value& v) { return AllKnown(v); });
    }
    return true;
}

bool RoomClient::AllKnown(const Properties& props) const {
    return std::all_of(props.begin(), props.end(), [&](const auto& kv) { return AllKnown(kv.second); });
}

// The common path of create, join and rejoin. True means only that the request went out; the
// outcome comes as OnJoinedRoom or one of the failure callbacks.
bool RoomClient::Enter(EnterMode mode, const std::string& name, const RoomOptions& options,
                       const std::vector<std::string>& expected) {
    if (state_ != ClientState::ConnectedToMaster) return false;
    if (!AllKnown(options.CustomProperties)) return false;
    // Only a create may leave the name empty, since the server then makes one up.
    if (mode != EnterMode::Create && name.empty()) return false;
    Msg::EnterRoom m{mode, name, options, localProps_, expected, nickname_};
    pendingMode_ = mode;
    state_ = ClientState::Joining;
    if (!Send(m)) {
        // Nothing was sent, so no answer will end Joining; the state has to be put back here.
        state_ = ClientState::ConnectedToMaster;
        return false;
    }
    return true;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options,
                            const std::vector<std::string>& expected) {
    return Enter(EnterMode::Create, name, options, expected);
}

bool RoomClient::JoinRoom(const std::string& name, const std::vector<std::string>& expected) {
    return Enter(EnterMode::Join, name, {}, expected);
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options,
                                  const std::vector<std::string>& expected) {
    return Enter(EnterMode::JoinOrCreate, name, options, expected);
}

bool RoomClient::RejoinRoom(const std::string& name) { return Enter(EnterMode::Rejoin, name, {}, {}); }

bool RoomClient::LeaveRoom(bool becomeInactive) {
    if (!InRoom()) return false;
    // The room's data stays until the server's LeftRoom arrives, which clears it and raises
    // OnLeftRoom.
    state_ = ClientState::Leaving;
    return Send(Msg::LeaveRoom{becomeInactive});
}

// Sends the change without applying it; room_ follows when RoomPropsChanged comes back, and
// listeners hear of it then.
bool RoomClient::SetRoomProperties(const Properties& change) {
    if (!InRoom() || change.empty() || !AllKnown(change)) return false;
    return Send(Msg::SetRoomProps{change});
}

// Outside a room the change is applied directly and travels with the next entry. Inside, it goes
// through the server like any player's, and an empty change is refused.
bool RoomClient::SetLocalPlayerProperties(const Properties& change) {
    if (!AllKnown(change)) return false;
    if (!InRoom()) {
        ApplyChange(localProps_, change);
        return true;
    }
    return SetPlayerProperties(localActor_, change);
}

bool RoomClient::SetPlayerProperties(int32_t actor, const Properties& change) {
    if (!InRoom() || change.empty() || !AllKnown(change) || !room_.Players.count(actor)) return false;
    return Send(Msg::SetPlayerProps{actor, change});
}

const Properties& RoomClient::LocalPlayerProperties() const { return localProps_; }

// Refused in a room, where localProps_ mirrors what the server holds and clearing it alone would
// part the two.
bool RoomClient::ClearLocalPlayerProperties() {
    if (InRoom()) return false;
    localProps_.clear();
    return true;
}

// The message carries both flags, so the one not being changed is repeated from room_.
bool RoomClient::SetRoomOpen(bool open) {
    if (!IsMasterClient()) return false;
    return Send(Msg::SetRoomState{open, room_.IsVisible});
}

bool RoomClient::SetRoomVisible(bool visible) {
    if (!IsMasterClient()) return false;
    return Send(Msg::SetRoomState{room_.IsOpen, visible});
}

bool RoomClient::SetMasterClient(int32_t actor) {
    if (!InRoom()) return false;
    auto it = room_.Players.find(actor);
    // An inactive player keeps a seat but has no connection, so they cannot be named master.
    if (it == room_.Players.end() || it->second.IsInactive) return false;
    return Send(Msg::SetMaster{actor});
}

bool RoomClient::RaiseEvent(uint8_t code, const Value& content, const EventOptions& options) {
    if (!InRoom() || !AllKnown(content)) return false;
    if (options.Target == EventTarget::Actors && options.Actors.empty()) return false;
    // Reliable is passed twice: inside the message for the server to read, and as the way this
    // client's own packet is sent.
    return Send(Msg::RaiseEvent{code, content, options.Target, options.Actors, options.Reliable}, options.Reliable);
}

bool RoomClient::JoinLobby(const std::string& lobby) {
    if (state_ != ClientState::ConnectedToMaster) return false;
    inLobby_ = true;
    return Send(Msg::JoinLobby{lobby});
}

// inLobby_ is also cleared by joining a room or losing the connection, so a call after either
// returns false and sends nothing.
bool RoomClient::LeaveLobby() {
    if (!inLobby_) return false;
    inLobby_ = false;
    return Send(Msg::LeaveLobby{});
}

// The filter text goes out unchecked. The list arrives later through OnRoomListUpdate and replaces
// the previous one.
bool RoomClient::GetRoomList(const std::string& lobby, const std::string& filter) {
    if (state_ != ClientState::ConnectedToMaster) return false;
    return Send(Msg::GetRooms{lobby, filter});
}

bool RoomClient::SendMatch(const ClientMessage& message, bool reliable) {
    if (!InRoom()) return false;
    return Send(message, reliable);
}

// Starts one probe per configured region, whatever the connection state. Results come one by one
// through OnRegionPinged from Service.
void RoomClient::PingRegions(uint32_t timeoutMs) {
    for (const auto& entry : settings_.Regions) {
        const RegionCode code = entry.first;
        auto probe = std::make_unique<RegionProbe>();
        probe->Region = code;
        if (!probe->Ping.Start(entry.second, timeoutMs)) {
            // A probe that cannot start is reported at once with 0, so the region still gets its
            // answer.
            Notify([&](RoomListener& l) { l.OnRegionPinged(code, 0); });
            continue;
        }
        probes_.push_back(std::move(probe));
    }
}

void RoomClient::ServiceProbes() {
    for (auto it = probes_.begin(); it != probes_.end();) {
        const std::optional<int> ms = (*it)->Ping.Poll();
        // No value means the ping is still running; its probe stays for the next Service.
        if (!ms) {
            ++it;
            continue;
        }
        const RegionCode code = (*it)->Region;
        it = probes_.erase(it);
        Notify([&](RoomListener& l) { l.OnRegionPinged(code, *ms); });
    }
}

int RoomClient::RoundTripMs() const { return link_.RoundTripMs(); }

int RoomClient::RoundTripVarianceMs() const { return link_.RoundTripVarianceMs(); }

TrafficStats RoomClient::Traffic() const { return link_.Traffic(); }

}  // namespace Realtime
