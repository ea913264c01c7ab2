// The game's room rules on the shared room logic, without sockets.
#include "server/realtime/game_rules.h"

#include <gtest/gtest.h>

#include "server/realtime/ticket.h"

namespace Server {
namespace {

using namespace Realtime;

// Stands in for the network: the host passes each outgoing message to Send, which records it with
// its receiver. The host is built from the policy, so policy must stay declared above it, because
// members are initialised in the order of declaration.
struct Rooms : HostSink {
    std::vector<std::pair<PeerId, ServerMessage>> sent;
    std::shared_ptr<GameRoomPolicy> policy = std::make_shared<GameRoomPolicy>();
    RoomHost host{*this, {}, policy};

    void Send(PeerId p, const ServerMessage& m, bool) override { sent.emplace_back(p, m); }
    // Master 1 and members 2 and 3 in the room.
    explicit Rooms(const std::string& room) {
        // Peer 1 enters first and so creates the room and becomes its master; the other two join
        // it.
        for (PeerId p = 1; p <= 3; ++p) {
            host.Connect(p, "u" + std::to_string(p), "");
            host.Handle(p, Msg::EnterRoom{EnterMode::JoinOrCreate, room, {}, {}, {}, {}});
        }
        // Messages caused by the joining are dropped, so tests see only what their own actions
        // send.
        sent.clear();
    }
    // The events peer `to` received since the last call.
    int EventsTo(PeerId to, uint8_t code) {
        // The tally is cumulative, since sent is cleared only in the constructor: after one
        // delivered snapshot, a later call still gives 1 if nothing more arrived.
        int n = 0;
        for (const auto& [p, m] : sent)
            if (const auto* e = std::get_if<Msg::Event>(&m); p == to && e && e->Code == code) ++n;
        return n;
    }
    // Targets are actor numbers, not peer ids. In these rooms the two agree, because peers 1 to 3
    // enter a new room in that order.
    void Raise(PeerId from, uint8_t code, Value content, std::vector<int32_t> actors) {
        host.Handle(from, Msg::RaiseEvent{code, std::move(content), EventTarget::Actors, std::move(actors), true});
    }
};

// Builds the shape the rules accept: a number, a byte block, a text and a number. Only the size of
// the block varies, so a test can go past the limit without changing anything else.
Value Snapshot(size_t bytes = 100) {
    return Value(ValueArray{Value(120), Value(Bytes(bytes, 7)), Value("map"), Value(9)});
}

TEST(GameRules, InAMatchRoomOnlyTheMasterWritesRoomKeys) {
    Rooms match("CrossLobbyKINGabc");
    // A refused write leaves the value the room was made with, so MAP still reads 1, while the bot
    // key, which had no value, stays absent.
    match.host.Handle(2, Msg::SetRoomProps{{{"MAP", Value(3)}}});
    match.host.Handle(2, Msg::SetRoomProps{{{"BOT_1_x_0_IsBot", Value(1)}}});
    match.host.Handle(1, Msg::SetRoomProps{{{"C0", Value(5)}}});
    const Room* room = match.host.FindRoom("CrossLobbyKINGabc");
    EXPECT_EQ(room->Props.at("MAP"), Value(1)) << "the first map stays";
    EXPECT_FALSE(room->Props.contains("BOT_1_x_0_IsBot"));
    EXPECT_TRUE(room->Props.contains("C0"));
    // Other rooms keep the looser rule: the start and bot keys are the master's, the rest anyone's.
    Rooms custom("CustomRoom");
    custom.host.Handle(2, Msg::SetRoomProps{{{"MAP", Value(3)}}});
    custom.host.Handle(2, Msg::SetRoomProps{{{"SG", Value(true)}}});
    EXPECT_TRUE(custom.host.FindRoom("CustomRoom")->Props.contains("MAP"));
    EXPECT_FALSE(custom.host.FindRoom("CustomRoom")->Props.contains("SG"));
}

// A match's room keeps the game's times and first keys whatever its creator asked; other rooms keep their own.
TEST(GameRules, AMatchRoomIsMadeWithTheGamesTimesAndFirstKeys) {
    // This room only supplies a working host. Peers 9 and 10 then create two further rooms with
    // identical options, so any difference between those comes from the room's name.
    Rooms rooms("CustomRoom");
    rooms.host.Connect(9, "u9", "");
    rooms.host.Connect(10, "u10", "");
    // The values are chosen to differ from what a match room ends up with: 2 places against 8,
    // visible against hidden, started against not started, and a map given as text.
    const RoomOptions asked{.MaxPlayers = 2,
                            .IsVisible = true,
                            .CustomProperties = {{"C0", Value(900)}, {"SG", Value(true)}, {"MAP", Value("3")}},
                            .PlayerTtlMs = 300000};
    rooms.host.Handle(9, Msg::EnterRoom{EnterMode::JoinOrCreate, "CrossLobbyKINGa2", asked, {}, {}, {}});
    rooms.host.Handle(10, Msg::EnterRoom{EnterMode::JoinOrCreate, "OtherRoom", asked, {}, {}, {}});
    const int64_t now = UnixNow();
    const Room* match = rooms.host.FindRoom("CrossLobbyKINGa2");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Options.PlayerTtlMs, kMatchRoomTtlMs);
    EXPECT_EQ(match->Options.EmptyRoomTtlMs, kMatchRoomTtlMs);
    EXPECT_FALSE(match->Options.IsVisible);
    EXPECT_EQ(match->Options.LobbyProperties, std::vector<std::string>{"C0"});
    EXPECT_EQ(match->Options.MaxPlayers, 8) << "a king match has eight places, whatever its creator asked";
    EXPECT_EQ(match->Props.at("C0"), Value(900)) << "the creator's trophy value stands";
    EXPECT_EQ(match->Props.at("SG"), Value(false)) << "a match never begins started";
    EXPECT_EQ(match->Props.at("MAP"), Value(1)) << "a map that is no number is the first map";
    EXPECT_EQ(match->Props.at("TAB"), Value(0));
    const int32_t* created = match->Props.at("TCG").Get<int32_t>();
    // Get returns a null pointer when the value holds another type, so this must pass before the
    // number is read.
    ASSERT_TRUE(created);
    // The room's creation time is in whole seconds and now is read just after it, so a clock tick
    // between the two is allowed for.
    EXPECT_NEAR(*created, now, 2);
    const Room* other = rooms.host.FindRoom("OtherRoom");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Options.PlayerTtlMs, 300000);
    EXPECT_TRUE(other->Options.IsVisible);
    EXPECT_EQ(other->Props.at("SG"), Value(true));
    EXPECT_FALSE(other->Props.contains("TCG"));
    EXPECT_EQ(other->Options.MaxPlayers, 2);
}

// The places of a match room come from the mode its name carries.
TEST(GameRules, AMatchRoomHoldsItsModesPlaces) {
    struct Case {
        const char* room;
        int places;
    };
    // The first entry names Case so that the type of the list can be deduced; the others can then
    // be bare braces.
    for (auto [name, places] : {Case{"CrossLobbyTEAM_COLLECT_STAR0f3a", 6},
                                {"CrossLobbySOLO_SURVIVAL0f3a", 12},
                                {"CrossLobbyDUAL_SURVIVAL0f3a", 12},
                                {"CrossLobbySQUAD_SURVIVAL0f3a", 6}}) {
        Rooms rooms("Lobby");
        rooms.host.Connect(9, "u9", "");
        // Twenty is more than any of these modes holds, so the expected number cannot be the
        // creator's own.
        rooms.host.Handle(9, Msg::EnterRoom{EnterMode::JoinOrCreate, name, RoomOptions{.MaxPlayers = 20}, {}, {}, {}});
        const Room* room = rooms.host.FindRoom(name);
        ASSERT_TRUE(room) << name;
        EXPECT_EQ(room->Options.MaxPlayers, places) << name;
    }
}

TEST(GameRules, ASnapshotComesOnlyFromTheMasterToWhoAskedWhileItWaits) {
    Rooms match("CrossLobbyTEAM_COLLECT_STARm1");
    // No request is open yet, so even the master's well-formed snapshot is not passed on.
    match.Raise(1, kStateSnapshotEvent, Snapshot(), {2});
    EXPECT_EQ(match.EventsTo(2, kStateSnapshotEvent), 0) << "nobody asked";

    // This request, which does reach the master, opens the wait for peer 2 that the rest of the
    // test depends on.
    match.Raise(2, kStateRequestEvent, Value(), {1});
    EXPECT_EQ(match.EventsTo(1, kStateRequestEvent), 1);
    // Four refusals follow: a sender who is not the master, a target list that also names peer 3,
    // who never asked, content that is not the array, and a block one byte over the limit. The
    // mixed list is refused whole, so peer 2 gets nothing from it either.
    match.Raise(3, kStateSnapshotEvent, Snapshot(), {2});
    match.Raise(1, kStateSnapshotEvent, Snapshot(), {2, 3});
    match.Raise(1, kStateSnapshotEvent, Value(Bytes(10, 1)), {2});
    match.Raise(1, kStateSnapshotEvent, Snapshot(kMaxSnapshotBytes + 1), {2});
    EXPECT_EQ(match.EventsTo(2, kStateSnapshotEvent), 0) << "not the master, one who never asked, a bad shape";

    // This gets through, which shows that the refused attempts did not use up peer 2's open
    // request.
    match.Raise(1, kStateSnapshotEvent, Snapshot(), {2});
    EXPECT_EQ(match.EventsTo(2, kStateSnapshotEvent), 1);
    match.Raise(1, kStateSnapshotEvent, Snapshot(), {2});
    EXPECT_EQ(match.EventsTo(2, kStateSnapshotEvent), 1) << "answered once; a second is no longer awaited";
}

}  // namespace
}  // namespace Server
