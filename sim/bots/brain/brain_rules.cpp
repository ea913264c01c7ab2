/*
 * Forwards each match callback to the free function that does the work, keeping no state of its
 * own.
 */
#include "sim/bots/brain/brain_rules.h"

#include "sim/bots/brain/hero_brain.h"
#include "sim/bots/planner/goap_agent_ops.h"
#include "sim/bots/sensors/bot_sensor_ops.h"

namespace Lockstep {

void BrainRules::Init(Frame& f, Hero& hero, QHeroBrain& brain) const { BrainInit(f, hero, brain); }
// The brain and hero change places between this interface and BrainUpdate.
void BrainRules::Update(Frame& f, QHeroBrain& brain, Hero& hero) const { BrainUpdate(f, hero, brain); }
// The Lockstep qualifier is needed: inside the class the bare name finds this member, which would
// call itself without end.
void BrainRules::OnGameOver(Frame& f, Hero& hero, QHeroBrain& brain) const { Lockstep::OnGameOver(f, hero, brain); }
void BrainRules::OnPlayerSpawn(Frame& f, Hero& hero, QHeroBrain& brain) const {
    Lockstep::OnPlayerSpawn(f, hero, brain);
}
void BrainRules::InitListInfo(Frame& f, Hero& hero, QHeroBrain& brain) const { Lockstep::InitListInfo(f, hero, brain); }
void BrainRules::InitEnemyInfo(Frame& f, Hero& enemy, EnemyInformation& record) const {
    Lockstep::InitEnemyInfo(f, enemy, record);
}
void BrainRules::InitFSM(QHeroBrain& brain) const { Lockstep::InitFSM(brain.QGoapAgent); }

}  // namespace Lockstep
