#include "client/match/flow/match_screens.h"

#include <gtest/gtest.h>

#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

class MatchScreensTest : public ::testing::Test {
protected:
    // Moves the clock before each frame, so the frame already sees the new time; 0.5 seconds comes
    // to about 30 frames.
    void Pass(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            clock.Advance(1.0 / 60.0);
            loop.RunFrame();
        }
    }
    // The type is written both on the template's component and in the returned config, so a
    // spawned screen can be told by its own screenType.
    ScreenConfig Template(ScreenType type) {
        Engine::Object& o =
            scene.CreateTemplate("screen", [&](Engine::Object& t) { t.Add<ScreenBase>().screenType = type; });
        return {type, Engine::Ref<ScreenBase>(o.Require<ScreenBase>())};
    }

    Engine::Scene scene;
    Engine::VirtualClock clock;
    // Built from the scene and the clock, so it must stay declared after them.
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(MatchScreensTest, ShowsOneScreenAtATimeFromItsPool) {
    ScreenManager& screens = scene.Create("screens").Add<ScreenManager>();
    screens.Register({Template(ScreenType::GAME_PLAY), Template(ScreenType::GAME_OVER), Template(ScreenType::REWARD)});
    EXPECT_EQ(screens.Current(), nullptr);

    ScreenBase* play = screens.ShowScreenByType(ScreenType::GAME_PLAY);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->screenType, ScreenType::GAME_PLAY);
    EXPECT_EQ(play->Owner().Parent(), &screens.Owner());
    EXPECT_EQ(play->Owner().LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(play->Owner().ActiveSelf());
    EXPECT_EQ(screens.ShowScreenByType(ScreenType::GAME_PLAY), play) << "the current type spawns nothing";
    EXPECT_EQ(screens.Owner().ChildCount(), 1u);

    EXPECT_EQ(screens.NextScreen(ScreenType::REWARD_EVENT), nullptr) << "an unregistered type";
    EXPECT_EQ(screens.Current(), play);
    EXPECT_TRUE(play->Owner().ActiveSelf()) << "and the current screen stays shown";

    ScreenBase* over = screens.NextScreen(ScreenType::GAME_OVER);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->screenType, ScreenType::GAME_OVER);
    EXPECT_FALSE(play->Owner().ActiveSelf()) << "the next screen hides the one before";
    screens.HideScreenByType(ScreenType::GAME_OVER);
    EXPECT_FALSE(over->Owner().ActiveSelf());

    // The game-over screen is hidden but still out of its pool here. Despawning returns it and
    // resets the current type, yet the manager remembers the last type, which OnSceneLoaded shows
    // again. GAME_OVER is second in the registered list, and its pool is "screen1".
    screens.DespawnAllScreen();
    EXPECT_EQ(screens.CurrentType(), ScreenType::NONE);
    EXPECT_EQ(scene.GetPools().IdleCount("screen1"), 1u) << "the game-over screen went back to its pool";
    screens.OnSceneLoaded();
    EXPECT_EQ(screens.CurrentType(), ScreenType::GAME_OVER);
    EXPECT_EQ(scene.GetPools().IdleCount("screen1"), 0u) << "and is taken again";
}

TEST_F(MatchScreensTest, ARepeatedOrMissingScreenIsAFaultOfTheList) {
    ScreenManager& screens = scene.Create("screens").Add<ScreenManager>();
    EXPECT_THROW(screens.Register({Template(ScreenType::REWARD), Template(ScreenType::REWARD)}), std::invalid_argument);
    // An entry with an empty screen reference is refused at registration, not when it is first
    // shown.
    EXPECT_THROW(screens.Register({ScreenConfig{ScreenType::GAME_OVER, {}}}), std::invalid_argument);
}

TEST_F(MatchScreensTest, TheReadyTextSpringsBackAndHidesWithOrWithoutAnEnding) {
    Engine::Object& root = scene.Create("ready");
    Engine::Object& text = scene.Create("text", &root);
    ReadyScreen& ready = root.Add<ReadyScreen>();
    ready.tranTextReady = Engine::Ref<Engine::Object>(text);
    // Starts hidden, so StartEffect has to switch the object on itself.
    root.SetActive(false);

    int ended = 0;
    ready.StartEffect([&] { ++ended; });
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_FLOAT_EQ(text.LocalScale().x, ReadyScreen::kStartScale);
    Pass(0.5);
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.0f) << "back to its own size";
    EXPECT_TRUE(root.ActiveSelf());
    // 1.6 seconds in all: the text is back to size by 0.5, then stays up for a while before the
    // ending runs and the object hides.
    Pass(1.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(root.ActiveSelf());

    ready.StartEffect();
    EXPECT_FLOAT_EQ(text.LocalScale().x, ReadyScreen::kStartScale) << "from its own size, not the spring's";
    Pass(1.6);
    EXPECT_FALSE(root.ActiveSelf()) << "hidden without an ending too";
    // The first run's ending is not kept for a run started without one.
    EXPECT_EQ(ended, 1);
}

struct Models final : HeroModelSource {
    Engine::Scene& scene;
    int given = 0, back = 0;
    bool none = false;
    explicit Models(Engine::Scene& s) : scene(s) {}
    Engine::Object* SpawnHeroModel(Lockstep::HeroType, int32_t skin, Engine::Object& slot) override {
        // Returns before counting, so a skin without a model never shows up in the totals.
        if (none) return nullptr;
        ++given;
        return &scene.Create("skin" + std::to_string(skin), &slot);
    }
    void DespawnModel(Engine::Object& model) override {
        ++back;
        scene.Destroy(model);
    }
};

TEST_F(MatchScreensTest, TheConfirmationSlotShowsTheSkinOverTheScreenAndGivesItBack) {
    CharacterConfirm& slot = scene.Create("slot").Add<CharacterConfirm>();
    Models models(scene);
    EXPECT_FALSE(slot.IsAvailale());
    slot.Save(Lockstep::HeroType::VIPER_0b, 3);
    EXPECT_TRUE(slot.IsAvailale());
    slot.ShowModel(models);
    ASSERT_NE(slot.Model(), nullptr);
    EXPECT_EQ(slot.Model()->Name(), "skin3");
    EXPECT_FLOAT_EQ(slot.Model()->LocalPosition().z, CharacterConfirm::kOverlayZ);
    slot.ShowModel(models);
    EXPECT_EQ(models.back, 1) << "a second show gives the first model back";
    // Dispose takes no source, so the slot gives the model back through the one ShowModel
    // received, which must still be alive. It also forgets the saved choice.
    slot.Dispose();
    EXPECT_EQ(models.back, 2);
    EXPECT_EQ(slot.Model(), nullptr);
    EXPECT_FALSE(slot.IsAvailale());
    slot.Dispose();
    EXPECT_EQ(models.back, 2) << "nothing to give back";

    models.none = true;
    // The choice has to be saved anew, since Dispose cleared it.
    slot.Save(Lockstep::HeroType::VIPER_0b, 9);
    slot.ShowModel(models);
    EXPECT_EQ(slot.Model(), nullptr) << "a skin without a model shows nothing";
}

}  // namespace
}  // namespace Game
