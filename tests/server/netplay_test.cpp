#include <gtest/gtest.h>

#include "platform/lockstep/runner/runner.h"
#include "platform/realtime/match_transport.h"
#include "tests/platform/lockstep/dots_game.h"
#include "tests/platform/lockstep/runner_support.h"
#include "tests/server/netplay_support.h"

namespace Server::Testing {
namespace {

using namespace Realtime;
using namespace std::chrono_literals;

constexpr int kPlayers = 4;

void StartDots(NetPeer& peer, uint32_t seed, std::vector<uint8_t> snapshot = {}) {
    peer.StartRunner(Lockstep::Dots::Factory(), std::make_unique<Lockstep::Testing::ScriptedInput>(seed),
                     std::move(snapshot));
}

// Four players; the last drops for a second and rejoins, from tick 0 or from a
// snapshot of another player's verified frame.
void PlayAndRejoin(bool fromSnapshot) {
    ServerProcess server({"--input-delay", "3"});
    const NetMatchSetup setup{.Room = "netplay", .Players = kPlayers};
    std::vector<std::unique_ptr<NetPeer>> peers;
    ASSERT_TRUE(OpenMatch(server, setup, peers));
    for (int i = 0; i < kPlayers; ++i) StartDots(*peers[static_cast<size_t>(i)], 100 + static_cast<uint32_t>(i));

    std::vector<NetPeer*> all = PeersOf(peers);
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
    dropped.Drop();
    std::vector<NetPeer*> rest(all.begin(), all.end() - 1);
    int32_t beforeDrop = rest[0]->runner->VerifiedTick();
    Step(rest, 1000ms);
    EXPECT_GT(rest[0]->runner->VerifiedTick(), beforeDrop + 45) << "one missing link does not stall the others";

    ASSERT_TRUE(Rejoin(server, setup, dropped, "player3", 0));
    EXPECT_EQ(dropped.Slot(), 3);
    if (fromSnapshot) {
        int32_t tick = rest[0]->runner->VerifiedTick();
        dropped.transport->ResumeFrom(tick);
        StartDots(dropped, 103, rest[0]->runner->TakeSnapshot());
    } else {
        StartDots(dropped, 103);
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
    const int players = shaped.Players;
    std::vector<std::unique_ptr<NetPeer>> peers;
    ASSERT_TRUE(OpenMatch(server, {.Room = "lossy", .Players = players, .Shape = shaped.Shape}, peers));
    std::vector<NetPeer*> all = PeersOf(peers);
    for (int i = 0; i < players; ++i) StartDots(*all[static_cast<size_t>(i)], 200 + static_cast<uint32_t>(i));
    Step(all, 1000ms);  // settle: the runners find their input lead
    TrafficStats before = all[0]->conn->client->Traffic();
    for (auto* p : all) p->longestFreezeMs = 0;
    Step(all, 4000ms);
    TrafficStats after = all[0]->conn->client->Traffic();

    int32_t mismatch = 0;
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_GT(CompareChecksums(*all[0]->runner, *all[i]->runner, &mismatch), 10);  // every tenth tick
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
    // The test game holds at most eight players; the real match's twelve play in netplay_match_test.cpp.
    for (const Shaped& c : {Shaped{4, {.DelayMs = 50, .JitterMs = 20, .Loss = 0.05}},
                            Shaped{8, {.DelayMs = 100, .JitterMs = 40, .Loss = 0.10}}}) {
        SCOPED_TRACE(std::to_string(c.Players) + " players");
        PlayOverShapedLinks(c);
    }
}

}  // namespace
}  // namespace Server::Testing
