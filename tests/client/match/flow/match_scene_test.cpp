#include <gtest/gtest.h>

#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "sim/core/frame/frame.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// A whole offline match in the game's own scene, on the built content, stepped a frame at a time.
class MatchSceneTest : public ::testing::Test, protected GameTest::MatchWorld {};

TEST_F(MatchSceneTest, AnOfflineTeamStarMatchStartsWithEveryHeroShownAndTheLocalOneFound) {
    MatchChoice choice;
    choice.hero = Lockstep::HeroType::VIPER_0b;
    MatchScene match(scene, display, bundles, choice, log);
    Play(13.0);
    Lockstep::Frame* frame = match.Controller().CurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->Number(), 13 * 60 - 30) << "the runner keeps up with the frames";
    EXPECT_EQ(match.Controller().characterViewDictionary.size(), 6u);
    ASSERT_TRUE(match.Controller().localPlayer);
    EXPECT_EQ(match.Controller().localPlayer->heroType, Lockstep::HeroType::VIPER_0b);
    EXPECT_EQ(match.Controller().MatchState(), Lockstep::GameState::PLAYING);
    EXPECT_EQ(match.OnlineRoom(), nullptr) << "local data has no room, so its result cards take no likes";
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
