// Connects the bots' brains with the match: every tick each brain thinks for
// its hero; the navigation step then hands each agent's next corner to the
// steering handler here, which moves bot heroes with the same hero operations
// player input uses, and moves the survival bombs. The agent's own steering
// is always switched off: the mesh only supplies the path.
#pragma once

#include "sim/core/systems/match_systems.h"

namespace Lockstep {

class BotControlSystem final : public SystemBase,
                               public ISignalOnNavMeshUpdateSteering,
                               public ISignalOnNavMeshTargetReached {
public:
    std::string_view Name() const override { return "BotControlSystem"; }
    void Update(Frame& f) override;
    void OnNavMeshUpdateSteering(Frame& f, NavMeshAgent& agent, Entity& entity, SteeringData& data) override;
    void OnNavMeshTargetReached(Frame& f, NavMeshAgent& agent, Entity& entity) override;

    // Refills a brain's enemy records from the living enemies of `agent` and
    // points its world state at the nearest one (the lower slot on a tie).
    static void InitEnemyInfo(Frame& f, Hero& agent, QHeroBrain& heroBrain);
    // The way toward a wish `dir` past the team-mates: two bots bound for the
    // same corner of their paths press into each other and neither gives way,
    // so a bot whose way ahead a touching team-mate blocks slides along it,
    // keeping to its right when they meet head on. The first such team-mate in
    // slot order counts; without one the wish stands.
    static FPVector2 WayAroundTeamMates(Frame& f, const Hero& hero, FPVector2 dir);

private:
    static void SteerHero(Frame& f, NavMeshAgent& agent, Hero& hero, SteeringData& data);
    static void SteerBomb(Frame& f, BoomEntity& bomb, SteeringData& data);
};

}  // namespace Lockstep
