// The frame under the lockstep runner: a match runs, and a player who joins
// from its snapshot goes on with the same state.
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/lockstep/runner/runner.h"

namespace Lockstep {
namespace {

// Each tick moves every hero by its player's input and spends one random draw.
struct WalkHooks : FrameHooks {
    void RunSystems(Frame& f) override {
        if (f.Number() == 1) {
            // Heroes are created on tick 1 only, one per player, and Fields.index ties each to the
            // input it follows. A frame that starts from a later snapshot skips this step and must
            // get its heroes from the snapshot.
            for (int p = 0; p < f.PlayerCount(); ++p) test::NotNull(f.CreateHero())->Fields.index = p;
        }
        for (HeroIterator it = f.GetAllHeroes(false); it.Next();) {
            const Input& input = f.GetPlayerInput(it.Current->Fields.index);
            it.Current->Transform2D.Position.X += FP::FromInt(input.angleToMove) * f.DeltaTime();
        }
        // The result is dropped; the draw only moves the random state, so a snapshot that lost
        // that state would split the checksums.
        f.RNG().Next(0, 100);
    }
};

struct SteadyInput : InputProvider {
    PolledInput PollInput(int player) override {
        Input input{};
        // Player 0 sends 10 and player 1 sends 11, so no hero stands still and swapped inputs
        // would show.
        input.angleToMove = static_cast<int16_t>(10 + player);
        BitStream out;
        Input::Write(out, input);
        return {out.TakeBytes(), InputFlags::Repeatable};
    }
};

TEST(FrameUnderRunner, SnapshotOfARunningMatchStartsAnEqualFrame) {
    test::FrameFixture fx;
    WalkHooks hooks;
    FrameSetup setup = fx.Setup();
    // Both runners reach this one object through the copied settings, which works because the
    // hooks keep no state of their own.
    setup.hooks = &hooks;
    SteadyInput input;

    RunnerSettings settings;
    settings.PlayerCount = 2;
    settings.CreateFrame = MakeFrameFactory(setup);
    settings.Input = &input;
    settings.Assets = &fx.assets;
    settings.RuntimeConfig = RuntimeConfig::ToByteArray(fx.config);
    Runner first(settings);
    first.Update(0.5);
    const auto* played = dynamic_cast<const Frame*>(first.Verified());
    ASSERT_NE(played, nullptr);
    ASSERT_GT(played->Number(), 10);
    EXPECT_NE(played->Entities().Hero_[1].Transform2D.Position.X, FP::_0);

    RunnerSettings joined = settings;
    joined.Snapshot = first.TakeSnapshot();
    Runner second(joined);
    const auto* copy = dynamic_cast<const Frame*>(second.Verified());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Number(), played->Number());
    EXPECT_EQ(copy->CalculateChecksum(), played->CalculateChecksum());

    // Equal steps from equal states must end equal. Both frame pointers were taken before this
    // update, so the runners have to keep advancing the same frame objects.
    first.Update(0.25);
    second.Update(0.25);
    ASSERT_EQ(copy->Number(), played->Number());
    EXPECT_EQ(copy->CalculateChecksum(), played->CalculateChecksum());
    EXPECT_TRUE(fx.log.errors.empty());
}

}  // namespace
}  // namespace Lockstep
