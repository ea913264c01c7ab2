// The room logic that the server and offline mode both run: peers on the
// master, named lobbies, rooms with properties, actors and a master client,
// events with targets, reserved seats and time-to-live. It owns no socket:
// requests come in through Handle, answers go out through a HostSink, and the
// clock is whatever the caller passes to Update.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/messages.h"

namespace Realtime {

using PeerId = uint32_t;

class HostSink {
public:
    virtual ~HostSink() = default;
    virtual void Send(PeerId peer, const ServerMessage& message, bool reliable) = 0;
};

struct HostLimits {
    int MaxRooms = 10000;
    int MaxPlayersPerRoom = 32;
    int MaxPropertiesPerTable = 128;
    int MaxListedRooms = 100;
    int MaxRoomsCreatedPerMinute = 30;  // by one peer
    int64_t MaxTtlMs = 5 * 60 * 1000;
    int64_t StatsIntervalMs = 5000;
};

struct Actor {
    int32_t Number = 0;
    std::string UserId;
    std::string Nickname;
    PeerId Peer = 0;  // 0 while inactive
    bool Active = true;
    int64_t InactiveSinceMs = 0;
    // When the server last heard from the actor's link (any request, the match's inputs included).
    int64_t LastHeardMs = 0;
    Properties Props;
};

struct Room {
    std::string Name;
    std::string Lobby;
    RoomOptions Options;
    Properties Props;
    std::map<int32_t, Actor> Actors;
    std::set<std::string> ExpectedUsers;
    int32_t NextActor = 1;
    int32_t Master = 0;
    int64_t EmptySinceMs = -1;  // no actor at all since then
    // Admits only peers whose ticket names this room.
    bool BoundOnly = false;
    // Keeps no seat for a rejoin any more (its match has ended): a member who goes is gone, and the room goes
    // with its last member.
    bool KeepsNoSeats = false;

    int ActiveCount() const;
    const Actor* FindActor(int32_t number) const;
    Actor* FindUser(const std::string& userId);
};

// Game rules a server may add: which member may write which key.
class RoomPolicy {
public:
    virtual ~RoomPolicy() = default;
    virtual bool MayWriteRoom(const Room&, const Actor& /*writer*/, const std::string& /*key*/,
                              const Value& /*value*/) {
        return true;
    }
    // By default a member writes only its own player table.
    virtual bool MayWritePlayer(const Room&, const Actor& writer, const Actor& target, const std::string& /*key*/,
                                const Value& /*value*/) {
        return writer.Number == target.Number;
    }
    // Whether the room relays this event of the sender.
    virtual bool MayRaise(const Room&, const Actor& /*sender*/, const Msg::RaiseEvent&) { return true; }
    // A room is made: the options and first properties its creator asked for may be set to the game's own.
    virtual void ShapeNewRoom(Room&) {}
    // Whether `setter` may make another actor master. The master may hand the role on; anyone else only takes it
    // from a master that is gone or has said nothing for kMasterSilentMs, as a client waits for one before it
    // takes over. The master is trusted with the match's configuration and start, so nobody takes it from a
    // master that speaks.
    static constexpr int64_t kMasterSilentMs = 2000;
    virtual bool MaySetMaster(const Room& room, const Actor& setter, int64_t nowMs) {
        if (setter.Number == room.Master) return true;
        const Actor* master = room.FindActor(room.Master);
        return !master || !master->Active || nowMs - master->LastHeardMs >= kMasterSilentMs;
    }
};

class RoomHost {
public:
    RoomHost(HostSink& sink, HostLimits limits = {}, std::shared_ptr<RoomPolicy> policy = nullptr);

    // A peer reached the master with this user id; boundRoom, when set, is the
    // only room its ticket lets it enter.
    void Connect(PeerId peer, std::string userId, std::string nickname,
                 std::optional<std::string> boundRoom = std::nullopt);
    // The link is gone: the actor keeps its seat when the room's player TTL allows.
    void Disconnect(PeerId peer);
    // One request of a connected peer. Hello and the match messages are the caller's.
    void Handle(PeerId peer, const ClientMessage& message);
    // The peer's link said something (any packet the caller took from it, a match's inputs included).
    void Heard(PeerId peer);
    // Expires seats and empty rooms, pushes lobby statistics.
    void Update(int64_t nowMs);
    // Every member is told the room is gone; the rooms are dropped.
    void CloseAll();
    // From now on the room keeps no seat: its inactive members are dropped, and the room goes (at the next
    // Update) once nobody is left in it.
    void EndSeats(const std::string& name);
    // Tells the room's members it is gone and drops it.
    void CloseRoom(const std::string& name);

    int64_t Now() const { return now_; }
    const Room* FindRoom(const std::string& name) const;
    // The room and actor number of a peer in a room.
    std::pair<const Room*, int32_t> RoomOf(PeerId peer) const;
    size_t RoomCount() const { return rooms_.size(); }
    Msg::Stats Statistics() const;

    // Told when a room is removed (empty past its TTL, or closed).
    std::function<void(const std::string&)> OnRoomRemoved;

private:
    struct Peer {
        std::string UserId;
        std::string Nickname;
        std::optional<std::string> BoundRoom;
        std::string Room;   // empty on the master
        std::string Lobby;  // joined lobby, when on the master
        bool InLobby = false;
        int32_t Actor = 0;
        std::vector<int64_t> CreatedAtMs;  // the peer's room creations of the last minute
    };

    void Enter(PeerId id, Peer& peer, const Msg::EnterRoom& m);
    void Admit(PeerId id, Peer& peer, Room& room, const Properties& playerProps, bool rejoin);
    void Leave(PeerId id, Peer& peer, bool inactive);
    void SetRoomProps(PeerId id, Peer& peer, const Msg::SetRoomProps& m);
    void SetPlayerProps(PeerId id, Peer& peer, const Msg::SetPlayerProps& m);
    void SetRoomState(PeerId id, Peer& peer, const Msg::SetRoomState& m);
    void RaiseEvent(PeerId id, Peer& peer, const Msg::RaiseEvent& m);
    void SetMaster(PeerId id, Peer& peer, const Msg::SetMaster& m);
    void SendRoomList(PeerId id, const std::string& lobby, const std::string& filter, uint8_t op);

    void Fail(PeerId id, uint8_t op, ErrorCode code, std::string text);
    void Broadcast(const Room& room, const ServerMessage& m, bool reliable, int32_t except = 0);
    void PassMaster(Room& room);
    void RemoveActor(Room& room, int32_t number);
    void RemoveRoom(const std::string& name);
    Room* RoomFor(Peer& peer);
    bool FitsTable(const Properties& table, const Properties& change) const;
    std::string NewRoomName();
    int64_t Ttl(int32_t requested) const;

    HostSink& sink_;
    HostLimits limits_;
    std::shared_ptr<RoomPolicy> policy_;
    std::map<PeerId, Peer> peers_;
    std::map<std::string, Room> rooms_;
    int64_t now_ = 0;
    int64_t lastStatsMs_ = 0;
    uint64_t nameCounter_ = 0;
    uint32_t nameSalt_ = 0;
};

}  // namespace Realtime
