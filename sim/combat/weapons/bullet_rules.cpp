/*
 * Turns a bullet's contact into its consequences: whether the hit counts, what damage the target
 * takes and whether the bullet ends. Hits on an entity with health and hits on a skill take
 * separate paths, and both resolve the bullet's own skill first and give up if it is gone. Weapon
 * skills draw their damage from the hero services, other skills from their own effect data. Ending
 * a bullet is left to its data asset, and on the skill path it depends on the skill's fired and
 * destroyed counters.
 */
#include "sim/combat/weapons/bullet_rules.h"

#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

// The type test must come before RefCast, because the source reference can name something other
// than a hero. Callers have to handle null, both for such a source and for a hero the frame no
// longer finds.
Hero* FiringHeroOf(Frame& f, const Bullet& bullet) {
    if (bullet.Fields.Source._type != EntityTypes::Hero) return nullptr;
    return f.GetHero(RefCast<EntityRefHero>(bullet.Fields.Source));
}

int32_t BulletLayerOf(const Hero& hero, bool isEffEnv) {
    return isEffEnv ? hero.Fields.layerBulletEnvTrigger : hero.Fields.layerBulletTrigger;
}

bool IsValidBulletHit(Frame& f, const Hero& firingHero, const PhysicsHit& hit, const Entity* entity) {
    // A static collider with a registered entity counts on whatever layer it lies; one without an
    // entity counts only on the WALL layer.
    if (hit.IsStatic()) return entity || IsLayer(hit.Layer, TagManager::WALL);
    if (!entity) return false;
    switch (entity->_ref._type) {
        case EntityTypes::SkillPiece:
            return false;
        // A skill has no team of its own here, so its hero decides. Once that hero cannot be
        // found, the skill no longer stops bullets.
        case EntityTypes::Skill: {
            const Hero* owner = f.GetHero(reinterpret_cast<const Skill*>(entity)->Fields.HeroRef);
            return owner && HeroServicesOf(f).IsEnemyTeam(firingHero, *owner);
        }
        case EntityTypes::Hero:
            return HeroServicesOf(f).IsEnemyTeam(firingHero, *reinterpret_cast<const Hero*>(entity));
        default:
            return true;
    }
}

// Does nothing when the skill or the bullet's data cannot be found. With 3 fired and 2 destroyed
// the bullet ends; with 3 and 3 it is left alone.
void DestroyIfVolleyRunning(Frame& f, Bullet& bullet) {
    if (bullet.Fields.wasDestroyed) return;
    const Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    if (!skill || skill->Fields.totalDestroyedBullet >= skill->Fields.totalFiredBullet) return;
    if (const BulletData* data = f.FindAsset(bullet.Fields._BulletData)) data->DestroyBullet(f, bullet);
}

void DealDamageForEntityHeathCmp(Frame& f, Bullet& bullet, Entity& entity) {
    Hero* hero = FiringHeroOf(f, bullet);
    Skill* skill = f.GetSkill(bullet.Fields.SkillSource);
    const BulletData* data = f.FindAsset(bullet.Fields._BulletData);
    if (!hero || !skill || !data) return;
    // A hero who is not an enemy takes no damage and does not end the bullet either, so it flies
    // on. Other entity types skip the team test.
    if (entity._ref._type == EntityTypes::Hero &&
        !HeroServicesOf(f).IsEnemyTeam(*hero, reinterpret_cast<Hero&>(entity))) {
        return;
    }
    if (data->isDamageWhenExplosion) ResetStickyList(*skill, entity._ref);
    DealDamageBulletForEntity(f, bullet, *hero, *skill, entity);
    data->EffectBulletOnHero(f, entity, bullet, skill);
    // Comes last, since the damage and effect calls above still take the bullet as an argument.
    data->DestroyBullet(f, bullet);
}

// An entity without a health component gets neither damage nor effects. A weapon skill does both
// steps, damage first and then its effects, while other skills only apply their effects.
void DealDamageBulletForEntity(Frame& f, Bullet& bullet, Hero& hero, Skill& skill, Entity& entity) {
    if (!HealthOf(entity)) return;
    const SkillData* data = SkillDataOf(f, skill);
    if (!data) return;
    if (IsWeaponSkill(*data)) {
        HeroServicesOf(f).TakeDamageFromWeaponSkill(f, hero, static_cast<uint8_t>(SkillType::WEAPON_SKILL), entity,
                                                    &bullet, &skill);
    }
    data->ApplyEffectForOther(f, entity, skill);
}

FP SkillDamageAmount(Frame& f, const Skill& skill) {
    const SkillData* data = SkillDataOf(f, skill);
    const AttrEffectData* effect =
        data ? SkillData::GetEffectByType(data->effectDataForEnemy, AttrEffectType::EF_DAMAGED) : nullptr;
    if (!effect) {
        f.LogError("Bullet dont have skill damage");
        return FP::_0;
    }
    return effect->amount;
}

// The shield deduction comes after both damage branches, so it reduces weapon and non-weapon
// damage alike. Without data for the bullet's skill the detail stays at its defaults.
DamageDetail GetDamageDetailForBullet(Frame& f, Bullet& bullet, Hero& hero, Skill& hitSkill, Skill& bulletSkill) {
    ResetStickyList(bulletSkill, hitSkill.Fields.HeroRef);
    const SkillData* data = SkillDataOf(f, bulletSkill);
    DamageDetail detail{};
    if (data && IsWeaponSkill(*data)) {
        detail = HeroServicesOf(f).GetDamageDetail(f, &bullet, hero, &bulletSkill);
    } else if (data) {
        detail = GetDamageDetail(*data, bulletSkill, SkillDamageAmount(f, bulletSkill), FP::_1);
    }
    const SkillData* hitData = SkillDataOf(f, hitSkill);
    if (hitData && hitData->skillType == SkillType::NEUTRON_SHIELD) {
        detail.Damage = DeductDamageThroughSkill(f, hitSkill, detail.Damage);
    }
    return detail;
}

// Only a neutron shield passes damage on, and it goes to the hero who cast the shield. With
// another skill, or a shield whose caster is gone, the bullet just goes through the same ending
// step.
void HandleTriggerWithSkill(Frame& f, Bullet& bullet, Hero& hero, Skill& hitSkill) {
    Skill* own = f.GetSkill(bullet.Fields.SkillSource);
    if (!own) return;
    const SkillData* hitData = SkillDataOf(f, hitSkill);
    if (hitData && hitData->skillType == SkillType::NEUTRON_SHIELD) {
        if (Hero* owner = CasterOf(f, hitSkill)) {
            DamageDetail detail = GetDamageDetailForBullet(f, bullet, hero, hitSkill, *own);
            const SkillData* ownData = SkillDataOf(f, *own);
            HeroServicesOf(f).TakeDamageDetail(f, detail, owner->_entity,
                                               static_cast<uint8_t>(ownData ? ownData->skillType : SkillType::NONE));
        }
    }
    DestroyIfVolleyRunning(f, bullet);
}

}  // namespace Lockstep
