// The frame's one global record: inputs of the twelve player slots, physics
// settings, the random sequence, the map, system switches, the tick length, the
// static-collider table, the match controller, the star spawners and the bots'
// and survival modes' shared records. Plain zero-filled data, copied byte for byte.
#pragma once

#include <stdexcept>

#include "platform/lockstep/math/rng_session.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/frame/bots/bot_global_state.h"
#include "sim/core/frame/globals/game_controller.h"
#include "sim/core/frame/globals/input.h"
#include "sim/core/frame/globals/spawner.h"
#include "sim/core/frame/globals/static_array_manager.h"
#include "sim/core/frame/globals/survival_game_controller.h"
#include "sim/core/frame/records/bit_set.h"

namespace Lockstep {

struct _globals_ {
    static constexpr int inputSize = 12;
    static constexpr int NormalStarSpawnerSize = 5;
    static constexpr int SuperStarSpawnerSize = 1;

    Input input_[inputSize]{};
    Lockstep::PhysicsSettings PhysicsSettings{};
    RNGSession RngSession{};
    AssetRefMap Map{};
    BitSet256 Systems{};
    FP DeltaTime{};
    StaticArrayManager EnvirArrayManager{};
    GameController gameController{};
    BitSet128 playerSpawner{};
    Spawner NormalStarSpawner_[NormalStarSpawnerSize]{};
    Spawner SuperStarSpawner_[SuperStarSpawnerSize]{};
    BotGlobalState botGlobalState{};
    Lockstep::SurvivalGameController SurvivalGameController{};

    Input& input(int i) {
        if (i < 0 || i >= inputSize) throw std::out_of_range("input index");
        return input_[i];
    }
    Spawner& NormalStarSpawner(int i) {
        if (i < 0 || i >= NormalStarSpawnerSize) throw std::out_of_range("NormalStarSpawner index");
        return NormalStarSpawner_[i];
    }
    Spawner& SuperStarSpawner(int i) {
        if (i < 0 || i >= SuperStarSpawnerSize) throw std::out_of_range("SuperStarSpawner index");
        return SuperStarSpawner_[i];
    }

    // The physics settings are the physics layer's record; they hash by the
    // same rule here, with their own seed.
    constexpr int32_t PhysicsSettingsHash() const {
        return HashFields(443, PhysicsSettings.SolverIterations, PhysicsSettings.MaxSubsteps,
                          PhysicsSettings.StaticContactEvents);
    }

    constexpr int32_t GetHashCode() const {
        return HashFields(457, input_, PhysicsSettingsHash(), RngSession, Map, Systems, DeltaTime, EnvirArrayManager,
                          gameController, playerSpawner, NormalStarSpawner_, SuperStarSpawner_, botGlobalState,
                          SurvivalGameController);
    }

    // The tick length comes first, unlike the declared order.
    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, DeltaTime, input_, PhysicsSettings, RngSession, Map, Systems, EnvirArrayManager,
                        gameController, playerSpawner, NormalStarSpawner_, SuperStarSpawner_, botGlobalState,
                        SurvivalGameController);
    }
};

}  // namespace Lockstep
