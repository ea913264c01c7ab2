// Enemy skills a bot reacts to. The skill code records live skill areas in
// the bots' five dangerous-zone slots, and the destination of a bot is moved
// out of the first area that matters. Alerts tell enemy bots that a caster is
// dashing or shielded, and which gun skill to dodge. Every call writes the
// bots concerned before it returns; none writes into a human player's hero.
#pragma once

#include <optional>

#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class Frame;

// The bot's record of an enemy hero, or null.
EnemyInformation* GetPlayerInfoEnemy(QHeroBrain& brain, EntityRefHero enemy);

// Records the skill in the first free slot; a slot whose skill no longer
// exists counts as free. Nothing when all five hold live skills.
void AddDangerousSkill(Frame& frame, QHeroBrain& brain, EntityRefSkill skill,
                       std::optional<FPVector2> centerPos = std::nullopt);
void RemoveDangerousSkill(QHeroBrain& brain, EntityRefSkill skill);
// Moves the destination out of the first area that matters (nothing for a
// bot dashing by a skill).
void ClampPosToWhenInDangerousZone(Frame& frame, Hero& agent, FPVector2& pos);

// What every enemy bot, dead ones included so that a respawn does not keep a
// stale picture, knows of a dashing or shielded caster.
void NotifyEnemyInMovingState(Frame& frame, const Hero& playerUseSkill, bool isMoving, bool canHurt,
                              FPVector2 predictPos);
void NotifyEnemyIsUsingProtectSkillState(Frame& frame, const Hero& hero, bool isUsingProtectSkill);
// Marks the gun skill on every enemy bot in its line of fire (or, for a shot
// at a point, under it); with isNeedToDodgeImmediately they dodge at once.
void DoCheckBotDodgeGunSkill(Frame& frame, const Hero* playerUseSkill, const Skill* skillEntity,
                             bool isNeedToDodgeImmediately);

}  // namespace Lockstep
