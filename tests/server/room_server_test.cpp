/*
 * Runs the real server process against small groups of clients and checks who may enter a room,
 * who may write what, and what the others are told. Each test starts its own server, brings its
 * clients to a known state through Connect, InRoom or MeetInRoom, acts, and then waits with
 * PumpUntil for the answers. A client notes its events as lines in its log, which tests clear
 * before the step they measure. A wait must be given the clients whose messages it depends on.
 */
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/lockstep/runner/tick_input.h"
#include "platform/realtime/enet_link.h"
#include "platform/realtime/input_codec.h"
#include "tools/sim/netplay/server_process.h"

namespace Server::Testing {
namespace {

using namespace Realtime;
using namespace std::chrono_literals;

bool Connect(std::vector<TestClient*> clients) {
    for (auto* c : clients) {
        if (!c->client->ConnectUsingSettings()) return false;
    }
    // ConnectUsingSettings only begins the connection; the server's answer arrives while the
    // clients are pumped.
    return PumpUntil(clients, [&] {
        return std::all_of(clients.begin(), clients.end(), [](auto* c) { return c->client->IsConnectedAndReady(); });
    });
}

bool InRoom(std::vector<TestClient*> clients, int players) {
    // Each client's own view must show the full count, so on success nobody still has a join
    // notice on its way that could land in a log cleared afterwards.
    return PumpUntil(clients, [&] {
        return std::all_of(clients.begin(), clients.end(), [&](auto* c) {
            return c->client->InRoom() && c->client->CurrentRoom()->PlayerCount() == players;
        });
    });
}

// Connects the host and its guests; the host makes the room "r" and the guests join it.
void MeetInRoom(TestClient& host, const std::vector<TestClient*>& guests) {
    std::vector<TestClient*> all{&host};
    all.insert(all.end(), guests.begin(), guests.end());
    // A failed ASSERT in a void helper leaves only the helper, which is why callers wrap
    // MeetInRoom in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Connect(all));
    host.client->CreateRoom("r", {});
    ASSERT_TRUE(InRoom({&host}, 1));
    if (guests.empty()) return;
    for (TestClient* guest : guests) guest->client->JoinRoom("r");
    ASSERT_TRUE(InRoom(all, static_cast<int>(all.size())));
}

TEST(RoomServer, ALateJoinerLearnsTheRoomAsChangesAndWritesAreEchoedToAll) {
    ServerProcess server;
    TestClient ann(server, "ann"), bo(server, "bo");
    ASSERT_TRUE(Connect({&ann, &bo}));
    ann.client->SetLocalPlayerProperties({{"PP", Value("p1_2")}});
    ASSERT_TRUE(ann.client->JoinOrCreateRoom("duel", RoomOptions{.CustomProperties = {{"SG", Value(false)}}}));
    ASSERT_TRUE(InRoom({&ann}, 1));
    ASSERT_TRUE(bo.client->JoinOrCreateRoom("duel", {}));
    ASSERT_TRUE(InRoom({&ann, &bo}, 2));
    // Bo passed no properties of his own, so SG and PP can only be ann's, set before he came. The
    // exact list also fixes the order: the join first, then the state as changes.
    EXPECT_EQ(bo.log, (std::vector<std::string>{"connected", "joined", "room SG", "player 1 PP"}));
    EXPECT_TRUE(ann.Has("entered 2"));

    ann.log.clear(), bo.log.clear();
    ASSERT_TRUE(bo.client->SetRoomProperties({{"MAP", Value(int32_t{2})}}));
    // The two writes race on one key, so either may come last; the test asks for agreement, not
    // for a certain winner.
    ASSERT_TRUE(ann.client->SetRoomProperties({{"MAP", Value(int32_t{3})}}));
    ASSERT_TRUE(PumpUntil({&ann, &bo}, [&] { return ann.log.size() == 2 && bo.log.size() == 2; }));
    EXPECT_EQ(ann.log, bo.log) << "every member sees the writes once, in one order";
    // A line such as "room SG" names the key but not the value, so this comparison is what shows
    // that both ended on the same MAP, be it 2 or 3.
    EXPECT_EQ(ann.client->CurrentRoom()->CustomProperties, bo.client->CurrentRoom()->CustomProperties);
    EXPECT_EQ(server.Terminate(), 0);
}

TEST(RoomServer, TheMastersDeathPassesTheRole) {
    // A short time-out lets the server give up on the silent master well within the five seconds
    // waited below.
    ServerProcess server({"--peer-timeout-ms", "500"});
    TestClient ann(server, "ann"), bo(server, "bo"), cy(server, "cy");
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(ann, {&bo, &cy}));
    ASSERT_TRUE(ann.client->IsMasterClient());
    ann.client.reset();  // gone without a goodbye
    // The server notices the silence after its peer time-out and passes the role on.
    ASSERT_TRUE(PumpUntil(
        {&bo, &cy}, [&] { return bo.client->IsMasterClient(); }, 5s));
    // Bo knowing of his new role does not mean cy has heard of it yet, hence a second wait. The
    // check after it has no wait of its own, so it counts on the departure being told no later
    // than the new master.
    ASSERT_TRUE(PumpUntil({&bo, &cy}, [&] { return cy.Has("master 2"); }));
    EXPECT_TRUE(cy.Has("player left 1"));
    // The new master can hand the role on.
    ASSERT_TRUE(bo.client->SetMasterClient(3));
    ASSERT_TRUE(PumpUntil({&bo, &cy}, [&] { return cy.client->IsMasterClient() && bo.Has("master 3"); }));
}

TEST(RoomServer, ForgedExpiredAndBareTicketsAreRefused) {
    ServerProcess server;
    const std::filesystem::path otherFolder =
        std::filesystem::temp_directory_path() / ("fracas-other-keys-" + std::to_string(getpid()));
    // The keys stay in memory, so the folder can go at once and the foreign ticket can still be
    // signed below.
    TicketKeys other = TicketKeys::LoadOrCreate(otherFolder);
    std::filesystem::remove_all(otherFolder);
    std::string good = server.TicketFor("ann");
    std::string tampered = good;
    // The replacement always differs from what was there: 'A' becomes 'B', and anything else
    // becomes 'A'.
    tampered[6] = tampered[6] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string ticket;
        const char* expected;
    };
    // The sound ticket is the control: it shows that the other four are refused for their tickets
    // and not for something in the setup. The expired one is properly signed and one second past
    // its time, so it gets a reason of its own.
    const Case cases[] = {
        {"signed by another key", IssueTicket(other, {"ann", "", UnixNow() + 600}), "disconnected TicketInvalid"},
        {"payload changed", tampered, "disconnected TicketInvalid"},
        {"expired", IssueTicket(server.Keys(), {"ann", "", UnixNow() - 1}), "disconnected TicketExpired"},
        {"a bare user id", "ann", "disconnected TicketInvalid"},
        {"sound", good, "connected"},
    };
    for (const auto& c : cases) {
        TestClient t(server, "ann");
        t.client->SetTicket(c.ticket);
        ASSERT_TRUE(t.client->ConnectUsingSettings());
        EXPECT_TRUE(PumpUntil({&t}, [&] { return !t.log.empty(); })) << c.what;
        // Comparing the whole log also proves that a refused client was not reported as connected
        // first.
        EXPECT_EQ(t.log, std::vector<std::string>{c.expected}) << c.what;
    }
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("fracas-other-keys-" + std::to_string(getpid())));
}

TEST(RoomServer, NobodyWritesAnotherPlayersSlotOrTheMastersKeys) {
    ServerProcess server;
    TestClient ann(server, "ann"), bo(server, "bo");
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(ann, {&bo}));
    bo.log.clear();
    // Five attempts, each of which must earn bo exactly one refusal: another player's properties,
    // a master's key in his own, two room properties and the start of a match.
    bo.client->SetPlayerProperties(1, {{"PHPS", Value("mine now")}});
    bo.client->SetLocalPlayerProperties({{"PT", Value(int32_t{2})}});
    bo.client->SetRoomProperties({{"SG", Value(true)}});
    bo.client->SetRoomProperties({{"BOT_1_x_1", Value(int32_t{1})}});
    bo.client->SendMatch(Msg::StartMatch{2, {}, {1, 2}}, true);
    ASSERT_TRUE(PumpUntil({&ann, &bo}, [&] { return bo.log.size() == 5; }));
    for (const auto& line : bo.log) EXPECT_EQ(line, "failed not allowed");
    // The refusals alone do not prove that nothing was written, so the master's copy of the room
    // is checked as well.
    const RoomInfo* room = ann.client->CurrentRoom();
    const Player* annSelf = ann.client->LocalPlayer();
    ASSERT_TRUE(room && annSelf);
    EXPECT_TRUE(room->CustomProperties.empty());
    EXPECT_TRUE(annSelf->CustomProperties.empty());

    // The master sets teams and starts; each actor drives only its own slot.
    ann.client->SetPlayerProperties(2, {{"PT", Value(int32_t{2})}});
    struct Ticks : MatchListener {
        std::optional<Msg::MatchStarted> started;
        std::map<int32_t, Lockstep::TickInput> ticks;
        void OnMatchStarted(const Msg::MatchStarted& m) override { started = m; }
        void OnConfirmedTicks(const Msg::ConfirmedTicks& m) override {
            // Keying by tick number lets a message carry several ticks, and a tick received again
            // simply replaces its entry.
            for (auto& t : DecodeTicks(m.Ticks, 256)) ticks[t.Tick] = t;
        }
    } annTicks, boTicks;
    // The listeners are in place before the start is sent, so neither the announcement nor the
    // first ticks can be missed.
    ann.client->SetMatchListener(&annTicks);
    bo.client->SetMatchListener(&boTicks);
    // The list binds slots to actors by position: slot 0 to actor 1, ann, and slot 1 to actor 2,
    // bo.
    ASSERT_TRUE(ann.client->SendMatch(Msg::StartMatch{2, {7, 7}, {1, 2}}, true));
    ASSERT_TRUE(PumpUntil({&ann, &bo}, [&] { return annTicks.started && boTicks.started; }));
    EXPECT_EQ(annTicks.started->Slot, 0);
    EXPECT_EQ(boTicks.started->Slot, 1);
    EXPECT_EQ(boTicks.started->RuntimeConfig, (Bytes{7, 7}));
    EXPECT_TRUE(PumpUntil({&ann, &bo}, [&] {
        const Player* self = bo.client->LocalPlayer();
        return self && self->CustomProperties.count("PT") == 1;
    }));

    // One mark fills both the record and the data, so a confirmed input shows whose it was.
    auto encode = [](uint8_t mark) {
        Lockstep::PlayerInput in;
        in.Record = {mark};
        in.Flags = Lockstep::InputFlags::Repeatable;
        in.Data = {mark};
        return EncodeInputs(std::span(&in, 1));
    };
    // Bo claims ticks far ahead, hoping for slot 0; the relay files them under bo's own slot.
    bo.client->SendMatch(Msg::MatchInputs{30, encode(0xB0), 0}, false);
    // Both clients claim the same tick, and neither message names a slot. At about 60 ticks a
    // second, tick 30 is half a second into the match, which leaves the inputs time to arrive.
    ann.client->SendMatch(Msg::MatchInputs{30, encode(0xA0), 0}, false);
    ASSERT_TRUE(PumpUntil(
        {&ann, &bo}, [&] { return boTicks.ticks.count(31) && annTicks.ticks.count(31); }, 3s));
    // Neither client sent anything for tick 31, so waiting for it lets the repeat be checked too.
    // at() throws for an absent tick, so this relies on 30 having come by the time 31 has.
    const auto& t30 = boTicks.ticks.at(30);
    ASSERT_EQ(t30.Players.size(), 2u);
    EXPECT_EQ(t30.Players[0].Record, Bytes{0xA0});
    EXPECT_EQ(t30.Players[1].Record, Bytes{0xB0});
    // The mark 0xB0 is followed by actor number 2 as four bytes, lowest first.
    EXPECT_EQ(t30.Players[1].Data, (Bytes{0xB0, 2, 0, 0, 0})) << "bo's data, with bo's actor appended";
    EXPECT_EQ(annTicks.started->SlotActors, (std::vector<int32_t>{1, 2}));
    const auto& t31 = annTicks.ticks.at(31);
    EXPECT_EQ(t31.Players[1].Record, Bytes{0xB0}) << "a repeatable input is repeated when the next is missing";
    EXPECT_TRUE(Lockstep::HasFlag(t31.Players[1].Flags, Lockstep::InputFlags::ReplacedByServer));
    // There was no earlier input to repeat at tick 1, so the record stays empty.
    EXPECT_TRUE(annTicks.ticks.at(1).Players[0].Record.empty()) << "nothing was sent for tick 1";
}

TEST(RoomServer, AMalformedPacketDropsOnlyItsSender) {
    ServerProcess server;
    TestClient ann(server, "ann");
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(ann, {}));

    // A bare link can send bytes that a TestClient would not produce.
    EnetLink raw;
    ASSERT_TRUE(raw.Open("127.0.0.1", server.Port(), 2000));
    bool connected = false, dropped = false;
    // PumpUntil services ann but not this link, so the condition polls it. The returned value
    // serves the first wait; the second ignores it and reads dropped.
    auto pumpRaw = [&] {
        raw.Poll([&](EnetLink::EventKind k, std::span<const uint8_t>) {
            if (k == EnetLink::EventKind::Connected) connected = true;
            if (k == EnetLink::EventKind::Disconnected) dropped = true;
        });
        return connected;
    };
    ASSERT_TRUE(PumpUntil({&ann}, pumpRaw));
    // A valid greeting goes first, so that the bad packet comes from a client with a sound ticket.
    Bytes hello = Encode(ClientMessage(Msg::Hello{kProtocolVersion, "rs_ver1", server.TicketFor("eve"), "eve"}));
    raw.Send(hello, true);
    // The first byte is the real index of SetRoomProps, so the message passes for a known kind and
    // fails in its body.
    Bytes garbage = {static_cast<uint8_t>(ClientMessage(Msg::SetRoomProps{}).index()), 0xff, 0xff, 0xff, 0xff, 1};
    raw.Send(garbage, true);
    ASSERT_TRUE(PumpUntil({&ann}, [&] {
        pumpRaw();
        return dropped;
    }));
    ann.log.clear();
    // An echoed write shows that the server still runs and still serves the room.
    ann.client->SetRoomProperties({{"still", Value(true)}});
    ASSERT_TRUE(PumpUntil({&ann}, [&] { return ann.Has("room still"); }));
    EXPECT_TRUE(ann.client->InRoom());
}

TEST(RoomServer, VersionsNeverMeetAndBoundTicketsKeepStrangersOut) {
    ServerProcess server;
    TestClient ann(server, "ann"), old(server, "old", "rs_ver0"), eve(server, "eve"), bo(server, "bo");
    // The ticket travels in the greeting, so a bound one must be set before connecting.
    bo.client->SetTicket(server.TicketFor("bo", "match-9"));
    ann.client->SetTicket(server.TicketFor("ann", "match-9"));
    ASSERT_TRUE(Connect({&ann, &old, &eve, &bo}));
    ann.client->JoinOrCreateRoom("match-9", {});
    // With the room known to exist, old's "room not found" can only come from its version. Eve has
    // the right version but an unbound ticket, so she gets "not allowed" instead.
    ASSERT_TRUE(InRoom({&ann}, 1));
    old.client->JoinRoom("match-9");
    eve.client->JoinRoom("match-9");
    bo.client->JoinRoom("match-9");
    ASSERT_TRUE(PumpUntil({&ann, &old, &eve, &bo},
                          [&] { return old.log.size() == 2 && eve.log.size() == 2 && bo.client->InRoom(); }));
    EXPECT_EQ(old.log.back(), "join failed room not found");
    EXPECT_EQ(eve.log.back(), "join failed not allowed");
}

TEST(RoomServer, SigtermClosesRoomsCleanly) {
    ServerProcess server;
    TestClient ann(server, "ann"), bo(server, "bo");
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(ann, {&bo}));
    ann.log.clear();
    int status = -1;
    std::string log;
    // Terminate returns the exit status and so waits for the server to end; on its own thread it
    // leaves this one free to pump the clients through the closing.
    std::thread stopper([&] { status = server.Terminate(&log); });
    bool told = PumpUntil({&ann, &bo}, [&] { return ann.log.size() >= 2 && bo.Has("disconnected ServerClosed"); });
    // The join comes before any ASSERT: a return with the thread still joinable would end the test
    // program, and status and log are the thread's to write until then.
    stopper.join();
    ASSERT_TRUE(told);
    EXPECT_EQ(ann.log, (std::vector<std::string>{"left", "disconnected ServerClosed"}));
    EXPECT_EQ(status, 0);
    EXPECT_NE(log.find("closed 1 rooms; 0 peers left without a goodbye"), std::string::npos) << log;
}

}  // namespace
}  // namespace Server::Testing
