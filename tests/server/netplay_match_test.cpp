// The real match over the network: twelve players of solo survival, each
// device with its own copy of the match and a scripted hand on the controls,
// over lossy, jittery links through the real server. One of them drops and
// comes back, from a snapshot and from tick 0, and everybody still agrees.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/core/frame/frame.h"
#include "tests/server/netplay_support.h"
#include "tests/tools/sim/small_roster.h"
#include "tools/sim/scripted_player.h"
#include "tools/sim/sim_match.h"

namespace Server::Testing {
namespace {

// Steps until the condition holds, for at most two minutes of wall time.
template <class Condition>
bool StepUntil(const std::vector<NetPeer*>& peers, Condition done) {
    const auto deadline = NetClock::now() + std::chrono::minutes(2);
    while (!done() && NetClock::now() < deadline) Step(peers, std::chrono::milliseconds(50));
    return done();
}

using namespace std::chrono_literals;
using Lockstep::HeadlessMatch;

constexpr int kPlayers = 12;  // solo survival's places, the most any mode has

struct CollectedLog final : Lockstep::SimLog {
    std::vector<std::string> errors;
    void Error(std::string_view message) override { errors.emplace_back(message); }
};

Lockstep::SimOptions SoloSurvival() {
    return Lockstep::test::SmallRosterMatch(Lockstep::InGameMode::SOLO_SURVIVAL, 23, kPlayers);
}

// One device: its own match (built from the same options, as every client
// builds its own from the room's configuration) and its link and runner.
struct Device {
    CollectedLog log;
    std::unique_ptr<HeadlessMatch> match;
    NetPeer* peer = nullptr;

    // Starts playing the announced match; the player's data takes its hero,
    // again after a rejoin.
    void Play(uint32_t inputSeed, std::vector<uint8_t> snapshot = {}) {
        match = std::make_unique<HeadlessMatch>(SoloSurvival(), log);
        peer->StartRunner(match->Factory(), std::make_unique<Lockstep::ScriptedPlayer>(inputSeed), std::move(snapshot),
                          &match->Assets());
        peer->runner->SetPlayerData(peer->Slot(), match->PlayerData(peer->Slot()));
    }
};

struct Traffic {
    std::vector<Realtime::TrafficStats> at;
    static Traffic Of(const std::vector<NetPeer*>& peers) {
        Traffic t;
        for (auto* p : peers) t.at.push_back(p->conn->client->Traffic());
        return t;
    }
};

const Lockstep::Frame& VerifiedFrame(const NetPeer& p) {
    return dynamic_cast<const Lockstep::Frame&>(*p.runner->Verified());
}

TEST(NetplayMatch, TwelvePlayersOfTheRealMatchAgreeOverLossyLinksAndADroppedOneRejoins) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Twelve sanitized runners of the real match in one thread fall far behind the server's clock, which no
    // phone does; the smaller netplay tests cover the link code under the sanitizers.
    GTEST_SKIP() << "twelve real-match runners cannot keep real time in a sanitized build";
#endif
    ServerProcess server({"--input-delay", "3"});
    const NetMatchSetup setup{.Room = "solo",
                              .Players = kPlayers,
                              .Shape = LinkShape{.DelayMs = 100, .JitterMs = 40, .Loss = 0.10},
                              .RuntimeConfig = Lockstep::RuntimeConfig::ToByteArray([] {
                                  CollectedLog quiet;
                                  return HeadlessMatch(SoloSurvival(), quiet).Config();
                              }())};
    std::vector<std::unique_ptr<NetPeer>> peers;
    ASSERT_TRUE(OpenMatch(server, setup, peers));

    // The room seats twelve and no more.
    NetPeer late;
    late.Connect(server, "player12", std::nullopt, 0);
    ASSERT_TRUE(PumpUntil({late.conn.get()}, [&] { return late.conn->client->IsConnectedAndReady(); }));
    late.conn->client->JoinRoom(setup.Room);
    EXPECT_TRUE(PumpUntil({late.conn.get()}, [&] { return late.conn->Has("join failed room full"); }))
        << testing::PrintToString(late.conn->log);
    late.Drop();

    std::vector<Device> devices(kPlayers);
    std::vector<NetPeer*> all = PeersOf(peers);
    for (int i = 0; i < kPlayers; ++i) {
        Device& d = devices[static_cast<size_t>(i)];
        d.peer = all[static_cast<size_t>(i)];
        d.Play(300 + static_cast<uint32_t>(i));
        EXPECT_EQ(d.peer->transport->Started()->RuntimeConfig, Lockstep::RuntimeConfig::ToByteArray(d.match->Config()))
            << "every device builds the configuration the room was given";
    }

    Step(all, 1500ms);  // settle: the runners find their input lead
    for (auto* p : all) p->longestFreezeMs = 0;
    const Traffic before = Traffic::Of(all);
    constexpr auto kMeasured = 4000ms;
    Step(all, kMeasured);
    const Traffic after = Traffic::Of(all);
    double longest = 0, mostIn = 0, mostOut = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        longest = std::max(longest, all[i]->longestFreezeMs);
        const double seconds = std::chrono::duration<double>(kMeasured).count();
        mostIn = std::max(mostIn, static_cast<double>(after.at[i].BytesIn - before.at[i].BytesIn) / seconds);
        mostOut = std::max(mostOut, static_cast<double>(after.at[i].BytesOut - before.at[i].BytesOut) / seconds);
    }
    // Figures to watch, not pass marks: on a busy machine the wall clock is no judge.
    ::testing::Test::RecordProperty("real_12_players_longest_freeze_ms", static_cast<int>(longest));
    ::testing::Test::RecordProperty("real_12_players_most_bytes_in_per_s", static_cast<int>(mostIn));
    ::testing::Test::RecordProperty("real_12_players_most_bytes_out_per_s", static_cast<int>(mostOut));

    // The last player drops and comes back twice: from another player's
    // snapshot, then from tick 0. Either way it catches up with the others.
    Device& dropped = devices.back();
    std::vector<NetPeer*> rest(all.begin(), all.end() - 1);
    for (bool fromSnapshot : {true, false}) {
        SCOPED_TRACE(fromSnapshot ? "rejoin from a snapshot" : "rejoin from tick 0");
        dropped.peer->Drop();
        dropped.match.reset();
        const int32_t beforeDrop = rest[0]->runner->VerifiedTick();
        // Progress is waited for, never timed: a sanitized build on a busy machine runs slower than real time.
        EXPECT_TRUE(StepUntil(rest, [&] { return rest[0]->runner->VerifiedTick() > beforeDrop + 30; }))
            << "one missing link does not stall the others";
        ASSERT_TRUE(Rejoin(server, setup, *dropped.peer, "player11", 99));
        EXPECT_EQ(dropped.peer->Slot(), kPlayers - 1);
        if (fromSnapshot) {
            dropped.peer->transport->ResumeFrom(rest[0]->runner->VerifiedTick());
            dropped.Play(311, rest[0]->runner->TakeSnapshot());
        } else {
            dropped.Play(311);
        }
        const auto rejoined = NetClock::now();
        const auto caughtUp = [&] {
            return dropped.peer->runner->VerifiedTick() >= rest[0]->runner->VerifiedTick() - 30;
        };
        EXPECT_TRUE(StepUntil(all, caughtUp))
            << "verified tick " << dropped.peer->runner->VerifiedTick() << " of " << rest[0]->runner->VerifiedTick();
        ::testing::Test::RecordProperty(
            fromSnapshot ? "real_12_players_snapshot_rejoin_catch_up_ms" : "real_12_players_tick0_rejoin_catch_up_ms",
            static_cast<int>(std::chrono::duration<double, std::milli>(NetClock::now() - rejoined).count()));
        // Verified ticks of everybody after the rejoin, to compare.
        const int32_t rejoinedAt = rest[0]->runner->VerifiedTick();
        EXPECT_TRUE(StepUntil(all, [&] {
            return std::all_of(all.begin(), all.end(),
                               [&](NetPeer* p) { return p->runner->VerifiedTick() > rejoinedAt + 120; });
        }));
    }

    int32_t mismatch = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        // The link compares every tenth tick.
        EXPECT_GT(CompareChecksums(*all[0]->runner, *all[i]->runner, &mismatch), i + 1 == all.size() ? 0 : 10)
            << "peer " << i;
    }
    EXPECT_EQ(mismatch, 0) << "first tick whose checksums differ";
    for (const Device& d : devices) EXPECT_TRUE(d.log.errors.empty()) << d.log.errors.front();

    // Every player's hero is on the field, bound to its slot, and the match is
    // well under way, so that the agreement covers real play.
    auto& seen = const_cast<Lockstep::Frame&>(VerifiedFrame(*all[0]));
    int bound = 0;
    for (auto h = seen.GetAllHeroes(false); h.Next();) {
        if (!h.Current->Fields.Player.IsNone() && h.Current->Fields.Player.Slot() == h.Current->Fields.index) ++bound;
    }
    EXPECT_EQ(bound, kPlayers);
    EXPECT_GT(seen.Number(), 600);
    // Each player's data names the actor the server bound to its slot.
    const std::vector<int32_t>& actors = all[0]->transport->Started()->SlotActors;
    for (int32_t slot = 0; slot < kPlayers; ++slot) {
        const auto* data = seen.GetPlayerData(slot);
        ASSERT_NE(data, nullptr) << "slot " << slot;
        EXPECT_EQ(data->ActorId, actors[static_cast<size_t>(slot)]) << "slot " << slot;
    }

    std::string log;
    EXPECT_EQ(server.Terminate(&log), 0);
    EXPECT_NE(log.find(", 0 desyncs"), std::string::npos) << log;
    EXPECT_EQ(log.find(" 0 checksums compared"), std::string::npos) << log;
}

}  // namespace
}  // namespace Server::Testing
