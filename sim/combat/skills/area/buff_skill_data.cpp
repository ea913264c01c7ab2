/*
 * Two skills that hand the caster's own entity to ApplyEffectForPlayer at activation. The first
 * leaves its timing to ByTimeSkillData; the second builds on NoTimeSkillData, so it keeps its own
 * countdown in ActivationTime and ends itself.
 */
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

void BeyondGodBuffSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ByTimeSkillData::ActiveSkill(f, hero, skill);
    if (const EntityPrefab* view = f.Assets()->FindByPath<EntityPrefab>(PrefabName)) {
        skill.Prefab.Asset = AssetRef<EntityPrefab>{view->Id()};
    }
    // The prefab is swapped before this test, so it changes even without a caster.
    if (!hero) return;
    skill.Transform2D.Position = hero->Transform2D.Position;
    ApplyEffectForPlayer(f, hero->_entity, skill);
}

void BuffSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    NoTimeSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.ActivationTime = ActivationTime;
    if (hero) ApplyEffectForPlayer(f, hero->_entity, skill);
}

// The effects run on their own timers; the entity only marks their time.
void BuffSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* hero) const {
    NoTimeSkillData::UpdateSkill(f, skill, hero);
    SkillFields& fields = skill.Fields;
    if (fields.IsDoneSkill || !fields.IsActiveSkill) return;
    fields.ActivationTime = fields.ActivationTime - f.DeltaTime();
    // A missing or dead caster ends the skill early, whatever time is left.
    if (fields.ActivationTime <= FP::_0 || !hero || hero->HeroStats.IsDie) DeactiveSkill(f, &skill);
}

}  // namespace Lockstep
