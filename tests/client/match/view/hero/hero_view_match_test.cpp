#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/hero/hero_view_context.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/hero_animator.h"
#include "client/match/view/hero_models.h"
#include "client/match/view/map/map_view.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/core/report.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

Lockstep::EntityRefHero HeroRef(Lockstep::EntityRef ref) { return {ref._index, ref._version}; }

// Whole offline matches on the built content, watched a frame at a time through the hero views.
class HeroViewMatchTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    MatchChoice Choice(Lockstep::InGameMode mode) {
        MatchChoice choice;
        choice.mode = mode;
        choice.hero = Lockstep::HeroType::VIPER_0b;
        return choice;
    }
    // Steps frames until `done` holds or `seconds` pass; answers whether it held.
    template <class Done>
    bool RunUntil(double seconds, Done done) {
        for (double t = 0; t < seconds; t += 1.0 / 30.0) {
            Play(1.0 / 30.0, 1.0 / 30.0);
            if (done()) return true;
        }
        return false;
    }
    std::vector<PlayerEntity*> Views(MatchScene& match) {
        std::vector<PlayerEntity*> views;
        for (auto& [ref, view] : match.Controller().characterViewDictionary)
            if (view) views.push_back(&*view);
        return views;
    }
};

TEST_F(HeroViewMatchTest, HeroesStandOnTheirMarkersThenVanishAtDeathAndComeBack) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    RunUntil(0.2, [] { return false; });
    const std::vector<PlayerEntity*> views = Views(match);
    ASSERT_EQ(views.size(), 6u);
    for (PlayerEntity* view : views) {
        ASSERT_NE(view->SkinRenderer(), nullptr);
        EXPECT_TRUE(view->SkinRenderer()->visible);
        EXPECT_TRUE(view->Started());
        EXPECT_TRUE(view->myShadow.IsShown()) << "every hero stands on its marker once play starts";
        const bool enemy = !view->isTeamWithMain;
        EXPECT_EQ(view->SkinRenderer()->material->outlineColour == NewPlayerComponent::kOutLineEnemiesColor, enemy);
    }
    const PlayerEntity& local = *match.Controller().localPlayer;
    EXPECT_EQ(local.myShadow.Colour(), GroundMarkerColours{}.GreenText);
    // The camera's glow outline rings the local hero alone, in its marker's green.
    ASSERT_TRUE(match.Camera().camera.glowOutline.has_value());
    EXPECT_EQ(match.Camera().camera.glowOutline->colour, GroundMarkerColours{}.GreenText);
    for (PlayerEntity* view : views) EXPECT_EQ(view->SkinRenderer()->values.glowLayer, view == &local);

    // Somebody dies: it is gone at once, under the burst of its death, until it comes back.
    PlayerEntity* dead = nullptr;
    ASSERT_TRUE(RunUntil(150.0, [&] {
        for (PlayerEntity* v : views)
            if (v->heroViewStats.IsDie) dead = v;
        return dead != nullptr;
    }));
    EXPECT_FALSE(dead->myShadow.IsShown());
    EXPECT_FALSE(dead->SkinRenderer()->visible) << "no fall, no fade: the fallen hero vanishes";
    RunUntil(0.5, [] { return false; });
    if (dead->heroViewStats.IsDie) {
        EXPECT_FALSE(dead->SkinRenderer()->visible);
    }
    ASSERT_TRUE(RunUntil(30.0, [&] { return !dead->heroViewStats.IsDie; }));
    RunUntil(0.1, [] { return false; });
    EXPECT_TRUE(dead->SkinRenderer()->visible);
    EXPECT_FLOAT_EQ(dead->SkinRenderer()->values.tint.a, 1.0f);
    EXPECT_TRUE(dead->myShadow.IsShown());
    EXPECT_NE(dead->AnimationView.GetAnimator()->CurrentState(), kDeathState);
    EXPECT_EQ(log.errors, 0);
}

TEST_F(HeroViewMatchTest, TheLowGraphicsLevelDrawsNoOutlineAndNoGlow) {
    MatchChoice choice = Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    choice.graphics = GraphicsType::LOW;
    MatchScene match(scene, display, bundles, choice, log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    EXPECT_FALSE(match.Camera().camera.glowOutline.has_value());
    for (PlayerEntity* view : Views(match)) EXPECT_EQ(view->SkinRenderer()->material->outlineWidth, 0.0f);
    EXPECT_EQ(log.errors, 0);
}

TEST_F(HeroViewMatchTest, NoLivingHeroLiesInTheDeathPose) {
    MatchChoice choice = Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    choice.seed = 3;
    MatchScene match(scene, display, bundles, choice, log);
    std::map<PlayerEntity*, int> lying;
    int worst = 0;
    RunUntil(120.0, [&] {
        Lockstep::Frame* frame = match.Controller().CurrentFrame();
        if (!frame) return false;
        for (PlayerEntity* v : Views(match)) {
            const Lockstep::Hero* hero = frame->GetHero(HeroRef(v->entityRef));
            if (!hero || !v->AnimationView.GetAnimator()) continue;
            const bool wrong = !hero->HeroStats.IsDie && v->AnimationView.GetAnimator()->CurrentState() == kDeathState;
            lying[v] = wrong ? lying[v] + 1 : 0;
            worst = std::max(worst, lying[v]);
        }
        return false;
    });
    EXPECT_EQ(worst, 0) << "frames a living hero lay in the death pose";
}

TEST_F(HeroViewMatchTest, AnEnemyInABushVanishesWhileAnAllyOnlyFades) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    bool enemyGone = false, allyFaded = false;
    RunUntil(180.0, [&] {
        Lockstep::Frame* frame = match.Controller().CurrentFrame();
        if (!frame) return false;
        for (PlayerEntity* v : Views(match)) {
            const Lockstep::Hero* hero = frame->GetHero(HeroRef(v->entityRef));
            if (!hero || hero->HeroStats.IsDie || !v->heroViewStats.IsInvisible) continue;
            if (!v->isTeamWithMain && v->alpha == 0.0f) {
                enemyGone = true;
                EXPECT_FALSE(v->SkinRenderer()->visible);
            }
            if (v->isTeamWithMain && std::abs(v->alpha - 0.5f) < 0.01f) {
                allyFaded = true;
                EXPECT_TRUE(v->SkinRenderer()->visible);
                EXPECT_NEAR(v->SkinRenderer()->values.tint.a, 0.5f, 0.02f);
            }
        }
        return enemyGone && allyFaded;
    });
    EXPECT_TRUE(enemyGone);
    EXPECT_TRUE(allyFaded);
}

TEST_F(HeroViewMatchTest, TheKingWearsTheCrownAndGrowsAndDropsItWhenHeDies) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::KING), log);
    PlayerEntity* king = nullptr;
    ASSERT_TRUE(RunUntil(180.0, [&] {
        for (PlayerEntity* v : Views(match))
            if (v->heroViewStats.HasSuperStar) king = v;
        return king != nullptr;
    }));
    RunUntil(PlayerEntity::kKingScaleSeconds + 0.1, [] { return false; });
    if (king->heroViewStats.HasSuperStar) {
        EXPECT_TRUE(king->IsShowingCrown());
        EXPECT_FLOAT_EQ(king->SkinScale(), PlayerEntity::kKingScale);
        EXPECT_EQ(king->SkinRenderer()->material, king->KingMaterial());
    }
    ASSERT_TRUE(RunUntil(150.0, [&] { return !king->heroViewStats.HasSuperStar; }));
    RunUntil(PlayerEntity::kKingScaleSeconds + 0.1, [] { return false; });
    EXPECT_FALSE(king->IsShowingCrown());
    EXPECT_FLOAT_EQ(king->SkinScale(), 1.0f);
    EXPECT_NE(king->SkinRenderer()->material, king->KingMaterial());
    EXPECT_EQ(log.errors, 0);
}

// A dropped star is heard where its holder stands, once a drop.
TEST_F(HeroViewMatchTest, ADroppedCrownIsHeardWhereItsHolderStands) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::KING), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().CurrentFrame() != nullptr && !Views(match).empty(); }));
    const Lockstep::Hero* simulated =
        match.Controller().CurrentFrame()->GetHero(HeroRef(Views(match).front()->entityRef));
    ASSERT_NE(simulated, nullptr);
    HeroModels models(bundles);
    HeroViewContext context;
    context.mode = Lockstep::InGameMode::KING;
    std::vector<std::pair<GeneralSoundType, glm::vec3>> heard;
    context.services.playSound = [&](GeneralSoundType sound, glm::vec3 at) { heard.emplace_back(sound, at); };
    PlayerEntity& king = scene.Create("King").Add<PlayerEntity>();
    king.Owner().SetPosition({3.0f, 0.0f, -2.0f});
    king.SetUp(*simulated, models, match.Controller().localPlayerIndex, Lockstep::TeamId::BLUE, &context);
    king.TakeSuperStar(false);
    EXPECT_TRUE(heard.empty()) << "taking it is heard from the pick-up";
    king.DropSuperStar();
    king.DropSuperStar();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, GeneralSoundType::SUPPER_FALL);
    EXPECT_EQ(heard[0].second, glm::vec3(3.0f, 0.0f, -2.0f));
}

// The local hero's view counts its weapon's shots and the casts of each skill button, and times its levels 2
// to 6 by the match timer; another hero's doings count for nothing.
TEST_F(HeroViewMatchTest, TheLocalHerosShotsCastsAndLevelTimesGoToItsBreakDown) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    ASSERT_TRUE(match.Controller().localPlayer);
    PlayerEntity& me = *match.Controller().localPlayer;
    PlayerEntity* other = nullptr;
    for (PlayerEntity* view : Views(match))
        if (view != &me) other = view;
    ASSERT_NE(other, nullptr);
    Lockstep::EventDispatcher& events = match.Manager().GetRunner()->Events();
    Lockstep::Frame& frame = *match.Controller().CurrentFrame();
    auto skillOf = [&](int button) {
        const Lockstep::Hero& hero = *frame.GetHero(HeroRef(me.entityRef));
        return static_cast<uint8_t>(
            frame.FindAsset(hero.SkillButtonController.Skills(button)._SkillDataRef)->skillType);
    };
    for (PlayerEntity* view : {&me, &me, other}) {
        Lockstep::EventHeroFire fire;
        fire.HeroRef = HeroRef(view->entityRef);
        fire.Raise(events);
    }
    for (const auto& [button, code] :
         std::vector<std::pair<int, uint8_t>>{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 1}, {2, 1}}) {
        Lockstep::EventPlayAimOfSKill cast;
        cast.HeroRef = HeroRef(me.entityRef);
        cast.SkillType = skillOf(button);
        cast.code = code;
        cast.Raise(events);
    }
    const int level = me.Level();
    for (int i = 0; i < 7 - level; ++i) {
        Lockstep::EventOnLevelUp up;
        up.HeroRef = HeroRef(me.entityRef);
        up.maxHealth = up.currentHealth = 3000;
        up.Raise(events);
    }
    const PlayerBattleDataBreakDown& counted = me.breakDown;
    EXPECT_EQ(counted.total_Weapon_Trigger, 2);
    EXPECT_EQ(counted.skill_Furry_Trigger, 3) << "a start, a further step and an end";
    EXPECT_EQ(counted.skill_1_Trigger, 1);
    EXPECT_EQ(counted.skill_2_Trigger, 2);
    const int timer = static_cast<int>(std::floor(frame.Global().gameController.currentTimeStartGame.AsDouble()));
    EXPECT_GT(timer, 0);
    ASSERT_EQ(level, 1);
    for (const int32_t at :
         {counted.time_To_LV_2, counted.time_To_LV_3, counted.time_To_LV_4, counted.time_To_LV_5, counted.time_To_LV_6})
        EXPECT_EQ(at, timer);
    EXPECT_EQ(other->breakDown.total_Weapon_Trigger, 0);
}

// A knock-up throws the model off the ground over the knock-up's time and sets it down again; the marker
// stays on the ground and the hero's simulated place is untouched.
TEST_F(HeroViewMatchTest, AKnockUpLiftsTheModelOffItsMarkerAndSetsItDown) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    RunUntil(0.2, [] { return false; });
    PlayerEntity& hero = *match.Controller().localPlayer;
    ASSERT_NE(hero.ForceMove(), nullptr) << "every hero view has its forced-move part";
    Engine::Object& skin = hero.SkinRenderer()->Owner();
    Engine::Object* markerPart = hero.Owner().Find("GroundMarker");
    ASSERT_NE(markerPart, nullptr);
    Engine::Object& marker = *markerPart;
    EXPECT_FLOAT_EQ(skin.LocalPosition().y, 0.0f);
    const float ground = marker.Position().y;

    // As the simulation's knock-up event starts it: 0.8 s, as long as its own.
    hero.ForceMove()->OnForceUpMove(1, true, 0.8f);
    float peak = 0.0f;
    double airborne = 0.0;
    for (double t = 0; t < 1.5; t += 1.0 / 60.0) {
        Play(1.0 / 60.0, 1.0 / 60.0);
        const float lift = skin.LocalPosition().y;
        if (lift > 0.0f) airborne += 1.0 / 60.0;
        peak = std::max(peak, lift);
        EXPECT_NEAR(skin.Position().y, hero.Owner().Position().y + lift, 1e-4f);
        EXPECT_NEAR(marker.Position().y, ground, 1e-4f) << "the marker stays on the ground";
    }
    // A quarter of the throw speed times its time, as near as whole frames of 1/60 s come to it.
    EXPECT_NEAR(peak, 1.0f, 0.05f);
    EXPECT_NEAR(airborne, 0.8, 0.05);
    EXPECT_FLOAT_EQ(skin.LocalPosition().y, 0.0f) << "set down again";
    EXPECT_EQ(log.errors, 0);
}

// The run follows the simulated hero's wish to move and its speed, not how far the view went: a hero
// thrown back does not run, one pressing into a wall does.
TEST_F(HeroViewMatchTest, HeroesRunWhenTheSimulationMovesThemNotWhenTheyAreThrown) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    PlayerEntity& view = *match.Controller().localPlayer;
    const Lockstep::Hero* simulated = match.Controller().CurrentFrame()->GetHero(HeroRef(view.entityRef));
    ASSERT_NE(simulated, nullptr);
    Lockstep::Hero hero = *simulated;
    const float dt = 1.0f / 30.0f;

    hero.Fields.canMove = false;
    hero.HeroStats.CurentMoveSpeed = Lockstep::FP::FromInt(6);
    for (int i = 0; i < 5; ++i) {
        view.Owner().SetPosition(view.Owner().Position() + glm::vec3(0.5f, 0.0f, 0.0f));  // knocked back
        view.SyncAnimation(hero, dt);
    }
    EXPECT_FALSE(view.heroViewStats.IsMoving);

    hero.Fields.canMove = true;
    view.SyncAnimation(hero, dt);
    view.SyncAnimation(hero, dt);
    EXPECT_TRUE(view.heroViewStats.IsMoving) << "standing still on screen, it runs as its hero does";
    EXPECT_EQ(log.errors, 0);
}

// Framed for the result screen, the camera brings the local hero's feet to the share of the picture asked,
// mirrored or not, zoomed out or not.
TEST_F(HeroViewMatchTest, FramedTheCameraPutsTheLocalHeroWhereTheShareOfThePictureSays) {
    for (const Lockstep::TeamId side : {Lockstep::TeamId::BLUE, Lockstep::TeamId::RED}) {
        MatchChoice choice = Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR);
        choice.side = side;
        MatchScene match(scene, display, bundles, choice, log);
        WorldCamera& camera = match.Camera();
        ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
        const glm::ivec2 screen = display.GetDevice().Size();
        camera.SetCameraToTarget(nullptr, true);
        camera.FrameAt({0.25f, 0.66f}, screen);
        RunUntil(3.0, [] { return false; });
        const glm::vec2 feet = camera.camera.WorldToScreen(match.Controller().localPlayer->Owner().Position(), screen);
        EXPECT_NEAR(feet.x, 0.25f * static_cast<float>(screen.x), 0.03f * static_cast<float>(screen.x));
        EXPECT_NEAR(feet.y, 0.66f * static_cast<float>(screen.y), 0.03f * static_cast<float>(screen.y));
    }
    EXPECT_EQ(log.errors, 0);
}

// Down, the local hero watches its killer; a hero followed while the local hero stands gives the camera
// straight back.
TEST_F(HeroViewMatchTest, DownTheLocalHeroWatchesItsKillerAndStandingItHasTheCameraBack) {
    // A seasoned player's hero, without a newcomer's bonus to hold out with.
    MatchChoice choice = Choice(Lockstep::InGameMode::SOLO_SURVIVAL);
    choice.player.battle = 10;
    MatchScene match(scene, display, bundles, choice, log);
    WorldCamera& camera = match.Camera();
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    PlayerEntity* local = &*match.Controller().localPlayer;
    EXPECT_EQ(camera.Follower(), local);
    PlayerEntity* enemy = nullptr;
    for (PlayerEntity* v : Views(match))
        if (!v->isTeamWithMain) enemy = v;
    ASSERT_NE(enemy, nullptr);
    camera.SetCameraToTarget(enemy, true, true);
    RunUntil(0.1, [] { return false; });
    EXPECT_EQ(camera.Follower(), local);
    EXPECT_FALSE(camera.IsZoomedOut());

    // Standing still in the open, the local hero is found and killed before the match is out.
    ASSERT_TRUE(RunUntil(200.0, [&] { return local->heroViewStats.IsDie; }));
    const PlayerEntity* killer = camera.Follower();
    ASSERT_NE(killer, local) << "the camera goes to the killer";
    EXPECT_FALSE(killer->isTeamWithMain);
    // Out of a survival match for good, the camera watches from its usual height (team star zooms out, for the
    // few seconds until the hero stands again).
    EXPECT_FALSE(camera.IsZoomedOut());
    EXPECT_TRUE(camera.IsUsingTempSpeed());
    // The hero views ask the match whom the camera follows, to show that hero half hidden.
    ASSERT_NE(match.Controller().heroContext, nullptr);
    ASSERT_TRUE(match.Controller().heroContext->cameraFollows);
    EXPECT_EQ(match.Controller().heroContext->cameraFollows(), killer);
    EXPECT_EQ(log.errors, 0);
}

// While the local hero is down, the hero the camera follows stays half seen when it hides, as an ally
// does; any other hidden enemy vanishes, and so does the followed one once the local hero stands.
TEST_F(HeroViewMatchTest, TheFollowedHeroOfADeadLocalHeroShowsHalfHidden) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    Lockstep::Frame* frame = match.Controller().CurrentFrame();
    ASSERT_NE(frame, nullptr);
    const PlayerEntity& local = *match.Controller().localPlayer;
    const Lockstep::Hero* enemyHero = nullptr;
    for (PlayerEntity* v : Views(match))
        if (!v->isTeamWithMain) enemyHero = frame->GetHero(HeroRef(v->entityRef));
    const Lockstep::Hero* localHero = frame->GetHero(HeroRef(local.entityRef));
    ASSERT_TRUE(enemyHero && localHero);
    // Copies of the frame's heroes, one lying dead and one hidden: the views read them as they read a frame.
    Lockstep::Hero downed = *localHero, hidden = *enemyHero;
    downed.HeroStats.IsDie = true;
    hidden.HeroStats.IsInvisible = true;

    HeroModels models(bundles);
    auto view = [&](const char* name, const Lockstep::Hero& hero, const HeroViewContext* context) -> PlayerEntity& {
        PlayerEntity& made = scene.Create(name).Add<PlayerEntity>();
        made.SetUp(hero, models, match.Controller().localPlayerIndex, local.teamID, context);
        return made;
    };
    PlayerEntity& me = view("Me", downed, nullptr);
    const PlayerEntity* followed = nullptr;
    HeroViewContext context;
    context.localHero = [&] { return &me; };
    context.cameraFollows = [&] { return followed; };
    PlayerEntity& watched = view("Watched", hidden, &context);
    PlayerEntity& other = view("Other", hidden, &context);
    ASSERT_FALSE(watched.isTeamWithMain);
    followed = &watched;
    for (int i = 0; i < 30; ++i) {
        for (PlayerEntity* v : {&watched, &other}) {
            v->SyncSimulatedState(hidden);
            v->DoUpdate(1.0f / 30.0f);
        }
    }
    EXPECT_NEAR(watched.alpha, 0.5f, 0.01f);
    EXPECT_TRUE(watched.SkinRenderer()->visible);
    EXPECT_NEAR(watched.SkinRenderer()->values.tint.a, 0.5f, 0.01f);
    EXPECT_FALSE(other.SkinRenderer()->visible) << "a hidden enemy nobody follows is gone";

    me.heroViewStats.IsDie = false;
    for (int i = 0; i < 30; ++i) watched.DoUpdate(1.0f / 30.0f);
    EXPECT_FALSE(watched.SkinRenderer()->visible) << "standing again, the local hero no longer sees it";
}

// A newcomer's first local battle gives the local hero armour and damage on top, once; a later battle gives
// none, and the tutorial's battle its own. The runner keeps its prediction around the local hero, and the bushes open
// around every hero seen.
TEST_F(HeroViewMatchTest, TheFirstBattleStrengthensTheLocalHeroAndBushesOpenAroundTheHeroesSeen) {
    struct Stats {
        double armour, damage, damageStart;
    };
    auto play = [&](int32_t battlesPlayed, bool tutorial = false) {
        MatchChoice choice = Choice(Lockstep::InGameMode::SOLO_SURVIVAL);
        choice.player.battle = battlesPlayed;
        choice.tutorial = tutorial;
        MatchScene match(scene, display, bundles, choice, log);
        EXPECT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
        const PlayerEntity& local = *match.Controller().localPlayer;
        const Lockstep::Hero& hero = *match.Controller().CurrentFrame()->GetHero(HeroRef(local.entityRef));
        const Lockstep::PredictionArea& area = match.Controller().GetRunner()->Context().Prediction;
        EXPECT_TRUE(area.Active);
        EXPECT_NEAR(area.Centre.X.AsDouble(), local.MyPosition.x, 0.01);
        EXPECT_NEAR(area.Centre.Z.AsDouble(), local.MyPosition.z, 0.01);
        EXPECT_EQ(area.Radius, Lockstep::FP::FromInt(8));
        std::size_t seen = 0;
        for (const PlayerEntity* view : Views(match)) seen += view->isTeamWithMain || !view->heroViewStats.IsInvisible;
        EXPECT_GT(seen, 1u);
        EXPECT_EQ(match.Map().BushMaterial().openingCount, static_cast<int>(std::min<std::size_t>(seen, 12)))
            << "every hero but the hidden enemies";
        // The ghost fade's likeness stands where the hero stood, see-through, until the fade ends.
        PlayerEntity& caster = *match.Controller().localPlayer;
        caster.SpawnModelGhostFast();
        const Engine::MeshRenderer* ghost = caster.GhostModel();
        EXPECT_TRUE(ghost && ghost->Owner().ActiveInHierarchy() && ghost->mesh == caster.SkinRenderer()->mesh);
        if (ghost) {
            EXPECT_LT(glm::distance(ghost->Owner().Position(), caster.SkinRenderer()->Owner().Position()), 1e-4f);
            EXPECT_LT(ghost->values.tint.a, 1.0f);
            EXPECT_NE(ghost->material, caster.SkinRenderer()->material) << "a look of its own";
        }
        caster.DespawnModelGhostFast();
        EXPECT_FALSE(ghost && ghost->Owner().ActiveInHierarchy());
        return Stats{hero.HeroStats.Armor.AsDouble(), hero.HeroStats.Damage.AsDouble(),
                     hero.HeroStats.DamageStart.AsDouble()};
    };
    const Stats seasoned = play(6);
    const Stats newcomer = play(0);
    EXPECT_NEAR(newcomer.armour - seasoned.armour, 300.0, 0.01) << "the low class's first row";
    EXPECT_NEAR(newcomer.damage, seasoned.damage * 1.2, 0.05);
    EXPECT_EQ(newcomer.damageStart, newcomer.damage);
    const Stats tutorial = play(6, true);
    EXPECT_NEAR(tutorial.armour - seasoned.armour, 3000.0, 0.01) << "the tutorial's own, whatever the record";
    EXPECT_NEAR(tutorial.damage, seasoned.damage * 1.3, 0.05);
    EXPECT_EQ(tutorial.damageStart, tutorial.damage);
}

// A view handed back to its pool and dressed for another hero keeps nothing of the first.
TEST_F(HeroViewMatchTest, APooledViewDressedAgainStartsCleanWithOneOfEachPart) {
    MatchScene match(scene, display, bundles, Choice(Lockstep::InGameMode::SOLO_SURVIVAL), log);
    ASSERT_TRUE(RunUntil(15.0, [&] { return match.Controller().MatchState() == Lockstep::GameState::PLAYING; }));
    Lockstep::Frame* frame = match.Controller().CurrentFrame();
    ASSERT_NE(frame, nullptr);
    std::vector<PlayerEntity*> views = Views(match);
    ASSERT_GE(views.size(), 2u);
    PlayerEntity& view = *views[0];
    const Lockstep::Hero* other = frame->GetHero(HeroRef(views[1]->entityRef));
    ASSERT_NE(other, nullptr);
    const std::size_t children = view.Owner().ChildCount();

    view.OnDie(nullptr, view.MyPosition);
    view.TakeSuperStar(false);
    view.heroViewStats.IsInvisible = true;
    view.alpha = 0.0f;
    view.myEXPSetting.totalEXPTaked = 3;
    struct Skill final : HeroSkillView {
        Lockstep::SkillType Type() const override { return Lockstep::SkillType::LASER; }
        bool IsProtecting() const override { return false; }
        void OnSkillUpdate() override {}
        void OnDealDamage(PlayerEntity&) override {}
        void SetInvisibleWithPlayer(bool) override {}
    } skill;
    view.AddSkillUsing(skill);

    HeroModels models(bundles);
    view.SetUp(*other, models, match.Controller().localPlayerIndex, match.Controller().localTeam);
    EXPECT_EQ(view.entityRef, other->EntityRef());
    EXPECT_EQ(view.Owner().ChildCount(), children) << "the skin and the marker are made once";
    EXPECT_FALSE(view.heroViewStats.IsDie);
    EXPECT_FALSE(view.heroViewStats.HasSuperStar);
    EXPECT_FALSE(view.heroViewStats.IsInvisible);
    EXPECT_FALSE(view.IsShowingCrown());
    EXPECT_FALSE(view.IsUsingSkill);
    EXPECT_TRUE(view.skillInUsing.empty());
    EXPECT_EQ(view.myEXPSetting.totalEXPTaked, PlayerExpSetting::DEFAULT_EXP_VALUES);
    EXPECT_FLOAT_EQ(view.alpha, 1.0f);
    EXPECT_TRUE(view.SkinRenderer()->visible);
    EXPECT_FLOAT_EQ(view.SkinRenderer()->values.tint.a, 1.0f);
    EXPECT_EQ(view.heroType, static_cast<Lockstep::HeroType>(other->Fields.HeroType));
}

// A skin number another player sends that its hero lacks is shown as the default skin: no content fault that a
// strict run would stop on, and no model of its own.
TEST_F(HeroViewMatchTest, AnUnknownSkinOfAPeerIsTheDefaultSkinAndNoFault) {
    HeroModels models(bundles);
    const long caught = Engine::CaughtCount();
    const LoadedHeroModel& own = models.For(Lockstep::HeroType::VIPER_0b, 0);
    EXPECT_NE(&models.For(Lockstep::HeroType::VIPER_0b, 1), &own) << "the skin the tables offer has its model";
    for (int32_t skin : {2, 57, 99}) {
        EXPECT_EQ(&models.For(Lockstep::HeroType::VIPER_0b, skin), &own) << skin;
        EXPECT_EQ(models.ShownSkin(Lockstep::HeroType::VIPER_0b, skin), 0) << skin;
    }
    EXPECT_EQ(models.ShownSkin(Lockstep::HeroType::VIPER_0b, 1), 1);
    EXPECT_EQ(Engine::CaughtCount(), caught);
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
