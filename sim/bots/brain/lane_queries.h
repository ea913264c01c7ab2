// The positioning questions of the movement actions: which lane a hero walks,
// who stands in which zone or half, which team-mate is under attack, and the
// remembered bush nearest a point. They read the frame and the bot's records
// and change nothing.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

// y >= 2 is the top lane, y <= -2 the bottom lane, the rest the middle.
QHeroLane FindLanePlayer(const Hero& hero);
// Within the brain logic's defensive radius plus bonus of the hero's own base
// (or of its enemy base).
bool IsPlayerInDefendsiveZone(const Frame& frame, const QHeroBrain& brain, const Hero& hero, FP bonus, bool isMyBase);
// The last detectable marksman among the enemy records, else the last
// assassin, else null.
Hero* FindWeakerEnemy(Frame& frame, const Hero& agent, const QHeroBrain& brain);
// The detectable enemy whose attack point (its position moved by its reach
// toward the agent) lies farthest from the agent's enemy base.
Hero* FindFarthesEnemyAttackPositionFromBase(Frame& frame, const Hero& agent, const QHeroBrain& brain);
// The first living team-mate, not the agent, whose record says it is under attack.
Hero* FindTeamInAttack(Frame& frame, const Hero& agent, const QHeroBrain& brain);
// The first living team-mate, not the agent, of the role.
Hero* FindTeamByRole(Frame& frame, const Hero& agent, const QHeroBrain& brain, HeroRole role);
// The agent stands at least as far from its base as the player, 1 to range units from it.
bool IsAgentForwardAndStayNearPlayer(const Frame& frame, const Hero& agent, const Hero& player, FP range);
// The enemy stands no farther from the centre line than the agent's enemy base.
bool IsEnemyInMySide(const Frame& frame, const Hero& agent, const Hero& enemy);
// A point 4 to 5 units from the centre, above it for the top lane, else below.
FPVector2 GetRandomFlankerPosition(Frame& frame, bool isTop);
// No living enemy has come farther from its own base than the centre line
// moved toward that base by bonus.
bool IsAllEnemiesInEnemySide(Frame& frame, const QHeroBrain& brain, const Hero& agent, FP bonus);
// Living enemies whose recorded reach covers the position, leaving out one
// whose shots a remembered obstacle stops; or the living team-mates, the bot
// included, within 3 of it (a marksman) or 4 (any other role).
int32_t FindNumberPlayerCanAttackToPosition(Frame& frame, FPVector2 position, const QHeroBrain& brain,
                                            bool isEnemy = true);
// The remembered bush nearest the position, or OutsideMapPosition.
FPVector2 FindNearestBushAtPosition(const QHeroBrain& brain, FPVector2 position);
// Enemy record lookups with the defaults a missing record gives.
FP GetRangeCanAttkEnemy(const QHeroBrain& brain, EntityRefHero enemy);
bool GetWasBlockInListInfoEnemy(const QHeroBrain& brain, EntityRefHero enemy);

}  // namespace Lockstep
