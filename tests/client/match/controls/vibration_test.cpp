/*
 * Steps a camera shake through a virtual clock and checks the offsets it puts out. The fixture
 * hands the component a small table; a test then starts a shake by type, by delay or by preset,
 * runs frames and reads whether it shakes and how far position and rotation are off. Time moves
 * only through the fixture's Run, so a shake started without it stays at its first moment. The
 * last test stands apart and checks the ranges in the built content's own table.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "client/match/controls/vibration.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The shake on an object of its own, stepped frame by frame, with a small table: an enemy's meteor felt
// within 5 units, and a grapeshot felt only when it is one's own.
class VibrationTest : public ::testing::Test {
protected:
    VibrationTest() {
        CameraShakeFile table;
        table.startingShakeDistance = {0.2f, 0.2f, 0.2f};
        table.startingRotationAmount = {0.01f, 0.0f, 0.0f};
        // The two meteor rows differ in reach as well as strength, so the tests can tell which one
        // was kept: at 6 units the first row's 7 would let the shake through, the second's 5 does
        // not.
        table.shakeInfoLists = {
            {Lockstep::ShakeType::METEOR_SLAM, {.distanceShake = 0.1f, .distanceToSee = 7.0f}},
            {Lockstep::ShakeType::METEOR_SLAM, {.distanceShake = 0.3f, .distanceToSee = 5.0f}},  // the later wins
            {Lockstep::ShakeType::GRAPESHOT, {.isOnlyMe = true, .distanceShake = 0.1f}},
        };
        shake.Setup(table);
    }
    // Run(kFrame) is exactly one frame, as the sum then equals the limit. Over longer spans
    // rounding in the sum may add a frame, so the tests leave some room.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            clock.Advance(kFrame);
            loop.RunFrame();
        }
    }
    // The order of these members matters: the loop is built from the scene and the clock, and the
    // shake is added to an object of the scene.
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Vibration& shake = scene.Create("camera").Add<Vibration>();
};

TEST_F(VibrationTest, AnOthersShakeIsFeltWithinItsDistanceAndAnOnlyMineShakeOnlyFromMe) {
    const glm::vec3 me{0.0f};
    EXPECT_FALSE(shake.GetShakeInfo(Lockstep::ShakeType::ICE_BALL)) << "a type without a setting";
    shake.DoShakeLockstep(Lockstep::ShakeType::ICE_BALL, me, true, me);
    EXPECT_FALSE(shake.IsShaking());
    shake.DoShakeLockstep(Lockstep::ShakeType::METEOR_SLAM, {6.0f, 0.0f, 0.0f}, false, me);
    EXPECT_FALSE(shake.IsShaking()) << "6 units off, 5 to see";
    shake.DoShakeLockstep(Lockstep::ShakeType::METEOR_SLAM, {5.0f, 0.0f, 0.0f}, false, me);
    EXPECT_TRUE(shake.IsShaking()) << "at 5 units it is felt";
    // Ends the meteor's shake; left running, it would make the grapeshot checks below fail.
    shake.StopShaking();
    shake.DoShakeLockstep(Lockstep::ShakeType::GRAPESHOT, me, false, me);
    EXPECT_FALSE(shake.IsShaking()) << "another's grapeshot";
    shake.DoShakeByPos(Lockstep::ShakeType::GRAPESHOT, me, false, me);
    EXPECT_FALSE(shake.IsShaking());
    shake.DoShakeByPos(Lockstep::ShakeType::GRAPESHOT, me, true, me);
    EXPECT_TRUE(shake.IsShaking());
}

TEST_F(VibrationTest, AShakeSwaysOnAHalvingSineAndEndsExactlyAtRest) {
    shake.DoShakeLockstep(Lockstep::ShakeType::METEOR_SLAM, glm::vec3(0.0f), false, glm::vec3(0.0f));
    // At 60 frames a second a period of 2 pi / 60 s runs eight frames, from a sine at 0 to one past 2 pi;
    // the second period begins on the ninth.
    std::vector<float> sway;
    // The limit of 120 frames makes a shake that never ends fail the count below instead of
    // hanging the test.
    int frames = 0;
    for (; frames < 120 && shake.IsShaking(); ++frames) {
        Run(kFrame);
        const glm::vec3 off = shake.PositionOffset();
        EXPECT_EQ(off.y, 0.0f) << "the sway is on the ground";
        EXPECT_FLOAT_EQ(off.x, off.z);
        sway.push_back(std::abs(off.x));
    }
    ASSERT_GT(sway.size(), 14u);
    const float first = *std::max_element(sway.begin(), sway.begin() + 8);
    const float second = *std::max_element(sway.begin() + 8, sway.begin() + 16);
    // The frames sample the sine one radian apart and so miss its peak: the best of the first
    // eight is near sin 5, about 0.96, which gives 0.288 of the table's 0.3.
    EXPECT_GT(first, 0.25f);
    EXPECT_LE(first, 0.3f);
    EXPECT_NEAR(second / first, 0.5f, 0.05f) << "half as strong a period later";
    // The sum is 58 frames, with one of slack for rounding.
    EXPECT_NEAR(frames, 8 + 7 * 7 + 1, 1) << "eight periods, seven frames each once under way, then rest";
    EXPECT_EQ(shake.PositionOffset(), glm::vec3(0.0f));
    EXPECT_EQ(shake.RotationOffset(), glm::vec3(0.0f));
}

TEST_F(VibrationTest, ANewShakeRestartsAndTheDefaultOneWaitsForItsDelay) {
    shake.DoShaking(0.5f);
    Run(0.4);
    EXPECT_EQ(shake.PositionOffset(), glm::vec3(0.0f)) << "still waiting";
    // In all 0.55 s have now run, so the delay of 0.5 s is about three frames past and the sine
    // has left zero.
    Run(0.15);
    EXPECT_NE(shake.PositionOffset(), glm::vec3(0.0f));
    EXPECT_NE(shake.RotationOffset().x, 0.0f) << "the default shake tilts too";
    // This call comes in the middle of a sway. The offset must be back at zero at once, before
    // another frame runs.
    shake.DoShaking(0.05f, 1, 60.0f, 0.5f);
    EXPECT_EQ(shake.PositionOffset(), glm::vec3(0.0f)) << "restarted from rest";
    Run(0.3);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.PositionOffset(), glm::vec3(0.0f));
}

TEST_F(VibrationTest, APresetReplacesTheDefaultShakeAndStartsItWhenItVibratesOnAwake) {
    shake.UsePreset({.vibrateOnAwake = false, .startingShakeDistance = {0.4f, 0.0f, 0.4f}, .numberOfShakes = 2});
    Run(0.1);
    EXPECT_FALSE(shake.IsShaking());
    // Here vibrateOnAwake is left at its default, and the shake starts inside UsePreset, with no
    // frame in between.
    shake.UsePreset({.startingShakeDistance = {0.4f, 0.0f, 0.4f}, .numberOfShakes = 2});
    EXPECT_TRUE(shake.IsShaking());
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Run(kFrame);
        largest = std::max(largest, std::abs(shake.PositionOffset().x));
    }
    // The table's starting distance is 0.2 and a sine never exceeds its strength, so a larger sway
    // can only come from the preset's 0.4.
    EXPECT_GT(largest, 0.2f) << "the preset's sway, past the table's";
    EXPECT_EQ(shake.RotationOffset(), glm::vec3(0.0f)) << "the preset tilts nothing";
    Run(0.5);
    EXPECT_FALSE(shake.IsShaking()) << "two shakes at 60 a second are soon over";
    ASSERT_TRUE(shake.GetShakeInfo(Lockstep::ShakeType::METEOR_SLAM));
    EXPECT_FLOAT_EQ(shake.GetShakeInfo(Lockstep::ShakeType::METEOR_SLAM)->distanceShake, 0.3f) << "types kept";
}

TEST(CameraShakeTable, TheBuiltTableNamesEveryShakeItListsWithASensibleSway) {
    Engine::Bundles bundles;
    bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    const auto table = Base::ReadJson<CameraShakeFile>(bundles.Read("tables/camera_shakes.json"));
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(table.shakeInfoLists.empty());
    for (const TypeShakeInfo& entry : table.shakeInfoLists) {
        EXPECT_GT(entry.shakeInfo.distanceShake, 0.0f);
        EXPECT_LT(entry.shakeInfo.distanceShake, 0.5f) << "a shake that throws the picture about";
        EXPECT_GT(entry.shakeInfo.numberOfShakes, 0);
    }
}

}  // namespace
}  // namespace Game
