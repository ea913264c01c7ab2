// Filling and refreshing a bot's sensor: the records of its team-mates and
// enemies, chosen once at the start, and the sights it uses. The weapon's
// reach is known before the sights are set up, whatever order the match
// starts the brain and the sensor in.
#pragma once

#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

void InitListInfo(Frame& frame, Hero& agent, QHeroBrain& brain);
void InitEnemyInfo(Frame& frame, const Hero& enemy, EnemyInformation& record);
void InitBotSightHero(Frame& frame, Hero& hero, QHeroBrain& brain);
// Once per second: the fallen-star flag and the sensor asset's refresh.
void SensorUpdate(Frame& frame, Hero& agent, QHeroBrain& brain);
void NotifyTakeBleedEffect(Frame& frame, const Hero& hero, bool isTaken);

}  // namespace Lockstep
