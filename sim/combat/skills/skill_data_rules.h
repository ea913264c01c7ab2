// The shared arithmetic of skill data: the damage record of a skill hit, the
// button cooldown of a level and the muzzle seen through the view's tilt.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/components/health.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
class SkillData;
struct Skill;

// deduct × dmg × (1 + profile damage) × (1 + upgrade damage × (level − 1)).
DamageDetail GetDamageDetail(const SkillData& data, const Skill& skill, FP dmg, FP deduct);
FP GetDamageAmount(const SkillData& data, const Skill& skill, FP dmg, FP deduct);
// A lasting time of the cast skill: time × (1 + profile effect time) × (1 + upgrade effectTime × (level − 1)),
// grown by the skill's level on the player's profile as its screens show it, then by its level in the match.
FP GetLastingAtLevel(const SkillData& data, const Skill& skill, FP time);
// An amount of the cast skill grown the same way by effectValue.
FP GetAmountAtLevel(const SkillData& data, const Skill& skill, FP amount);
// The button cooldown at an integer level (whole LevelUpgrade − 1).
FP GetCoundDown(const SkillData& data, int32_t level);
FPVector2 GetPosFireTiltedHero(Frame& f, FPVector2 offset, FPVector2 origin, FP posHigh);

}  // namespace Lockstep
