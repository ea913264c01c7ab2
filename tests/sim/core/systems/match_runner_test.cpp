// A match under the lockstep runner: its frames come from the match's
// factory, the states advance by the mode's timers and the runner delivers
// the state changes to the client's listeners in order.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/events/events.h"

namespace Lockstep {
namespace {

// Runs the fixture's match inside the real Runner, with one idle player, instead of stepping a
// frame by hand. The runner makes its frames through the match's factory, polls IdleInput and is
// advanced in seconds by Update. The tests then look at the verified frame and at the events
// delivered to a subscriber. Fixture, match and input are declared before the runners, since the
// settings hold pointers to them and the runners have to be gone first.
struct IdleInput : InputProvider {
    PolledInput PollInput(int) override {
        BitStream out;
        Input::Write(out, Input{});
        return {out.TakeBytes(), InputFlags::Repeatable};
    }
};

// The runner of the fixture's match for one player, whose input is `input`.
RunnerSettings OnePlayer(test::MatchFixture& fx, MatchSystems& match, IdleInput& input) {
    RunnerSettings settings;
    settings.PlayerCount = 1;
    settings.CreateFrame = match.Factory();
    settings.Input = &input;
    settings.Assets = &fx.assets;
    settings.RuntimeConfig = RuntimeConfig::ToByteArray(fx.config);
    return settings;
}

TEST(MatchUnderRunner, PlaysFromLoadingToPlayingAndDeliversEachStateChange) {
    test::MatchFixture fx(InGameMode::TEAM_COLLECT_STAR, 1, 2);
    auto match = fx.Match();
    IdleInput input;
    const RunnerSettings settings = OnePlayer(fx, *match, input);
    Runner runner(settings);

    std::vector<GameState> delivered;
    const EventSubscription heard = runner.Events().Subscribe<EventOnGameChangeState>(
        [&](const EventOnGameChangeState& e) { delivered.push_back(e.gameState); });
    // Twelve seconds cover the 664 ticks, a little over 11 seconds, that the four delays take
    // before PLAYING.
    for (int second = 0; second < 12; ++second) runner.Update(1.0);

    const auto* frame = dynamic_cast<const Frame*>(runner.Verified());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Global().gameController.State, GameState::PLAYING);
    EXPECT_EQ(delivered, (std::vector<GameState>{GameState::LOADING, GameState::START, GameState::WAIT_TO_PLAYING,
                                                 GameState::PLAYING}));
    // The bots are spawned before anyone else and so have slots 0 and 1.
    EXPECT_EQ(fx.calls.Count("brain Init 0") + fx.calls.Count("brain Init 1"), 2) << "each bot's plan is set once";
    EXPECT_TRUE(fx.log.errors.empty());
}

TEST(MatchUnderRunner, APlayerJoiningFromASnapshotGoesOnWithTheSameState) {
    test::MatchFixture fx(InGameMode::SOLO_SURVIVAL, 1, 3);
    auto match = fx.Match();
    IdleInput input;
    const RunnerSettings settings = OnePlayer(fx, *match, input);
    Runner first(settings);
    first.Update(3.0);

    RunnerSettings joined = settings;
    // The second runner differs from the first in the snapshot alone. It starts at the
    // three-second mark, and both then run for the same further two seconds.
    joined.Snapshot = first.TakeSnapshot();
    Runner second(joined);
    first.Update(2.0);
    second.Update(2.0);
    const auto* a = dynamic_cast<const Frame*>(first.Verified());
    const auto* b = dynamic_cast<const Frame*>(second.Verified());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->Number(), b->Number());
    // Five seconds are about 300 ticks, between the changes at 182 and 363. The snapshot was taken
    // before tick 182, so both runners had to make the change to START themselves.
    EXPECT_EQ(a->Global().gameController.State, GameState::START);
    EXPECT_EQ(a->CalculateChecksum(), b->CalculateChecksum());
    EXPECT_TRUE(fx.log.errors.empty());
}

}  // namespace
}  // namespace Lockstep
