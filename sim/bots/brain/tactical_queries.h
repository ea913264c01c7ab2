// The questions every bot rule shares: where the bases are, who a bot can
// see, who threatens it, who stands ahead of it, and the one road by which a
// bot moves (SetDestination). They read the frame and the bot's sensor
// records and change nothing but the bot's destination.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

FPVector2 GetMyTeamBasePosition(const Frame& frame, const Hero& hero);
// The first normal star that can still be taken among the base items that the first `maxHits` hits of a circle
// of 1.1 around `at` meet, or null.
BaseItem* TakeableStarNear(Frame& frame, FPVector2 at, int maxHits);
FPVector2 GetEnemyBasePosition(const Frame& frame, const Hero& hero);
// The unit vector of a hero's rotation: up (0, 1) turned by it.
FPVector2 Facing(const Hero& hero);

// Whether the agent can see the hero: a missing or dead one never, an
// invisible one by bot level.
bool CanDetectPlayer(const Hero* playerToCheck, const Hero& agent);
// False only when the target is a bot of a higher level and the agent's team
// leads on score.
bool IsAgentCanAttackOtherPlayers(const Frame& frame, const Hero& agent, const Hero& targetPlayer);
bool IsMyScoreTeamWinning(const Frame& frame, const Hero& agent);
// The target is a bot of the agent's level or above.
bool IsFocusBotLevelGreaterThanAgent(const Hero& agent, const Hero& targetPlayer);
// No other living enemy of the agent, unless it is in danger itself, stands
// within the isolation radius of the enemy.
bool IsEnemyInIsolate(Frame& frame, const Hero& agent, const Hero& enemyToCheck);
// Some living enemy has a move skill to close in with.
bool IsEnemyHasSkillToApproachMe(Frame& frame, const QHeroBrain& brain);
// The agent stands past the centre toward the enemy by more than `bonus`.
bool IsInEnemySide(const Frame& frame, const Hero& agent, FP bonus);

// An enemy aiming a shot or a cast at the bot: its direction from the enemy
// (or, for a shot at a point, from that point) and the enemy. A skill that
// no longer exists threatens nothing.
bool FindPlayerFocusMe(Frame& frame, const Hero& currentBot, const QHeroBrain& heroBrain, FPVector2& dirFocus,
                       EntityRefHero& playerFocus);
// The living team-mates, h excepted, standing farther from h's own base
// along x than h does plus `bonousRange`.
int32_t CheckAlliesForwardsMe(Frame& frame, const Hero& h, const QHeroBrain& heroBrain, FP bonousRange);

// The player walks toward the agent, within about 25 degrees.
bool IsPlayerMoveTowardMe(const Hero& agent, const Hero& player);
// The weapon can fire now or is already aiming a shot.
bool IsPlayerCanWeaponAttack(const Hero& hero);
// A skill button is ready to attack with.
bool IsPlayerCanUseSkill(const Frame& frame, const Hero& agent);

// A random angle in radians: minAngle + [0, angle) degrees, negated half of
// the time when allowed. Always two draws.
FP RandomAngle(Frame& frame, int32_t angle, int32_t minAngle, bool isRandomNegativeAngle);

// The destination after the carrier, danger, super-star and safe-zone rules;
// SetDestination hands it to the hero's navigation agent.
FPVector2 ClampDestination(Frame& frame, Hero& agent, FPVector2 destination);
void SetDestination(Frame& frame, Hero& agent, FPVector2 destination);

// ---- Focus, counts and team requests shared by the actions ----

// The living hero behind a reference, or null.
Hero* LivingHero(Frame& frame, EntityRefHero ref);
// The temporary focus from the self-deciding level up when there is one,
// else the sight's focus.
EntityRefHero GetEnemyFocus(const Hero& agent, const QHeroBrain& brain);
// The nearest detectable enemy, or the nearest living team-mate other than
// the agent; ties keep the earlier record.
Hero* FindNearestPlayer(Frame& frame, const Hero& agent, const QHeroBrain& brain, bool isEnemy);
Hero* FindPlayerNearestPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position,
                                bool isEnemy);
// The counts of the last sight update.
int32_t PlayerInCloseSight(const QHeroBrain& brain, bool isEnemy);
int32_t PlayerInFarSight(const QHeroBrain& brain, bool isEnemy);
inline int32_t PlayerInCloseAndFarSight(const QHeroBrain& brain, bool isEnemy) {
    return PlayerInCloseSight(brain, isEnemy) + PlayerInFarSight(brain, isEnemy);
}
// Living enemies (or team-mates) strictly within radius of position.
int32_t CheckPlayerNearPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position, FP radius,
                                bool isEnemy, bool isIgnoreAgent);

// Living enemies within 4 of the position that the brain logic does not
// judge in danger; or living team-mates, the agent included, within 5.
int32_t CheckPlayerCanAttackNearPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position,
                                         bool isEnemy);
// Living team-mates, not the agent, ahead of it along x and 1 to range units away.
int32_t CheckTeamStayForwardAndNearAgent(Frame& frame, const Hero& agent, const QHeroBrain& brain, FP range);
// The position lies farther from the own base than the super star's spawn, plus bonus.
bool IsPositionInEnemySide(const Frame& frame, FPVector2 position, const Hero& agent, FP bonus);

// Fewer of the team-mates in close sight are weak than of the enemies there
// (dead or at half health or less); false with no team-mate in close sight.
bool IsMyTeamWinningCloseSight(Frame& frame, const Hero& agent, const QHeroBrain& brain);
// The first detectable enemy no farther from the own base along x than the agent.
Hero* FindEnemyBetweenMyTeamAndI(Frame& frame, const Hero& agent, const QHeroBrain& brain);
// The team-mate, dead ones included, farthest from the own base.
Hero* FindFarthestTeamFromBase(Frame& frame, const Hero& agent, const QHeroBrain& brain, bool isIgnoreAgent);
// Farther from the own base along x than the player, by more than bonus (at
// least as far for a bonus of 0).
bool IsAgentForwardPlayer(const Frame& frame, const Hero& agent, const Hero& player, FP bonus = FP::_0);

// The damage the hero can deal now: its loaded shots and its ready damage skills.
FP GetTotalDamageCanDeal(Frame& frame, const Hero& hero);
FP GetTotalDamageCanDealInDistance(Frame& frame, const Hero& hero, FP distance);
// The enemy's health after the damage has gone through its armour.
FP GetHPLeftEnemyWhenAddDamage(FP damage, const Hero& enemyFocus);

// Asks every living self-deciding team-mate bot to join an attack or cover the agent.
void DoCallAllTeamAttackTogether(Frame& frame, const Hero& agent, const Hero& enemyFocus, const QHeroBrain& brain,
                                 bool isHighPriority);
// Asks the one team-mate, when it is such a bot, to join an attack.
void DoCallTeamAttackTogether(Frame& frame, const Hero& agent, const Hero& enemyFocus, const Hero& team,
                              const QHeroBrain& brain, bool isHighPriority);
void DoCallTeamCoverMe(Frame& frame, const Hero& agent, const Hero& enemyFocus, const QHeroBrain& brain,
                       bool isHighPriority);

// A point safeDistance from the team-mate toward the enemy, turned by angle
// to angle + 19 degrees.
FPVector2 GetPosForwardMyTeam(Frame& frame, const Hero& team, const Hero& enemy, FP safeDistance, int32_t angle);
// A point safeDistance behind the team-mate toward the own base; near the
// base the forward point instead.
FPVector2 GetPosBehindMyTeam(Frame& frame, const Hero& agent, const Hero& team, const Hero& enemy, FP safeDistance,
                             int32_t angleBehind);

// The point a hero's cast of the skill type leaves from, as the bots reckon
// it: the cast offset of the hero's cast positions, unturned, leaning by its
// height; the hero's own position when it has no offset for the type.
FPVector2 GetPosFire(const Frame& frame, const Hero& agent, SkillType skillType);
// The offset keeps its length and leans toward +y by the height.
FPVector2 GetPosFireTiltedHero(FPVector2 offset, FPVector2 orgin, FP posHigh);
// True when the line of fire from the fire point to pos, over range, meets no
// obstacle (always true without isNeedToUseRaycast).
bool CheckRaycastToTarget(Frame& frame, const Hero& agent, FPVector2 pos, bool isNeedToUseRaycast, FP range,
                          SkillType skillType);

// The first living team-mate, not the agent, standing toward the enemy
// within the angle (and, with isCheckDistance, not beyond the enemy).
Hero* GetTeamInForwardAndInAngleWithEnemy(Frame& frame, const Hero& agent, const Hero& enemy, const QHeroBrain& brain,
                                          FP angleCos, bool isCheckDistance, FP bonusDistance);
// Detectable enemies, or detectable team-mates (the agent only with
// isCountAgent), no farther than rangeToCheck from the position.
int32_t FindNumberPlayerNearPosition(Frame& frame, const Hero& agent, const QHeroBrain& brain, FPVector2 position,
                                     FP rangeToCheck, bool isEnemy, bool isCountAgent);
// Detectable enemies whose weapon reaches the position, leaving out one
// whose shots a remembered obstacle stops.
int32_t FindNumberEnemyCanNormalAttkToPosition(Frame& frame, const Hero& agent, FPVector2 position,
                                               const QHeroBrain& brain);

// The damage one hit of the skill would deal to the agent, levelled as cast:
// 0 without an agent, a skill or a damage effect of the skill.
FP GetSkillDamageCanDeal(Frame& frame, const Skill* skill, const Hero* agent);

// Record lookups with the defaults a missing record gives.
bool GetCanTargetEnemy(const QHeroBrain& brain, EntityRefHero enemy);
bool IsEnemyInBasezone(const QHeroBrain& brain, const Hero& enemy);
FP GetWPRangeEnemy(const QHeroBrain& brain, EntityRefHero enemy);
bool GetIsUsingShieldInfoEnemy(const QHeroBrain& brain, EntityRefHero enemy);
bool GetIsWeaponMoveEnemy(const QHeroBrain& brain, EntityRefHero enemy);

// ---- Home and retreat ----

// Measured from the agent's own base: the item lies nearer than the enemy
// and no farther than the agent, so walking to it keeps the bot in cover.
bool CheckItemBehindMeAndEnemy(const Frame& frame, const Hero& agent, const Hero& enemy, FPVector2 itemPos);
// A random point within two units inward of the own base. Two draws.
FPVector2 GetRandomMyBasePostion(Frame& frame, const Hero& agent);

}  // namespace Lockstep
