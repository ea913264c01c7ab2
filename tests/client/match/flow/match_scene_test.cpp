#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "client/audio/audio_manager.h"
#include "client/data/config/lockstep_runtime_config.h"
#include "client/match/audio/match_audio.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/controls/vibration.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/hud/scores/game_start_effect.h"
#include "client/match/match_scene.h"
#include "client/match/view/effects/match_effects.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/world_views.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "sim/core/frame/frame.h"
#include "sim/match/match_assembly.h"
#include "tests/client/common/placed_manager.h"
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

// A runtime configuration that points a mode at another map plays that map, its walls and its name alike.
TEST_F(MatchSceneTest, AModePointedAtAnotherMapPlaysThatMap) {
    Lockstep::MatchRoster roster;
    Lockstep::LoadRoster(bundles.Read("sim/assets.json"), "sim/assets.json", roster);
    RuntimeConfigFile file;
    file.gameDataConfigs = std::vector<GameDataByGameMode>{{Lockstep::InGameMode::KING, "mode-king"}};
    file.defaultGameData = "mode-king";
    file.listMapByInGameMode = {{Lockstep::InGameMode::KING, {{Rules::ArenaType::RECRUIT, "msurvival"}}}};
    file.fallBackMap = {Rules::ArenaType::RECRUIT, "mking"};
    LockstepRuntimeConfig runtime = LockstepRuntimeConfig::FromFile(file);
    runtime.ListHeroConfigLinks(Lockstep::HeroLinksOf(roster.assets));
    runtime.ListSkillDataLinks(Lockstep::SkillLinksOf(roster.assets));
    MatchChoice choice;
    choice.mode = Lockstep::InGameMode::KING;
    choice.content.runtimeConfig = &runtime;
    MatchScene match(scene, display, bundles, choice, log);
    EXPECT_EQ(match.MapFile(), "survival.txt");
    const Lockstep::TextMap& played = match.Manager().Match()->Grid();
    EXPECT_EQ(played.rows, Lockstep::ParseTextMap(bundles.Read("maps/survival.txt")).rows) << "the named map's walls";
    EXPECT_NE(played.rows, Lockstep::ParseTextMap(bundles.Read("maps/king.txt")).rows);
}

// The match is built on the controller its mode's template made, which goes with the match; a template that
// makes no controller is refused by name and leaves nothing in the scene.
TEST_F(MatchSceneTest, TheMatchTakesOverTheControllerItsTemplateMade) {
    {
        MatchScene match(scene, display, bundles, MatchChoice{}, log);
        EXPECT_EQ(match.Controller().Owner().Name(), kGameControllerTemplate);
        EXPECT_TRUE(match.Controller().Owner().IsInSubtreeOf(match.Root()));
    }
    Play(0.05);
    EXPECT_EQ(scene.FindObject(kGameControllerTemplate), nullptr) << "the controller went with its match";

    const Base::JsonValue none = Base::ParseJson(R"({"root": {"node": "no_controller"}})");
    try {
        InstantiateGameController(scene, nullptr, none, Engine::LayoutEnv{}, "ui/layouts/no_controller.json");
        ADD_FAILURE() << "a template without a controller was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ui/layouts/no_controller.json makes no NewGameController"),
                  std::string::npos)
            << e.what();
    }
    Play(0.05);
    EXPECT_EQ(scene.FindObject("no_controller"), nullptr);
}

// The controller outlives its match until the end of the frame: what it calls back into the match in that time
// does nothing, however often it calls.
TEST_F(MatchSceneTest, TheControllersCallsIntoAMatchThatHasGoneDoNothing) {
    auto match = std::make_unique<MatchScene>(scene, display, bundles, MatchChoice{}, log);
    Play(1.0);
    NewGameController& controller = match->Controller();
    match.reset();
    ASSERT_TRUE(controller.Owner().IsDestroying()) << "marked, and still there until the frame ends";
    ASSERT_TRUE(controller.onViewsUpdated && controller.starSpawnerStep);
    for (int i = 0; i < 3; ++i) {
        controller.onViewsUpdated();
        controller.starSpawnerStep();
    }
    Play(0.05);
    EXPECT_EQ(scene.FindObject(kGameControllerTemplate), nullptr);
    EXPECT_EQ(log.errors, 0);
}

// The parts the match takes from its controller are the first of each kind in it or below it, however deep and
// whether or not they are on; a template without them gives none of them.
TEST_F(MatchSceneTest, TheControllersPartsAreTheFirstOfEachKindBelowItInactiveOnesIncluded) {
    const Base::JsonValue layout = Base::ParseJson(R"({"component": "NewGameController", "root": {
      "node": "controller", "children": [
        {"node": "show", "active": false, "children": [
          {"node": "intro", "component": "GameStartEffect"},
          {"node": "ring", "children": [{"node": "middle", "component": "SpawnStarMid"}]}]},
        {"node": "effects", "active": false, "component": "NewEffectController"},
        {"node": "sound", "children": [{"node": "audio", "active": false, "component": "InGameAudioController"}]},
        {"node": "spare", "component": "NewEffectController"}]}})");
    const GameControllerInstance made = InstantiateGameController(scene, nullptr, layout, Engine::LayoutEnv{});
    ASSERT_TRUE(made.controller);
    const Engine::Object& root = made.controller->Owner();
    ASSERT_TRUE(made.startEffect && made.SpawnStar && made.newEffectController && made.ingameAudio);
    EXPECT_EQ(&made.startEffect->Owner(), root.Find("show/intro"));
    EXPECT_EQ(&made.SpawnStar->Owner(), root.Find("show/ring/middle"));
    EXPECT_EQ(&made.newEffectController->Owner(), root.Find("effects")) << "the first, though it is off";
    EXPECT_EQ(&made.ingameAudio->Owner(), root.Find("sound/audio"));

    const GameControllerInstance bare = InstantiateGameController(
        scene, nullptr, Base::ParseJson(R"({"component": "NewGameController", "root": {"node": "bare"}})"),
        Engine::LayoutEnv{});
    EXPECT_TRUE(bare.controller);
    EXPECT_FALSE(bare.startEffect || bare.SpawnStar || bare.newEffectController || bare.ingameAudio);
}

// A controller without the parts plays its match all the same: no intro, middle ring, one-shot effect or sound.
TEST_F(MatchSceneTest, AMatchOnAControllerWithoutItsPartsPlaysWithoutThem) {
    auto ready = std::make_unique<MatchPreparation>(bundles, MatchChoice{});
    while (!ready->Step()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const GameControllerInstance bare = InstantiateGameController(
        scene, nullptr, Base::ParseJson(R"({"component": "NewGameController", "root": {"node": "bare"}})"),
        Engine::LayoutEnv{});
    MatchScene match(scene, display, bundles, std::move(ready), log, bare);
    MatchAudio& audio = match.AttachAudio(bundles, GameTest::PlaceManager<AudioManager>(scene));
    Play(14.0);
    EXPECT_EQ(match.Controller().MatchState(), Lockstep::GameState::PLAYING);
    EXPECT_EQ(match.World().StarMid(), nullptr);
    EXPECT_EQ(match.Effects().Effects(), nullptr);
    EXPECT_EQ(match.Effects().ActiveEffect(NewEffectType::EXPLOSION_4A_EXPLORE, glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(audio.Audio(), nullptr);
    EXPECT_EQ(log.errors, 0);
}

// The god mode, the upper cut and the meteor slam shake the camera from their skill views: the local hero's own
// is felt, as is a hero's near it, and one far across the map is not.
TEST_F(MatchSceneTest, ASkillViewsShakeMovesTheCameraWhenItIsNearTheLocalHero) {
    MatchScene match(scene, display, bundles, MatchChoice{}, log);
    Play(13.0);
    ASSERT_TRUE(match.Controller().localPlayer);
    PlayerEntity& me = *match.Controller().localPlayer;
    Vibration& shake = match.Root().Require<Vibration>();
    const PlayerEntity* far = nullptr;
    for (const auto& [ref, hero] : match.Controller().characterViewDictionary)
        if (hero && glm::length(hero->Owner().Position() - me.Owner().Position()) > 10.0f) far = &*hero;
    ASSERT_NE(far, nullptr) << "the other side starts across the map";
    ASSERT_FALSE(shake.IsShaking());

    far->ShakeCamera(static_cast<uint8_t>(Lockstep::ShakeType::BEYOND_GOD));
    Play(0.05);
    EXPECT_FALSE(shake.IsShaking()) << "too far to be felt";

    const glm::vec3 before = match.Camera().camera.target;
    me.ShakeCamera(static_cast<uint8_t>(Lockstep::ShakeType::BEYOND_GOD));
    Play(0.05);
    EXPECT_TRUE(shake.IsShaking());
    EXPECT_GT(glm::length(shake.PositionOffset()), 0.01f);
    EXPECT_GT(glm::length(match.Camera().camera.target - before), 0.01f) << "the picture sways";
}

}  // namespace
}  // namespace Game
