/*
 * Forwards each step of a skill's life (cast, activate, update, deactivate) to the data object the
 * skill refers to, and keeps the skill's two entity lists. CastingSkill comes first, since it
 * stores the data reference through which the later steps find their behaviour; until that
 * resolves, those steps do nothing. Each list is a fixed array with its own count, and places at
 * or beyond the count are not read by the checks here.
 */
#include "sim/combat/skills/skill_entity.h"

#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

Hero* CasterOf(Frame& f, const Skill& skill) { return f.GetHero(skill.Fields.HeroRef); }

const SkillData* SkillDataOf(const Frame& f, const Skill& skill) { return f.FindAsset(skill.Fields._SkillDataRef); }

bool IsWeaponSkill(const SkillData& data) { return data.skillType == SkillType::WEAPON_SKILL; }

// The reference and level are stored before the data's own cast runs, so code reached from that
// cast can already look up the skill's data and scale by its level.
void CastingSkill(Frame& f, Hero& hero, const SkillData& data, Skill& skill, FP level) {
    skill.Fields._SkillDataRef = AssetRef<SkillData>{data.Id()};
    skill.Fields.LevelSkill = level;
    data.CastingSkill(f, hero, skill);
}

void ActiveSkill(Frame& f, Skill& skill) {
    if (const SkillData* data = SkillDataOf(f, skill)) data->ActiveSkill(f, CasterOf(f, skill), skill);
}

// The caster is looked up anew on each call and may be null once the hero is gone, so an
// UpdateSkill override must check it before use.
void UpdateSkill(Frame& f, Skill& skill) {
    if (const SkillData* data = SkillDataOf(f, skill)) data->UpdateSkill(f, skill, CasterOf(f, skill));
}

void DeActiveSkill(Frame& f, Skill& skill) {
    if (const SkillData* data = SkillDataOf(f, skill)) data->DeactiveSkill(f, &skill);
}

void DeActiveSkillByEffect(Frame& f, Skill& skill) {
    if (const SkillData* data = SkillDataOf(f, skill)) data->DeactiveSkillByEffect(f, &skill);
}

// A skill without data takes nothing off: the damage comes back unchanged.
FP DeductDamageThroughSkill(const Frame& f, const Skill& skill, FP damage) {
    const SkillData* data = SkillDataOf(f, skill);
    return data ? data->DeductDamage(skill, damage) : damage;
}

bool CheckEntityInlistEntityStickyExplosion(const Skill& skill, EntityRef ref) {
    const SkillFields& fields = skill.Fields;
    for (int i = 0; i < fields.currentIndex && i < SkillFields::listEntityStickyExplosionSize; ++i) {
        if (fields.listEntityStickyExplosion_[i] == ref) return true;
    }
    return false;
}

bool CheckHeroInListPlayerTakenDamage(const Skill& skill, EntityRef ref) {
    const SkillFields& fields = skill.Fields;
    for (int i = 0; i < fields.currentTakenDamageIndex && i < SkillFields::listEntityTakenDamgeSize; ++i) {
        if (fields.listEntityTakenDamge_[i] == ref) return true;
    }
    return false;
}

// Refuses only when full and does not look for duplicates; a caller that wants each hero once asks
// CheckHeroInListPlayerTakenDamage first.
bool AddHeroInListPlayerTakenDamage(Skill& skill, EntityRef ref) {
    SkillFields& fields = skill.Fields;
    if (fields.currentTakenDamageIndex >= SkillFields::listEntityTakenDamgeSize) return false;
    fields.listEntityTakenDamge_[fields.currentTakenDamageIndex++] = ref;
    return true;
}

bool AddEntityStickSkill(Frame& f, Skill& skill, EntityRef ref) {
    SkillFields& fields = skill.Fields;
    if (fields.currentIndex >= SkillFields::listEntityStickyExplosionSize) {
        f.LogError("Add entity stick skill more than list can hold");
        return false;
    }
    fields.listEntityStickyExplosion_[fields.currentIndex++] = ref;
    return true;
}

// Only the first place is rewritten. Older refs may stay behind it, but a count of 1 hides them
// from the sticky check.
void ResetStickyList(Skill& skill, EntityRef ref) {
    skill.Fields.listEntityStickyExplosion_[0] = ref;
    skill.Fields.currentIndex = 1;
}

void RemovePlayerFromListByIndex(Skill& skill, int index) {
    SkillFields& fields = skill.Fields;
    constexpr int kSize = SkillFields::listEntityStickyExplosionSize;
    if (index < 0 || index >= kSize || fields.currentIndex == 0) return;
    // Closes the gap and keeps the order: with A, B, C and a count of 3, removing index 1 leaves
    // A, C and a count of 2. The last place is cleared because the shift has nothing to copy into
    // it.
    for (int i = index; i + 1 < kSize; ++i)
        fields.listEntityStickyExplosion_[i] = fields.listEntityStickyExplosion_[i + 1];
    fields.listEntityStickyExplosion_[kSize - 1] = EntityRef{};
    fields.currentIndex = static_cast<uint8_t>(fields.currentIndex - 1);
}

void RemovePlayerFromListStickyExplosion(Skill& skill, EntityRef ref) {
    for (int i = 0; i < skill.Fields.currentIndex && i < SkillFields::listEntityStickyExplosionSize; ++i) {
        if (skill.Fields.listEntityStickyExplosion_[i] == ref) {
            // The removal shifts the later entries down and changes the count, so the loop must
            // stop here. Only the first match goes; a second entry of the same ref would stay.
            RemovePlayerFromListByIndex(skill, i);
            return;
        }
    }
}

}  // namespace Lockstep
