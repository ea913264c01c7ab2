#include "client/match/gameover/effect_end_game_controller.h"
#include "tests/client/match/hud/match_hud_world.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Boxes and bombs carry their health bars in every survival mode.
class SurvivalHudTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::InGameMode> {};

TEST_P(SurvivalHudTest, TheSurvivalHudCountsHeroesLeftAndBarsTheObjectsThatCanBeHit) {
    auto match = Start(GetParam());
    Play(14.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    SurvivalGUI* survival = match->Hud()->Survival();
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(match->Hud()->ScoreBoard(), nullptr) << "survival has no top scoreboard";
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    const bool solo = GetParam() == Lockstep::InGameMode::SOLO_SURVIVAL;
    EXPECT_EQ(survival->TeamLeftTitle(), env.text(solo ? "SURVIVAL_HR" : "SURVIVAL_TL").value());
    EXPECT_EQ(survival->TeamLeftCount(), std::to_string(frame.Global().SurvivalGameController.TeamLeftInMaps));
    // A bar shows only over a box near the camera that can be hit (a small one, or a big one once open) and
    // over a bomb on the move, with the health the frame holds.
    int hittable = 0;
    for (const auto& [ref, view] : match->World().Listener().BoxItemEntityRefDictionary) {
        const std::optional<BoxState> box = ReadBoxState(frame, ref);
        if (!view || !box || view->isCulled || view->wasDestroy) continue;
        const bool open = !view->IsBig() || box->currentTimeDelay <= 0.1f;
        EXPECT_EQ(view->HpGUI() != nullptr, open && box->health.CurrentHealth > Lockstep::FP::_0);
        hittable += view->HpGUI() ? 1 : 0;
    }
    for (const auto& [ref, view] : match->World().Listener().BoomEntityRefDictionary) {
        if (!view) continue;
        EXPECT_EQ(view->HpGUI() != nullptr, view->currentState == 2) << "a bomb is barred as it walks";
        hittable += view->HpGUI() ? 1 : 0;
    }
    ASSERT_GT(hittable, 0) << "boxes stand near the start";
    EXPECT_EQ(match->Hud()->ObjectBars().size(), static_cast<size_t>(hittable));
    // Each bar sits on its object's screen point, as the camera sees it now, unless that would put it under a
    // panel: then it is held clear, straight below or above or just beside the panel, as a hero's bars are.
    GamePlayGUI& gui = match->Hud()->Gui();
    const Engine::Rect contain = gui.PlayerGuiContainObject().Require<Engine::UiNode>().CanvasRect();
    const float perUnit = canvas->Metrics().pixelsPerUnit;
    auto underAPanel = [&](const InteractiveHpGUI& bar) {
        const Engine::UiNode& node = bar.Owner().Require<Engine::UiNode>();
        const glm::vec2 at = node.position;
        for (const Engine::Rect& panel : gui.KeepOut()) {
            const float left = panel.x - contain.x, top = panel.y - contain.y;
            if (at.x + node.size.x / 2 > left && at.x - node.size.x / 2 < left + panel.width && at.y > top &&
                at.y - node.size.y < top + panel.height)
                return true;
        }
        return false;
    };
    for (const InteractiveHpGUI* bar : match->Hud()->ObjectBars()) {
        EXPECT_NE(bar->ShownHealth(), "0");
        EXPECT_NE(bar->ShownHealth(), " ");
        EXPECT_TRUE(bar->Owner().ActiveInHierarchy());
        const glm::vec2 pixel = match->Camera().camera.WorldToScreen(bar->GetCurrentPos(), display.GetDevice().Size());
        const glm::vec2 at = bar->Owner().Require<Engine::UiNode>().position;
        if (at.x < -1000.0f) {
            // Put off the screen whole: only a bar whose object's point is off the screen goes.
            const glm::vec2 screen = display.GetDevice().Size();
            EXPECT_TRUE(pixel.x < 0 || pixel.y < 0 || pixel.x > screen.x || pixel.y > screen.y)
                << pixel.x << ", " << pixel.y;
            continue;
        }
        // Placed on a whole pixel, in its own column or in one just beside a panel.
        const float width = bar->Owner().Require<Engine::UiNode>().size.x;
        const bool beside = std::ranges::any_of(gui.KeepOut(), [&](const Engine::Rect& panel) {
            const float left = panel.x - contain.x - 4.0f - width / 2, right = left + panel.width + 8.0f + width;
            return std::abs(at.x - left) < 0.01f || std::abs(at.x - right) < 0.01f;
        });
        if (!beside) {
            EXPECT_NEAR(at.x, pixel.x / perUnit - contain.x, 1.0f / perUnit);
        }
        EXPECT_FALSE(underAPanel(*bar));
        for (const auto& [heroRef, view] : match->Controller().characterViewDictionary) {
            if (const MyPlayerGUI* overhead = match->Hud()->OverheadOf(heroRef)) {
                EXPECT_LT(bar->Owner().SiblingIndex(), overhead->Owner().SiblingIndex())
                    << "an object's bar is drawn behind the heroes' bars";
            }
        }
    }
    // A box whose point lands in the middle of the radar has its bar held below the radar.
    InteractiveSurvivalEntity* barred = nullptr;
    for (const auto& [ref, view] : match->World().Listener().BoxItemEntityRefDictionary)
        if (view && view->HpGUI()) barred = view.Get();
    ASSERT_NE(barred, nullptr);
    const Engine::Object* radarPanel = match->Hud()->Minimap().Owner().Find("rectTransform");
    ASSERT_NE(radarPanel, nullptr);
    const Engine::Rect radar = radarPanel->Require<Engine::UiNode>().CanvasRect();
    const glm::vec2 middle = glm::vec2{radar.x + radar.width / 2, radar.y + radar.height / 2} * perUnit;
    const glm::vec3 ground = match->Camera().camera.ScreenToGround(middle, display.GetDevice().Size(), barred->YPos);
    barred->Owner().SetPosition({ground.x, barred->Owner().Position().y, ground.z});
    Play(1.0 / 60.0);
    const InteractiveHpGUI* held = barred->HpGUI();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(underAPanel(*held));
    EXPECT_GE(held->Owner().Require<Engine::UiNode>().position.y, radar.y + radar.height - contain.y)
        << "held below the radar";
    EXPECT_FALSE(survival->SafezoneCountdown().empty());
    EXPECT_EQ(match->Hud()->FixedMarkers(NewMapMarkerType::BIG_BOX).size(),
              CountOnRadar(frame, NewMapMarkerType::BIG_BOX));
    EXPECT_EQ(match->Hud()->FixedMarkers(NewMapMarkerType::HP).size(), CountOnRadar(frame, NewMapMarkerType::HP));
}

// The local hero's blows on a box fly their damage off its bar, nobody else's do; a broken box's bar goes
// at once, though the broken box stays in the frame a while as rubble.
TEST_F(MatchHudTest, ABoxBarFliesTheLocalHerosDamageAndGoesWhenTheBoxBreaks) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    BoxCullableEntity* box = nullptr;
    for (const auto& [ref, view] : match->World().Listener().BoxItemEntityRefDictionary)
        if (view && view->HpGUI()) box = &*view;
    ASSERT_NE(box, nullptr);
    Lockstep::EntityRef other{};
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (ref != controller.localPlayer->entityRef) other = ref;
    auto hit = [&](Lockstep::EntityRef dealer, int damage) {
        Lockstep::EventOnBoxItemTakeDamage e;
        e.entityRef = {box->entityRef._index, box->entityRef._version};
        e.Damage = Lockstep::FP::FromInt(damage);
        e.entityDealDmg = dealer;
        controller.GetRunner()->Events().Notify(Lockstep::EventOnBoxItemTakeDamage::kId, e);
    };
    hit(other, 40);
    EXPECT_TRUE(box->HpGUI()->FlyingTextsShown().empty()) << "another hero's blow flies nothing";
    hit(controller.localPlayer->entityRef, 120);
    EXPECT_EQ(box->HpGUI()->FlyingTextsShown(), std::vector<std::string>{"120"});
    const size_t bars = match->Hud()->ObjectBars().size();
    Lockstep::EventOnDestroyBox broken;
    broken.entityRef = {box->entityRef._index, box->entityRef._version};
    controller.GetRunner()->Events().Notify(Lockstep::EventOnDestroyBox::kId, broken);
    EXPECT_EQ(box->HpGUI(), nullptr);
    EXPECT_EQ(match->Hud()->ObjectBars().size(), bars - 1);
    Play(0.5);
    EXPECT_EQ(box->HpGUI(), nullptr) << "the rubble gets no bar back";
}

// A fallen survivor who leaves by the death panel's exit ends the match for themselves: the end effect plays
// once, and the simulation's own end later does not play it again.
TEST_F(MatchHudTest, TheDeathPanelsExitEndsTheMatchForTheFallenPlayerWithOneEndEffect) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    int effects = 0, overs = 0;
    controller.OnEffectEndGame.Connect(controller, [&effects] { ++effects; });
    controller.OnGameOver.Connect(controller, [&overs] { ++overs; });
    SurvivalGUI& survival = *match->Hud()->Survival();
    survival.SetShowDeathPanel(true);
    survival.OnClickBtnExitHandler();
    EXPECT_TRUE(survival.ExitPressed());
    EXPECT_FALSE(survival.DeathPanelShown());
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(overs, 1) << "the match's end runs for the player who left";
    EXPECT_EQ(controller.gameState, Lockstep::GameState::GameOver);
    survival.OnClickBtnExitHandler();
    controller.gameLogic->OnChangeGameState(Lockstep::GameState::GameOver);  // the simulation ends later
    EXPECT_EQ(effects, 1) << "the end effect plays once";
    EXPECT_EQ(overs, 1);
    // The world blurs in over the effect, and stays blurred under the result.
    const EffectEndGameController& end = match->Hud()->EndEffect();
    Play(GameOverManager::kEndEffectSeconds / 2);
    ASSERT_TRUE(end.Shown());
    const float halfway = end.blurCamera->Look().blur;
    EXPECT_GT(halfway, 0.0f);
    Play(GameOverManager::kEndEffectSeconds / 2 + 0.5);
    EXPECT_FALSE(match->Hud()->Gui().Owner().ActiveSelf()) << "the fight's HUD makes way for the result";
    EXPECT_TRUE(end.Shown());
    EXPECT_GT(end.blurCamera->Look().blur, halfway);
}

// A survivor knocked out in third place or worse is offered the death panel's way out, and the controls go
// dark under it. A duo survivor downed while the teammate stands has no place yet (the teammate may still
// bring them back) and is not: the controls stay.
class DeathPlaceTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::InGameMode> {};

TEST_P(DeathPlaceTest, TheDeathPanelShowsOnlyForAPlaceWorseThanSecondAndTakesTheControls) {
    auto match = Start(GetParam());
    GameTest::MatchControls controls(scene, display, bundles, *match);
    // The local hero falls as play begins. The bots roam from the count-down on, and the bot teammate, whose
    // partner here stands idle, meets the nearest team alone and may be down a few seconds into play.
    for (int frames = 0; frames < 20 * 60 && match->Controller().MatchState() != Lockstep::GameState::PLAYING; ++frames)
        Play(1.0 / 60.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    ASSERT_TRUE(controls.Panel().IsShown());
    const Lockstep::EntityRef me = match->Controller().localPlayer->entityRef;
    for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
        if (view && !view->IsMainPlayer && view->isTeamWithMain) {
            ASSERT_FALSE(HeroOf(*match, ref)->HeroStats.IsDie) << "the teammate stands";
        }
    }
    KnockOut(*match, me);
    Play(0.2);
    const Lockstep::Hero& hero = *HeroOf(*match, me);
    ASSERT_TRUE(hero.HeroStats.IsDie);
    const bool solo = GetParam() == Lockstep::InGameMode::SOLO_SURVIVAL;
    EXPECT_EQ(hero.SurvivalInfor.CurrentPlace >= 3, solo) << "solo: one of many; duo: no place yet";
    EXPECT_EQ(match->Hud()->Survival()->DeathPanelShown(), solo);
    EXPECT_EQ(controls.Panel().IsShown(), !solo);
    if (solo) return;
    // The teammate falls too: the team is out, and its place is the downed hero's.
    for (const auto& [ref, view] : match->Controller().characterViewDictionary)
        if (view && !view->IsMainPlayer && view->isTeamWithMain) KnockOut(*match, ref);
    Play(0.2);
    ASSERT_GE(HeroOf(*match, me)->SurvivalInfor.CurrentPlace, 3);
    EXPECT_TRUE(match->Hud()->Survival()->DeathPanelShown());
    EXPECT_FALSE(controls.Panel().IsShown());
}

INSTANTIATE_TEST_SUITE_P(SoloAndDuo, DeathPlaceTest,
                         ::testing::Values(Lockstep::InGameMode::SOLO_SURVIVAL, Lockstep::InGameMode::DUAL_SURVIVAL));

// The controls gone dark under the death panel take no touch: all of its exit button is the exit's to press, at
// a phone's 16:9 and a tablet's 4:3, and the talk buttons that were under the thumb are not pressed.
class DeathPanelExitTest : public MatchHudTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    DeathPanelExitTest() : MatchHudTest(GetParam().x, GetParam().y) {}
};

TEST_P(DeathPanelExitTest, EveryTapOnTheExitReachesIt) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    // The controls on the HUD's canvas and over it, as the game lays them.
    Engine::LayoutTypes types;
    Engine::AddStandardWidgets(types);
    AddControlsTypes(types);
    MyPlayerControl& panel =
        match->AttachControls(*canvas, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types, env);
    Play(14.0);
    ASSERT_TRUE(panel.IsShown());
    KnockOut(*match, match->Controller().localPlayer->entityRef);
    Play(0.2);
    ASSERT_TRUE(match->Hud()->Survival()->DeathPanelShown());
    ASSERT_FALSE(panel.IsShown());
    const Engine::Object* exit = match->Hud()->Survival()->Owner().Find("canvasGroupDeath/deathPanel/btnExit");
    ASSERT_NE(exit, nullptr);
    const Engine::Rect rect = exit->Require<Engine::UiNode>().CanvasRect();
    for (float u : {0.05f, 0.5f, 0.95f})
        for (float v : {0.05f, 0.5f, 0.95f}) {
            const Engine::UiHit hit = canvas->HitTest({rect.x + rect.width * u, rect.y + rect.height * v});
            EXPECT_TRUE(hit.handler && &hit.handler->Owner() == exit && hit.interactable) << u << ", " << v;
        }
    for (const char* talk : {"emoteOpener", "pings/row/attack"}) {
        const Engine::Object* button = panel.Owner().Find(talk);
        ASSERT_NE(button, nullptr) << talk;
        const Engine::Rect at = button->Require<Engine::UiNode>().CanvasRect();
        const Engine::UiHit hit = canvas->HitTest({at.x + at.width * 0.5f, at.y + at.height * 0.5f});
        EXPECT_FALSE(hit.handler && hit.handler->Owner().IsInSubtreeOf(panel.Owner())) << talk << " hidden and live";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeathPanelExitTest, ::testing::Values(glm::ivec2{640, 360}, glm::ivec2{480, 360}),
                         [](const auto& shape) { return shape.param.x == 640 ? "16x9" : "4x3"; });

// A survivor who comes back into the match after falling hears no death again: the late-join sync shows the
// death panel, takes the controls away and points the camera at a hero still standing.
TEST_F(MatchHudTest, ARejoinWhileOutOfASurvivalMatchWatchesAnotherHero) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    ASSERT_TRUE(controller.localPlayer);
    SurvivalGUI& survival = *match->Hud()->Survival();
    Lockstep::Frame& frame = *controller.CurrentFrame();
    // Standing, a late joiner keeps its controls, its own camera and no panel.
    controller.SyncStateWhenLate(frame);
    EXPECT_FALSE(survival.DeathPanelShown());
    const PlayerEntity* own = match->Camera().Follower();
    EXPECT_TRUE(!own || own == &*controller.localPlayer);
    HeroOf(*match, controller.localPlayer->entityRef)->HeroStats.IsDie = true;
    controller.SyncStateWhenLate(frame);
    EXPECT_TRUE(survival.DeathPanelShown());
    EXPECT_TRUE(controller.localPlayer->heroViewStats.IsDie);
    const PlayerEntity* watched = match->Camera().Follower();
    ASSERT_NE(watched, nullptr);
    EXPECT_NE(watched, &*controller.localPlayer);
    EXPECT_FALSE(watched->heroViewStats.IsDie);
}

// Out of a survival match the camera watches the living, never the fallen hero's spot: a local hero downed by the
// zone watches someone standing; when that one falls, the camera goes to its killer; a fall elsewhere moves nothing.
TEST_F(MatchHudTest, OutOfASurvivalMatchTheCameraWatchesTheLiving) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    PlayerEntity& local = *controller.localPlayer;
    auto fall = [&](const PlayerEntity& dier, const PlayerEntity* killer) {
        Lockstep::Frame& frame = *controller.CurrentFrame();
        Lockstep::HealthRules::DealDamageByMaxHealthPercent(frame, Lockstep::FP::FromInt(2),
                                                            *frame.GetEntity(dier.entityRef));
        Lockstep::EventOnHeroDeath death;
        death.HeroRef = {dier.entityRef._index, dier.entityRef._version};
        if (killer) death.KillerRef = {killer->entityRef._index, killer->entityRef._version};
        death.Raise(match->Manager().GetRunner()->Events());
        Play(0.1);
    };
    fall(local, nullptr);
    ASSERT_TRUE(local.heroViewStats.IsDie);
    const PlayerEntity* watched = match->Camera().Follower();
    ASSERT_NE(watched, nullptr);
    EXPECT_NE(watched, &local);
    EXPECT_FALSE(watched->heroViewStats.IsDie);
    EXPECT_FALSE(match->Camera().IsZoomedOut());

    std::vector<PlayerEntity*> others;
    for (const auto& [ref, view] : controller.characterViewDictionary)
        if (view && view.Get() != watched && !view->IsMainPlayer && !view->heroViewStats.IsDie)
            others.push_back(&*view);
    ASSERT_GE(others.size(), 2u);
    fall(*others[0], others[1]);
    EXPECT_EQ(match->Camera().Follower(), watched) << "another hero's fall moves nothing";
    fall(*watched, others[1]);
    EXPECT_EQ(match->Camera().Follower(), others[1]) << "the watched hero's killer is watched next";
}

INSTANTIATE_TEST_SUITE_P(EverySurvivalMode, SurvivalHudTest,
                         ::testing::Values(Lockstep::InGameMode::SOLO_SURVIVAL, Lockstep::InGameMode::DUAL_SURVIVAL,
                                           Lockstep::InGameMode::SQUAD_SURVIVAL),
                         [](const ::testing::TestParamInfo<Lockstep::InGameMode>& mode) {
                             switch (mode.param) {
                                 case Lockstep::InGameMode::SOLO_SURVIVAL:
                                     return std::string("Solo");
                                 case Lockstep::InGameMode::DUAL_SURVIVAL:
                                     return std::string("Duo");
                                 default:
                                     return std::string("Squad");
                             }
                         });

}  // namespace
}  // namespace Game
