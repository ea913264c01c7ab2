// Starts, drives and ends a match. At the start it sets the controller up,
// spawns the bots' heroes and records the bushes for the bots; every tick it
// runs the mode's logic; when loading starts it stands placeholder heroes in
// for absent players; when a player's data arrives it binds that player to
// its hero; at game over it stops the bots and switches the entity systems off.
#pragma once

#include "sim/core/systems/match_systems.h"

namespace Lockstep {

class GameSystem final : public SystemBase,
                         public ISignalOnGamePlaying,
                         public ISignalOnPlayerDataSet,
                         public ISignalOnGameOver {
public:
    std::string_view Name() const override { return "GameSystem"; }
    void OnInit(Frame& f) override;
    void Update(Frame& f) override;
    void OnGamePlaying(Frame& f) override;
    void OnPlayerDataSet(Frame& f, PlayerRef player) override;
    void OnGameOver(Frame& f) override;

    static void SpawnAllHeros(Frame& f);
    static void InitBotBush(Frame& f);
    // The full set-up of a hero from a participant record.
    static void SpawnPlayer(Frame& f, const RuntimePlayer& runtimePlayer, Hero& hero);
    static void SpawnHero(Frame& f, Hero& hero);
    static void CheckToSpawnFakeModel(Frame& f);
    static Hero* CheckPlayerExistByIndex(Frame& f, int32_t index);
    static void EnableSystem(Frame& f);
    static void DisableSystem(Frame& f);

    // The configuration's human participant that a player's data may stand
    // for: same index and same choices, and not bound to another player. Null
    // (with the reason logged) when the data matches none.
    static const RuntimePlayer* MatchConfiguredPlayer(Frame& f, PlayerRef player, const RuntimePlayer& data);
};

}  // namespace Lockstep
