#include "client/match/flow/match_rejoin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lockstep/runner/snapshot.h"
#include "tools/sim/netplay/server_process.h"

namespace Game {
namespace {

using Server::PumpUntil;
using Server::TestClient;

constexpr const char* kMap = "team_star.txt";
constexpr int32_t kSeed = 17;

// ayla is the room's master, brann rejoins and asks, corin is another member.
class MatchRejoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* user : {"ayla", "brann", "corin"}) {
            clients.push_back(std::make_unique<TestClient>(server, user));
            clients.back()->client->ConnectUsingSettings();
            ASSERT_TRUE(Pump([&] { return clients.back()->client->IsConnectedAndReady(); }));
            clients.back()->client->JoinOrCreateRoom("rejoin", {.MaxPlayers = 3});
            ASSERT_TRUE(Pump([&] { return clients.back()->client->InRoom(); }));
        }
        ASSERT_TRUE(clients[0]->client->IsMasterClient());
    }
    bool Pump(const std::function<bool()>& done) {
        std::vector<TestClient*> all;
        for (auto& c : clients) all.push_back(c.get());
        return PumpUntil(all, done);
    }
    // What `from` answers brann with, and the reason brann's request gives when it refuses it. brann asks again
    // first: the server relays one answer a request. After the answer `from` sends a marker, which arrives after
    // any answer the server relayed; "the server dropped it" when none came before it.
    std::string Refusal(SnapshotRequest& request, size_t from, const Realtime::Value& content) {
        const int32_t brann = clients[1]->client->LocalPlayer()->ActorNumber;
        clients[1]->client->RaiseEvent(EVENT_ID_STATE_REQUEST, Realtime::Value{},
                                       {.Target = Realtime::EventTarget::Master, .Reliable = true});
        bool asked = false;
        const int seen = clients[0]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t by) {
            if (code == EVENT_ID_STATE_REQUEST && by == brann) asked = true;
        });
        const bool reached = Pump([&] { return asked; });
        clients[0]->client->RemoveEventHandler(seen);
        if (!reached) return "the request never reached the master";
        const size_t before = request.Refused().size();
        const Realtime::EventOptions toBrann{
            .Target = Realtime::EventTarget::Actors, .Actors = {brann}, .Reliable = true};
        clients[from]->client->RaiseEvent(EVENT_ID_STATE_RESPONSE, content, toBrann);
        bool marker = false;
        const int mark = clients[1]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t) {
            if (code == kMarker) marker = true;
        });
        clients[from]->client->RaiseEvent(kMarker, Realtime::Value{}, toBrann);
        const bool came = Pump([&] { return marker; });
        clients[1]->client->RemoveEventHandler(mark);
        if (!came) return "the marker never came";
        if (request.Received()) return "taken";
        return request.Refused().size() > before ? request.Refused().back() : "the server dropped it";
    }
    static constexpr uint8_t kMarker = 41;
    static Realtime::Bytes Encoded(int32_t tick, int32_t players) {
        return Lockstep::EncodeSnapshot({.Tick = tick, .PlayerCount = players, .FrameBytes = {1, 2, 3, 4}});
    }

    Server::ServerProcess server;
    std::vector<std::unique_ptr<TestClient>> clients;
};

TEST_F(MatchRejoinTest, OnlyTheMastersFittingSnapshotIsTaken) {
    int asked = 0;
    clients[0]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t sender) {
        if (code == EVENT_ID_STATE_REQUEST && sender == clients[1]->client->LocalPlayer()->ActorNumber) ++asked;
    });
    SnapshotRequest request(*clients[1]->client, {.mapGuid = kMap, .seed = kSeed, .playerCount = 3});
    ASSERT_TRUE(Pump([&] { return asked == 1; })) << "the request goes to the master";

    const Realtime::Bytes good = Encoded(300, 3);
    Realtime::Bytes damaged = good;
    damaged[damaged.size() / 2] ^= 0x40;
    const auto frame = [](int32_t tick, Realtime::Bytes bytes, std::string map, int32_t seed) {
        return SerializableFrame{tick, std::move(bytes), std::move(map), seed}.Serialize();
    };
    // The server relays a snapshot only from the master, and only one of the snapshot's shape.
    EXPECT_EQ(Refusal(request, 2, frame(300, good, kMap, kSeed)), "the server dropped it");
    EXPECT_EQ(Refusal(request, 0, Realtime::Value("300")), "the server dropped it");
    EXPECT_EQ(Refusal(request, 0, Realtime::Value(Realtime::ValueArray{300, good, kMap})), "the server dropped it");
    EXPECT_EQ(Refusal(request, 0, Realtime::Value(Realtime::ValueArray{300, "bytes", kMap, kSeed})),
              "the server dropped it");
    // What passes the server, the request still weighs.
    EXPECT_EQ(Refusal(request, 0, frame(300, good, "king.txt", kSeed)), "it is of the map king.txt");
    EXPECT_EQ(Refusal(request, 0, frame(300, good, kMap, kSeed + 1)), "it is of the seed 18");
    EXPECT_EQ(Refusal(request, 0, frame(299, good, kMap, kSeed)), "its frame number is not its frame's");
    EXPECT_EQ(Refusal(request, 0, frame(300, Encoded(300, 2), kMap, kSeed)), "it has 2 players, not 3");
    EXPECT_NE(Refusal(request, 0, frame(300, damaged, kMap, kSeed)), "taken") << "a damaged frame is refused";
    EXPECT_FALSE(request.Received());

    EXPECT_EQ(Refusal(request, 0, frame(300, good, kMap, kSeed)), "taken");
    ASSERT_TRUE(request.Received());
    EXPECT_EQ(request.Received()->frameNumber, 300);
    EXPECT_EQ(request.Received()->serializedFrame, good);
}

TEST_F(MatchRejoinTest, AMasterWithoutAVerifiedFrameStaysSilentAndOnlyTheMasterAnswers) {
    // Every member answers while it is the master; here none has a runner, and corin is no master.
    SnapshotAnswer byMaster(
        *clients[0]->client, [] { return nullptr; }, kMap, kSeed);
    SnapshotAnswer byOther(
        *clients[2]->client, [] { return nullptr; }, kMap, kSeed);
    int requests = 0;
    clients[0]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t) {
        if (code == EVENT_ID_STATE_REQUEST) ++requests;
    });
    SnapshotRequest request(*clients[1]->client, {.mapGuid = kMap, .seed = kSeed, .playerCount = 3});
    ASSERT_TRUE(Pump([&] { return requests == 1; }));
    // A marker from the master, sent after any answer it would have made, arrives after that answer.
    bool marker = false;
    clients[1]->client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t) {
        if (code == 41) marker = true;
    });
    clients[0]->client->RaiseEvent(41, Realtime::Value{}, {.Target = Realtime::EventTarget::Others});
    ASSERT_TRUE(Pump([&] { return marker; }));
    EXPECT_EQ(byMaster.Answered(), 0);
    EXPECT_EQ(byOther.Answered(), 0);
    EXPECT_FALSE(request.Received());
    EXPECT_TRUE(request.Refused().empty());
}

// What a part hears of its room ends with the part: an answerer and a link watch that have gone are called no
// more, while the live ones beside them are.
TEST_F(MatchRejoinTest, APartThatHasGoneHearsNothingMoreOfItsRoom) {
    int liveAsked = 0, goneAsked = 0;
    SnapshotAnswer live(
        *clients[0]->client,
        [&]() -> Lockstep::Runner* {
            ++liveAsked;
            return nullptr;
        },
        kMap, kSeed);
    auto gone = std::make_unique<SnapshotAnswer>(
        *clients[0]->client,
        [&]() -> Lockstep::Runner* {
            ++goneAsked;
            return nullptr;
        },
        kMap, kSeed);
    gone.reset();
    SnapshotRequest request(*clients[1]->client, {.mapGuid = kMap, .seed = kSeed, .playerCount = 3});
    ASSERT_TRUE(Pump([&] { return liveAsked == 1; }));
    EXPECT_EQ(goneAsked, 0);

    std::vector<Realtime::DisconnectCause> liveLost, goneLost;
    LinkLossWatch watch(*clients[2]->client, [&](Realtime::DisconnectCause cause) { liveLost.push_back(cause); });
    auto goneWatch = std::make_unique<LinkLossWatch>(
        *clients[2]->client, [&](Realtime::DisconnectCause cause) { goneLost.push_back(cause); });
    goneWatch.reset();
    ASSERT_TRUE(clients[2]->client->Disconnect());
    ASSERT_TRUE(Pump([&] { return !liveLost.empty(); }));
    EXPECT_EQ(liveLost[0], Realtime::DisconnectCause::ClientDisconnect);
    EXPECT_TRUE(goneLost.empty());
}

// Another player leaving the room is told by its account id, once; one's own leaving and a watch that has gone
// tell nothing.
TEST_F(MatchRejoinTest, ALeaverIsToldByItsAccountId) {
    std::vector<std::string> left, goneLeft, ownLeft;
    LeaverWatch watch(*clients[0]->client, [&](const std::string& account) { left.push_back(account); });
    LeaverWatch own(*clients[1]->client, [&](const std::string& account) { ownLeft.push_back(account); });
    auto gone =
        std::make_unique<LeaverWatch>(*clients[0]->client, [&](const std::string& a) { goneLeft.push_back(a); });
    gone.reset();
    const std::string brann = clients[1]->client->LocalPlayer()->UserId;
    ASSERT_FALSE(brann.empty());
    clients[1]->client->LeaveRoom();
    ASSERT_TRUE(Pump([&] { return !left.empty(); }));
    EXPECT_EQ(left, std::vector<std::string>{brann});
    EXPECT_TRUE(goneLeft.empty());
    EXPECT_TRUE(ownLeft.empty());
}

}  // namespace
}  // namespace Game
