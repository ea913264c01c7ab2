#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "client/data/config/table_files.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/game_play_setting.h"
#include "client/match/hud/hud_types.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/spawn_gui.h"
#include "client/match/hud/survival_gui.h"
#include "client/match/view/player_entity.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout.h"

// The widgets' own rules are driven through a real match in match_hud_test.cpp; what needs no match is here.
namespace Game {
namespace {

TEST(HudGamePlaySetting, TheBoardGetsWholeSecondsRoundedDownAndNoneInTheTutorial) {
    GamePlaySetting setting;
    setting.Initiate(false, nullptr);
    setting.SetTimer(15.99f, Lockstep::GameState::PLAYING);
    EXPECT_EQ(setting.LastPassed(), 15);
    setting.SetTimer(15.0f, Lockstep::GameState::PLAYING);
    EXPECT_EQ(setting.LastPassed(), 15);
    EXPECT_FLOAT_EQ(setting.GameTime(), 165.0f);

    GamePlaySetting tutorial;
    tutorial.Initiate(true, nullptr);
    tutorial.SetTimer(12.0f, Lockstep::GameState::PLAYING);
    EXPECT_EQ(tutorial.LastPassed(), -1);
}

// One HUD layout of the built content, loaded on its own.
class HudLayoutTest : public ::testing::Test {
protected:
    HudLayoutTest() {
        bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
        env.text = [texts](std::string_view key) { return FindText(*texts, key); };
        // The layouts name icons of the bundles; without a display none is uploaded.
        env.sprite = [this](std::string_view name, const Engine::Texture*& texture) {
            texture = nullptr;
            return bundles.Has(std::string(name) + ".png");
        };
        Engine::AddStandardWidgets(types);
        AddHudTypes(types);
    }
    template <class T>
    T& Load(const std::string& name) {
        const std::string path = "ui/layouts/" + name + ".json";
        return Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path).Require<T>();
    }
    Engine::Scene scene;
    Engine::Bundles bundles;
    Engine::LayoutEnv env;
    Engine::LayoutTypes types;
};

TEST_F(HudLayoutTest, TheRespawnCountdownCallsBackWithTwoSecondsLeftAndHidesAtZero) {
    SpawnGUI& spawn = Load<SpawnGUI>("spawn_gui");
    int called = 0;
    spawn.ShowSpawnScreen(5.0f, [&] { ++called; });
    EXPECT_TRUE(spawn.IsShown());
    EXPECT_EQ(spawn.Shown(), "5");
    for (int i = 0; i < 29; ++i) spawn.Step(0.1f);
    EXPECT_EQ(called, 0);
    spawn.Step(0.11f);
    EXPECT_EQ(called, 1) << "once 2 s are left";
    for (int i = 0; i < 25; ++i) spawn.Step(0.1f);
    EXPECT_EQ(called, 1) << "only once";
    EXPECT_FALSE(spawn.IsShown());

    spawn.ShowSpawnScreen(1.5f, [&] { ++called; });
    spawn.Step(1.0f / 60.0f);
    EXPECT_EQ(called, 2) << "a short delay calls back in its first frame";
}

TEST_F(HudLayoutTest, ABoxBarShowsItsHealthRoundedUpAndGoesFarAwayWithItsObject) {
    InteractiveHpGUI& bar = Load<InteractiveHpGUI>("interactive_hp_gui");
    Lockstep::EntityHealthComponent health;
    health.CurrentHealth = Lockstep::FP::FromRaw(static_cast<int64_t>(12.2 * 65536));
    health.MaxHealth = Lockstep::FP::FromInt(50);
    bar.Init({1, 2, 3}, health);
    EXPECT_EQ(bar.ShownHealth(), "13");
    EXPECT_NEAR(bar.Fill(), 0.244f, 1e-3f);
    EXPECT_EQ(bar.GetCurrentPos(), glm::vec3(1, 2, 3));
    bar.ObjectGone();
    EXPECT_EQ(bar.GetCurrentPos(), InteractiveHpGUI::kGonePosition);
}

TEST_F(HudLayoutTest, TheTintTakesTheColourOfTheLargestRequestAndGoesWithTheLast) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    gui.ShowEffectScreen(ColorSreenType::DANGER);
    gui.ShowEffectScreen(ColorSreenType::KING);
    EXPECT_EQ(gui.Tint().Shown(), ColorSreenType::KING);
    gui.HideEffectScreen(ColorSreenType::KING);
    gui.HideEffectScreen(ColorSreenType::DANGER);
    EXPECT_FALSE(gui.Tint().IsShowing());
    EXPECT_EQ(gui.GetColorScreenEffect(ColorSreenType::NONE), glm::vec4(0.0f)) << "no colour: transparent black";
}

TEST_F(HudLayoutTest, TheSurvivalPanelsFollowTheZoneAndTheBigBox) {
    SurvivalGUI& survival = Load<SurvivalGUI>("survival_gui");
    survival.SetTexts([&](std::string_view key) { return env.text(key).value_or(std::string(key)); });
    survival.InitForSurvival(Lockstep::InGameMode::DUAL_SURVIVAL, 6);
    EXPECT_EQ(survival.TeamLeftTitle(), env.text("SURVIVAL_TL").value());
    survival.UpdateTimerCDBigBox(false, 12);
    EXPECT_TRUE(survival.BigBoxCountdownShown());
    survival.UpdateTimerCDBigBox(true, 11);
    EXPECT_FALSE(survival.BigBoxCountdownShown()) << "hidden while a big box is on the map";
    survival.UpdateTimerCDBigBox(false, 30);
    EXPECT_TRUE(survival.BigBoxCountdownShown()) << "back once none is left";
    survival.EnableTimerShrinking(Lockstep::SurvivalUpdateSafezoneType::SHRINKING, true);
    EXPECT_EQ(survival.SafezoneTitle(), env.text("SURVIVAL_SKI").value());
    survival.SetShowDeathPanel(true);
    EXPECT_TRUE(survival.DeathPanelShown());
}

TEST_F(HudLayoutTest, TheOverheadBarFollowsHealthWithATrailAndWarnsOfDanger) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    Lockstep::Hero hero{};
    hero.EntityHealthComponent.MaxHealth = Lockstep::FP::FromInt(1000);
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(1000);
    bar.Initiate(view, hero, OverheadSide::Mine, "<b>Ann</b>", false, &gui);
    EXPECT_EQ(bar.ShownName(), "<b>Ann</b>") << "a name is shown as written";
    EXPECT_EQ(bar.ShownHealth(), "1000");

    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(600);
    bar.Sync(hero, 0.1f);
    EXPECT_EQ(bar.ShownHealth(), "600");
    EXPECT_FLOAT_EQ(bar.HealthFill(), 0.6f);
    EXPECT_FLOAT_EQ(bar.TrailFill(), 1.0f) << "the trail waits a moment where the bar was";
    for (int i = 0; i < 30; ++i) bar.Sync(hero, 0.1f);
    EXPECT_FLOAT_EQ(bar.TrailFill(), 0.6f) << "then it catches up";
    EXPECT_FALSE(gui.Tint().IsShowing());

    // Exactly 30 % is no danger; below it is.
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(300);
    bar.Sync(hero, 0.1f);
    EXPECT_FALSE(bar.IsShowDanger());
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(299);
    bar.Sync(hero, 0.1f);
    EXPECT_TRUE(bar.IsShowDanger());
    EXPECT_EQ(gui.Tint().Shown(), ColorSreenType::DANGER);
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(800);
    bar.Sync(hero, 0.1f);
    EXPECT_FALSE(gui.Tint().IsShowing()) << "healed, the tint it asked for goes";

    // With the super star the danger line is at half health.
    hero.HeroScore.isHoldingSuper = true;
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(450);
    bar.Sync(hero, 0.1f);
    EXPECT_TRUE(bar.IsShowDanger());
}

TEST_F(HudLayoutTest, StatusLinesWaitTheirTurnAndPlainNoticesAreDroppedWhileOneShows) {
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    PlayerStatusUI& status = bar.MyStatus();
    status.Setup("Skill is cooling down", false);
    EXPECT_TRUE(status.IsShowStatus());
    status.Setup("dropped", false);
    status.Setup("Bonus!", true);
    EXPECT_EQ(status.Waiting(), 1u);
    for (int i = 0; i < 34; ++i) status.Step(0.1f);
    EXPECT_EQ(status.Waiting(), 1u) << "a line lasts three and a half seconds";
    status.Step(0.11f);
    EXPECT_EQ(status.Waiting(), 0u);
    EXPECT_TRUE(status.IsShowStatus()) << "the queued line follows without a gap";
    for (int i = 0; i < 36; ++i) status.Step(0.1f);
    EXPECT_FALSE(status.IsShowStatus());
}

TEST_F(HudLayoutTest, AnEmoteShowsForItsLengthAndAnUnknownOneShowsNothing) {
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    // Each emote of the layout's table is one of our icons.
    const Base::JsonValue layout = Base::ParseJson(bundles.Read("ui/layouts/my_player_gui.json"));
    const Base::JsonValue* fields = layout.Find("fields");
    ASSERT_TRUE(fields && fields->Find("emotes"));
    std::istringstream words(fields->Find("emotes")->AsString());
    int emotes = 0;
    for (std::string word; words >> word; ++emotes) EXPECT_TRUE(bundles.Has(word + ".png")) << word;
    EXPECT_EQ(emotes, 8);
    bar.OnShowEmoji(99, true);
    EXPECT_FALSE(bar.IsShowingEmoji());
    bar.OnShowEmoji(2, true);
    EXPECT_TRUE(bar.IsShowingEmoji());
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    Lockstep::Hero hero{};
    hero.EntityHealthComponent.MaxHealth = hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(100);
    bar.Initiate(view, hero, OverheadSide::Ally, "Bo", false, nullptr);
    bar.OnShowEmoji(2, true);
    for (int i = 0; i < 20; ++i) bar.Sync(hero, 0.1f);
    EXPECT_TRUE(bar.IsShowingEmoji()) << "two plays of a second, and a little";
    bar.Sync(hero, 0.2f);
    EXPECT_FALSE(bar.IsShowingEmoji());
}

TEST_F(HudLayoutTest, AFixedMarkerIsClampedToTheRadarsRimAroundTheReference) {
    MapCanvasController& map = Load<MapCanvasController>("map_canvas");
    const std::string path = "ui/layouts/super_star_marker.json";
    Engine::Object& star = Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path);
    NewMapMarker& marker = map.SpawnFixedMarker(star, {10.0f, 0.0f});
    const float rim = map.PercentMap() * map.Radius_Detect();
    marker.ClampFixedPosInRadarPos({0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(marker.Position().x, rim, 1e-3f) << "ten units east sits on the rim";
    marker.ClampFixedPosInRadarPos({9.0f, 1.0f}, -1.0f);
    EXPECT_NEAR(marker.Position().x, -map.PercentMap(), 1e-3f) << "mirrored, east is on the left";
    EXPECT_NEAR(marker.Position().y, map.PercentMap(), 1e-3f) << "a point south of the reference is below it";
}

}  // namespace
}  // namespace Game
