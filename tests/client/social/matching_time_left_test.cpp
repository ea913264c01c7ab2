/*
 * Checks that the player count shown during the matchmaking wait is clamped between one and the
 * room's size.
 */
#include "client/social/matchmaking/matching_time_left.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

TEST(MatchingWait, TheCountStaysWithinOneAndTheRoomsSize) {
    Engine::Scene scene;
    MatchingTimeLeft& wait = scene.Create("wait").Add<MatchingTimeLeft>();
    // The upper bound comes from this field, so it is set before any count: 13 shows as 12.
    wait.maxPlayerCount = 12;
    struct Case {
        int32_t set, shown;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{5, 5}, Case{12, 12}, Case{13, 12}}) {
        wait.SetCountPlayer(c.set);
        EXPECT_EQ(wait.CountPlayer(), c.shown) << c.set;
    }
}

}  // namespace
}  // namespace Game
