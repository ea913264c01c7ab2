#include <gtest/gtest.h>

#include <thread>

#include "platform/lockstep/runner/runner.h"
#include "platform/realtime/match_transport.h"
#include "tests/platform/lockstep/dots_game.h"
#include "tests/platform/lockstep/runner_support.h"
#include "tests/server/lossy_proxy.h"
#include "tests/server/server_process.h"

namespace Server::Testing {
namespace {

using namespace Realtime;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 4;

struct NetPeer {
    std::unique_ptr<TestClient> conn;
    std::unique_ptr<MatchTransport> transport;
    std::unique_ptr<Lockstep::Testing::ScriptedInput> input;
    std::unique_ptr<Lockstep::Runner> runner;
    Clock::time_point last;
    Clock::time_point lastNewTick;
    double longestFreezeMs = 0;  // longest real time without a new predicted tick

    void StartRunner(uint32_t seed, std::vector<uint8_t> snapshot = {}) {
        const auto& started = *transport->Started();
        input = std::make_unique<Lockstep::Testing::ScriptedInput>(seed);
        Lockstep::RunnerSettings s;
        s.Mode = Lockstep::RunnerMode::Multiplayer;
        s.PlayerCount = started.PlayerCount;
        s.LocalPlayers = {started.Slot};
        s.CreateFrame = Lockstep::Dots::Factory();
        s.Input = input.get();
        s.Link = transport.get();
        s.Snapshot = std::move(snapshot);
        runner = std::make_unique<Lockstep::Runner>(std::move(s));
        last = lastNewTick = Clock::now();
    }
};

void Step(std::vector<NetPeer*> peers, std::chrono::milliseconds span) {
    auto end = Clock::now() + span;
    while (Clock::now() < end) {
        for (auto* p : peers) {
            p->conn->client->Service();
            if (!p->runner) continue;
            auto now = Clock::now();
            int32_t before = p->runner->PredictedTick();
            p->runner->Update(std::chrono::duration<double>(now - p->last).count());
            p->last = now;
            if (p->runner->PredictedTick() != before) {
                p->longestFreezeMs = std::max(p->longestFreezeMs,
                                              std::chrono::duration<double, std::milli>(now - p->lastNewTick).count());
                p->lastNewTick = now;
            }
        }
        std::this_thread::sleep_for(2ms);
    }
}

// Checksums of the verified ticks both runners reached; they must agree on each.
int CompareChecksums(const Lockstep::Runner& a, const Lockstep::Runner& b, int32_t* mismatchTick) {
    int compared = 0;
    for (auto [tick, sum] : a.VerifiedChecksums()) {
        auto other = b.VerifiedChecksum(tick);
        if (!other) continue;
        ++compared;
        if (*other != sum && *mismatchTick == 0) *mismatchTick = tick;
    }
    return compared;
}

// Four players; the last drops for a second and rejoins, from tick 0 or from a
// snapshot of another player's verified frame.
void PlayAndRejoin(bool fromSnapshot) {
    ServerProcess server({"--input-delay", "3"});
    std::vector<std::unique_ptr<NetPeer>> peers;
    for (int i = 0; i < kPlayers; ++i) {
        auto p = std::make_unique<NetPeer>();
        p->conn = std::make_unique<TestClient>(server, "player" + std::to_string(i));
        p->transport = std::make_unique<MatchTransport>(*p->conn->client);
        ASSERT_TRUE(p->conn->client->ConnectUsingSettings());
        peers.push_back(std::move(p));
    }
    std::vector<TestClient*> conns;
    for (auto& p : peers) conns.push_back(p->conn.get());
    ASSERT_TRUE(PumpUntil(conns, [&] {
        return std::all_of(conns.begin(), conns.end(), [](auto* c) { return c->client->IsConnectedAndReady(); });
    }));
    RoomOptions options{.MaxPlayers = kPlayers, .PlayerTtlMs = 30000};
    peers[0]->conn->client->CreateRoom("netplay", options);
    ASSERT_TRUE(PumpUntil(conns, [&] { return peers[0]->conn->client->InRoom(); }));
    for (int i = 1; i < kPlayers; ++i) peers[static_cast<size_t>(i)]->conn->client->JoinRoom("netplay");
    ASSERT_TRUE(PumpUntil(conns, [&] {
        return std::all_of(conns.begin(), conns.end(), [](auto* c) {
            return c->client->InRoom() && c->client->CurrentRoom()->PlayerCount() == kPlayers;
        });
    }));
    ASSERT_TRUE(peers[0]->transport->StartMatch(kPlayers, {}, {1, 2, 3, 4}));
    ASSERT_TRUE(PumpUntil(conns, [&] {
        return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->transport->Started().has_value(); });
    }));
    for (int i = 0; i < kPlayers; ++i) peers[static_cast<size_t>(i)]->StartRunner(100 + static_cast<uint32_t>(i));

    std::vector<NetPeer*> all;
    for (auto& p : peers) all.push_back(p.get());
    TrafficStats before0 = peers[0]->conn->client->Traffic();
    Step(all, 2000ms);
    for (auto* p : all) EXPECT_GT(p->runner->VerifiedTick(), 90) << "about 120 ticks in two seconds";
    TrafficStats after0 = peers[0]->conn->client->Traffic();
    // Four players: what one client sends and receives per second of play.
    double inPerSecond = static_cast<double>(after0.BytesIn - before0.BytesIn) / 2.0;
    double outPerSecond = static_cast<double>(after0.BytesOut - before0.BytesOut) / 2.0;
    std::string tag = fromSnapshot ? "snapshot_rejoin_" : "tick0_rejoin_";
    ::testing::Test::RecordProperty(tag + "bytes_in_per_s", static_cast<int>(inPerSecond));
    ::testing::Test::RecordProperty(tag + "bytes_out_per_s", static_cast<int>(outPerSecond));
    EXPECT_LT(inPerSecond, 20000);
    EXPECT_LT(outPerSecond, 20000);

    // The last player drops, the others play on, and it rejoins from tick 0.
    NetPeer& dropped = *peers.back();
    dropped.runner.reset();
    dropped.transport.reset();
    dropped.conn.reset();
    std::vector<NetPeer*> rest(all.begin(), all.end() - 1);
    int32_t beforeDrop = rest[0]->runner->VerifiedTick();
    Step(rest, 1000ms);
    EXPECT_GT(rest[0]->runner->VerifiedTick(), beforeDrop + 45) << "one missing link does not stall the others";

    dropped.conn = std::make_unique<TestClient>(server, "player3");
    dropped.transport = std::make_unique<MatchTransport>(*dropped.conn->client);
    ASSERT_TRUE(dropped.conn->client->ConnectUsingSettings());
    ASSERT_TRUE(PumpUntil({dropped.conn.get()}, [&] { return dropped.conn->client->IsConnectedAndReady(); }));
    ASSERT_TRUE(dropped.conn->client->RejoinRoom("netplay"));
    ASSERT_TRUE(PumpUntil({dropped.conn.get()}, [&] { return dropped.transport->Started().has_value(); }));
    EXPECT_EQ(dropped.transport->Started()->Slot, 3);
    if (fromSnapshot) {
        int32_t tick = rest[0]->runner->VerifiedTick();
        dropped.transport->ResumeFrom(tick);
        dropped.StartRunner(103, rest[0]->runner->TakeSnapshot());
    } else {
        dropped.StartRunner(103);
    }
    Step(all, 2500ms);

    int32_t mismatch = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        int compared = CompareChecksums(*all[0]->runner, *all[i]->runner, &mismatch);
        EXPECT_GT(compared, 0) << "peer " << i;
    }
    EXPECT_EQ(mismatch, 0) << "first tick whose checksums differ";
    EXPECT_GT(dropped.runner->VerifiedTick(), rest[0]->runner->VerifiedTick() - 30) << "the rejoined peer caught up";

    std::string log;
    EXPECT_EQ(server.Terminate(&log), 0);
    EXPECT_NE(log.find("0 desyncs"), std::string::npos) << log;
    EXPECT_EQ(log.find(" 0 checksums compared"), std::string::npos) << log;
}

TEST(Netplay, FourRunnersOverTheRealServerAgreeAndADroppedOneRejoins) {
    for (bool fromSnapshot : {false, true}) {
        SCOPED_TRACE(fromSnapshot ? "rejoin from a snapshot" : "rejoin from tick 0");
        PlayAndRejoin(fromSnapshot);
    }
}

struct Shaped {
    int Players;
    LinkShape Shape;
};

// Plays the test game over links of the given shape; records what it measured.
void PlayOverShapedLinks(const Shaped& shaped) {
    ServerProcess server({"--input-delay", "3"});
    const LinkShape shape = shaped.Shape;
    const int players = shaped.Players;
    std::vector<std::unique_ptr<LossyProxy>> proxies;
    std::vector<std::unique_ptr<NetPeer>> peers;
    std::vector<TestClient*> conns;
    for (int i = 0; i < players; ++i) {
        proxies.push_back(std::make_unique<LossyProxy>(server.Port(), shape, 7 + static_cast<uint32_t>(i)));
        auto p = std::make_unique<NetPeer>();
        p->conn = std::make_unique<TestClient>(server, "player" + std::to_string(i), "rs_ver1", proxies.back()->Port());
        p->transport = std::make_unique<MatchTransport>(*p->conn->client);
        ASSERT_TRUE(p->conn->client->ConnectUsingSettings());
        conns.push_back(p->conn.get());
        peers.push_back(std::move(p));
    }
    ASSERT_TRUE(PumpUntil(
        conns,
        [&] {
            return std::all_of(conns.begin(), conns.end(), [&](auto* c) { return c->client->IsConnectedAndReady(); });
        },
        10s));
    peers[0]->conn->client->CreateRoom("lossy", RoomOptions{.MaxPlayers = static_cast<uint8_t>(players)});
    ASSERT_TRUE(PumpUntil(conns, [&] { return peers[0]->conn->client->InRoom(); }));
    for (int i = 1; i < players; ++i) peers[static_cast<size_t>(i)]->conn->client->JoinRoom("lossy");
    ASSERT_TRUE(PumpUntil(
        conns,
        [&] {
            return std::all_of(conns.begin(), conns.end(), [&](auto* c) {
                return c->client->InRoom() && c->client->CurrentRoom()->PlayerCount() == players;
            });
        },
        10s));
    std::vector<int32_t> slots;
    for (int i = 1; i <= players; ++i) slots.push_back(i);
    ASSERT_TRUE(peers[0]->transport->StartMatch(players, {}, slots));
    ASSERT_TRUE(PumpUntil(
        conns,
        [&] {
            return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->transport->Started().has_value(); });
        },
        10s));
    std::vector<NetPeer*> all;
    for (int i = 0; i < players; ++i) {
        peers[static_cast<size_t>(i)]->StartRunner(200 + static_cast<uint32_t>(i));
        all.push_back(peers[static_cast<size_t>(i)].get());
    }
    Step(all, 1000ms);  // settle: the runners find their input lead
    TrafficStats before = all[0]->conn->client->Traffic();
    for (auto* p : all) p->longestFreezeMs = 0;
    Step(all, 4000ms);
    TrafficStats after = all[0]->conn->client->Traffic();

    int32_t mismatch = 0;
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_GT(CompareChecksums(*all[0]->runner, *all[i]->runner, &mismatch), 100);
    EXPECT_EQ(mismatch, 0);
    double longest = 0;
    for (auto* p : all) {
        // Five seconds of play are 300 ticks; a loaded machine may lag, but the match must move on.
        EXPECT_GT(p->runner->VerifiedTick(), 60);
        longest = std::max(longest, p->longestFreezeMs);
    }
    std::string tag = std::to_string(players) + "_players_";
    ::testing::Test::RecordProperty(tag + "longest_freeze_ms", static_cast<int>(longest));
    ::testing::Test::RecordProperty(tag + "bytes_in_per_s", static_cast<int>((after.BytesIn - before.BytesIn) / 4));
    ::testing::Test::RecordProperty(tag + "bytes_out_per_s", static_cast<int>((after.BytesOut - before.BytesOut) / 4));
    // The freeze is a figure to watch, not a pass mark: on a busy machine the wall clock is no judge.
    std::string log;
    EXPECT_EQ(server.Terminate(&log), 0);
    EXPECT_NE(log.find(", 0 desyncs"), std::string::npos) << log;
}

TEST(Netplay, RunnersAgreeOverLossyJitteryLinks) {
    // The test game holds at most eight players.
    for (const Shaped& c : {Shaped{4, {.DelayMs = 50, .JitterMs = 20, .Loss = 0.05}},
                            Shaped{8, {.DelayMs = 100, .JitterMs = 40, .Loss = 0.10}}}) {
        SCOPED_TRACE(std::to_string(c.Players) + " players");
        PlayOverShapedLinks(c);
    }
}

}  // namespace
}  // namespace Server::Testing
