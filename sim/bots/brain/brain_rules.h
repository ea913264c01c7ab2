// The bot brain as the match drives it: start, tick, respawn, game over and
// the sensor's set-up, handed to the match with its other rules.
#pragma once

#include "sim/core/systems/match_rules.h"

namespace Lockstep {

class BrainRules final : public BotRules {
public:
    void Init(Frame& f, Hero& hero, QHeroBrain& brain) const override;
    void Update(Frame& f, QHeroBrain& brain, Hero& hero) const override;
    void OnGameOver(Frame& f, Hero& hero, QHeroBrain& brain) const override;
    void OnPlayerSpawn(Frame& f, Hero& hero, QHeroBrain& brain) const override;
    void InitListInfo(Frame& f, Hero& hero, QHeroBrain& brain) const override;
    void InitEnemyInfo(Frame& f, Hero& enemy, EnemyInformation& record) const override;
    void InitFSM(QHeroBrain& brain) const override;
};

}  // namespace Lockstep
