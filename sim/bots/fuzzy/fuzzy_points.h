// The ten inputs of the fuzzy brain logic: small integers, normally 0 to 10
// (the level input up to 20, -1 late in the game), where a high value
// favours attacking the focus. Every calculator reads the frame and the
// bot's records and writes nothing.
#pragma once

#include "sim/core/frame/bots/fuzzy_logic.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

namespace FuzzyPoints {

// All ten inputs against the focus (which may be null).
FuzzyAttackPoint CalculateFuzzyPoint(Frame& frame, QHeroBrain& brain, Hero& agent, Hero* enemyFocus);

int32_t CalculateTeamFriendZone(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus);
int32_t CalculateTeamPointWhenTeamHasSuperStar(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero& carrier);
int32_t CalculateTeamPointEarlyGame(Frame& frame, QHeroBrain& brain, Hero& agent, int32_t enemiesTeamNearPosition);
int32_t CalculateHPPoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus);
int32_t CalculateWeaponTriggerPoint(const Hero& agent);
int32_t CalculateOneShotPoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus);
// Each team-mate in reach deals its damage against the running value, whose
// sign alternates from one to the next.
bool TeamCanKillEnemy(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero& enemyFocus, FP healthLeft);
int32_t CalculateDistancePoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus);
int32_t CalculateDistanceNearEnemyBasePoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus);
int32_t CalculateSkillMovePoint(Frame& frame, QHeroBrain& brain, Hero& agent, const Hero* enemyFocus);
int32_t CalculateWinningLateGamePoint(Frame& frame, const Hero& agent);
int32_t CalculateHoldingSuperStarPoint(Frame& frame, const Hero& agent, int32_t winningPoint);
int32_t CalculateLevelPoint(Frame& frame, QHeroBrain& brain, const Hero& agent);

}  // namespace FuzzyPoints

}  // namespace Lockstep
