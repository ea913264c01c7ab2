/*
 * Plays whole matches on the built content in fixed frames, with bots and sometimes a local hero
 * shooting, and compares what the views show with what the simulation holds. The tests cover
 * stones and their colliders, boxes, the safe zone, health pick-ups, and the bullet and skill
 * views drawn from pools. Each one builds a MatchScene, plays past the loading and the countdown,
 * and then inspects the views through the match's listener, its controller or the scene. Tests
 * that run several matches release one and play a few frames before the next is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/entity_view_updater.h"
#include "client/match/view/view_preloads.h"
#include "client/match/view/world/env_object.h"
#include "client/match/view/world/items/mini_hp_entity.h"
#include "client/match/view/world/survival/box_views.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "client/match/view/world/world_views.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/match/match_assembly.h"
#include "tests/client/match/controls/match_controls.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// Whole offline matches on the built content: what the map's objects show and that their views go back
// to their pools.
class WorldMatchTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    // Fixes the frame at a thirtieth of a second, which the step counts and lag limits in the
    // tests rely on.
    void Play(double seconds) { MatchWorld::Play(seconds, 1.0 / 30.0); }
    MatchChoice Choice(Lockstep::InGameMode mode) {
        MatchChoice choice;
        choice.mode = mode;
        choice.hero = Lockstep::HeroType::VIPER_0b;
        return choice;
    }
};

TEST_F(WorldMatchTest, SurvivalStonesNearTheCameraHoldOneStandingColliderEachAndBoxesAppear) {
    auto match =
        std::make_unique<MatchScene>(scene, display, bundles, Choice(Lockstep::InGameMode::SQUAD_SURVIVAL), log);
    Play(14.0);
    EnvirEventListener& listener = match->World().Listener();
    ASSERT_FALSE(listener.EnvDictionary.empty()) << "every stone has a view";
    int held = 0, standing = 0, colliders = 0;
    for (const auto& [ref, clone] : listener.EnvDictionary) {
        ASSERT_TRUE(clone);
        // A stone too far from the camera keeps its entry in the dictionary but has no model, so
        // it is left out of the counts.
        if (!clone->envObj) continue;
        ++held;
        const EnvObject& stone = *clone->envObj;
        // A broken stone still holds a model, so the colliders are compared with the standing
        // stones and not with all the held ones.
        standing += stone.wasDestroyed() ? 0 : 1;
        // Having a collider isn't enough: its object must be active too, as that is what turns a
        // stone's collider on and off.
        if (stone.Collider() && stone.Collider()->Owner().ActiveInHierarchy()) ++colliders;
        EXPECT_LE(glm::distance(stone.Owner().Position(), clone->Owner().Position()), 1e-4f);
    }
    EXPECT_GT(held, 0) << "stones near the camera hold a model";
    EXPECT_LT(held, static_cast<int>(listener.EnvDictionary.size())) << "far ones do not";
    EXPECT_EQ(colliders, standing) << "one enabled collider per standing stone";
    // The aim stops at a standing stone and passes where it lies broken.
    bool aimed = false;
    for (const auto& [ref, clone] : listener.EnvDictionary) {
        const ViewCollider* collider = clone->envObj ? clone->envObj->Collider() : nullptr;
        if (!collider || !collider->Owner().ActiveInHierarchy()) continue;
        const glm::vec3 at = collider->Owner().Position();
        const float reach = 4.0f;
        // Starts 4 units to the left of the collider's centre and aims right at it, so a standing
        // stone's near face is met before the full reach.
        const glm::vec2 from(at.x - reach, at.z);
        EXPECT_LT(listener.FirstObstacle(from, {1.0f, 0.0f}, reach), reach);
        clone->OnDestroyEnv();
        // FirstObstacle gives back the reach itself when nothing is in the way, so exact equality
        // means a free path.
        EXPECT_EQ(listener.FirstObstacle(from, {1.0f, 0.0f}, reach), reach);
        aimed = true;
        break;
    }
    EXPECT_TRUE(aimed) << "a standing stone to aim at";
    EXPECT_FALSE(listener.BoxItemEntityRefDictionary.empty()) << "boxes show once verified";
    const std::vector<SafezoneEntity*> zones = scene.FindAll<SafezoneEntity>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_TRUE(zones[0]->isInited);
    EXPECT_TRUE(zones[0]->showSafeZone);
    EXPECT_GT(zones[0]->curRadius, zones[0]->nextRadius) << "the next zone is smaller";
    EXPECT_GT(zones[0]->nextRadius, 0.0f);

    EXPECT_EQ(log.errors, 0);
}

// The hero's wall probe slides it along a standing stone and lets it walk where the stone lay broken, and
// stops it again once the stone is back.
TEST_F(WorldMatchTest, TheWallProbeStopsAtAStandingStoneOnly) {
    auto match =
        std::make_unique<MatchScene>(scene, display, bundles, Choice(Lockstep::InGameMode::SQUAD_SURVIVAL), log);
    Play(14.0);
    EnvirEventListener& listener = match->World().Listener();
    const WallRay& probe = match->MoveProbe();
    // The probe is a callable that could be empty, and calling an empty one would end the test
    // with an exception.
    ASSERT_TRUE(probe);
    bool probed = false;
    for (const auto& [ref, clone] : listener.EnvDictionary) {
        const ViewCollider* collider = clone->envObj ? clone->envObj->Collider() : nullptr;
        if (!collider || !collider->Owner().ActiveInHierarchy()) continue;
        const glm::vec3 at = collider->Owner().Position();
        const glm::vec2 from(at.x - 1.5f, at.z);
        const float reach = 1.5f;
        // A stone with open ground before it, so that this stone is what the probe meets.
        const std::optional<float> own = collider->RayDistance(from, {1.0f, 0.0f}, reach);
        const std::optional<WallHit> standing = probe(from, {1.0f, 0.0f}, reach);
        // Passes over a stone if its own ray misses, if the probe meets nothing, or if the two
        // distances differ by more than 0.001, which means that something else was hit first. The
        // distance kept below is then surely this stone's face.
        if (!own || !standing || std::abs(glm::distance(from, standing->point) - *own) > 1e-3f) continue;
        const float face = *own;
        // The probe travels towards +x, so the face it meets looks back along -x.
        EXPECT_NEAR(standing->normal.x, -1.0f, 1e-3f);
        clone->OnDestroyEnv();
        const std::optional<WallHit> broken = probe(from, {1.0f, 0.0f}, reach);
        // Another obstacle may stand behind the broken stone within reach, so a hit is allowed as
        // long as it lies clearly beyond the old face.
        EXPECT_TRUE(!broken || glm::distance(from, broken->point) > face + 0.01f) << "a broken stone is none";
        clone->OnReliveEnv();
        // Gives the stone a second of play to return before the wall is asked for again.
        Play(1.0);
        const std::optional<WallHit> back = probe(from, {1.0f, 0.0f}, reach);
        ASSERT_TRUE(back) << "a stone that came back is a wall again";
        EXPECT_NEAR(glm::distance(from, back->point), face, 1e-4f);
        probed = true;
        break;
    }
    EXPECT_TRUE(probed) << "a standing stone to probe";
    EXPECT_EQ(log.errors, 0);
}

TEST_F(WorldMatchTest, EveryViewGoesBackToItsPoolAndASecondMatchStartsClean) {
    // Kept outside the block so that the count outlives the first match and can be compared with
    // the second.
    std::size_t firstStones = 0;
    {
        auto match =
            std::make_unique<MatchScene>(scene, display, bundles, Choice(Lockstep::InGameMode::SOLO_SURVIVAL), log);
        Play(14.0);
        EnvirEventListener& listener = match->World().Listener();
        firstStones = listener.EnvDictionary.size();
        ASSERT_GT(firstStones, 0u);
        // More than the stones alone, since other entities have bound views too; the zero after
        // the release therefore covers them as well.
        EXPECT_GT(listener.BoundCount(), firstStones);
        // Solo survival has no stone colliders.
        for (const auto& [ref, clone] : listener.EnvDictionary)
            if (clone && clone->envObj) {
                EXPECT_EQ(clone->envObj->Collider(), nullptr);
            }
        // Called by hand while the MatchScene still exists: the listener is a reference into the
        // match, so its emptied lists have to be read before the reset below.
        match->Controller().OnGameDestroyed(*match->Controller().GetRunner());
        EXPECT_EQ(listener.BoundCount(), 0u) << "every view left when the match let go of it";
        EXPECT_TRUE(listener.EnvDictionary.empty());
        EXPECT_TRUE(listener.EnvirsCullList.empty());
        EXPECT_TRUE(listener.BoxItemEntityRefDictionary.empty());
        EXPECT_TRUE(listener.NonPlayerFocusInMap.empty());
        EXPECT_TRUE(match->World().Items().itemsInMap.empty());
        match.reset();
        Play(0.1);
    }
    auto second =
        std::make_unique<MatchScene>(scene, display, bundles, Choice(Lockstep::InGameMode::SOLO_SURVIVAL), log);
    Play(14.0);
    EXPECT_EQ(second->World().Listener().EnvDictionary.size(), firstStones) << "the same stones, none left over";
    EXPECT_EQ(log.errors, 0);
}

// The map's two health pick-ups in team star: each bobs on its spot while the simulation offers it, hides when
// a hero takes it and shows again when it comes back, never out of step with the simulation for long.
TEST_F(WorldMatchTest, HealthPickUpsBobOnTheirSpotsHideWhenTakenAndComeBack) {
    auto match =
        std::make_unique<MatchScene>(scene, display, bundles, Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR), log);
    Play(12.0);
    std::vector<MiniHPEntity*> pickUps;
    // The scene may also hold views that stand for no item at present. A view counts only if the
    // item list, asked for its entity, gives back this same view.
    for (MiniHPEntity* view : scene.FindAll<MiniHPEntity>())
        if (match->World().Items().GetBaseItem(view->entityRef) == view) pickUps.push_back(view);
    ASSERT_EQ(pickUps.size(), 2u) << "one view for each of the map's health spots";
    for (const MiniHPEntity* view : pickUps) {
        ASSERT_NE(view->gameObj1, nullptr);
        ASSERT_NE(view->gameObj2, nullptr);
        // Both parts need a mesh: without one a pick-up could count as shown and yet draw nothing.
        for (const Engine::Object* part : {view->gameObj1, view->gameObj2}) {
            const Engine::MeshRenderer* renderer = part->Get<Engine::MeshRenderer>();
            EXPECT_TRUE(renderer && renderer->mesh) << part->Name() << " has a model";
        }
    }
    int taken = 0, back = 0, worstLag = 0;
    float lowest = 1e9f, highest = -1e9f;
    // Frames in a row in which view and simulation disagree, one counter for each pick-up. One
    // frame of agreement sets it back to 0, so three frames off, one in step and four off give a
    // worst lag of 4, not 7.
    std::vector<int> lag(pickUps.size(), 0);
    // Starts as shown, so a pick-up already hidden at the first look counts as taken.
    std::vector<bool> wasShown(pickUps.size(), true);
    // At most 140 seconds of play, one frame at a time so that no change is missed; the end of the
    // match stops it sooner.
    for (int step = 0; step < 30 * 140; ++step) {
        Play(1.0 / 30.0);
        Lockstep::Frame* frame = match->Controller().CurrentFrame();
        ASSERT_NE(frame, nullptr);
        for (std::size_t i = 0; i < pickUps.size(); ++i) {
            const MiniHPEntity& view = *pickUps[i];
            // The view's reference is turned into the simulation's own by index and version, so
            // that both sides speak of the same item. It has to be found even while the pick-up is
            // taken: the item stays and only its isDestroy flag changes.
            const Lockstep::BaseItem* item = frame->GetBaseItem({view.entityRef._index, view.entityRef._version});
            ASSERT_NE(item, nullptr);
            const bool shown = view.gameObj1->ActiveSelf();
            EXPECT_EQ(shown, view.gameObj2->ActiveSelf());
            EXPECT_EQ(shown, view.CanGetItem);
            // The view follows verified frames, a few ticks behind the predicted one.
            lag[i] = shown == !item->ItemInfo.isDestroy ? 0 : lag[i] + 1;
            worstLag = std::max(worstLag, lag[i]);
            // Heights are sampled only while the part shows, so the range below is that of the
            // visible bobbing.
            if (shown) {
                const float y = view.gameObj1->LocalPosition().y;
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
            // Counts changes and not frames: a pick-up hidden for 100 frames adds one to taken,
            // and one to back when it shows again.
            taken += wasShown[i] && !shown ? 1 : 0;
            back += !wasShown[i] && shown ? 1 : 0;
            wasShown[i] = shown;
        }
        if (match->Controller().MatchState() == Lockstep::GameState::GameOver) break;
    }
    EXPECT_GT(taken, 0) << "somebody healed";
    EXPECT_GT(back, 0) << "and the pick-up came back";
    // Ten frames of a thirtieth of a second, so the view may trail by a third of a second at most.
    EXPECT_LE(worstLag, 10) << "frames the view was out of step with the simulation";
    // Over the whole run the lowest and highest points seen should span the full bob; the
    // tolerance allows for frames that fall just beside the turning points.
    EXPECT_NEAR(highest - lowest, MiniHPEntity::kBobHeight, 0.02f) << "it bobs";
    EXPECT_EQ(log.errors, 0);
}

// Straight, lobbed through the data's top, bouncing and delayed weapons: each shot shows as a bullet
// view of its kind and goes back.
TEST_F(WorldMatchTest, ShotsOfTheLocalHeroShowAsBulletViewsFromItsPools) {
    // One hero for each way a bullet view can move here, so a shot shown with the wrong motion
    // fails as surely as one not shown.
    const struct {
        Lockstep::HeroType hero;
        BulletMotion motion;
    } rows[] = {{Lockstep::HeroType::VIPER_0b, BulletMotion::Ride},
                {Lockstep::HeroType::IRON_SIGHT_0f, BulletMotion::HeightArc},
                {Lockstep::HeroType::RUSTBOLT_1c, BulletMotion::Bouncing},
                {Lockstep::HeroType::PIPPA_TUFT_2c, BulletMotion::DelayMove}};
    for (const auto& row : rows) {
        MatchChoice choice = Choice(Lockstep::InGameMode::TEAM_COLLECT_STAR);
        choice.hero = row.hero;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        // Turns the key events sent to the display into commands for this match, so it is built
        // anew for each hero.
        GameTest::MatchControls controls(scene, display, bundles, *match);
        Play(13.0);
        ASSERT_TRUE(match->Controller().localPlayer);
        // A tap on the fire key shoots at the nearest enemy, or straight ahead.
        display.input.Emit({.kind = Engine::InputKind::KeyDown, .key = "Space"});
        display.input.Emit({.kind = Engine::InputKind::KeyUp, .key = "Space"});
        int shown = 0;
        // Looks every 0.05 s for up to 1.5 s and stops at the first match. A single long wait
        // could miss a short-lived bullet, which is no longer active once it has gone back.
        for (int i = 0; i < 30 && shown == 0; ++i) {
            Play(0.05);
            for (const BulletWP* view : scene.FindAll<BulletWP>())
                shown += view->isActive && view->motion == row.motion ? 1 : 0;
        }
        EXPECT_GT(shown, 0) << "the shot shows, " << static_cast<int>(row.motion);
        // Leaves the shot time to finish its flight. The loop after it looks at the player's
        // bullets alone, as those of others may well be in the air at that moment.
        Play(4.0);
        for (const BulletWP* view : scene.FindAll<BulletWP>())
            if (view->bellong == BellongTo::PLAYER) {
                EXPECT_FALSE(view->isActive) << "and goes back";
            }
        match.reset();
        Play(0.1);
    }
}

// Views of shots and skills are made while the match loads: once play has started, a minute of bots fighting
// (the local hero shooting too) takes every bullet and skill view from a pool, and the mode's stars or crowns
// are waiting too.
TEST_F(WorldMatchTest, PlayTakesItsShotAndSkillViewsFromPoolsFilledWhileTheMatchLoaded) {
    for (Lockstep::InGameMode mode : {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::KING}) {
        auto match = std::make_unique<MatchScene>(scene, display, bundles, Choice(mode), log);
        GameTest::MatchControls controls(scene, display, bundles, *match);
        const Lockstep::AssetDatabase& assets = match->Manager().Match()->Assets();
        // A set, because several bullets or skills may name the same prefab; counting its id twice
        // would make the sum below too high.
        std::set<uint32_t> fighting;
        auto add = [&](const std::string& path) {
            // A prefab name that leads to no asset is left out, as no view could be counted for
            // it.
            if (const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(path)) fighting.insert(prefab->Id());
        };
        for (const Lockstep::BulletData* data : assets.AllOf<Lockstep::BulletData>()) add(data->PrefabName);
        for (const Lockstep::SkillData* data : assets.AllOf<Lockstep::SkillData>()) add(data->PrefabName);
        const auto* item =
            assets.FindByPath<Lockstep::EntityPrefab>(mode == Lockstep::InGameMode::KING ? "Item/Crown" : "Item/Star");
        ASSERT_NE(item, nullptr);
        const EntityPrefabViewUpdater* updater = match->Controller().Updater();
        ASSERT_NE(updater, nullptr);
        // Checked before any Play call, so these views can only come from the preload and not from
        // the match itself.
        EXPECT_GE(updater->IdleCount(item->Id()), ViewPreloads::kModeItems) << "waiting before the first tick";
        while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.1);
        // Total of all kinds made on demand while loading and counting down, taken away later to
        // leave only what play itself added.
        const std::size_t atStart = updater->MadeOnDemand();
        // Adds up, prefab by prefab, the views that had to be made because the pool had none left.
        // The counts run from the start of the match, so a zero after the minute of play covers
        // the loading too.
        auto shotsAndSkills = [&] {
            std::size_t made = 0;
            for (uint32_t id : fighting) made += updater->MadeOnDemand(id);
            return made;
        };
        EXPECT_EQ(shotsAndSkills(), 0u);
        // 240 rounds of 0.25 s make the minute of play, with one tap of the fire key in each.
        for (int i = 0; i < 60 * 4; ++i) {
            display.input.Emit({.kind = Engine::InputKind::KeyDown, .key = "Space"});
            display.input.Emit({.kind = Engine::InputKind::KeyUp, .key = "Space"});
            Play(0.25);
        }
        // For the reader only: these totals take in views of every kind, while the checks bind
        // just the shots and skills, so other views made in play don't fail the test.
        std::printf("%s: %zu views made on demand before play, %zu in a minute of it\n",
                    Lockstep::ModeName(mode).c_str(), atStart, updater->MadeOnDemand() - atStart);
        EXPECT_EQ(shotsAndSkills(), 0u) << Lockstep::ModeName(mode);
        match.reset();
        Play(0.1);
    }
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
