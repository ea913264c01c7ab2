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
// The button cooldown at an integer level (whole LevelUpgrade − 1).
FP GetCoundDown(const SkillData& data, int32_t level);
FPVector2 GetPosFireTiltedHero(Frame& f, FPVector2 offset, FPVector2 origin, FP posHigh);

}  // namespace Lockstep
