// The operations of a Skill entity that every kind shares: its caster, its
// data, the sticky list (entities the cast has touched) and the taken-damage
// list. Both lists hold twelve places; a full list refuses more.
#pragma once

#include "platform/lockstep/math/fixed_point.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
class SkillData;
struct Hero;
struct Skill;

// The caster while it exists, else null.
Hero* CasterOf(Frame& f, const Skill& skill);
const SkillData* SkillDataOf(const Frame& f, const Skill& skill);
bool IsWeaponSkill(const SkillData& data);

// Binds the entity to its data and level, then casts it.
void CastingSkill(Frame& f, Hero& hero, const SkillData& data, Skill& skill, FP level);
void ActiveSkill(Frame& f, Skill& skill);
void UpdateSkill(Frame& f, Skill& skill);
void DeActiveSkill(Frame& f, Skill& skill);
void DeActiveSkillByEffect(Frame& f, Skill& skill);
FP DeductDamageThroughSkill(const Frame& f, const Skill& skill, FP damage);

bool CheckEntityInlistEntityStickyExplosion(const Skill& skill, EntityRef ref);
bool CheckHeroInListPlayerTakenDamage(const Skill& skill, EntityRef ref);
bool AddHeroInListPlayerTakenDamage(Skill& skill, EntityRef ref);
// Logs "Add entity stick skill more than list can hold" and gives false when full.
bool AddEntityStickSkill(Frame& f, Skill& skill, EntityRef ref);
// The list becomes this one entity.
void ResetStickyList(Skill& skill, EntityRef ref);
void RemovePlayerFromListStickyExplosion(Skill& skill, EntityRef ref);
void RemovePlayerFromListByIndex(Skill& skill, int index);

}  // namespace Lockstep
