// The re-simulation check over a small match: a deterministic match passes
// every tick and snapshot; a match whose systems read state outside the frame
// fails at the first tick the difference shows, naming the record.
#include <gtest/gtest.h>

#include "tests/sim/core/systems/match_fixture.h"
#include "tools/sim/sync_test.h"

namespace Lockstep {
namespace {

struct SmallMatch {
    test::MatchFixture fx{InGameMode::TEAM_COLLECT_STAR, 2, 2};
    std::unique_ptr<MatchSystems> match = fx.Match();

    std::function<std::unique_ptr<Frame>()> Make() {
        return [this] { return match->CreateFrame(fx.context); };
    }
    std::function<TickInput(int32_t)> Inputs() {
        return [this](int32_t tick) {
            return test::TickBuilder(tick, fx.context.PlayerCount).Move(tick % 2, static_cast<int16_t>(tick * 7)).tick;
        };
    }
};

bool Never(const Frame&) { return false; }

TEST(SyncTest, ADeterministicMatchPassesEveryTickAndSnapshot) {
    SmallMatch m;
    const SyncTestResult r =
        RunSyncTest(m.Make(), m.Inputs(), Never, {.ticks = 300, .rollbackTicks = 3, .snapshotEvery = 50});
    ASSERT_FALSE(r.failure) << "tick " << r.failure->tick << ": " << r.failure->what;
    EXPECT_EQ(r.ticks, 300);
    EXPECT_EQ(r.resimulated, 300);
    EXPECT_EQ(r.snapshots, 6);

    // The same match run straight through ends on the same checksum.
    std::unique_ptr<Frame> plain = m.Make()();
    for (int32_t t = 1; t <= 300; ++t) {
        plain->Reset();
        plain->Simulate(m.Inputs()(t), true);
    }
    EXPECT_EQ(plain->CalculateChecksum(), r.checksum);
}

TEST(SyncTest, StopsWhenTheMatchSaysSo) {
    SmallMatch m;
    const SyncTestResult r =
        RunSyncTest(m.Make(), m.Inputs(), [](const Frame& f) { return f.Global().gameController.State != GameState{}; },
                    {.ticks = 100000, .rollbackTicks = 2, .snapshotEvery = 0});
    ASSERT_FALSE(r.failure);
    EXPECT_LT(r.ticks, 100000);
    EXPECT_GT(r.ticks, 0);
}

// Inputs that change when asked again break determinism as hidden state would.
TEST(SyncTest, NamesTheTickAndRecordOfTheFirstDifference) {
    SmallMatch m;
    int asked = 0;
    auto drifting = [&](int32_t tick) {
        TickInput input = test::TickBuilder(tick, m.fx.context.PlayerCount).tick;
        if (tick >= 40)
            input = test::TickBuilder(tick, m.fx.context.PlayerCount).Move(0, static_cast<int16_t>(++asked)).tick;
        return input;
    };
    const SyncTestResult r =
        RunSyncTest(m.Make(), drifting, Never, {.ticks = 200, .rollbackTicks = 3, .snapshotEvery = 0});
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->tick, 40);
    EXPECT_NE(r.failure->what.find("re-simulated from tick 36"), std::string::npos) << r.failure->what;
    // The differing input is the first thing the frame stores.
    EXPECT_NE(r.failure->what.find("globals.input_"), std::string::npos) << r.failure->what;
}

TEST(SyncTest, FirstDifferenceIsEmptyForEqualFramesAndNamesAGlobalChange) {
    SmallMatch m;
    std::unique_ptr<Frame> a = m.Make()();
    std::unique_ptr<Frame> b = m.Make()();
    EXPECT_EQ(FirstDifference(*a, *b), "");
    b->Global().gameController.gameScore.teamRedScore = FP::_1;
    EXPECT_NE(FirstDifference(*a, *b).find("globals.gameController"), std::string::npos) << FirstDifference(*a, *b);
    b->CopyFrom(*a);
    Hero* hero = nullptr;
    for (auto h = b->GetAllHeroes(false); h.Next();) hero = h.Current;
    ASSERT_NE(hero, nullptr);
    hero->HeroScore.Kill = 9;
    EXPECT_NE(FirstDifference(*a, *b).find("Hero slot"), std::string::npos) << FirstDifference(*a, *b);
}

}  // namespace
}  // namespace Lockstep
