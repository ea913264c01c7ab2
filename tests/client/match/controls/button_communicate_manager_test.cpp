/*
 * Drives the communicate manager directly, with releases and time steps fed in by hand. A release
 * leaves an id waiting, GetInput hands it over and clears it, and DoUpdate runs down the cool-down
 * and moves the panel's spring. The last test checks one spring step on its own against the
 * formula.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "client/data/config/avatar_configs.h"
#include "client/match/controls/joysticks/button_communicate_manager.h"

namespace Game {
namespace {

// Three emote buttons and the three pings, with no widgets to show them: the reads and the cool-down.
class CommunicateTest : public ::testing::Test {
protected:
    CommunicateTest() {
        ButtonCommunicateManager::Widgets widgets;
        widgets.emotes = {nullptr, nullptr, nullptr};
        widgets.pings = {nullptr, nullptr, nullptr};
        manager.Bind(widgets, 1.0f);
        // Two ids for three buttons: the third stays without an emote.
        manager.Init({4, 7}, EmoteAnimConfig{});
    }
    ButtonCommunicateManager manager;
};

TEST_F(CommunicateTest, APingSendsItsIdOnceAndNothingMoreDuringTheCoolDown) {
    manager.ReleasePing(1);
    EXPECT_EQ(manager.GetInput(), ButtonCommunicateManager::kPingDefend);
    EXPECT_EQ(manager.GetInput(), 0) << "read once";
    EXPECT_FALSE(manager.IsReady());
    manager.ReleasePing(0);
    EXPECT_EQ(manager.GetInput(), 0) << "cooling down";
    // The steps add up to 1.1 seconds, by which time pings work again. The one let go while
    // cooling down was dropped, so the next read gives only the new one.
    manager.DoUpdate(0.6f);
    manager.DoUpdate(0.5f);
    EXPECT_TRUE(manager.IsReady());
    manager.ReleasePing(2);
    EXPECT_EQ(manager.GetInput(), ButtonCommunicateManager::kPingRegroup);
}

TEST_F(CommunicateTest, EmotesSendTheDecksIdsBeforePingsAndOneButtonAtATime) {
    manager.ReleaseEmote(1);
    // Let go in reverse, to show that button order decides and not the order of release.
    manager.ReleaseEmote(0);
    EXPECT_EQ(manager.GetInput(), 4) << "the first in the list goes first";
    EXPECT_EQ(manager.GetInput(), 7) << "and the other one tick later";
    manager.ReleaseEmote(2);
    EXPECT_EQ(manager.GetInput(), 0) << "a button past the deck sends nothing";
}

TEST_F(CommunicateTest, AnIdTheMatchCannotCarryGetsNoButtonSoNoEmoteIsTakenForAPing) {
    // 0 is also what an empty read gives, and 201 is a ping's id. Only 9 is kept, and it moves up
    // to the first button.
    manager.Init({0, 201, 9, -3}, EmoteAnimConfig{});
    manager.ReleaseEmote(0);
    EXPECT_EQ(manager.GetInput(), 9);
    manager.ReleaseEmote(1);
    EXPECT_EQ(manager.GetInput(), 0);
}

TEST_F(CommunicateTest, OpeningThePanelPopsTheEmotesOnADampedSpringAndAnEmoteClosesIt) {
    manager.OnShow();
    ASSERT_TRUE(manager.IsShowing());
    EXPECT_FLOAT_EQ(manager.SpringValue(), 1.1f);
    float lowest = 2.0f;
    for (int i = 0; i < 120; ++i) {
        manager.DoUpdate(1.0f / 60.0f);
        lowest = std::min(lowest, manager.SpringValue());
        // Squashed as it stretches: as much narrower as it is taller, and the other way about.
        const glm::vec2 scale = manager.EmoteScale(1);
        ASSERT_FLOAT_EQ(scale.x, manager.SpringValue());
        ASSERT_FLOAT_EQ(scale.x + scale.y, 2.0f);
    }
    EXPECT_LT(lowest, 1.0f) << "it swings past its rest";
    EXPECT_NEAR(manager.SpringValue(), 1.0f, 0.01f) << "and settles";
    manager.ReleaseEmote(0);
    EXPECT_FALSE(manager.IsShowing());
    EXPECT_EQ(manager.GetInput(), 4);
    manager.OnShow();
    EXPECT_FALSE(manager.IsShowing()) << "not while cooling down";
}

TEST(DampedSpring, TakesTheImplicitStep) {
    float x = 1.1f, v = 3.0f;
    const float h = 0.1f;
    ButtonCommunicateManager::SpringStep(x, v, 1.0f, h);
    // SpringStep has overwritten x and v, so the expected values start from the literals again.
    // Here f = 1.512, a = 6.4, b = 0.64 and d = 1 / 2.152, giving x of about 1.210 and v of about
    // 1.097.
    const float f = 1.0f + 2.0f * h * 0.32f * 8.0f, a = h * 64.0f, b = h * a, d = 1.0f / (f + b);
    EXPECT_FLOAT_EQ(x, (f * 1.1f + h * 3.0f + b * 1.0f) * d);
    EXPECT_FLOAT_EQ(v, (3.0f + a * (1.0f - 1.1f)) * d);
}

}  // namespace
}  // namespace Game
