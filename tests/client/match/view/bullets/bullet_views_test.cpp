/*
 * Tests the bullet views without a match. The registry test checks which model is found for a key;
 * the pool tests spawn BulletWP views, start one of their flights and drive them by hand with
 * touches, time steps or simulated bounces. BulletHeardTest adds a listener whose callbacks record
 * the effects and sounds that the views start. A view is taken from its pool, started with
 * SetupBullet or one of the Active methods, ended by DestroyBullet, and returned to its pool by
 * later DoUpdate calls.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "client/match/view/bullets/bullet_spawn_controller.h"
#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Lockstep::HeroType;
using Lockstep::SkillType;

TEST(BulletSpawnControllerTest, ADuplicateKeyIsSkippedAndLaterModelsStillRegister) {
    Engine::Scene scene;
    const Engine::Object& a = scene.CreateTemplate("a");
    const Engine::Object& b = scene.CreateTemplate("b");
    const Engine::Object& c = scene.CreateTemplate("c");
    BulletSpawnController registry;
    // The tutorial loads its bundles and registers everything a second time.
    registry.LoadDataBullet({{{HeroType::VIPER_0b, true, 0, 1}, &a},
                             {{HeroType::VIPER_0b, true, 0, 1}, &b},
                             {{HeroType::VIPER_0b, false, 0, 1}, &c},
                             {{HeroType::REDEMPTION_0a, true, 2, 0}, &c}},
                            {{{SkillType::GRAPE_SHOT, true, 0}, &a},
                             {{SkillType::GRAPE_SHOT, true, 0}, &b},
                             {{SkillType::GRAPE_SHOT, true, 7}, &c}});
    // The last two numbers swap places between key and lookup: the key {0, 1} is asked for as (1,
    // 0), and {2, 0} below as (0, 2).
    EXPECT_EQ(registry.GetPrefabHeroBullet(HeroType::VIPER_0b, true, 1, 0), &a) << "the first stays";
    EXPECT_EQ(registry.GetPrefabHeroBullet(HeroType::VIPER_0b, false, 1, 0), &c) << "each side has its own";
    EXPECT_EQ(registry.GetPrefabHeroBullet(HeroType::REDEMPTION_0a, true, 0, 2), &c) << "after the duplicate";
    // Only one side of this model was registered; the other side gets null and not its
    // counterpart.
    EXPECT_EQ(registry.GetPrefabHeroBullet(HeroType::REDEMPTION_0a, false, 0, 2), nullptr);
    // The id counts only for a fury skill: with it, id 7 finds its own model, and without it the
    // same call finds the model of id 0.
    EXPECT_EQ(registry.GetPrefabSkillBullet(SkillType::GRAPE_SHOT, true, 7, /*isFury=*/true), &c);
    EXPECT_EQ(registry.GetPrefabSkillBullet(SkillType::GRAPE_SHOT, true, 7, /*isFury=*/false), &a)
        << "a normal skill looks under id 0";
    // One line for the repeated hero key and one for the repeated skill key.
    ASSERT_EQ(registry.loggedLines.size(), 2u);
    EXPECT_EQ(registry.loggedLines[0], "0 | VIPER_0b | 1");
}

class BulletPoolTest : public ::testing::Test {
protected:
    // Weapon slots are made first, for steps 0 and 1, and only step 1 then gets a model. That pool
    // starts with two views fired from a height of 0.9; the skill's pool starts with one, at 1.5.
    BulletPoolTest() {
        Engine::Object& model = scene.CreateTemplate("model", [](Engine::Object& o) { o.Add<BulletWP>(); });
        pools().InitWeaponPool(2);
        pools().InitBulletPool(model, 0.9f, 2, 1, SkillType::WEAPON_SKILL, false, true);
        pools().InitBulletPool(model, 1.5f, 1, 0, SkillType::GRAPE_SHOT, true, true);
    }
    // The constructor body may already use this, since members are initialised before it runs.
    PlayerBulletSpawnController& pools() { return spawner; }

    Engine::Scene scene;
    Engine::Object& hero = scene.Create("hero");
    // The order of these members matters: the hero is created from the scene and the spawner is
    // added to the hero.
    PlayerBulletSpawnController& spawner = hero.Add<PlayerBulletSpawnController>();
    Engine::Object& root = scene.Create("root");
};

TEST_F(BulletPoolTest, EachPoolHandsOutViewsWithItsOwnSettings) {
    BulletWP* weapon = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    BulletWP* skill = pools().SpawnBullet(SkillType::GRAPE_SHOT, 0);
    ASSERT_TRUE(weapon && skill);
    // The flag given as the pool was made decides the owner: false gives ALLY, true gives PLAYER.
    EXPECT_EQ(weapon->bellong, BellongTo::ALLY);
    EXPECT_FLOAT_EQ(weapon->yAxis, 0.9f);
    EXPECT_EQ(skill->bellong, BellongTo::PLAYER);
    EXPECT_EQ(skill->skillType, SkillType::GRAPE_SHOT);
    EXPECT_FALSE(weapon->Owner().ActiveSelf()) << "taken inactive";
    // Step 0 is within the two weapon slots but has no pool behind it, so the call returns null
    // and logs one line.
    EXPECT_EQ(pools().SpawnBullet(SkillType::WEAPON_SKILL, 0), nullptr) << "no model for step 0";
    EXPECT_EQ(pools().loggedLines.size(), 1u);
}

TEST_F(BulletPoolTest, EndedViewsGoBackAfterTheirTailAndAreReusedFirstInFirstOut) {
    BulletWP* a = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    BulletWP* b = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    ASSERT_TRUE(a && b && a != b);
    // Set-up puts the view under the root at its pool's height, which the local y of 0.9 shows.
    a->SetupBullet(root);
    b->SetupBullet(root);
    EXPECT_EQ(a->Owner().LocalPosition().y, 0.9f);
    // Ending a view plays its finish at once but leaves it in listActiveBullet, so that its tail
    // can fade before the view is used again.
    a->DestroyBullet(true);
    b->DestroyBullet(true);
    EXPECT_EQ(a->finishEffects, 1);
    pools().DoUpdate(0.8f);
    EXPECT_EQ(pools().listActiveBullet.size(), 2u) << "0.8 s is not past the tail time";
    // Brings the total to 0.81 s, past the tail time. The views are taken off the list by the
    // update after the one in which they run out, hence the extra call with no time.
    pools().DoUpdate(0.01f);  // both run out here
    pools().DoUpdate(0.0f);   // and both go back in one sweep
    EXPECT_TRUE(pools().listActiveBullet.empty());
    // Having gone back in the order a, b, they come out in that order; with both taken, the next
    // call has to make a third view.
    EXPECT_EQ(pools().SpawnBullet(SkillType::WEAPON_SKILL, 1), a) << "the first returned is reused first";
    EXPECT_EQ(pools().SpawnBullet(SkillType::WEAPON_SKILL, 1), b);
    BulletWP* grown = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    EXPECT_TRUE(grown && grown != a && grown != b) << "an empty pool grows";
}

TEST_F(BulletPoolTest, ABulletStoppedByAWallShowsNoFinishWhenItsRootGoesButAHeightArcShellLands) {
    struct Case {
        bool heightArc;
        int finishes;  // after the wall's own hit and the root's release
    };
    // The wall gives both kinds one finish. Releasing the root adds nothing to the straight shot,
    // which stays at 1, but lets the shell land, which makes 2.
    for (const auto& [heightArc, finishes] : {Case{false, 1}, Case{true, 2}}) {
        BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
        ASSERT_NE(view, nullptr);
        if (heightArc) {
            view->ActiveHeightArc({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, NewProjectilData{});
        } else {
            view->SetupBullet(root);
        }
        view->OnTouch("Wall", nullptr, nullptr);
        EXPECT_TRUE(view->isDestroy);
        EXPECT_EQ(view->finishEffects, 1) << "the wall's own hit";
        view->DestroyBullet(true);
        EXPECT_EQ(view->finishEffects, finishes) << "height arc " << heightArc;
        // A view that has ended ignores further touches, so even a bush adds no effect.
        view->OnTouch("Grass", nullptr, nullptr);
        EXPECT_EQ(view->finishEffects, finishes);
    }
}

// A height-arc shell rolls at 20 degrees a second as it leaves, slowing by 10 a second, and only for its first
// 0.4 s; a reused view rolls afresh.
TEST_F(BulletPoolTest, AHeightArcShellRollsAsItLeavesAndStopsRollingAfterItsFirstMoment) {
    BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    ASSERT_NE(view, nullptr);
    NewProjectilData arc;
    // The seven steps of 0.125 s below take 0.875 s, which stays inside this flight time, so the
    // view is still flying when isFinished is read.
    arc.timeToTarget = 1.0f;
    // The second round starts the same view again with the roll left over from the first, so
    // ActiveHeightArc itself must reset both the angle and its speed.
    for (int shot = 0; shot < 2; ++shot) {
        view->ActiveHeightArc({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, arc);
        EXPECT_FLOAT_EQ(view->rollDegrees, 0.0f) << "shot " << shot;
        view->DoUpdate(0.125f);
        // The roll uses the speed from before the step, 20 * 0.125 = 2.5, and only then does the
        // speed drop by 10 * 0.125 to 18.75.
        EXPECT_FLOAT_EQ(view->rollDegrees, 2.5f);
        EXPECT_FLOAT_EQ(view->curDegree, 18.75f);
        view->DoUpdate(0.125f);
        view->DoUpdate(0.125f);
        // The next two steps add 18.75 * 0.125 = 2.34375 and 17.5 * 0.125 = 2.1875, and end at
        // 0.375 s.
        EXPECT_FLOAT_EQ(view->rollDegrees, 2.5f + 2.34375f + 2.1875f);
        // The first of these steps ends at 0.5 s and already adds no roll, so the limit is held
        // against the time after the step.
        for (int i = 0; i < 4; ++i) view->DoUpdate(0.125f);
        EXPECT_FLOAT_EQ(view->rollDegrees, 2.5f + 2.34375f + 2.1875f) << "past 0.4 s it flies on unrolled";
        EXPECT_FALSE(view->isFinished);
        view->DestroyBullet(true);
    }
}

TEST_F(BulletPoolTest, AShotPassesItsOwnSideAndStopsAtAnEnemy) {
    PlayerEntity& friendHero = scene.Create("friend").Add<PlayerEntity>();
    PlayerEntity& enemyHero = scene.Create("enemy").Add<PlayerEntity>();
    friendHero.teamID = Lockstep::TeamId::BLUE;
    enemyHero.teamID = Lockstep::TeamId::RED;
    BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    ASSERT_NE(view, nullptr);
    view->SetupBullet(root);
    view->shooterTeam = Lockstep::TeamId::BLUE;
    // OnTouch is called directly, so the team comparison is tested without the layer matrix that
    // keeps such pairs apart in the view physics.
    view->OnTouch("Player", nullptr, &friendHero);
    EXPECT_FALSE(view->isDestroy);
    view->OnTouch("Player", nullptr, &enemyHero);
    EXPECT_TRUE(view->isDestroy);
}

TEST_F(BulletPoolTest, AProjectileGravityGrowsWithRangeAndShortShotsAreNotTilted) {
    // Gravity runs from 5 to 9.8. The second row is its middle: from a height of 0.9, a ground
    // distance of 2.3324 gives a range of sqrt(5.44 + 0.81) = 2.5 and a gravity of 7.4.
    const struct {
        float distance;
        float gravity;
        bool tilted;
    } rows[] = {// Distances count from the launch height (0.9 here) down to the ground.
                {0.3f, 5.0f, false},
                {2.3324f, 7.4f, true},
                {5.0f, 9.8f, true},
                {9.0f, 9.8f, true}};
    for (const auto& row : rows) {
        BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
        ASSERT_NE(view, nullptr);
        // Gives the view a range to draw its tilt from, so a tilt of zero in the first row comes
        // from the short distance and not from a missing range.
        view->randomZAngle[0] = -10.0f;
        view->randomZAngle[1] = 10.0f;
        view->ActiveProjectile({0, 0, 0}, {row.distance, 0, 0}, 1.0f);
        EXPECT_NEAR(view->projectilePath.gravity, row.gravity, 1e-3f) << row.distance;
        EXPECT_EQ(view->tiltDegrees != 0.0f, row.tilted) << row.distance;
        EXPECT_FLOAT_EQ(view->Owner().Position().y, 0.9f) << "launched from the pool's height";
        view->DestroyBullet(false);
    }
}

// The tilt leans a shell's arc to one side of its line of flight, the side by its sign, and it still comes
// down over its aim; an untilted arc stays on the line.
TEST_F(BulletPoolTest, ATiltedShellLeansItsArcAndStillLandsOnItsAim) {
    for (const float tilt : {-20.0f, 0.0f, 20.0f}) {
        BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
        ASSERT_NE(view, nullptr);
        // Equal ends leave nothing to chance: the tilt drawn is exactly this one.
        view->randomZAngle[0] = view->randomZAngle[1] = tilt;
        // With a flight time of one second, the first half-second step samples the middle of the
        // arc and the second one brings the shell down.
        view->projectilePath.timeToTarget = 1.0f;
        view->ActiveProjectile({0, 0, 0}, {5, 0, 0}, 0.5f);
        glm::vec3 p{0.0f};
        // UpdateMove advances the path's own clock and writes the new position into its argument.
        view->projectilePath.UpdateMove(0.5f, p);
        EXPECT_GT(p.y, 0.9f) << "rising on its arc, tilt " << tilt;
        if (tilt == 0.0f) {
            EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        } else {
            EXPECT_GT(std::abs(p.z), 0.1f) << "leaning sideways, tilt " << tilt;
        }
        const float side = p.z;
        if (tilt != 0.0f) {
            view->randomZAngle[0] = view->randomZAngle[1] = -tilt;
            // Restarts the same view with the opposite tilt, which replaces the path under test.
            view->ActiveProjectile({0, 0, 0}, {5, 0, 0}, 0.5f);
            glm::vec3 mirrored{0.0f};
            view->projectilePath.UpdateMove(0.5f, mirrored);
            EXPECT_NEAR(mirrored.z, -side, 1e-3f) << "the other sign leans the other way";
            // The path now holds the mirrored flight, so the final step below must carry on from
            // that flight's middle.
            p = mirrored;
        }
        // Finishes whichever flight was started last: the mirrored one for a tilted shell, the
        // only one for an untilted shell.
        view->projectilePath.UpdateMove(0.5f, p);
        EXPECT_NEAR(p.x, 5.0f, 1e-3f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "over its aim, tilt " << tilt;
        view->DestroyBullet(false);
    }
}

// A bouncing view follows its simulated bullet: one burst for each simulated bounce however many frames show it,
// one when an arc's time runs out without a bounce, and its flight ends with the last bounce. A bullet that
// shows its finish after every bounce shows none of its own at the end.
TEST_F(BulletPoolTest, ABouncingViewBurstsOncePerSimulatedBounceAndEndsWithTheLast) {
    BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    ASSERT_NE(view, nullptr);
    view->bouncingMovePath.gravity = 20.0f;
    view->bouncingMovePath.timeToTarget = 0.9f;
    view->ActiveBouncing({0, 0.7f, 0}, {4, 0, 0});
    SimulatedBounce bullet;
    bullet.timeToDestroy = 0.9f;
    // Still within the first arc of 0.9 s and without a bounce, so the view moves but must not
    // burst.
    bullet.time = 0.3f;
    view->FollowBounce(&bullet);
    EXPECT_GT(view->Owner().Position().y, 0.7f) << "the first arc rises from the fire point";
    EXPECT_GT(view->Owner().Position().x, 0.0f);
    EXPECT_EQ(view->finishEffects, 0);
    // Each bounce starts a new arc, so the simulated time goes back to a small value and the arc's
    // start, direction, speed and lift are given anew.
    for (int bounce = 1; bounce <= 3; ++bounce) {
        bullet.curBounce = bounce;
        bullet.time = 0.05f;
        bullet.arcStart = {static_cast<float>(bounce), 0, 0};
        bullet.arcForward = {1, 0, 0};
        bullet.arcSpeed = 2.0f;
        bullet.arcLift = 3.0f;
        view->FollowBounce(&bullet);
        // The second call shows the same simulated state again, as happens when several frames
        // fall within one tick; the count must not move.
        view->FollowBounce(&bullet);
        EXPECT_EQ(view->finishEffects, bounce) << "bounce " << bounce;
    }
    EXPECT_TRUE(view->isFinished);
    view->DestroyBullet(true);
    // Three bursts for the bounces and one finish from DestroyBullet.
    EXPECT_EQ(view->finishEffects, 4);

    BulletWP* timedOut = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    timedOut->ActiveBouncing({0, 0.7f, 0}, {4, 0, 0});
    SimulatedBounce late;
    late.timeToDestroy = 0.9f;
    // Past the 0.9 s at which the arc ends while curBounce is still 0, so the time-out alone must
    // cause the burst, and only in the first of the three frames.
    late.time = 1.0f;
    for (int frame = 0; frame < 3; ++frame) timedOut->FollowBounce(&late);
    EXPECT_EQ(timedOut->finishEffects, 1) << "a time-out is told once";
    EXPECT_GE(timedOut->Owner().Position().y, 0.0f) << "never below the ground";

    BulletWP* special = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
    special->isShowFXAfterBouncingTime = true;
    special->ActiveBouncing({0, 0.7f, 0}, {4, 0, 0});
    // Runs the same three bounces with the flag set; DestroyBullet then leaves the count at 3
    // where the plain bullet reached 4.
    for (int bounce = 1; bounce <= 3; ++bounce) {
        bullet.curBounce = bounce;
        special->FollowBounce(&bullet);
    }
    special->DestroyBullet(true);
    EXPECT_EQ(special->finishEffects, 3) << "no finish of its own at the end";
}

// The effects, the status effects of the struck and the sounds the bullet views start, as a match would show
// and play them.
class BulletHeardTest : public BulletPoolTest {
protected:
    // Stands in for a hero's effects and notes only those switched on, so that switching one off
    // does not count as a flash.
    struct Struck final : HeroEffects {
        std::vector<Lockstep::MyRobotFxType> shown;
        void ActiveEffect(Lockstep::MyRobotFxType type, bool on) override {
            if (on) shown.push_back(type);
        }
        void TurnOffAll() override {}
        void SetVisible(bool) override {}
    };
    // The callbacks write into the vectors below, which lets a test compare exactly what was
    // started and in which order.
    BulletHeardTest() {
        listener.activeEffectInGame = [this](NewEffectType type, glm::vec3, float, std::optional<ShotSide>) {
            effects.push_back(type);
            return true;
        };
        listener.playSound = [this](GeneralSoundType sound, glm::vec3 at) {
            sounds.push_back(sound);
            heardAt = at;
        };
        listener.playBulletSound = [this](BulletSoundType sound, glm::vec3, BellongTo owner) {
            bulletSounds.push_back(sound);
            owners.push_back(owner);
        };
    }
    // Attaches the listener before set-up, so that whatever set-up starts would be recorded too.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    BulletWP& Flying() {
        BulletWP* view = pools().SpawnBullet(SkillType::WEAPON_SKILL, 1);
        EXPECT_NE(view, nullptr);
        view->effects = &listener;
        view->SetupBullet(root);
        return *view;
    }
    EnvirEventListener& listener = scene.Create("listener").Add<EnvirEventListener>();
    std::vector<NewEffectType> effects;
    std::vector<GeneralSoundType> sounds;
    std::vector<BulletSoundType> bulletSounds;
    std::vector<BellongTo> owners;
    glm::vec3 heardAt{0.0f};
};

TEST_F(BulletHeardTest, WhatAShotTouchesShowsItsOwnEffectAndOnlyABushLetsItGoOn) {
    PlayerEntity& enemy = scene.Create("enemy").Add<PlayerEntity>();
    enemy.teamID = Lockstep::TeamId::RED;
    Struck struck;
    enemy.SetParts(nullptr, nullptr, &struck);
    // Effect and stopping are separate: ObjStone shows the same effect as Wall but does not end
    // the shot, and Player ends it without an effect in the world.
    const struct {
        const char* tag;
        std::vector<NewEffectType> effects;
        bool stopped;
    } rows[] = {
        {"Grass", {NewEffectType::PAR_EFFECT_FLY_BRUSH}, false},
        {"NeutronShield", {NewEffectType::PAR_EFFECT_STONE_COLLISION}, true},
        {"Wall", {NewEffectType::EXPLOSION_COLLISION_ENVIR}, true},
        {"ObjStone", {NewEffectType::EXPLOSION_COLLISION_ENVIR}, false},
        {"Player", {}, true},
    };
    for (const auto& row : rows) {
        effects.clear();
        BulletWP& view = Flying();
        view.shooterTeam = Lockstep::TeamId::BLUE;
        // The enemy is passed with every tag, yet `struck` is never cleared and ends with a single
        // entry: only the Player row may make the hero flash.
        view.OnTouch(row.tag, nullptr, &enemy);
        EXPECT_EQ(effects, row.effects) << row.tag;
        EXPECT_EQ(view.isDestroy, row.stopped) << row.tag;
    }
    EXPECT_EQ(struck.shown, std::vector<Lockstep::MyRobotFxType>{Lockstep::MyRobotFxType::FX_BULLET_COLLISION})
        << "the struck hero flashes";
}

// With three bounces: the bounce sound on the first two and the burst's on the last, on the shooter's group; a
// bullet that shows its finish after every bounce is silent.
TEST_F(BulletHeardTest, ABouncingBulletsLastBounceIsHeardAsItsBurst) {
    for (const bool special : {false, true}) {
        bulletSounds.clear();
        BulletWP& view = Flying();
        view.isShowFXAfterBouncingTime = special;
        // Tells the view which bounce is the last. The simulated bullet carries only the current
        // number, and the view picks the burst sound by comparing the two.
        view.bouncingMovePath.BounceTimes = 3;
        view.ActiveBouncing({0, 0.7f, 0}, {4, 0, 0});
        SimulatedBounce bullet;
        bullet.timeToDestroy = 0.9f;
        for (int bounce = 1; bounce <= 3; ++bounce) {
            bullet.curBounce = bounce;
            view.FollowBounce(&bullet);
        }
        if (special) {
            EXPECT_TRUE(bulletSounds.empty());
        } else {
            EXPECT_EQ(bulletSounds, (std::vector<BulletSoundType>{BulletSoundType::BULLET_BOUCING_1C,
                                                                  BulletSoundType::BULLET_BOUCING_1C,
                                                                  BulletSoundType::BULLET_EXPLORE_1C}));
            // The pool was made with its owner flag false, so its sounds belong to the ALLY group.
            EXPECT_EQ(owners.back(), BellongTo::ALLY);
        }
    }
}

// Between two ticks a bouncing bullet is drawn part way from where the tick before had it.
TEST_F(BulletHeardTest, ABouncingBulletIsBlendedFromThePreviousTick) {
    BulletWP& view = Flying();
    view.bouncingMovePath.gravity = 20.0f;
    view.bouncingMovePath.timeToTarget = 0.9f;
    view.ActiveBouncing({0, 0.7f, 0}, {4, 0, 0});
    SimulatedBounce now, before;
    now.timeToDestroy = before.timeToDestroy = 0.9f;
    now.time = 0.4f;
    before.time = 0.2f;
    // Samples both ticks on their own first, to have the two ends between which the blend must
    // lie.
    view.FollowBounce(&now);
    const glm::vec3 atNow = view.Owner().Position();
    view.FollowBounce(&before);
    const glm::vec3 atBefore = view.Owner().Position();
    // The weight counts from the earlier tick: 0.25 gives a quarter of the way from `before` to
    // `now`.
    view.FollowBounce(&now, &before, 0.25f);
    const glm::vec3 blended = view.Owner().Position();
    EXPECT_NEAR(blended.x, atBefore.x + 0.25f * (atNow.x - atBefore.x), 1e-4f);
    EXPECT_NEAR(blended.y, atBefore.y + 0.25f * (atNow.y - atBefore.y), 1e-4f);
    // Makes sure the two ends lie apart; if they were the same point, the checks above would hold
    // for any weight.
    EXPECT_GT(atNow.x, atBefore.x + 0.1f);
}

TEST_F(BulletHeardTest, ARootReleasedWhileItsViewFliesPlaysTheViewsDestroySound) {
    BulletEntityPrefabRoot& bulletRoot = root.Add<BulletEntityPrefabRoot>();
    bulletRoot.BindTo(listener);
    root.SetPosition({3.0f, 0.0f, -2.0f});
    BulletWP& view = Flying();
    // Root and view have to point at each other: the root finds its view through bulletWP, and
    // boundRoot shows that the view still belongs to this root.
    bulletRoot.bulletWP = &view;
    view.boundRoot = &bulletRoot;
    view.soundDestroyType = GeneralSoundType::EXPLORE_HIT_GROUND;
    bulletRoot.DoDestroy();
    EXPECT_EQ(sounds, std::vector<GeneralSoundType>{GeneralSoundType::EXPLORE_HIT_GROUND});
    // The sound is played where the root stands, which is why the root was moved away from the
    // origin.
    EXPECT_FLOAT_EQ(heardAt.x, 3.0f);
    EXPECT_FLOAT_EQ(heardAt.z, -2.0f);

    // A view that went back to its pool first is left alone.
    sounds.clear();
    // Breaks the link from the view's side only. A root whose view no longer names it must not
    // play that view's sound.
    view.boundRoot = nullptr;
    bulletRoot.DoDestroy();
    EXPECT_TRUE(sounds.empty());
}

// A delayed-move bullet's flight height is drawn afresh within half a unit of its pool's height, and never
// under the ground for a pool that fires low.
TEST_F(BulletHeardTest, ADelayedMoveFlightHeightStaysNearItsPoolsHeight) {
    BulletWP& view = Flying();
    ASSERT_FLOAT_EQ(view.yAxis, 0.9f);
    // The argument is the draw from 0 to 1, and the height is yAxis - 0.5 + draw: 0.4, 0.9 and 1.4
    // for a pool at 0.9.
    EXPECT_FLOAT_EQ(view.DelayMoveHeight(0.0f), 0.4f);
    EXPECT_FLOAT_EQ(view.DelayMoveHeight(0.5f), 0.9f);
    EXPECT_FLOAT_EQ(view.DelayMoveHeight(1.0f), 1.4f);
    view.yAxis = 0.3f;
    // Here 0.3 - 0.5 would be -0.2, which is raised to the ground at 0; the upper end, 0.3 + 0.5 =
    // 0.8, is not affected.
    EXPECT_FLOAT_EQ(view.DelayMoveHeight(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(view.DelayMoveHeight(1.0f), 0.8f);
}

}  // namespace
}  // namespace Game
