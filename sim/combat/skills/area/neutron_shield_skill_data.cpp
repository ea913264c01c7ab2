/*
 * Raises a shield at the caster's muzzle, throws back enemies standing between the two, and lowers
 * damage by the shield's armour. Activation places the shield, gives it a trigger body and then
 * runs the knockback, which needs the position already set. Updates only move it with the caster.
 * The protect-state notice sent at activation is withdrawn in DeactiveSkill.
 */
#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

void NeutronShieldSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ByTimeSkillData::ActiveSkill(f, hero, skill);
    // The wall stands longer at each level, as its armour grows.
    skill.Fields.ActivationTime = GetLastingAtLevel(*this, skill, ActivationTime);
    if (!hero) return;
    skill.Transform2D.Position = PlaceMuzzle(f, skill, *hero, skillType, hero->Transform2D.Rotation);
    skill.DynamicBody.InitKinematic(neutronShieldCollider);
    skill.DynamicBody.Flags |= DynamicBody::Trigger;
    // The laser skill's rays include this layer, which is how they meet the shield.
    skill.DynamicBody.Layer = TagManager::Layer(TagManager::SKILL_NEUTRON);
    f.Combat().NotifyEnemyIsUsingProtectSkillState(f, *hero, true);
    skill.Fields.armorFixed = GetAmountAtLevel(*this, skill, armorFixed);
    EffectKnockBackEnemy(f, *hero, skill);
}

// Enemies between the caster and the shield are thrown out to plusRange beyond
// the shield's line; those already beyond it stay.
void NeutronShieldSkillData::EffectKnockBackEnemy(Frame& f, Hero& caster, Skill& skill) const {
    const FPVector2 s = skill.Transform2D.Position;
    const FPVector2 c = caster.Transform2D.Position;
    const FPVector2 d = (s - c).Normalized();
    HitBuffer hits;
    SceneOf(f).OverlapShape(knockBackShape, c + d * centerDamageEditValue, caster.Transform2D.Rotation,
                            caster.Fields.layerEnemy, hits);
    const HeroServices& heroes = HeroServicesOf(f);
    for (const PhysicsHit& hit : hits) {
        Entity* entity = EntityOfHit(f, hit);
        if (!entity || entity == &caster._entity || !IsEnemyHero(f, caster, *entity)) continue;
        Hero& enemy = reinterpret_cast<Hero&>(*entity);
        const FPVector2 t = enemy.Transform2D.Position;
        // The angle is taken at the shield between the caster and the enemy: under 90 degrees
        // means the enemy is on the caster's side of the shield's line.
        const FP a = FPVector2::AngleDegrees(s - c, s - t);
        if (a >= FP::FromInt(90)) continue;
        // The cosine term is the enemy's distance to the shield's line. With the caster at (0, 0),
        // the shield at (0, 4), an enemy at (3, 1) and plusRange 2, it is 3, so w is 5 and the
        // enemy ends at (3, 6).
        const FP w = plusRange + FPMath::Cos(DegToRad(a)) * (s - t).Magnitude();
        heroes.SetUpMove2D(f, enemy, t, t + d * w, knockBackSpeed);
        Events(f).OnForceMoveUp(RefCast<EntityRefHero>(enemy._entity._ref), 1, SafeDivide(w, knockBackSpeed), true);
    }
}

// The shield follows the caster but keeps the direction it was cast in.
void NeutronShieldSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    if (!hero) return;
    skill.Transform2D.Position = MuzzleOf(f, skill, *hero, skill.Transform2D.Rotation);
}

// Armour 1000 halves the damage.
FP NeutronShieldSkillData::DeductDamage(const Skill& skill, FP damage) const {
    // No armour leaves the damage whole; armour 3000 turns 80 into 20.
    return (damage * Constant::EFFECTIVE_ARMOR) / (skill.Fields.armorFixed + Constant::EFFECTIVE_ARMOR);
}

void NeutronShieldSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    if (Hero* hero = CasterOf(f, *skill)) f.Combat().NotifyEnemyIsUsingProtectSkillState(f, *hero, false);
    ByTimeSkillData::DeactiveSkill(f, skill);
}

}  // namespace Lockstep
