/*
 * Drives RoomHost directly, without a network: tests call Connect, Handle, Update and Disconnect,
 * and read the replies from a HostSink. HostBench sorts those replies into one inbox per peer,
 * where they stay until Clear. Time moves only through Update, in milliseconds, so the timeout
 * tests can stop just before and exactly on a limit. Peer ids name connections while actor numbers
 * name seats in a room; the two often coincide here because peers join in order.
 */
#include <gtest/gtest.h>

#include "platform/realtime/room_host.h"

namespace Realtime {
namespace {

// A host with a few peers whose inboxes the tests read.
struct HostBench : HostSink {
    std::map<PeerId, std::vector<ServerMessage>> inbox;
    // The limits are small so that tests reach them with few steps: a fourth room or a fifth
    // property is already too much.
    RoomHost host{*this, HostLimits{.MaxRooms = 3, .MaxPlayersPerRoom = 8, .MaxPropertiesPerTable = 4}};

    void Send(PeerId peer, const ServerMessage& m, bool) override { inbox[peer].push_back(m); }

    // Without a name the user id is built from the peer id, so peer 4 is user4; the reserved seat
    // test relies on this.
    void Peer(PeerId id, const std::string& user = {}) {
        host.Connect(id, user.empty() ? "user" + std::to_string(id) : user, "nick");
    }
    void Enter(PeerId id, EnterMode mode, std::string name, RoomOptions options = {},
               std::vector<std::string> expected = {}, Properties props = {}) {
        host.Handle(
            id, Msg::EnterRoom{mode, std::move(name), std::move(options), std::move(props), std::move(expected), {}});
    }
    // Copies the messages of one type in order and leaves the inbox as it was, so a second call
    // returns them again.
    template <typename T>
    std::vector<T> Take(PeerId id) {
        std::vector<T> out;
        for (auto& m : inbox[id]) {
            if (auto* t = std::get_if<T>(&m)) out.push_back(*t);
        }
        return out;
    }
    // Gives the newest failure since the last Clear, or None. A request that succeeds does not
    // reset it, so an older error can still show.
    ErrorCode LastError(PeerId id) {
        auto f = Take<Msg::OpFailed>(id);
        return f.empty() ? ErrorCode::None : f.back().Code;
    }
    void Clear() { inbox.clear(); }
};

TEST(RoomHost, JoinOrCreateIsAtomicAndActorNumbersAscend) {
    HostBench b;
    for (PeerId p : {1u, 2u, 3u}) b.Peer(p);
    for (PeerId p : {1u, 2u, 3u}) b.Enter(p, EnterMode::JoinOrCreate, "duel");
    EXPECT_EQ(b.host.RoomCount(), 1u);
    EXPECT_EQ(b.Take<Msg::Joined>(1)[0].Actor, 1);
    EXPECT_EQ(b.Take<Msg::Joined>(2)[0].Actor, 2);
    auto third = b.Take<Msg::Joined>(3)[0];
    EXPECT_EQ(third.Actor, 3);
    EXPECT_EQ(third.Master, 1) << "the first in is master";
    EXPECT_EQ(third.Actors.size(), 3u);
    // Peer 1 hears of actors 2 and 3 but not of its own arrival, hence two messages.
    EXPECT_EQ(b.Take<Msg::ActorJoined>(1).size(), 2u);

    b.Peer(4);
    b.Enter(4, EnterMode::Create, "duel");
    EXPECT_EQ(b.LastError(4), ErrorCode::RoomExists);
    b.Enter(4, EnterMode::Join, "nowhere");
    EXPECT_EQ(b.LastError(4), ErrorCode::RoomNotFound);
    b.Enter(4, EnterMode::Create, "");
    auto made = b.Take<Msg::Joined>(4);
    // The two failed attempts above left no Joined message, so this one belongs to the unnamed
    // room.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].Room.empty()) << "a created room without a name gets one";
}

TEST(RoomHost, PropertyWritesAreEchoedToEveryMemberOnceInOneOrder) {
    HostBench b;
    b.Peer(1), b.Peer(2);
    b.Enter(1, EnterMode::Create, "r", RoomOptions{.CustomProperties = {{"SG", Value(false)}}});
    b.Enter(2, EnterMode::Join, "r");
    // Drops the messages from joining, so the indexes below count only the two property writes.
    b.Clear();
    b.host.Handle(2, Msg::SetRoomProps{{{"SG", Value(false)}, {"MAP", Value(int32_t{1})}}});
    b.host.Handle(1, Msg::SetRoomProps{{{"MAP", Value()}}});
    for (PeerId p : {1u, 2u}) {
        auto changes = b.Take<Msg::RoomPropsChanged>(p);
        ASSERT_EQ(changes.size(), 2u) << "peer " << p;
        EXPECT_EQ(changes[0].By, 2);
        // SG already was false and is written as false again, yet it travels with MAP.
        EXPECT_EQ(changes[0].Change.size(), 2u) << "an unchanged key is still part of the change";
        EXPECT_EQ(changes[1].By, 1);
    }
    const Room* room = b.host.FindRoom("r");
    EXPECT_EQ(room->Props.count("MAP"), 0u) << "null deletes";
    EXPECT_EQ(room->Props.at("SG"), Value(false));

    // Tables are bounded.
    b.host.Handle(1, Msg::SetRoomProps{{{"a", Value(1)}, {"b", Value(2)}, {"c", Value(3)}, {"d", Value(4)}}});
    // SG is still in the table, so four new keys would make five against a limit of four. The
    // whole write is refused, not just the key that goes over.
    EXPECT_EQ(b.LastError(1), ErrorCode::BadRequest);
    EXPECT_EQ(room->Props.size(), 1u) << "a refused change changes nothing";
}

TEST(RoomHost, MembersWriteOnlyTheirOwnPlayerTableUnlessThePolicySays) {
    // PT is decided before ownership, so even the owner of a table cannot write it unless they are
    // also master. Other keys belong to the table's owner alone.
    struct MasterTeams : RoomPolicy {
        bool MayWritePlayer(const Room& room, const Actor& writer, const Actor& target, const std::string& key,
                            const Value&) override {
            if (key == "PT") return writer.Number == room.Master;
            return writer.Number == target.Number;
        }
    };
    struct Sink : HostSink {
        std::vector<std::pair<PeerId, ServerMessage>> sent;
        void Send(PeerId p, const ServerMessage& m, bool) override { sent.emplace_back(p, m); }
    } sink;
    RoomHost host(sink, {}, std::make_shared<MasterTeams>());
    host.Connect(1, "a", ""), host.Connect(2, "b", "");
    host.Handle(1, Msg::EnterRoom{EnterMode::Create, "r", {}, {}, {}, {}});
    host.Handle(2, Msg::EnterRoom{EnterMode::Join, "r", {}, {}, {}, {}});
    // Four writes in turn: a foreign table and PT by a member, both refused, then PT by the master
    // and a member's own key, both allowed.
    host.Handle(2, Msg::SetPlayerProps{1, {{"PP", Value("x")}}});
    host.Handle(2, Msg::SetPlayerProps{2, {{"PT", Value(2)}}});
    host.Handle(1, Msg::SetPlayerProps{2, {{"PT", Value(2)}}});
    host.Handle(2, Msg::SetPlayerProps{2, {{"PP", Value("y")}}});
    const Room* room = host.FindRoom("r");
    EXPECT_EQ(room->FindActor(1)->Props.count("PP"), 0u);
    EXPECT_EQ(room->FindActor(2)->Props.at("PT"), Value(2));
    EXPECT_EQ(room->FindActor(2)->Props.at("PP"), Value("y"));
    int refused = 0;
    // Adds 1 for each failure sent to peer 2, whose first two writes are the refused ones.
    for (auto& [p, m] : sink.sent) refused += std::holds_alternative<Msg::OpFailed>(m) && p == 2;
    EXPECT_EQ(refused, 2);
}

TEST(RoomHost, MasterPassesToTheNextActorAndCanBeHandedOn) {
    HostBench b;
    // Each peer enters right after connecting, so peers 1 to 3 become actors 1 to 3 and peer 1 is
    // master.
    for (PeerId p : {1u, 2u, 3u}) b.Peer(p), b.Enter(p, EnterMode::JoinOrCreate, "r");
    b.Clear();
    b.host.Handle(1, Msg::SetMaster{3});
    EXPECT_EQ(b.host.FindRoom("r")->Master, 3) << "the master hands the role on";
    b.host.Disconnect(3);
    EXPECT_EQ(b.host.FindRoom("r")->Master, 1) << "after 3 comes 1, wrapping round";
    // Peer 2 sees both changes: first to actor 3 by request, then to actor 1 when 3 goes.
    auto seen = b.Take<Msg::MasterChanged>(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Actor, 1);
    // Peer 1 is master again and may hand the role on, so the refusal comes from the target having
    // left.
    b.host.Handle(1, Msg::SetMaster{3});
    EXPECT_EQ(b.LastError(1), ErrorCode::BadRequest) << "a departed actor cannot become master";
}

// The master is trusted with the match's start and configuration: a member may not take the role, nor give it
// to another, while the master speaks; once the master has said nothing for two seconds a member takes over, as
// a client does when its master does not answer.
TEST(RoomHost, AMemberTakesTheMastersRoleOnlyFromASilentOrGoneMaster) {
    HostBench b;
    // The clock is set before anyone connects, so the master's silence is measured from 1000.
    b.host.Update(1000);
    for (PeerId p : {1u, 2u, 3u}) b.Peer(p), b.Enter(p, EnterMode::JoinOrCreate, "r");
    b.Clear();
    b.host.Update(2500);
    b.host.Handle(2, Msg::SetMaster{2});
    EXPECT_EQ(b.LastError(2), ErrorCode::NotAllowed) << "1.5 s after the master was last heard";
    b.host.Handle(3, Msg::SetMaster{2});
    EXPECT_EQ(b.host.FindRoom("r")->Master, 1) << "nor is the role given away by a third";
    // Restarts the master's silence at the current host time, 2500, without any request being
    // handled.
    b.host.Heard(1);
    b.host.Update(4400);
    b.host.Handle(2, Msg::SetMaster{2});
    EXPECT_EQ(b.host.FindRoom("r")->Master, 1) << "the master spoke at 2.5 s";
    // 4400 is 1900 ms after the master was heard and the request fails; 4500 is exactly 2000 ms
    // and it succeeds, so the limit itself counts as silent.
    b.host.Update(4500);
    b.host.Handle(2, Msg::SetMaster{2});
    EXPECT_EQ(b.host.FindRoom("r")->Master, 2) << "silent for two seconds, the master is replaced";
    // One message in all: the refused requests announced nothing to the room.
    EXPECT_EQ(b.Take<Msg::MasterChanged>(3).size(), 1u);
}

TEST(RoomHost, EventsReachTheirTargetsStampedWithTheSender) {
    HostBench b;
    for (PeerId p : {1u, 2u, 3u}) b.Peer(p), b.Enter(p, EnterMode::JoinOrCreate, "r");
    b.Clear();
    b.host.Handle(2, Msg::RaiseEvent{1, Value(), EventTarget::Others, {}, false});
    b.host.Handle(2, Msg::RaiseEvent{4, Value(), EventTarget::Master, {}, false});
    // Actor 9 is not in the room and is passed over, while the doubled 2 still gets the event.
    b.host.Handle(1, Msg::RaiseEvent{5, Value(Bytes{1}), EventTarget::Actors, {2, 2, 9}, true});
    auto codes = [&](PeerId p) {
        std::vector<std::pair<int, int>> out;
        for (auto& e : b.Take<Msg::Event>(p)) out.emplace_back(e.Code, e.Sender);
        return out;
    };
    // Peer 1 gets the first event as one of the others and the second as master. The sender, peer
    // 2, gets neither back.
    EXPECT_EQ(codes(1), (std::vector<std::pair<int, int>>{{1, 2}, {4, 2}}));
    EXPECT_EQ(codes(2), (std::vector<std::pair<int, int>>{{5, 1}})) << "once, though listed twice";
    EXPECT_EQ(codes(3), (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(RoomHost, ReservedSeatsHiddenAndClosedRooms) {
    HostBench b;
    for (PeerId p = 1; p <= 5; ++p) b.Peer(p);
    // Of three seats one is held for user4, so peers 1 and 2 fill the open ones and peer 3 is
    // turned away while a seat is still empty.
    b.Enter(1, EnterMode::Create, "r", RoomOptions{.MaxPlayers = 3, .IsVisible = false}, {"user4"});
    b.Enter(2, EnterMode::Join, "r");
    b.Enter(3, EnterMode::Join, "r");
    EXPECT_EQ(b.LastError(3), ErrorCode::RoomFull) << "the third seat waits for user4";
    b.Enter(4, EnterMode::Join, "r");
    EXPECT_EQ(b.Take<Msg::Joined>(4).size(), 1u);

    b.host.Handle(5, Msg::GetRooms{"", ""});
    EXPECT_TRUE(b.Take<Msg::RoomList>(5)[0].Rooms.empty()) << "a hidden room is not listed";
    b.host.Handle(2, Msg::SetRoomState{false, false});
    EXPECT_EQ(b.LastError(2), ErrorCode::NotAllowed) << "only the master closes";
    b.host.Handle(1, Msg::SetRoomState{false, false});
    // Peers 1, 2 and 4 had filled the room. Freeing a seat makes sure that peer 5 is refused
    // because the room is closed and not because it is full.
    b.host.Handle(2, Msg::LeaveRoom{});
    b.Enter(5, EnterMode::Join, "r");
    EXPECT_EQ(b.LastError(5), ErrorCode::RoomClosed);
}

TEST(RoomHost, SeatsAndEmptyRoomsLiveForTheirTimeToLive) {
    HostBench b;
    b.Peer(1, "ann"), b.Peer(2, "bo");
    b.host.Update(1000);
    b.Enter(1, EnterMode::Create, "r", RoomOptions{.IsOpen = true, .PlayerTtlMs = 5000, .EmptyRoomTtlMs = 2000});
    b.Enter(2, EnterMode::Join, "r");
    b.host.Handle(1, Msg::SetRoomState{false, true});
    b.host.Disconnect(2);
    // The seat is kept but inactive. It was left at 1000 with 5000 ms to live, so the return at
    // 4000 is in time.
    EXPECT_FALSE(b.host.FindRoom("r")->FindActor(2)->Active);
    b.host.Update(4000);
    // The same user on a new connection: the rejoin finds the seat by user id, not by peer id.
    b.Peer(3, "bo");
    b.Enter(3, EnterMode::Rejoin, "r");
    auto back = b.Take<Msg::Joined>(3);
    ASSERT_EQ(back.size(), 1u) << "a closed room still takes a rejoin";
    EXPECT_EQ(back[0].Actor, 2) << "the actor number survives the rejoin";

    b.host.Disconnect(3);
    b.host.Disconnect(1);
    // Both players left at 4000, so one millisecond before 9000 their seats still hold the room.
    b.host.Update(8999);
    ASSERT_NE(b.host.FindRoom("r"), nullptr);
    b.host.Update(9000);  // both seats expire at 4000 + 5000
    ASSERT_NE(b.host.FindRoom("r"), nullptr) << "the empty room waits its own TTL";
    // The room's own 2000 ms begin when the last seat expires at 9000, not when the last player
    // left at 4000.
    b.host.Update(11000);
    EXPECT_EQ(b.host.FindRoom("r"), nullptr);
}

TEST(RoomHost, LobbyListsFilterAndCount) {
    HostBench b;
    for (PeerId p = 1; p <= 4; ++p) b.Peer(p);
    auto options = [](int trophies) {
        // C0 is listed as a lobby property and SG is not, so a lobby query can filter on C0 and
        // returns only that key.
        return RoomOptions{.CustomProperties = {{"C0", Value(int32_t{trophies})}, {"SG", Value(false)}},
                           .LobbyProperties = {"C0"},
                           .Lobby = "FM"};
    };
    b.Enter(1, EnterMode::Create, "low", options(20));
    b.Enter(2, EnterMode::Create, "high", options(500));
    b.Enter(3, EnterMode::Create, "other", RoomOptions{.Lobby = "X"});
    b.host.Handle(4, Msg::GetRooms{"FM", "C0 BETWEEN 0 AND 70"});
    auto list = b.Take<Msg::RoomList>(4);
    ASSERT_EQ(list.size(), 1u);
    // Of the three rooms, high has 500 and falls outside the range, and other is in another lobby.
    ASSERT_EQ(list[0].Rooms.size(), 1u);
    EXPECT_EQ(list[0].Rooms[0].Name, "low");
    EXPECT_EQ(list[0].Rooms[0].Props.count("SG"), 0u) << "only lobby-listed keys travel";
    b.host.Handle(4, Msg::GetRooms{"FM", "1=1; --"});
    EXPECT_EQ(b.LastError(4), ErrorCode::BadFilter);
    // The three rooms above already reach MaxRooms.
    b.Enter(4, EnterMode::Create, "fourth");
    EXPECT_EQ(b.LastError(4), ErrorCode::TooManyRooms);
    auto stats = b.host.Statistics();
    EXPECT_EQ(stats.Rooms, 3);
    // Peers 1 to 3 each sit in the room they created; peer 4 entered none and counts as on the
    // master.
    EXPECT_EQ(stats.PlayersInRooms, 3);
    EXPECT_EQ(stats.PlayersOnMaster, 1);
}

TEST(RoomHost, OnePeerCreatesOnlySoManyRoomsAMinute) {
    struct Sink : HostSink {
        ErrorCode last = ErrorCode::None;
        void Send(PeerId, const ServerMessage& m, bool) override {
            if (auto* f = std::get_if<Msg::OpFailed>(&m)) last = f->Code;
        }
    } sink;
    RoomHost host(sink, HostLimits{.MaxRoomsCreatedPerMinute = 3});
    host.Connect(1, "ann", "");
    // Leaves again after each success, so the refusal later comes from the number of rooms created
    // and not from the peer still being in one.
    auto createAndLeave = [&] {
        sink.last = ErrorCode::None;
        host.Handle(1, Msg::EnterRoom{EnterMode::Create, "", {}, {}, {}, {}});
        ErrorCode result = sink.last;
        if (result == ErrorCode::None) host.Handle(1, Msg::LeaveRoom{});
        return result;
    };
    host.Update(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(createAndLeave(), ErrorCode::None);
    EXPECT_EQ(createAndLeave(), ErrorCode::RateLimited);
    // The three creations happened at time 0, so a full minute later they no longer count.
    host.Update(60000);
    EXPECT_EQ(createAndLeave(), ErrorCode::None);
}

TEST(RoomHost, TicketBoundRoomsAdmitOnlyTheirTickets) {
    HostBench b;
    // The last argument binds the connection to one room name. Peers 1 and 3 carry the same one
    // and peer 2 has none.
    b.host.Connect(1, "ann", "", std::string("match-7"));
    b.host.Connect(2, "bo", "");
    b.host.Connect(3, "cy", "", std::string("match-7"));
    b.Enter(1, EnterMode::Create, "elsewhere");
    EXPECT_EQ(b.LastError(1), ErrorCode::NotAllowed);
    // The bound peer may create its own room: the name matches its ticket and no such room exists
    // yet.
    b.Enter(1, EnterMode::JoinOrCreate, "match-7");
    b.Enter(2, EnterMode::Join, "match-7");
    EXPECT_EQ(b.LastError(2), ErrorCode::NotAllowed) << "knowing the name is not enough";
    b.Enter(3, EnterMode::Join, "match-7");
    EXPECT_EQ(b.Take<Msg::Joined>(3).size(), 1u);
}

}  // namespace
}  // namespace Realtime
