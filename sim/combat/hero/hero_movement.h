// A hero's own operations: its collision masks, movement from the stick (or a
// bot's steering), turning, the super-star carrier's steering at its own base,
// forced moves as they run each tick, idle time, handing a taken-over hero back
// to its player, and the team test every weapon and skill uses. Movement is
// written into the body's velocity; a ground push moves the position itself.
#pragma once

#include "sim/core/frame/frame.h"

namespace Lockstep::HeroEntityRules {

// At spawn: the score's attacker list is emptied and the layer masks set.
void Init(Frame& f, Hero& hero, TeamId teamId);

// `angle` is the input's move angle (whole degrees + 1; 0 or less means no input).
void UpdateMove(Frame& f, Hero& hero, FP angle);
void UpdateRotationOnly(Frame& f, Hero& hero, FP angle, FP rotateSpeed);
void UpdateRotationOnlyByDirection(Frame& f, Hero& hero, FPVector2 dirToMove, FP rotateSpeed);
void UpdateMoveDodgeObstalce(Frame& f, Hero& hero, FPVector2 dirToMove);
void BotUpdateMove(Frame& f, Hero& hero, FPVector2 dirToMove);

// Zero unless the hero carries the super star into its own base, which turns it aside.
FPVector2 DirWhenHoldSupperStar(Frame& f, Hero& hero, FPVector2 direction);
FPVector2 BotDirWhenHoldSupperStar(Frame& f, Hero& hero, FPVector2 direction);

// Advances the running forced move; nothing for a dead hero.
void ForceHeroMove(Frame& f, Hero& hero);

void ResetAFKTime(Hero& hero);
// Gives a bot-driven hero back to its player, destroying its brain.
void ResetControlByBot(Frame& f, Hero& hero);
bool IsLockstepBot(const Hero& hero);
// Team NONE is everyone's enemy; a hero is never its own.
bool IsEnemyTeam(const Hero& self, const Hero& heroToCheck);
int32_t GetLayerBulletTrigger(const Hero& hero, bool isEffENV);

// Taking or dealing damage restarts regeneration and breaks invisibility.
void OnPlayerReceiveDamage(Frame& f, Hero& hero);
inline void OnPlayerDealDamage(Frame& f, Hero& hero) { OnPlayerReceiveDamage(f, hero); }
inline void ResetStatus(Frame& f, Hero& hero) { OnPlayerReceiveDamage(f, hero); }

}  // namespace Lockstep::HeroEntityRules
