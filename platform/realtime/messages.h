// The messages of the room protocol. A packet is one message: a type byte and
// the message's fields. Decode refuses unknown types, trailing bytes and every
// field the bounds of the wire format refuse.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/realtime/wire.h"

namespace Realtime {

constexpr uint16_t kProtocolVersion = 2;  // 2: a room is entered under the name it names

enum class EnterMode : uint8_t { Create, Join, JoinOrCreate, Rejoin };
enum class EventTarget : uint8_t { Others, Master, Actors, All };

// Error codes of refused operations, shared by the server and offline mode.
enum class ErrorCode : uint16_t {
    None = 0,
    BadRequest = 1,
    VersionMismatch = 2,
    TicketInvalid = 3,
    TicketExpired = 4,
    RoomExists = 10,
    RoomNotFound = 11,
    RoomFull = 12,
    RoomClosed = 13,
    AlreadyInRoom = 14,
    NotInRoom = 15,
    NotAllowed = 16,
    BadFilter = 17,
    TooManyRooms = 18,
    RateLimited = 19,
    ServerClosing = 20,
};
const char* ErrorName(ErrorCode code);

struct RoomOptions {
    uint8_t MaxPlayers = 0;  // 0: no limit besides the server's
    bool IsVisible = true;
    bool IsOpen = true;
    Properties CustomProperties{};
    std::vector<std::string> LobbyProperties{};  // keys listed in the lobby
    std::string Lobby{};
    int32_t PlayerTtlMs = 0;     // an actor who drops keeps the seat this long; -1 forever
    int32_t EmptyRoomTtlMs = 0;  // an empty room stays this long
    template <typename S>
    void Serialize(S& s) {
        s(MaxPlayers), s(IsVisible), s(IsOpen), s(CustomProperties), s(LobbyProperties), s.Text(Lobby, 128);
        s(PlayerTtlMs), s(EmptyRoomTtlMs);
    }
};

struct ActorInfo {
    int32_t Number = 0;
    std::string UserId;
    std::string Nickname;
    bool Active = true;
    Properties Props;
    template <typename S>
    void Serialize(S& s) {
        s(Number), s.Text(UserId, 128), s.Text(Nickname, 128), s(Active), s(Props);
    }
};

struct RoomListing {
    std::string Name;
    uint8_t PlayerCount = 0;
    uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    Properties Props;  // the lobby-listed properties only
    template <typename S>
    void Serialize(S& s) {
        s.Text(Name, 128), s(PlayerCount), s(MaxPlayers), s(IsOpen), s(Props);
    }
};

struct LobbyStat {
    std::string Name;
    int32_t Rooms = 0;
    int32_t Players = 0;
    template <typename S>
    void Serialize(S& s) {
        s.Text(Name, 128), s(Rooms), s(Players);
    }
};

// Client to server.
namespace Msg {
struct Hello {
    uint16_t Protocol = kProtocolVersion;
    std::string Version;
    std::string Ticket;  // a signed ticket; in offline mode the bare user id
    std::string Nickname;
    template <typename S>
    void Serialize(S& s) {
        s(Protocol), s.Text(Version, 64), s.Text(Ticket, 1024), s.Text(Nickname, 128);
    }
};
struct EnterRoom {
    EnterMode Mode = EnterMode::JoinOrCreate;
    std::string Name;  // empty on create: the server makes one up
    RoomOptions Options;
    Properties PlayerProps;
    std::vector<std::string> ExpectedUsers;
    // The name the player enters under, which may have changed since the hello; empty keeps the hello's.
    std::string Nickname;
    template <typename S>
    void Serialize(S& s) {
        s(Mode), s.Text(Name, 128), s(Options), s(PlayerProps), s(ExpectedUsers), s.Text(Nickname, 128);
    }
};
struct LeaveRoom {
    bool BecomeInactive = false;  // keep the seat for a rejoin within the room's player TTL
    template <typename S>
    void Serialize(S& s) {
        s(BecomeInactive);
    }
};
struct SetRoomProps {
    Properties Change;
    template <typename S>
    void Serialize(S& s) {
        s(Change);
    }
};
struct SetPlayerProps {
    int32_t Actor = 0;
    Properties Change;
    template <typename S>
    void Serialize(S& s) {
        s(Actor), s(Change);
    }
};
struct SetRoomState {
    bool IsOpen = true;
    bool IsVisible = true;
    template <typename S>
    void Serialize(S& s) {
        s(IsOpen), s(IsVisible);
    }
};
struct RaiseEvent {
    uint8_t Code = 0;
    Value Content;
    EventTarget Target = EventTarget::Others;
    std::vector<int32_t> Actors;
    bool Reliable = true;
    template <typename S>
    void Serialize(S& s) {
        s(Code), s(Content), s(Target), s(Actors), s(Reliable);
    }
};
struct SetMaster {
    int32_t Actor = 0;
    template <typename S>
    void Serialize(S& s) {
        s(Actor);
    }
};
struct JoinLobby {
    std::string Lobby;
    template <typename S>
    void Serialize(S& s) {
        s.Text(Lobby, 128);
    }
};
struct LeaveLobby {
    template <typename S>
    void Serialize(S&) {}
};
struct GetRooms {
    std::string Lobby;
    std::string Filter;
    template <typename S>
    void Serialize(S& s) {
        s.Text(Lobby, 128), s.Text(Filter, 256);
    }
};
struct Ping {
    uint32_t ClientTime = 0;
    template <typename S>
    void Serialize(S& s) {
        s(ClientTime);
    }
};
// Match relay: the master starts it; every member sends its slot's inputs.
struct StartMatch {
    int32_t PlayerCount = 0;
    Bytes RuntimeConfig;
    std::vector<int32_t> SlotActors;  // actor of each slot, 0 for a bot slot
    template <typename S>
    void Serialize(S& s) {
        s(PlayerCount), s(RuntimeConfig), s(SlotActors);
    }
};
struct MatchInputs {
    // The sender's latest inputs, newest last, repeated until acknowledged.
    int32_t FirstTick = 0;
    Bytes Inputs;         // EncodeInputs: one per tick from FirstTick
    int32_t AckTick = 0;  // every confirmed tick up to here has arrived
    // The newest confirmed tick that has arrived: above AckTick, some ticks
    // between were lost and the relay sends them again.
    int32_t HeldTick = 0;
    template <typename S>
    void Serialize(S& s) {
        s(FirstTick), s(Inputs), s(AckTick), s(HeldTick);
    }
};
struct MatchChecksum {
    int32_t Tick = 0;
    uint64_t Checksum = 0;
    template <typename S>
    void Serialize(S& s) {
        s(Tick), s(Checksum);
    }
};
}  // namespace Msg

// Server to client.
namespace Msg {
struct Welcome {
    std::string UserId;
    uint8_t Region = 4;
    template <typename S>
    void Serialize(S& s) {
        s.Text(UserId, 128), s(Region);
    }
};
struct Refused {
    ErrorCode Code = ErrorCode::None;
    std::string Text;
    template <typename S>
    void Serialize(S& s) {
        s(Code), s.Text(Text, 512);
    }
};
struct Joined {
    std::string Room;
    int32_t Actor = 0;
    int32_t Master = 0;
    uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    Properties RoomProps;
    std::vector<ActorInfo> Actors;
    template <typename S>
    void Serialize(S& s) {
        s.Text(Room, 128), s(Actor), s(Master), s(MaxPlayers), s(IsOpen), s(IsVisible), s(RoomProps), s(Actors);
    }
};
struct OpFailed {
    uint8_t Op = 0;  // the type byte of the refused request
    ErrorCode Code = ErrorCode::None;
    std::string Text;
    template <typename S>
    void Serialize(S& s) {
        s(Op), s(Code), s.Text(Text, 512);
    }
};
struct ActorJoined {
    ActorInfo Actor;
    template <typename S>
    void Serialize(S& s) {
        s(Actor);
    }
};
struct ActorLeft {
    int32_t Actor = 0;
    bool Inactive = false;
    template <typename S>
    void Serialize(S& s) {
        s(Actor), s(Inactive);
    }
};
struct RoomPropsChanged {
    int32_t By = 0;
    Properties Change;
    template <typename S>
    void Serialize(S& s) {
        s(By), s(Change);
    }
};
struct PlayerPropsChanged {
    int32_t By = 0;
    int32_t Actor = 0;
    Properties Change;
    template <typename S>
    void Serialize(S& s) {
        s(By), s(Actor), s(Change);
    }
};
struct RoomStateChanged {
    bool IsOpen = true;
    bool IsVisible = true;
    template <typename S>
    void Serialize(S& s) {
        s(IsOpen), s(IsVisible);
    }
};
struct MasterChanged {
    int32_t Actor = 0;
    template <typename S>
    void Serialize(S& s) {
        s(Actor);
    }
};
struct Event {
    uint8_t Code = 0;
    int32_t Sender = 0;
    Value Content;
    template <typename S>
    void Serialize(S& s) {
        s(Code), s(Sender), s(Content);
    }
};
struct RoomList {
    std::string Lobby;
    std::vector<RoomListing> Rooms;
    template <typename S>
    void Serialize(S& s) {
        s.Text(Lobby, 128), s(Rooms);
    }
};
struct Stats {
    int32_t Rooms = 0;
    int32_t PlayersInRooms = 0;
    int32_t PlayersOnMaster = 0;
    std::vector<LobbyStat> Lobbies;
    template <typename S>
    void Serialize(S& s) {
        s(Rooms), s(PlayersInRooms), s(PlayersOnMaster), s(Lobbies);
    }
};
struct Pong {
    uint32_t ClientTime = 0;
    template <typename S>
    void Serialize(S& s) {
        s(ClientTime);
    }
};
struct LeftRoom {
    template <typename S>
    void Serialize(S&) {}
};
struct MatchStarted {
    int32_t PlayerCount = 0;
    int32_t Slot = -1;  // the receiver's slot, -1 for a spectator
    int32_t TickRate = 60;
    int32_t InputDelayTicks = 0;
    int32_t ServerTick = 0;  // the tick the relay was at when this was sent
    Bytes RuntimeConfig;
    // The actor bound to each slot (0 for a bot), as the server fixed it: every
    // client reads a participant's actor from here, never from its own data.
    std::vector<int32_t> SlotActors;
    template <typename S>
    void Serialize(S& s) {
        s(PlayerCount), s(Slot), s(TickRate), s(InputDelayTicks), s(ServerTick), s(RuntimeConfig), s(SlotActors);
    }
};
struct ConfirmedTicks {
    Bytes Ticks;  // EncodeTicks: consecutive ticks
    int32_t ServerTick = 0;
    template <typename S>
    void Serialize(S& s) {
        s(Ticks), s(ServerTick);
    }
};
}  // namespace Msg

using ClientMessage = std::variant<Msg::Hello, Msg::EnterRoom, Msg::LeaveRoom, Msg::SetRoomProps, Msg::SetPlayerProps,
                                   Msg::SetRoomState, Msg::RaiseEvent, Msg::SetMaster, Msg::JoinLobby, Msg::LeaveLobby,
                                   Msg::GetRooms, Msg::Ping, Msg::StartMatch, Msg::MatchInputs, Msg::MatchChecksum>;
using ServerMessage =
    std::variant<Msg::Welcome, Msg::Refused, Msg::Joined, Msg::OpFailed, Msg::ActorJoined, Msg::ActorLeft,
                 Msg::RoomPropsChanged, Msg::PlayerPropsChanged, Msg::RoomStateChanged, Msg::MasterChanged, Msg::Event,
                 Msg::RoomList, Msg::Stats, Msg::Pong, Msg::LeftRoom, Msg::MatchStarted, Msg::ConfirmedTicks>;

Bytes Encode(const ClientMessage& m);
Bytes Encode(const ServerMessage& m);
// Both throw WireError on anything malformed.
ClientMessage DecodeClient(std::span<const uint8_t> bytes);
ServerMessage DecodeServer(std::span<const uint8_t> bytes);

}  // namespace Realtime
