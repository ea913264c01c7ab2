/*
 * Checks the life of pooled match effects, from spawn to return and reuse, and the tables that
 * give each type its model. The fixture fills a controller with two types; a test then spawns
 * through ActiveEffectInGame, moves time with Step and compares the active, idle and spawned
 * counts. Models have to be registered before a spawn, since a type without one yields null. The
 * last tests run the real tables through the same calls and check which side's colours an effect
 * takes.
 */
#include "client/match/view/effects/new_effect_controller.h"

#include <optional>

#include <gtest/gtest.h>

#include "client/match/view/effects/match_effects.h"
#include "client/match/view/world/map_point_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using T = NewEffectType;

class EffectControllerTest : public ::testing::Test {
protected:
    EffectControllerTest() {
        controller.ConvertToListPrefabType(
            {{T::PAR_EFFECT_DESTROY_STONE, {.destroyTime = 1.0f}}, {T::EXPLOSION_BOOM_DETRUCT, {.destroyTime = 0.5f}}},
            "test table");
    }
    Engine::Scene scene;
    // Declared after the scene because its initialiser creates the object there; the constructor
    // body then finds the controller ready to take its table.
    NewEffectController& controller = scene.Create("Effects").Add<NewEffectController>();
};

TEST_F(EffectControllerTest, AnEffectGoesBackToItsPoolInTheFrameItsLifetimeIsReached) {
    NewExplosion* effect = controller.ActiveEffectInGame(T::PAR_EFFECT_DESTROY_STONE, {2, 1.5f, 3});
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->Owner().ActiveSelf());
    EXPECT_EQ(effect->Owner().Position(), glm::vec3(2, 1.5f, 3)) << "at the point asked for, in the air too";
    // A quarter is exact in binary floating point, so three steps give exactly 0.75 and the fourth
    // exactly 1.0. The effect therefore has to end when its time equals the lifetime, not only
    // once it is beyond it.
    for (int frame = 0; frame < 3; ++frame) controller.Step(0.25f);
    EXPECT_EQ(controller.ActiveCount(), 1u) << "three quarters of a second is not yet a second";
    controller.Step(0.25f);
    EXPECT_EQ(controller.ActiveCount(), 0u);
    // The pointer may still be read here because a finished effect is switched off and kept in its
    // pool, not destroyed.
    EXPECT_FALSE(effect->Owner().ActiveSelf());
    EXPECT_EQ(controller.IdleCount(T::PAR_EFFECT_DESTROY_STONE), 1u);
}

TEST_F(EffectControllerTest, TwoSpawnsAreTwoInstancesEachOnItsOwnClockAndReusedAfterwards) {
    NewExplosion* first = controller.ActiveEffectInGame(T::PAR_EFFECT_DESTROY_STONE, {});
    controller.Step(0.5f);
    NewExplosion* second = controller.ActiveEffectInGame(T::PAR_EFFECT_DESTROY_STONE, {});
    // The first is still running at 0.5 seconds, so the pool has nothing idle to hand out. After
    // the next half second the first stands at 1.0 and ends, while the second is only at 0.5 and
    // goes on.
    ASSERT_NE(first, second);
    controller.Step(0.5f);
    EXPECT_FALSE(first->timer.isActive);
    EXPECT_TRUE(second->timer.isActive);
    controller.Step(0.5f);
    EXPECT_EQ(controller.ActiveCount(), 0u);
    // Both came back: the next two spawns reuse them, and nothing new is made.
    controller.ActiveEffectInGame(T::PAR_EFFECT_DESTROY_STONE, {});
    controller.ActiveEffectInGame(T::PAR_EFFECT_DESTROY_STONE, {});
    // SpawnedCount counts instances made, not requests: four spawns were asked for, yet it stays
    // at two.
    EXPECT_EQ(controller.SpawnedCount(), 2u);
    EXPECT_EQ(controller.IdleCount(T::PAR_EFFECT_DESTROY_STONE), 0u);
}

TEST_F(EffectControllerTest, ATypeWithoutAModelShowsNothing) {
    EXPECT_EQ(controller.ActiveEffectInGame(T::EXPLOSION_FINISH_MOVE, {}), nullptr);
    EXPECT_EQ(controller.SpawnedCount(), 0u);
}

TEST_F(EffectControllerTest, AMapTableKeepsTheFirstModelOfATypeStillAddsTheRestAndPreloadsThem) {
    controller.ConvertToListPrefabMapType(
        {{T::PAR_EFFECT_DESTROY_STONE, {.destroyTime = 9.0f}}, {T::PAR_EFFECT_DESTROY_BRUSH, {.destroyTime = 0.3f}}},
        "map table");
    // Stone and boom come from the fixture and brush from the map table, which makes three; the
    // second stone entry adds no model.
    EXPECT_EQ(controller.ModelCount(), 3u);
    EXPECT_EQ(controller.IdleCount(T::PAR_EFFECT_DESTROY_BRUSH), static_cast<size_t>(NewEffectController::kMapPreload));
    EXPECT_EQ(controller.IdleCount(T::PAR_EFFECT_DESTROY_STONE), 0u) << "the refused entry preloads nothing";
    NewExplosion* stone = controller.ActiveEffectInGame(T::PAR_EFFECT_DESTROY_STONE, {});
    ASSERT_NE(stone, nullptr);
    // The lifetime tells the two stone models apart: 1.0 is the fixture's, 9.0 would be the map's.
    EXPECT_FLOAT_EQ(stone->model.destroyTime, 1.0f);
}

// The common table and the map's own (the breaking of its stones, bushes and boxes) share no type, and
// together give every effect its model.
TEST(EffectTables, TheCommonAndTheMapsTablesHoldEveryTypeOnce) {
    Engine::Scene scene;
    NewEffectController& controller = scene.Create("Effects").Add<NewEffectController>();
    const auto common = NewEffectController::CommonEffects();
    const auto own = MapPointManager::Default().listEffectPrefabs;
    controller.ConvertToListPrefabType(common, "common");
    controller.ConvertToListPrefabMapType(own, "map");
    // A map entry whose type is already known is refused and adds no model, so the sum is reached
    // only if the two tables share no type.
    EXPECT_EQ(controller.ModelCount(), common.size() + own.size());
    // Only the map's table preloads, so a filled brush pool also shows that the brush model came
    // from there.
    EXPECT_EQ(controller.IdleCount(T::PAR_EFFECT_DESTROY_BRUSH), static_cast<size_t>(NewEffectController::kMapPreload));
    // Every effect the simulation and the views ask for has its model.
    for (T type : {T::EXPLOSION_FINISH_MOVE,         T::EXPLOSION_COLLISION_ENVIR,
                   T::EXPLOSION_SUPER_ROCKET,        T::EXPLOSION_0fNOR_DAMGE,
                   T::EXPLOSION_0fFURRY_DAMGE,       T::EXPLOSION_1C_NORMAL_DAMAGE,
                   T::EXPLOSION_1C_BOUNCING,         T::EXPLOSION_1C_EXPLORE_FURY,
                   T::EXPLOSION_4A_EXPLORE_SKIN_01,  T::EXPLOSION_4A_EXPLORE,
                   T::EXPLOSION_COLLISION_PLAYERS,   T::EXPLOSION_TEAM_PLAYERS,
                   T::EXPLOSION_ENEMY_PLAYERS,       T::IMPACT_SPLASH_1,
                   T::PAR_EFFECT_FLY_BRUSH,          T::PAR_EFFECT_DESTROY_BRUSH,
                   T::PAR_EFFECT_DESTROY_STONE,      T::PAR_EFFECT_STONE_COLLISION,
                   T::PAR_EFFECT_DESTROY_DECORATION, T::PAR_EFFECT_DESTROY_SMALL_BOX,
                   T::PAR_EFFECT_DESTROY_BIG_BOX,    T::PAR_EFFECT_TAKE_HP,
                   T::EXPLOSION_BOOM_SELF_DETRUCT,   T::EXPLOSION_BOOM_DETRUCT})
        EXPECT_NE(controller.ActiveEffectInGame(type, {}), nullptr) << static_cast<int>(type);
}

TEST(EffectTables, AnEffectTakesTheSideOfTheShotThatMadeIt) {
    EXPECT_EQ(EffectSide(T::EXPLOSION_FINISH_MOVE, ShotSide::Ally), ShotSide::Ally) << "our shot ends in our colours";
    EXPECT_EQ(EffectSide(T::EXPLOSION_FINISH_MOVE, ShotSide::Enemy), ShotSide::Enemy);
    // With no shot to take a side from, the effect falls back to the enemy's colours.
    EXPECT_EQ(EffectSide(T::EXPLOSION_4A_EXPLORE, std::nullopt), ShotSide::Enemy) << "nobody's blast is a threat";
    // A fall is the fallen hero's side, whoever shot it.
    EXPECT_EQ(EffectSide(T::EXPLOSION_TEAM_PLAYERS, ShotSide::Enemy), ShotSide::Ally);
    EXPECT_EQ(EffectSide(T::EXPLOSION_ENEMY_PLAYERS, ShotSide::Ally), ShotSide::Enemy);
}

}  // namespace
}  // namespace Game
