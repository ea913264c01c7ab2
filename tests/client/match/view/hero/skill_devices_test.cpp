/*
 * Follows the objects a hero holds during skills at three levels: the meshes built per skill, the
 * controller that spawns and hides them under a hand anchor, and a running match where skill
 * animations drive that controller. A device is hidden when put down, and casting the same skill
 * again shows the same object. The controller has to be bound to a skin before it can spawn
 * anything.
 */
#include "client/match/view/hero/animation/skill_devices.h"

#include <gtest/gtest.h>

#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/hero/hero_view_context.h"
#include "client/match/view/player_entity.h"
#include "platform/base/enum_names.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

using Lockstep::SkillType;

TEST(SkillDevices, OnlyTheSkillsThatHoldSomethingHaveAShapeAndEachIsSmall) {
    int devices = 0;
    for (const auto& e : Base::EnumEntries<SkillType>()) {
        const Engine::MeshData mesh = BuildDeviceMesh(e.value);
        // The predicate and the mesh builder have to agree in both directions: a skill said to
        // hold something needs triangles, and one said to hold nothing has to yield an empty mesh.
        EXPECT_EQ(SkillHasDeviceBySkillType(e.value), !mesh.indices.empty()) << e.name;
        if (mesh.indices.empty()) continue;
        ++devices;
        EXPECT_LT(mesh.TriangleCount(), 1500u) << e.name << " stays within the frame's budget";
    }
    EXPECT_EQ(devices, 6);
}

TEST(SkillDevices, ADeviceIsMadeOnceOnTheHandAnchorShownWhileHeldAndReplacedByASecondPreload) {
    Engine::Scene scene;
    Engine::Object& hero = scene.Create("Hero");
    Engine::Object& skin = scene.Create("Skin", &hero);
    DeviceController& devices = hero.Add<DeviceController>();
    // Even a skill that has a device gets null here, because there is no hand to parent it to. The
    // same call succeeds once the skin is bound.
    EXPECT_EQ(devices.SpawnDevice(SkillType::SHIELD), nullptr) << "no anchor yet";
    devices.Bind(skin);
    devices.Bind(skin);
    Engine::Object* anchor = skin.Find("DeviceAnchor");
    ASSERT_TRUE(anchor);
    EXPECT_EQ(devices.ParentRef(), anchor);
    EXPECT_EQ(skin.ChildCount(), 1u) << "one anchor, however often bound";
    EXPECT_EQ(anchor->LocalPosition(), DeviceController::kHandAt);

    Engine::Object* shield = devices.SpawnDevice(SkillType::SHIELD);
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->ActiveSelf());
    EXPECT_EQ(shield->Parent(), anchor);
    EXPECT_EQ(devices.SpawnDevice(SkillType::SHIELD), shield) << "shown again, not made again";
    devices.DeSpawnDevice(*shield);
    EXPECT_FALSE(shield->ActiveSelf());
    // The anchor exists by now, so this null comes from the skill having no device.
    EXPECT_EQ(devices.SpawnDevice(SkillType::LASER), nullptr) << "a beam has nothing to hold";

    Engine::Object& stranger = scene.Create("Stranger");
    // Putting down an object the controller did not spawn has to leave it active, or a wrong
    // reference could hide an unrelated part of the scene.
    devices.DeSpawnDevice(stranger);
    EXPECT_TRUE(stranger.ActiveSelf()) << "only its own devices are put down";

    devices.PreLoadSpawnDevice(SkillType::SHIELD);
    Engine::Object* again = devices.DeviceOf(SkillType::SHIELD);
    ASSERT_NE(again, nullptr);
    // A preload makes a new object even though one exists, so a pointer kept from an earlier spawn
    // no longer names the skill's device.
    EXPECT_NE(again, shield);
    EXPECT_FALSE(again->ActiveSelf()) << "preloaded hidden";
}

// In a whole match: a hero's view holds the device of the skill it plays, on its skin's hand, and puts it
// down when the skill's animation ends or the hero falls.
class SkillDevicesMatchTest : public ::testing::Test, protected GameTest::MatchWorld {};

TEST_F(SkillDevicesMatchTest, AHeroHoldsItsSkillsDeviceWhileTheSkillPlaysAndPutsItDownAfter) {
    MatchScene match(scene, display, bundles, MatchChoice{}, log);
    // Waits for play to begin in steps of a thirtieth of a second, giving up after 420 steps, or
    // 14 seconds, so that a match that never starts cannot hang the test.
    for (int i = 0; i < 30 * 14 && match.Controller().MatchState() != Lockstep::GameState::PLAYING; ++i)
        Play(1.0 / 30.0, 1.0 / 30.0);
    Play(0.2, 1.0 / 30.0);
    ASSERT_TRUE(match.Controller().localPlayer);
    PlayerEntity& hero = *match.Controller().localPlayer;
    const DeviceController* devices = hero.Owner().Get<DeviceController>();
    ASSERT_TRUE(devices) << "every hero view has its devices";
    ASSERT_TRUE(devices->ParentRef());
    EXPECT_EQ(devices->ParentRef()->Parent(), &hero.SkinRenderer()->Owner()) << "held in the skin's hand";

    // As the simulation's cast event starts the skill's animation.
    hero.AnimationView.PlayAnimOfSkill(SkillType::SHIELD);
    const Engine::Object* shield = devices->DeviceOf(SkillType::SHIELD);
    ASSERT_TRUE(shield);
    EXPECT_TRUE(shield->ActiveInHierarchy());
    const Engine::MeshRenderer* renderer = shield->Get<Engine::MeshRenderer>();
    EXPECT_TRUE(renderer && renderer->mesh && renderer->material) << "with its model";
    // The length comes from the match's own animation table, so the waits below follow the clip if
    // it is changed.
    const float clip = match.Controller().heroContext->animations.GetTimeDurationBySkillType(SkillType::SHIELD);
    ASSERT_GT(clip, 0.0f);
    Play(clip * 0.5, 1.0 / 30.0);
    EXPECT_TRUE(shield->ActiveSelf()) << "held while the skill plays";
    // Together with the first half this passes the clip's end by 0.2 seconds, six steps of slack
    // for the animation to finish and the device to be hidden.
    Play(clip * 0.5 + 0.2, 1.0 / 30.0);
    EXPECT_FALSE(shield->ActiveSelf()) << "put down when its animation ends";

    hero.AnimationView.PlayAnimOfSkill(SkillType::SHIELD);
    // No time passes between the two casts, so the shield has to be put down by the second call
    // itself and not by a later frame.
    hero.AnimationView.PlayAnimOfSkill(SkillType::TIMER_BOMB);
    EXPECT_FALSE(shield->ActiveSelf()) << "one device at a time";
    hero.AnimationView.OnDie();
    // The bomb's device exists because of the cast above; without that cast this lookup could give
    // null.
    EXPECT_FALSE(devices->DeviceOf(SkillType::TIMER_BOMB)->ActiveSelf()) << "dropped at death";
    hero.AnimationView.PlayAnimOfSkill(SkillType::LASER);
    EXPECT_FALSE(hero.AnimationView.HoldsDevice()) << "a beam has nothing to hold";
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
