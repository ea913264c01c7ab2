// Turns each player's input into hero movement and keeps the per-hero books
// that must come before anything else moves: static pick-ups, the base before
// the match starts, forced moves, idle warnings and the bot take-over. It also
// handles deaths and respawns, stops heroes at game over and lets heroes walk
// through destroyed obstacles.
#pragma once

#include "sim/core/systems/match_systems.h"

namespace Lockstep {

class HeroSystem final : public SystemBase,
                         public ISignalOnHeroDeath,
                         public ISignalOnHeroRespawn,
                         public ISignalOnGameOver,
                         public ISignalOnCollisionStaticHero {
public:
    std::string_view Name() const override { return "HeroSystem"; }
    void Update(Frame& f) override;
    void OnHeroDeath(Frame& f, EntityRefHero deadHeroRef, EntityRefHero killerRef) override;
    void OnHeroRespawn(Frame& f, EntityRefHero heroRef) override;
    void OnGameOver(Frame& f) override;
    void OnCollisionStaticHero(Frame& f, Entity& hero, StaticCollisionInfo& info) override;

    static void CheckCollisionItem(Frame& f, Hero& hero);
    static void ClaimPositionWhenCantMoveOutBase(Frame& f, Hero& hero);

private:
    static void UpdateHero(Frame& f, Hero& hero, const BaseGameData& gameData);
};

}  // namespace Lockstep
