/*
 * Keeps the rooms, their actors and the connected peers, and answers client messages through
 * sink_. Handle routes each message to a method that finds the sender's room, checks the request,
 * changes the room and then broadcasts the change or sends an OpFailed. A peer's Room and Actor
 * and the room's actor entry point at each other, so entering, leaving and closing have to update
 * both sides. An actor may outlive its link as an inactive seat, which the same user can take
 * again. Time stands still between calls to Update, which sets now_, expires seats and empty rooms
 * and sends out statistics.
 */
#include "platform/realtime/room_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "platform/realtime/lobby_filter.h"

namespace Realtime {

namespace {

// Finds the position of T in the ClientMessage variant by recursion, and that position is the op
// number an OpFailed carries. Reordering the variant's alternatives therefore changes the numbers
// clients receive. A type that is not in the variant fails to compile, because the recursion runs
// past the last alternative.
template <typename T, size_t I = 0>
constexpr uint8_t OpOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, ClientMessage>, T>) {
        return static_cast<uint8_t>(I);
    } else {
        return OpOf<T, I + 1>();
    }
}

ActorInfo InfoOf(const Actor& a) { return ActorInfo{a.Number, a.UserId, a.Nickname, a.Active, a.Props}; }

}  // namespace

int Room::ActiveCount() const {
    return static_cast<int>(std::count_if(Actors.begin(), Actors.end(), [](auto& a) { return a.second.Active; }));
}

const Actor* Room::FindActor(int32_t number) const {
    auto it = Actors.find(number);
    return it == Actors.end() ? nullptr : &it->second;
}

// Inactive seats are found too, and that is what lets a returning user get the old actor number
// and properties back.
Actor* Room::FindUser(const std::string& userId) {
    for (auto& [n, a] : Actors) {
        if (a.UserId == userId) return &a;
    }
    return nullptr;
}

// A null policy is replaced by a plain RoomPolicy, so the methods below can call policy_ without
// testing it. The random salt goes into generated room names.
RoomHost::RoomHost(HostSink& sink, HostLimits limits, std::shared_ptr<RoomPolicy> policy)
    : sink_(sink), limits_(limits), policy_(policy ? std::move(policy) : std::make_shared<RoomPolicy>()) {
    nameSalt_ = std::random_device{}();
}

void RoomHost::Connect(PeerId peer, std::string userId, std::string nickname, std::optional<std::string> boundRoom) {
    // The initialiser is positional, so it must follow the member order of Peer. A new peer starts
    // outside any room and any lobby.
    peers_[peer] = Peer{std::move(userId), std::move(nickname), std::move(boundRoom), {}, {}, false, 0, {}};
}

// Leaves with inactive set, so a dropped link keeps its seat when the room's player TTL allows it.
// Leave needs the peer record and therefore runs before the erase. Unknown peers are ignored.
void RoomHost::Disconnect(PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (!it->second.Room.empty()) Leave(id, it->second, true);
    peers_.erase(it);
}

void RoomHost::Handle(PeerId id, const ClientMessage& message) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& peer = it->second;
    // The chain is resolved at compile time for each alternative. A message type without a branch
    // falls through and does nothing, with no OpFailed sent.
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Msg::EnterRoom>) {
                Enter(id, peer, m);
            } else if constexpr (std::is_same_v<T, Msg::LeaveRoom>) {
                if (peer.Room.empty()) return Fail(id, OpOf<T>(), ErrorCode::NotInRoom, "not in a room");
                // The confirmation goes out from here and not from Leave, because Disconnect also
                // calls Leave and has no link left to answer.
                Leave(id, peer, m.BecomeInactive);
                sink_.Send(id, Msg::LeftRoom{}, true);
            } else if constexpr (std::is_same_v<T, Msg::SetRoomProps>) {
                SetRoomProps(id, peer, m);
            } else if constexpr (std::is_same_v<T, Msg::SetPlayerProps>) {
                SetPlayerProps(id, peer, m);
            } else if constexpr (std::is_same_v<T, Msg::SetRoomState>) {
                SetRoomState(id, peer, m);
            } else if constexpr (std::is_same_v<T, Msg::RaiseEvent>) {
                RaiseEvent(id, peer, m);
            } else if constexpr (std::is_same_v<T, Msg::SetMaster>) {
                SetMaster(id, peer, m);
            } else if constexpr (std::is_same_v<T, Msg::JoinLobby>) {
                if (!peer.Room.empty()) return Fail(id, OpOf<T>(), ErrorCode::AlreadyInRoom, "in a room");
                // Puts the peer on the list for the periodic statistics in Update. Admit clears
                // the flag again on entering a room.
                peer.InLobby = true;
                peer.Lobby = m.Lobby;
                SendRoomList(id, m.Lobby, "", OpOf<T>());
                sink_.Send(id, Statistics(), true);
            } else if constexpr (std::is_same_v<T, Msg::LeaveLobby>) {
                peer.InLobby = false;
            } else if constexpr (std::is_same_v<T, Msg::GetRooms>) {
                // Works whether or not the peer is in a lobby, and leaves InLobby as it is.
                SendRoomList(id, m.Lobby, m.Filter, OpOf<T>());
            } else if constexpr (std::is_same_v<T, Msg::Ping>) {
                sink_.Send(id, Msg::Pong{m.ClientTime}, false);
            }
            // Hello and the match messages belong to whoever owns the link.
        },
        message);
}

// Decides between creating, joining and taking back a seat, and ends in exactly one Admit or one
// Fail. The checks run before any room is touched, so a refused request leaves the rooms
// unchanged.
void RoomHost::Enter(PeerId id, Peer& peer, const Msg::EnterRoom& m) {
    constexpr uint8_t op = OpOf<Msg::EnterRoom>();
    if (!peer.Room.empty()) return Fail(id, op, ErrorCode::AlreadyInRoom, "already in room " + peer.Room);
    // The name must match the bound room in every mode, so a bound peer cannot create a room under
    // another name either.
    if (peer.BoundRoom && m.Name != *peer.BoundRoom)
        return Fail(id, op, ErrorCode::NotAllowed, "this ticket admits only room " + *peer.BoundRoom);
    if (m.PlayerProps.size() > static_cast<size_t>(limits_.MaxPropertiesPerTable))
        return Fail(id, op, ErrorCode::BadRequest, "too many player properties");
    // A player renamed since the hello enters under the new name.
    if (!m.Nickname.empty()) peer.Nickname = m.Nickname;

    auto it = m.Name.empty() ? rooms_.end() : rooms_.find(m.Name);
    bool exists = it != rooms_.end();
    // Create always takes this path, even if the name is in use, so that it can be refused as
    // RoomExists. JoinOrCreate takes it only when the room is missing. Join and Rejoin never do,
    // and end in RoomNotFound instead.
    bool create = m.Mode == EnterMode::Create || (m.Mode == EnterMode::JoinOrCreate && !exists);

    if (create) {
        if (exists) return Fail(id, op, ErrorCode::RoomExists, "room " + m.Name + " exists");
        if (m.Mode == EnterMode::JoinOrCreate && m.Name.empty())
            return Fail(id, op, ErrorCode::BadRequest, "join-or-create needs a room name");
        auto& created = peer.CreatedAtMs;
        // Sliding window of one minute: a creation 59999 ms old still counts, one 60000 ms old is
        // dropped. Only creations that succeed are recorded, further down, so refused attempts do
        // not use up the allowance.
        created.erase(std::remove_if(created.begin(), created.end(), [&](int64_t t) { return now_ - t >= 60000; }),
                      created.end());
        if (static_cast<int>(created.size()) >= limits_.MaxRoomsCreatedPerMinute)
            return Fail(id, op, ErrorCode::RateLimited, "too many rooms created in the last minute");
        if (static_cast<int>(rooms_.size()) >= limits_.MaxRooms)
            return Fail(id, op, ErrorCode::TooManyRooms, "the server holds its most rooms");
        if (m.Options.CustomProperties.size() > static_cast<size_t>(limits_.MaxPropertiesPerTable))
            return Fail(id, op, ErrorCode::BadRequest, "too many room properties");
        Room room;
        room.Name = m.Name.empty() ? NewRoomName() : m.Name;
        room.Lobby = m.Options.Lobby;
        room.Options = m.Options;
        int cap = limits_.MaxPlayersPerRoom;
        // Zero asks for the server's cap, and larger requests are cut to it. With a cap of 16, a
        // request for 0 or 50 gives 16 and a request for 4 stays 4.
        room.Options.MaxPlayers =
            static_cast<uint8_t>(m.Options.MaxPlayers == 0 ? cap : std::min<int>(m.Options.MaxPlayers, cap));
        // room.Props is the live table from here on. Clearing the copy in Options leaves one place
        // to read and write, and null values are not stored as entries.
        room.Options.CustomProperties.clear();
        for (const auto& [k, v] : m.Options.CustomProperties) {
            if (!v.IsNull()) room.Props[k] = v;
        }
        room.ExpectedUsers.insert(m.ExpectedUsers.begin(), m.ExpectedUsers.end());
        // A room made by a peer with a bound ticket admits only bound peers later on.
        room.BoundOnly = peer.BoundRoom.has_value();
        // Runs once the room is filled in but before it is stored, so the policy sees the final
        // limits and properties. The map key is taken from room.Name afterwards, which keeps the
        // two equal.
        policy_->ShapeNewRoom(room);
        created.push_back(now_);
        auto [pos, _] = rooms_.emplace(room.Name, std::move(room));
        return Admit(id, peer, pos->second, m.PlayerProps, false);
    }

    if (!exists) return Fail(id, op, ErrorCode::RoomNotFound, "no room " + m.Name);
    Room& room = it->second;
    if (room.BoundOnly && !peer.BoundRoom) return Fail(id, op, ErrorCode::NotAllowed, "room admits match tickets only");
    Actor* seat = room.FindUser(peer.UserId);
    if (m.Mode == EnterMode::Rejoin && !seat) return Fail(id, op, ErrorCode::NotAllowed, "no seat to rejoin");
    // Comes before the open and full checks on purpose: a user who still holds a seat gets back
    // into a closed or full room. A plain Join or JoinOrCreate does the same as Rejoin here.
    if (seat) return Admit(id, peer, room, m.PlayerProps, true);
    if (!room.Options.IsOpen) return Fail(id, op, ErrorCode::RoomClosed, "room " + room.Name + " is closed");
    bool expected = room.ExpectedUsers.count(peer.UserId) != 0;
    // Reserved seats count as taken for everyone but the users they wait for.
    size_t reserved = 0;
    for (const auto& u : room.ExpectedUsers) {
        if (!room.FindUser(u)) ++reserved;
    }
    // Example with MaxPlayers 4, two actors and two awaited users who are absent: a stranger sees
    // 2 + 2 = 4 taken and is refused, an awaited user sees 2 + 1 = 3 and gets in. The subtraction
    // cannot wrap, because an expected user who reaches this line has no seat and was counted in
    // reserved.
    size_t taken = room.Actors.size() + (expected ? reserved - 1 : reserved);
    if (taken >= room.Options.MaxPlayers) return Fail(id, op, ErrorCode::RoomFull, "room " + room.Name + " is full");
    Admit(id, peer, room, m.PlayerProps, false);
}

// Seats the peer, either in a new actor or in the user's existing one, and tells everybody
// concerned. The caller has already done all the checks, and nothing here can refuse.
void RoomHost::Admit(PeerId id, Peer& peer, Room& room, const Properties& playerProps, bool rejoin) {
    Actor* actor = rejoin ? room.FindUser(peer.UserId) : nullptr;
    if (actor && actor->Active && actor->Peer != id) {
        // The same user on a new link: the old one is left behind.
        auto old = peers_.find(actor->Peer);
        if (old != peers_.end()) {
            // Clearing the old peer's room matters for later: when that link finally drops,
            // Disconnect finds no room and leaves the seat alone, which now belongs to the new
            // link.
            old->second.Room.clear();
            old->second.Actor = 0;
            sink_.Send(actor->Peer, Msg::LeftRoom{}, true);
        }
    }
    // Must be read before Active is set below. It tells a takeover of a live seat, which the
    // others need not hear about, from a real arrival.
    bool wasActive = actor && actor->Active;
    if (!actor) {
        Actor a;
        a.Number = room.NextActor++;
        a.UserId = peer.UserId;
        actor = &room.Actors.emplace(a.Number, std::move(a)).first->second;
    }
    actor->Peer = id;
    actor->Active = true;
    actor->LastHeardMs = now_;
    actor->Nickname = peer.Nickname;
    ApplyChange(actor->Props, playerProps);
    // A negative value means the room is not empty, and Update then leaves it alone.
    room.EmptySinceMs = -1;
    peer.Room = room.Name;
    peer.Actor = actor->Number;
    peer.InLobby = false;
    const Actor* master = room.FindActor(room.Master);
    // True for the first actor of a new room, and also when everyone else is inactive, since
    // PassMaster then left Master at 0.
    bool newMaster = master == nullptr || !master->Active;
    if (newMaster) room.Master = actor->Number;

    Msg::Joined joined{room.Name,           actor->Number,          room.Master, room.Options.MaxPlayers,
                       room.Options.IsOpen, room.Options.IsVisible, room.Props,  {}};
    for (const auto& [n, a] : room.Actors) joined.Actors.push_back(InfoOf(a));
    // The newcomer gets the whole room in one message, with itself and the current master
    // included. That is why the two broadcasts below leave it out.
    sink_.Send(id, joined, true);
    if (!wasActive) Broadcast(room, Msg::ActorJoined{InfoOf(*actor)}, true, actor->Number);
    if (newMaster) Broadcast(room, Msg::MasterChanged{room.Master}, true, actor->Number);
}

// Detaches the peer, then either keeps its seat as inactive or removes the actor. The room and
// actor number are read first, because the two lines after them wipe the peer's side.
void RoomHost::Leave(PeerId, Peer& peer, bool inactive) {
    Room* room = RoomFor(peer);
    int32_t number = peer.Actor;
    peer.Room.clear();
    peer.Actor = 0;
    if (!room) return;
    auto it = room->Actors.find(number);
    if (it == room->Actors.end()) return;
    // A player TTL of 0 means no seat is kept. A negative one does keep it, for the longest time
    // Ttl allows.
    bool keepSeat = inactive && room->Options.PlayerTtlMs != 0 && !room->KeepsNoSeats;
    if (keepSeat) {
        // Marked inactive before the broadcast and PassMaster, since both skip inactive actors:
        // the leaver gets no message and cannot be picked as master again.
        it->second.Active = false;
        it->second.Peer = 0;
        it->second.InactiveSinceMs = now_;
        Broadcast(*room, Msg::ActorLeft{number, true}, true);
        if (room->Master == number) PassMaster(*room);
    } else {
        RemoveActor(*room, number);
    }
}

// Erases the actor first, so that neither the broadcast nor PassMaster can reach it. The room
// itself stays in rooms_ even when it is now empty, so references held by callers remain valid;
// Update removes it later.
void RoomHost::RemoveActor(Room& room, int32_t number) {
    room.Actors.erase(number);
    Broadcast(room, Msg::ActorLeft{number, false}, true);
    if (room.Master == number) PassMaster(room);
    if (room.Actors.empty()) room.EmptySinceMs = now_;
}

void RoomHost::PassMaster(Room& room) {
    // The next active actor after the old master, by number, wrapping round.
    int32_t next = 0;
    // Relies on Actors iterating in ascending order. With actors 1, 3 and 5, a master 3 who leaves
    // is followed by 5, and a master 5 by 1, the first active one remembered on the way. If nobody
    // is active the result is 0, which stands for no master and is not broadcast.
    for (const auto& [n, a] : room.Actors) {
        if (!a.Active) continue;
        if (n > room.Master) {
            next = n;
            break;
        }
        if (next == 0) next = n;
    }
    room.Master = next;
    if (next != 0) Broadcast(room, Msg::MasterChanged{next}, true);
}

// Tries the change on a copy and counts the result, so a refused change leaves the real table
// untouched.
bool RoomHost::FitsTable(const Properties& table, const Properties& change) const {
    Properties after = table;
    ApplyChange(after, change);
    return after.size() <= static_cast<size_t>(limits_.MaxPropertiesPerTable);
}

void RoomHost::SetRoomProps(PeerId id, Peer& peer, const Msg::SetRoomProps& m) {
    constexpr uint8_t op = OpOf<Msg::SetRoomProps>();
    Room* room = RoomFor(peer);
    if (!room) return Fail(id, op, ErrorCode::NotInRoom, "not in a room");
    const Actor& writer = room->Actors.at(peer.Actor);
    // Every key is checked before anything is applied, so a change takes effect as a whole or not
    // at all. One forbidden key refuses the others with it.
    for (const auto& [key, value] : m.Change) {
        if (!policy_->MayWriteRoom(*room, writer, key, value))
            return Fail(id, op, ErrorCode::NotAllowed, "room key " + key + " is the master's");
    }
    if (!FitsTable(room->Props, m.Change)) return Fail(id, op, ErrorCode::BadRequest, "too many room properties");
    ApplyChange(room->Props, m.Change);
    Broadcast(*room, Msg::RoomPropsChanged{peer.Actor, m.Change}, true);
}

void RoomHost::SetPlayerProps(PeerId id, Peer& peer, const Msg::SetPlayerProps& m) {
    constexpr uint8_t op = OpOf<Msg::SetPlayerProps>();
    Room* room = RoomFor(peer);
    if (!room) return Fail(id, op, ErrorCode::NotInRoom, "not in a room");
    // The target may be an inactive seat: its table can still be written while the user is away.
    auto target = room->Actors.find(m.Actor);
    if (target == room->Actors.end()) return Fail(id, op, ErrorCode::BadRequest, "no actor " + std::to_string(m.Actor));
    const Actor& writer = room->Actors.at(peer.Actor);
    for (const auto& [key, value] : m.Change) {
        if (!policy_->MayWritePlayer(*room, writer, target->second, key, value))
            return Fail(id, op, ErrorCode::NotAllowed,
                        fmt::format("actor {} may not write {} of actor {}", writer.Number, key, m.Actor));
    }
    if (!FitsTable(target->second.Props, m.Change))
        return Fail(id, op, ErrorCode::BadRequest, "too many player properties");
    ApplyChange(target->second.Props, m.Change);
    Broadcast(*room, Msg::PlayerPropsChanged{peer.Actor, m.Actor, m.Change}, true);
}

void RoomHost::SetRoomState(PeerId id, Peer& peer, const Msg::SetRoomState& m) {
    constexpr uint8_t op = OpOf<Msg::SetRoomState>();
    Room* room = RoomFor(peer);
    if (!room) return Fail(id, op, ErrorCode::NotInRoom, "not in a room");
    // This rule is fixed here and does not go through the policy. Closing stops new seats only, as
    // Enter lets seat holders in first, and hiding only takes the room out of the lobby lists.
    if (room->Master != peer.Actor) return Fail(id, op, ErrorCode::NotAllowed, "only the master opens or hides a room");
    room->Options.IsOpen = m.IsOpen;
    room->Options.IsVisible = m.IsVisible;
    Broadcast(*room, Msg::RoomStateChanged{m.IsOpen, m.IsVisible}, true);
}

void RoomHost::RaiseEvent(PeerId id, Peer& peer, const Msg::RaiseEvent& m) {
    constexpr uint8_t op = OpOf<Msg::RaiseEvent>();
    Room* room = RoomFor(peer);
    if (!room) return Fail(id, op, ErrorCode::NotInRoom, "not in a room");
    if (const Actor* sender = room->FindActor(peer.Actor); !sender || !policy_->MayRaise(*room, *sender, m))
        return Fail(id, op, ErrorCode::NotAllowed, "the room does not take event " + std::to_string(m.Code) + " now");
    Msg::Event event{m.Code, peer.Actor, m.Content};
    // Missing and inactive targets are skipped without an error, so the sender does not learn who
    // was reached. Reliability is the sender's choice.
    auto deliver = [&](int32_t number) {
        const Actor* a = room->FindActor(number);
        if (a && a->Active) sink_.Send(a->Peer, event, m.Reliable);
    };
    switch (m.Target) {
        case EventTarget::Others:
            for (const auto& [n, a] : room->Actors) {
                if (n != peer.Actor) deliver(n);
            }
            break;
        case EventTarget::All:
            for (const auto& [n, a] : room->Actors) deliver(n);
            break;
        case EventTarget::Master:
            deliver(room->Master);
            break;
        case EventTarget::Actors: {
            // The set removes duplicates, so an actor named twice gets the event once.
            std::set<int32_t> once(m.Actors.begin(), m.Actors.end());
            for (int32_t n : once) deliver(n);
            break;
        }
        default:
            return Fail(id, op, ErrorCode::BadRequest, "unknown event target");
    }
}

// Stamps the actor with now_, so the time is only as fine as the interval between Update calls.
// Peers outside a room are ignored.
void RoomHost::Heard(PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.Room.empty()) return;
    if (Room* room = RoomFor(it->second))
        if (auto actor = room->Actors.find(it->second.Actor); actor != room->Actors.end())
            actor->second.LastHeardMs = now_;
}

void RoomHost::SetMaster(PeerId id, Peer& peer, const Msg::SetMaster& m) {
    constexpr uint8_t op = OpOf<Msg::SetMaster>();
    Room* room = RoomFor(peer);
    if (!room) return Fail(id, op, ErrorCode::NotInRoom, "not in a room");
    const Actor* target = room->FindActor(m.Actor);
    if (!target || !target->Active)
        return Fail(id, op, ErrorCode::BadRequest, "no active actor " + std::to_string(m.Actor));
    // Naming the current master succeeds silently, with neither a broadcast nor an answer, and is
    // tested before the permission.
    if (room->Master == m.Actor) return;
    const Actor* setter = room->FindActor(peer.Actor);
    if (!setter || (policy_ && !policy_->MaySetMaster(*room, *setter, now_)))
        return Fail(id, op, ErrorCode::NotAllowed, "the master is there: only it hands the role on");
    room->Master = m.Actor;
    Broadcast(*room, Msg::MasterChanged{m.Actor}, true);
}

void RoomHost::SendRoomList(PeerId id, const std::string& lobby, const std::string& filterText, uint8_t op) {
    bool valid = true;
    auto filter = LobbyFilter::Parse(filterText, valid);
    if (!valid) return Fail(id, op, ErrorCode::BadFilter, "filter must read: key BETWEEN int AND int");
    Msg::RoomList list{lobby, {}};
    for (const auto& [name, room] : rooms_) {
        // A room whose seats are all inactive is left out, though it still exists and its users
        // can rejoin by name.
        if (room.Lobby != lobby || !room.Options.IsVisible || room.ActiveCount() == 0) continue;
        Properties listed;
        // Only the keys the room chose for the lobby are copied, and the filter below sees just
        // these. A key outside LobbyProperties is neither shown nor available to filter on.
        for (const auto& key : room.Options.LobbyProperties) {
            auto it = room.Props.find(key);
            if (it != room.Props.end()) listed[key] = it->second;
        }
        if (filter && !filter->Matches(listed)) continue;
        // The count covers all seats, unlike Statistics. Two active players and one inactive seat
        // are listed as 3, because the third place is not free.
        list.Rooms.push_back(RoomListing{name, static_cast<uint8_t>(room.Actors.size()), room.Options.MaxPlayers,
                                         room.Options.IsOpen, std::move(listed)});
        if (static_cast<int>(list.Rooms.size()) >= limits_.MaxListedRooms) break;
    }
    sink_.Send(id, list, true);
}

// Counts active players only, and includes hidden rooms, which the room list leaves out. A
// connected peer without a room counts as being on the master.
Msg::Stats RoomHost::Statistics() const {
    Msg::Stats s;
    s.Rooms = static_cast<int32_t>(rooms_.size());
    std::map<std::string, LobbyStat> lobbies;
    for (const auto& [name, room] : rooms_) {
        auto& l = lobbies[room.Lobby];
        l.Name = room.Lobby;
        l.Rooms += 1;
        l.Players += room.ActiveCount();
        s.PlayersInRooms += room.ActiveCount();
    }
    for (const auto& [id, p] : peers_) {
        if (p.Room.empty()) s.PlayersOnMaster += 1;
    }
    for (auto& [name, l] : lobbies) s.Lobbies.push_back(l);
    return s;
}

// Sets the clock that every other method reads, so it has to be called regularly for TTLs and the
// creation limit to move on.
void RoomHost::Update(int64_t nowMs) {
    now_ = nowMs;
    std::vector<std::string> gone;
    for (auto& [name, room] : rooms_) {
        // Collected first and removed afterwards, because RemoveActor erases from the map being
        // walked. The names in gone are gathered for the same reason.
        std::vector<int32_t> expired;
        for (const auto& [n, a] : room.Actors) {
            if (!a.Active && now_ - a.InactiveSinceMs >= Ttl(room.Options.PlayerTtlMs)) expired.push_back(n);
        }
        for (int32_t n : expired) RemoveActor(room, n);
        // Tested after the expired seats are removed, so a room that loses its last seat in this
        // pass and has an empty TTL of 0 goes in the same pass. KeepsNoSeats skips the wait
        // altogether.
        if (room.Actors.empty() && room.EmptySinceMs >= 0 &&
            (room.KeepsNoSeats || now_ - room.EmptySinceMs >= Ttl(room.Options.EmptyRoomTtlMs)))
            gone.push_back(name);
    }
    for (const auto& name : gone) RemoveRoom(name);
    if (now_ - lastStatsMs_ >= limits_.StatsIntervalMs) {
        lastStatsMs_ = now_;
        auto stats = Statistics();
        for (const auto& [id, p] : peers_) {
            if (p.InLobby) sink_.Send(id, stats, false);
        }
    }
}

// Sends every peer out of its room and drops all rooms, but keeps the peers connected. No
// ActorLeft is sent, since nobody stays behind to hear it.
void RoomHost::CloseAll() {
    for (auto& [id, p] : peers_) {
        if (p.Room.empty()) continue;
        sink_.Send(id, Msg::LeftRoom{}, true);
        p.Room.clear();
        p.Actor = 0;
    }
    std::vector<std::string> names;
    for (const auto& [name, room] : rooms_) names.push_back(name);
    for (const auto& name : names) RemoveRoom(name);
}

// Frees the inactive seats now and stops new ones from being kept: from here on Leave removes the
// actor at once, and Update drops the room as soon as it is empty. Active players stay where they
// are.
void RoomHost::EndSeats(const std::string& name) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    Room& room = it->second;
    room.KeepsNoSeats = true;
    std::vector<int32_t> inactive;
    for (const auto& [n, a] : room.Actors) {
        if (!a.Active) inactive.push_back(n);
    }
    for (int32_t n : inactive) RemoveActor(room, n);
}

void RoomHost::CloseRoom(const std::string& name) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    for (const auto& [n, a] : it->second.Actors) {
        if (!a.Active) continue;
        auto peer = peers_.find(a.Peer);
        if (peer == peers_.end()) continue;
        sink_.Send(a.Peer, Msg::LeftRoom{}, true);
        // Both sides must be cleared before the room goes, or the peer would still name a room
        // that no longer exists and could not enter another.
        peer->second.Room.clear();
        peer->second.Actor = 0;
    }
    RemoveRoom(name);
}

// The name is used again after the erase, so it must not refer to a string inside the room. Update
// and CloseAll pass copies. The callback runs when the room can no longer be found.
void RoomHost::RemoveRoom(const std::string& name) {
    rooms_.erase(name);
    if (OnRoomRemoved) OnRoomRemoved(name);
}

const Room* RoomHost::FindRoom(const std::string& name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : &it->second;
}

// Gives a null room and actor 0 for an unknown peer or one outside a room.
std::pair<const Room*, int32_t> RoomHost::RoomOf(PeerId id) const {
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.Room.empty()) return {nullptr, 0};
    return {FindRoom(it->second.Room), it->second.Actor};
}

Room* RoomHost::RoomFor(Peer& peer) {
    if (peer.Room.empty()) return nullptr;
    auto it = rooms_.find(peer.Room);
    return it == rooms_.end() ? nullptr : &it->second;
}

void RoomHost::Fail(PeerId id, uint8_t op, ErrorCode code, std::string text) {
    sink_.Send(id, Msg::OpFailed{op, code, std::move(text)}, true);
}

// Reaches active actors only, as inactive ones have no link. The actor given in except is left
// out, for callers that have already told it by another message.
void RoomHost::Broadcast(const Room& room, const ServerMessage& m, bool reliable, int32_t except) {
    for (const auto& [n, a] : room.Actors) {
        if (a.Active && n != except) sink_.Send(a.Peer, m, reliable);
    }
}

std::string RoomHost::NewRoomName() {
    std::string name;
    // A client may have chosen the same name for its own room, so the counter moves on until the
    // name is free. Salt 0x1a2b and counter 3 give room-00001a2b-3.
    do {
        name = fmt::format("room-{:08x}-{}", nameSalt_, ++nameCounter_);
    } while (rooms_.count(name));
    return name;
}

// A negative request means as long as the server allows, and longer requests are cut to the same
// limit. Zero stays zero and expires at once.
int64_t RoomHost::Ttl(int32_t requested) const {
    if (requested < 0) return limits_.MaxTtlMs;
    return std::min<int64_t>(requested, limits_.MaxTtlMs);
}

}  // namespace Realtime
