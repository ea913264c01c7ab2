/*
 * Feeds MenuTick frame times and pauses, and checks when it reports a tick and how much of a
 * second it carries over.
 */
#include "client/home/menu_update_timer.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(MenuTick, TicksOnceASecondAndAFrameNeverTwiceInOneFrame) {
    MenuTick tick;
    const float frame = 1.0f / 30.0f;
    int ticks = 0;
    int firstTickFrame = -1;
    // 930 frames of 1/30 s: with a tick on each 31st frame, at i = 30, 61 and so on up to 929,
    // that makes 30.
    for (int i = 0; i < 31 * 30; ++i) {
        if (tick.Advance(frame)) {
            ++ticks;
            if (firstTickFrame < 0) firstTickFrame = i;
        }
    }
    // The frame that gathers the second does not tick, the next one does.
    EXPECT_EQ(firstTickFrame, 30);
    EXPECT_EQ(ticks, 30) << "a tick every 31 frames at 30 a second";
}

TEST(MenuTick, SecondsAwayAreTickedAtOnceOnComingBack) {
    struct Case {
        double away;
        int ticks;
        bool tickNextFrame;
    };
    // Exactly 1.0 s away gives no tick on Resume but leaves a full second gathered, so the next
    // Advance ticks even with a zero frame time.
    for (auto [away, ticks, tickNextFrame] : {Case{4.5, 4, false}, Case{1.0, 0, true}, Case{0.2, 0, false}}) {
        MenuTick tick;
        tick.Pause(100.0);
        EXPECT_EQ(tick.Resume(100.0 + away), ticks) << "away " << away;
        EXPECT_EQ(tick.Advance(0.0f), tickNextFrame) << "away " << away;
    }
    MenuTick tick;
    tick.Pause(10.0);
    tick.Resume(14.5);
    EXPECT_NEAR(tick.Gathered(), 0.5f, 1e-4f) << "the part-second is kept";
}

}  // namespace
}  // namespace Game
