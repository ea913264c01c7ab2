/*
 * Drives a Runner without a network: local play, replay of a recording, and resuming from a
 * snapshot. Time goes in through Update, which turns it into fixed ticks of a sixtieth of a
 * second, polls the input provider and advances the frame. Checksums per tick are the common
 * measure: a replay or a resumed match is right when they equal those of the match it came from.
 * The remaining tests cover refused settings and damaged data, and the lifetimes of runners and
 * callbacks.
 */
#include <gtest/gtest.h>

#include "platform/lockstep/runner/runner.h"
#include "platform/lockstep/runner/snapshot.h"
#include "tests/platform/lockstep/dots_game.h"
#include "tests/platform/lockstep/runner_support.h"

namespace Lockstep::Testing {
namespace {

constexpr double kTick = 1.0 / kTicksPerSecond;

// Mode and LocalPlayers keep their defaults, which means local play with every slot on this
// device. The runner gets only a pointer to the input, so the input has to outlive it; the tests
// declare it first.
RunnerSettings LocalSettings(InputProvider& input, int players = 2) {
    RunnerSettings s;
    s.PlayerCount = players;
    s.CreateFrame = Dots::Factory();
    s.Input = &input;
    s.RecordInputs = true;
    return s;
}

// Neither an input nor a player count is set, even when the recording has three players.
Runner PlayBack(Replay replay) {
    RunnerSettings s;
    s.Mode = RunnerMode::Replay;
    s.ReplayToPlay = std::move(replay);
    s.CreateFrame = Dots::Factory();
    return Runner(std::move(s));
}

TEST(LocalRunner, RunsSixtyTicksASecondScaledByTheTimeScale) {
    SteadyInput input({2, 1});
    Runner runner(LocalSettings(input));
    EXPECT_EQ(runner.LocalPlayers(), (std::vector<int32_t>{0, 1}));
    struct Case {
        double scale, seconds;
        int32_t ticks;
    };
    int32_t expected = 0;
    // Ticks are scale times seconds times 60. The last case gives 0.5 * 0.125 * 60 = 3.75, so
    // three ticks run and the remaining 0.75 shows up below as the interpolation factor.
    for (auto [scale, seconds, ticks] : {Case{1, 1, 60}, {0, 1, 0}, {2, 0.5, 60}, {0.5, 0.125, 3}}) {
        runner.SetTimeScale(scale);
        runner.Update(seconds);
        expected += ticks;
        EXPECT_EQ(runner.VerifiedTick(), expected) << "scale " << scale;
    }
    EXPECT_EQ(input.polls, 2 * expected) << "each local slot once per tick";
    // Both are the same frame object, as a local match has no unconfirmed input to guess.
    EXPECT_EQ(runner.Verified(), runner.Predicted());
    EXPECT_EQ(runner.PreviousPredicted()->Number(), runner.VerifiedTick() - 1);
    EXPECT_NEAR(runner.InterpolationFactor(), 0.75, 1e-6);
    EXPECT_THROW(runner.SetTimeScale(-1), RunnerError);
    EXPECT_THROW(runner.SetReplaySpeed(1), RunnerError);
}

TEST(LocalRunner, TheClientMayWriteTheFrameBetweenTicks) {
    SteadyInput input({0, 1});
    Runner runner(LocalSettings(input));
    runner.Update(kTick);
    auto& frame = static_cast<Dots::Frame&>(runner.MutableFrame());
    frame.state.X[0] = 42;
    runner.Update(10 * kTick);
    // The value survives ten more ticks only if they build on the frame the client wrote and
    // player 0's input leaves X alone.
    EXPECT_EQ(Dots::As(runner.Verified()).state.X[0], 42);
    EXPECT_EQ(runner.VerifiedTick(), 11);
}

TEST(LocalRunner, RecordingReplaysToTheSameChecksumsEventsAndSpeeds) {
    ScriptedInput input(5);
    Runner local(LocalSettings(input, 3));
    // Attached before the first Update so that the events of the earliest ticks are counted too.
    EventLog localLog(local);
    local.SetPlayerData(2, {1, 2});
    local.Update(3.0);
    const Replay recorded = local.RecordedReplay();
    ASSERT_EQ(recorded.LastTick(), 180);

    Runner replay = PlayBack(ReplayFromJson(ReplayToJson(recorded)));
    EventLog replayLog(replay);
    EXPECT_EQ(replay.Mode(), RunnerMode::Replay);
    replay.SetReplaySpeed(4);
    // Four times the speed for half a second is two seconds of match, or 120 ticks.
    replay.Update(0.5);
    EXPECT_EQ(replay.VerifiedTick(), 120);
    replay.SetReplaySpeed(0);
    replay.Update(1);
    EXPECT_EQ(replay.VerifiedTick(), 120);
    EXPECT_FALSE(replay.ReplayFinished());
    replay.SetReplaySpeed(1);
    // Ten seconds would be 600 ticks, but playback stops at the last recorded one.
    replay.Update(10);
    EXPECT_TRUE(replay.ReplayFinished());
    EXPECT_EQ(replay.VerifiedTick(), 180);
    EXPECT_FALSE(replay.ReplayMismatchTick());
    EXPECT_EQ(replay.VerifiedChecksums(), local.VerifiedChecksums());
    ASSERT_FALSE(localLog.events.empty());
    EXPECT_EQ(replayLog.Count(true, 0, 180), localLog.Count(true, 0, 180));
    EXPECT_EQ(replayLog.Count(false, 0, 180), localLog.Count(false, 0, 180));
    for (double bad : {-0.5, 4.5}) EXPECT_THROW(replay.SetReplaySpeed(bad), RunnerError);
}

TEST(LocalRunner, AReplayThatNoLongerReproducesItsMatchSaysWhere) {
    ScriptedInput input(9);
    Runner local(LocalSettings(input));
    local.Update(1.0);
    Replay tampered = local.RecordedReplay();
    // Ticks count from 1, so index 29 holds the input of tick 30, the first whose checksum can
    // differ from the recorded one.
    tampered.Inputs[29].Players[1].Record = Dots::Encode({1, 3});
    Runner replay = PlayBack(tampered);
    replay.Update(1.0);
    EXPECT_EQ(replay.ReplayMismatchTick(), 30);
}

TEST(LocalRunner, StartsFromASnapshotAndRefusesDamagedOnes) {
    SteadyInput input({2, 1});
    Runner first(LocalSettings(input));
    first.Update(0.5);
    const auto snapshot = first.TakeSnapshot();

    auto settings = LocalSettings(input);
    settings.Snapshot = snapshot;
    Runner resumed(settings);
    // Exactly one of the two start callbacks may fire. It comes no earlier than the first Update,
    // so callbacks added after construction still receive it.
    struct Starts : RunnerCallbacks {
        void OnGameStart(Runner&) override { ++fresh; }
        void OnGameStartFromSnapshot(Runner&, int32_t t) override { tick = t; }
        int fresh = 0;
        int32_t tick = -1;
    } starts;
    resumed.AddCallbacks(starts);
    resumed.Update(0.5);
    first.Update(0.5);
    EXPECT_EQ(starts.fresh, 0);
    EXPECT_EQ(starts.tick, 30);
    EXPECT_EQ(resumed.VerifiedTick(), 60);
    EXPECT_EQ(resumed.Verified()->CalculateChecksum(), first.Verified()->CalculateChecksum());

    // The exception has to come from the constructor, before any tick runs on bad data.
    auto refused = [&](std::vector<uint8_t> bytes, int players = 2) {
        auto s = LocalSettings(input, players);
        s.Snapshot = std::move(bytes);
        EXPECT_THROW(Runner{s}, RunnerError);
    };
    for (size_t cut : {size_t{1}, size_t{5}, snapshot.size() / 2, snapshot.size() - 1}) {
        refused({snapshot.begin(), snapshot.begin() + static_cast<std::ptrdiff_t>(cut)});
    }
    for (size_t at : {size_t{0}, size_t{20}, snapshot.size() - 1}) {
        // A fresh copy each time, so that a single flipped bit is the only damage.
        auto flipped = snapshot;
        flipped[at] ^= 0x10;
        refused(flipped);
    }
    // The bytes are intact, but they hold a match for two players.
    refused(snapshot, 3);
    // A sound envelope around a frame that cannot be read.
    refused(EncodeSnapshot({30, 2, {1, 2, 3}}));
}

TEST(LocalRunner, RefusesInconsistentSettings) {
    SteadyInput input({});
    // Takes the settings by value, so a case can go on from the previous one. Most cases start
    // again from LocalSettings to leave a single fault that could cause the refusal.
    auto check = [](RunnerSettings s, const char* why) { EXPECT_THROW(Runner{std::move(s)}, RunnerError) << why; };
    auto s = LocalSettings(input);
    s.CreateFrame = nullptr;
    check(s, "no factory");
    s = LocalSettings(input);
    s.LocalPlayers = {0, 2};
    check(s, "slot out of range");
    s.LocalPlayers = {1, 1};
    check(s, "slot twice");
    s = LocalSettings(input);
    s.Input = nullptr;
    check(s, "no input");
    s = LocalSettings(input);
    s.Mode = RunnerMode::Multiplayer;
    check(s, "no transport");
    s = LocalSettings(input);
    s.Mode = RunnerMode::Replay;
    check(s, "no replay");
    s = LocalSettings(input);
    s.PlayerCount = 0;
    check(s, "no players");

    Runner runner(LocalSettings(input));
    EXPECT_THROW(runner.SetPlayerData(2, {1}), RunnerError);
    EXPECT_THROW(runner.SendCommand(0, {}), RunnerError);
    auto unrecorded = LocalSettings(input);
    unrecorded.RecordInputs = false;
    EXPECT_THROW(Runner(unrecorded).RecordedReplay(), RunnerError);
}

TEST(LocalRunner, ShutdownTellsTheCallbacksAndReleasesTheFrames) {
    SteadyInput input({2, 1});
    Runner runner(LocalSettings(input));
    struct Ends : RunnerCallbacks {
        void OnUpdateView(Runner& r) override { seen = r.Predicted() != nullptr; }
        void OnGameDestroyed(Runner&) override { ++destroyed; }
        bool seen = false;
        int destroyed = 0;
    } ends;
    runner.AddCallbacks(ends);
    runner.Update(kTick);
    EXPECT_TRUE(ends.seen);
    runner.Shutdown();
    // A second Shutdown and a later Update must do nothing: the destroyed callback is counted once
    // and the frames stay released.
    runner.Shutdown();
    runner.Update(1);
    EXPECT_EQ(ends.destroyed, 1);
    EXPECT_EQ(runner.Verified(), nullptr);
    EXPECT_FALSE(runner.IsRunning());
    // It returns a reference and so cannot report a missing frame as null, unlike Verified.
    EXPECT_THROW(runner.MutableFrame(), RunnerError);
}

TEST(LocalRunner, CallbacksAndRunnersMayGoInEitherOrder) {
    SteadyInput input({2, 1});
    struct Count : RunnerCallbacks {
        void OnUpdateView(Runner&) override { ++views; }
        void OnGameDestroyed(Runner&) override { ++destroyed; }
        int views = 0, destroyed = 0;
    };
    // Declared outside the runner's block so that it is still alive when the runner's destructor
    // reports the end of the game; there is no explicit Shutdown here.
    Count outlives;
    {
        Runner runner(LocalSettings(input));
        runner.AddCallbacks(outlives);
        {
            // Destroyed while the runner lives on, so its destruction has to take it off the
            // runner's list.
            Count brief;
            runner.AddCallbacks(brief);
            runner.Update(kTick);
            EXPECT_EQ(brief.views, 1);
        }
        runner.Update(kTick);  // would call the destroyed one if it had stayed
    }
    EXPECT_EQ(outlives.views, 2);
    EXPECT_EQ(outlives.destroyed, 1);
}

}  // namespace
}  // namespace Lockstep::Testing
