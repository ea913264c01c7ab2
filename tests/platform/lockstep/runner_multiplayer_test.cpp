/*
 * Plays a whole match between four predicting peers and a late spectator over a simulated lossy
 * link, then checks each of them against a reference. The relay fixes the input of each tick; the
 * reference replays exactly those ticks without prediction. One loop owns the simulated time: it
 * advances the relay first, then updates each peer that is due at its own frame rate. Near the end
 * the inputs go idle so that the predictions can settle before the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/lockstep/runner/runner.h"
#include "tests/platform/lockstep/dots_game.h"
#include "tests/platform/lockstep/runner_support.h"
#include "tests/platform/lockstep/simulated_link.h"

namespace Lockstep::Testing {
namespace {

constexpr int kPlayers = 4;

// The runner holds pointers to the input, link and stats, and the log is attached to the runner.
// Members are destroyed in reverse order, so the log and runner go before what they use; keep them
// declared after it. The link belongs to the relay.
struct Peer {
    std::unique_ptr<ScriptedInput> input;
    ClientLink* link = nullptr;
    Dots::Stats stats;
    std::unique_ptr<Runner> runner;
    std::unique_ptr<EventLog> log;
    double period = 1.0 / 60;
    double next = 0;
    double last = 0;
    int32_t startTick = 0;
};

// Call it once the peer's input and link are set, as their pointers are copied here. In this mode
// an empty list of local players makes a spectator, whose input stays null.
std::unique_ptr<Runner> MakeRunner(Peer& peer, std::vector<int32_t> local, std::vector<uint8_t> snapshot = {}) {
    RunnerSettings s;
    s.Mode = RunnerMode::Multiplayer;
    s.PlayerCount = kPlayers;
    s.LocalPlayers = std::move(local);
    s.CreateFrame = Dots::Factory(&peer.stats);
    s.Input = peer.input.get();
    s.Link = peer.link;
    s.Snapshot = std::move(snapshot);
    s.RecordInputs = true;
    return std::make_unique<Runner>(std::move(s));
}

// Runs a reference simulation of exactly the ticks the relay fixed.
struct Reference {
    explicit Reference(const Relay& relay) {
        RunnerSettings s;
        s.Mode = RunnerMode::Replay;
        s.ReplayToPlay = relay.AsReplay();
        s.CreateFrame = Dots::Factory();
        // Together with the huge time step below, this lets the whole match run in a single
        // Update.
        s.MaxTicksPerUpdate = 1 << 20;
        runner = std::make_unique<Runner>(std::move(s));
        log = std::make_unique<EventLog>(*runner);
        runner->SetReplaySpeed(4);
        runner->Update(1e6);
        for (auto [tick, sum] : runner->VerifiedChecksums()) checksums[tick] = sum;
    }
    std::unique_ptr<Runner> runner;
    std::unique_ptr<EventLog> log;
    std::map<int32_t, uint64_t> checksums;
};

void ExpectAgreesWithReference(const Peer& peer, const Reference& ref, const char* name) {
    SCOPED_TRACE(name);
    const Runner& r = *peer.runner;
    ASSERT_FALSE(r.VerifiedChecksums().empty());
    for (auto [tick, sum] : r.VerifiedChecksums()) {
        ASSERT_TRUE(ref.checksums.contains(tick)) << "tick " << tick;
        ASSERT_EQ(ref.checksums.at(tick), sum) << "tick " << tick;
    }
    const int32_t upTo = r.VerifiedTick();
    // Synced events: exactly those of the confirmed match, once each.
    EXPECT_EQ(peer.log->Count(true, peer.startTick, upTo), ref.log->Count(true, peer.startTick, upTo));
    // Unsynced events: never twice, and none of the confirmed match missing.
    const auto unsynced = peer.log->Count(false, peer.startTick, upTo + 1000);
    for (const auto& [key, count] : unsynced) EXPECT_EQ(count, 1) << "tick " << std::get<0>(key);
    for (const auto& [key, count] : ref.log->Count(false, peer.startTick, upTo)) {
        EXPECT_TRUE(unsynced.contains(key)) << "tick " << std::get<0>(key) << " event " << std::get<1>(key);
    }
    // Within one update, oldest first.
    for (size_t i = 1; i < peer.log->events.size(); ++i) {
        const auto& a = peer.log->events[i - 1];
        const auto& b = peer.log->events[i];
        // Order is required only inside one update: a later rollback may deliver an event for a
        // tick older than those already reported.
        if (a.Update == b.Update) {
            EXPECT_LE(std::get<0>(a.Key), std::get<0>(b.Key));
        }
    }
    // Once everyone stands still, the guesses are right, so a predicted frame
    // that followed every rollback equals the confirmed match at its tick.
    ASSERT_TRUE(ref.checksums.contains(r.PredictedTick()));
    EXPECT_EQ(r.Predicted()->CalculateChecksum(), ref.checksums.at(r.PredictedTick()));
    EXPECT_EQ(Dots::As(r.Verified()).EventsInUse(), 0u);
    EXPECT_EQ(Dots::As(r.Predicted()).EventsInUse(), 0u);
}

struct Network {
    const char* name;
    LinkSettings link;
    int lagTicks;
    uint32_t seed;
};

// Found by GoogleTest through argument-dependent lookup, so that a failure shows the network's
// name in place of raw bytes.
void PrintTo(const Network& n, std::ostream* os) { *os << n.name; }

class MultiplayerRunner : public testing::TestWithParam<Network> {};

TEST_P(MultiplayerRunner, PeersOverALossyLinkAgreeWithTheConfirmedMatch) {
    const Network net = GetParam();
    Relay relay(kPlayers, net.lagTicks, net.link, net.seed);
    // Frame rates differ, and two clocks drift a little.
    const double periods[kPlayers] = {1.0 / 60, 1.0 / 45 * 1.01, 1.0 / 30, 1.0 / 50 * 0.99};
    // Sized once and not grown afterwards, because the runners keep pointers into their Peer. It
    // comes after the relay, which therefore outlives the peers using its links.
    std::vector<Peer> peers(kPlayers + 1);
    for (int p = 0; p < kPlayers; ++p) {
        Peer& peer = peers[static_cast<size_t>(p)];
        peer.input = std::make_unique<ScriptedInput>(100 + static_cast<uint32_t>(p));
        peer.link = &relay.Connect(0);
        peer.period = periods[p];
        peer.runner = MakeRunner(peer, {p});
        peer.log = std::make_unique<EventLog>(*peer.runner);
        peer.runner->SetPlayerData(p, {static_cast<uint8_t>(10 + p), 1, 2, 3});
    }
    Peer& late = peers[kPlayers];  // a spectator who joins from a snapshot
    bool commandsSent = false;

    constexpr double kStep = 1.0 / 240;
    constexpr double kEnd = 20.0;
    // The step is a quarter of the shortest frame, so peers with different rates fall due at
    // different moments. The loop runs two seconds past kEnd to let the last inputs be confirmed.
    for (double now = kStep; now < kEnd + 2; now += kStep) {
        relay.Advance(now);
        if (!commandsSent && now > 3) {
            for (int p = 0; p < kPlayers; ++p) peers[static_cast<size_t>(p)].runner->SendCommand(p, {1});
            commandsSent = true;
        }
        if (!late.runner && now > 6) {
            // The start tick, the connection and the snapshot must all refer to the same verified
            // tick. Peer 0 is not updated between these lines, so they do.
            late.startTick = peers[0].runner->VerifiedTick();
            late.link = &relay.Connect(late.startTick);
            late.runner = MakeRunner(late, {}, peers[0].runner->TakeSnapshot());
            late.log = std::make_unique<EventLog>(*late.runner);
            // Without this the first Update would be handed more than six seconds of elapsed time.
            late.next = late.last = now;
        }
        if (now > kEnd) {
            for (auto& peer : peers) {
                if (peer.input) peer.input->idle = true;
            }
        }
        for (auto& peer : peers) {
            if (!peer.runner || now < peer.next) continue;
            peer.runner->Update(now - peer.last);
            peer.last = now;
            // Advanced by the period and not set from now, so that rounding to the loop's step
            // does not add up and slow the frame rate.
            peer.next += peer.period;
        }
    }

    // The server goes on fixing ticks past every peer's prediction.
    relay.Advance(kEnd + 4);
    EXPECT_EQ(relay.ChecksumMismatches(), 0);
    EXPECT_GT(relay.ChecksumsCompared(), 4000);
    EXPECT_GT(relay.InputsReplaced(), 0) << "the link should have lost some inputs";
    const Reference ref(relay);
    int rolledBack = 0;
    for (int p = 0; p <= kPlayers; ++p) {
        const Peer& peer = peers[static_cast<size_t>(p)];
        ExpectAgreesWithReference(peer, ref, p == kPlayers ? "spectator" : "player");
        // The last relay.Advance went two seconds beyond the peers' final updates, which is 120
        // ticks they could not have seen; 20 more allow for delay. With tick 1440 fixed, a peer
        // must have verified at least 1300.
        EXPECT_GE(peer.runner->VerifiedTick(), relay.FixedTick() - 20 - 2 * kTicksPerSecond);
        // PredictedTicks counts repeats as well. Five ticks reached with seven predicted
        // simulations mean that two were run again after a rollback.
        if (peer.stats.PredictedTicks > peer.runner->PredictedTick() - peer.startTick) ++rolledBack;
        if (p == kPlayers) continue;
        // Each polled tick went out once: a tick simulated anew is never polled again.
        std::set<std::pair<int32_t, int>> sent(peer.link->Sent().begin(), peer.link->Sent().end());
        EXPECT_EQ(sent.size(), peer.link->Sent().size());
        EXPECT_EQ(peer.input->polls, static_cast<int>(peer.link->Sent().size()));
    }
    EXPECT_GT(rolledBack, 0) << "no peer ever rolled back; the test does not test much";

    // Participant data and commands came through exactly once, lost packets notwithstanding.
    const auto& state = Dots::As(ref.runner->Verified()).state;
    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_EQ(state.DataReceived[static_cast<size_t>(p)], 1) << "player " << p;
        EXPECT_EQ(state.Commands[static_cast<size_t>(p)], 1) << "player " << p;
    }
    // What a player and the late spectator recorded replays to the same checksums.
    for (const Peer* peer : {&peers[1], &late}) {
        RunnerSettings replay;
        replay.Mode = RunnerMode::Replay;
        replay.ReplayToPlay = ReplayFromJson(ReplayToJson(peer->runner->RecordedReplay()));
        replay.CreateFrame = Dots::Factory();
        replay.MaxTicksPerUpdate = 1 << 20;
        Runner again(std::move(replay));
        again.SetReplaySpeed(4);
        again.Update(1e6);
        EXPECT_TRUE(again.ReplayFinished());
        EXPECT_FALSE(again.ReplayMismatchTick());
        EXPECT_EQ(again.VerifiedChecksums(), peer->runner->VerifiedChecksums());
    }
}

// A fair link, and a bad one whose inputs often come too late and whose
// confirmations stall the prediction window.
INSTANTIATE_TEST_SUITE_P(Links, MultiplayerRunner,
                         testing::Values(Network{"Fair", {0.04, 0.035, 0.15}, 6, 7},
                                         Network{"Bad", {0.12, 0.15, 0.35}, 4, 11}),
                         [](const testing::TestParamInfo<Network>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Lockstep::Testing
