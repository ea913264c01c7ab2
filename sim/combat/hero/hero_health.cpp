/*
 * Applies damage and healing to whatever has health: heroes, boxes and bombs. Hits from weapons,
 * from skills and by share of maximum health all meet in TakeDamageDetail, which applies a hero's
 * armor, reports the hit, takes the health and reports a death. Healing is for heroes only and
 * goes through Heal. ApplyEffectForEntity sorts a skill's effect into damage, heal or status
 * effect. Entities of other types pass through without effect.
 */
#include "sim/combat/hero/hero_health.h"

#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/hero/hero_score_rules.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep::HealthRules {

namespace {

Hero* AsHero(Frame& f, Entity& e) {
    return e.EntityRef()._type == EntityTypes::Hero ? HeroOf(f, e.EntityRef()) : nullptr;
}

BoomEntity* AsBoom(Frame& f, Entity& e) {
    const EntityRef r = e.EntityRef();
    return r._type == EntityTypes::BoomEntity ? f.GetBoomEntity(EntityRefBoomEntity{r._index, r._version}) : nullptr;
}

BoxItem* AsBox(Frame& f, Entity& e) {
    const EntityRef r = e.EntityRef();
    return r._type == EntityTypes::BoxItem ? f.GetBoxItem(EntityRefBoxItem{r._index, r._version}) : nullptr;
}

// The victim's side is reported even when the attacker no longer exists; the cooldown, deal-damage
// and assist steps need a live attacker. A bot's brain is told only when both the brain and the
// attacker are there.
void ReportHeroHit(Frame& f, Hero& hero, const DamageDetail& detail, uint8_t skillType) {
    const EntityRefHero attackerRef = RefCast<EntityRefHero>(detail.Source);
    Hero* attacker = f.GetHero(attackerRef);
    if (hero.Fields.IsBot && attacker && f.GetQHeroBrain(hero.Fields.BrainInControl)) {
        f.Combat().NotifyEnemyHitDamaged(f, hero.Fields.BrainInControl, attackerRef);
    }
    HeroEntityRules::OnPlayerReceiveDamage(f, hero);
    f.Combat().OnHeroTakeDamage(f, HeroRefOf(hero), detail.Damage, detail.IsCritical, skillType, attackerRef);
    if (!attacker) return;
    f.Combat().ReduceCoundownWhenDealDamage(f, *attacker, detail);
    HeroEntityRules::OnPlayerDealDamage(f, *attacker);
    HeroScoreRules::DamageForAssist(f, attackerRef, hero, *attacker);
}

void OnEntityTakeDamage(Frame& f, Entity& entity, const DamageDetail& detail, uint8_t skillType) {
    if (Hero* hero = AsHero(f, entity)) {
        ReportHeroHit(f, *hero, detail, skillType);
    } else if (BoxItem* box = AsBox(f, entity)) {
        f.Combat().OnBoxItemTakeDamage(f, *box, detail.Damage, detail.Source);
    } else if (BoomEntity* boom = AsBoom(f, entity)) {
        f.Combat().OnBoomTakeDamage(f, *boom, detail.Damage, detail.Source);
    }
}

void OnEntityDeath(Frame& f, Entity& entity, const DamageDetail& detail) {
    if (Hero* hero = AsHero(f, entity)) {
        // The source of the last hit is passed on as the killer. Boxes and bombs are reported
        // without one.
        f.Combat().OnHeroDeath(f, HeroRefOf(*hero), RefCast<EntityRefHero>(detail.Source));
    } else if (BoxItem* box = AsBox(f, entity)) {
        f.Combat().OnDestroyBoxItem(f, *box);
    } else if (BoomEntity* boom = AsBoom(f, entity)) {
        f.Combat().DestroyBoomEntity(f, *boom, true);
    }
}

bool EntityInList(const EntityRef* list, int count, EntityRef ref) {
    for (int i = 0; i < count; ++i) {
        if (list[i] == ref) return true;
    }
    return false;
}

// A skill that damages once per entity keeps the entities it has hit.
bool FirstHitOfSkill(Skill& skill, EntityRef ref) {
    SkillFields& s = skill.Fields;
    if (EntityInList(s.listEntityStickyExplosion_, s.currentIndex, ref)) return false;
    // The bound keeps the write inside the fixed array. Once it is full, a new entity still counts
    // as a first hit but is not remembered.
    if (s.currentIndex < SkillFields::listEntityStickyExplosionSize)
        s.listEntityStickyExplosion_[s.currentIndex++] = ref;
    return true;
}

}  // namespace

// True means the health reached 0, and it never stays below: 300 - 450 is stored as 0 and answers
// true, 300 - 100 leaves 200 and answers false. Health already at 0 would answer true again, so
// the caller checks IsAlive first to keep a death from being reported twice.
bool SubHealth(EntityHealthComponent& h, FP amount) {
    h.CurrentHealth -= amount;
    if (h.CurrentHealth > FP::_0) return false;
    h.CurrentHealth = FP::_0;
    return true;
}

// Capped at the top only: 900 + 300 with a maximum of 1000 gives 1000. Heal keeps out amounts of
// zero or less.
void AddHealth(EntityHealthComponent& h, FP amount) {
    h.CurrentHealth = FPMath::Min(h.CurrentHealth + amount, h.MaxHealth);
}

// A fraction, not a number out of 100: 250 of 1000 gives 0.25. A maximum of 0 answers 0 instead of
// dividing by it.
FP GetPercentHp(const EntityHealthComponent& h) {
    return h.MaxHealth == FP::_0 ? FP::_0 : h.CurrentHealth / h.MaxHealth;
}

// The pointer leads into the entity's own component, so writes through it change the entity. Null
// means the type has no health here, and callers then do nothing.
EntityHealthComponent* HealthOf(Frame& f, Entity& entity) {
    if (Hero* hero = AsHero(f, entity)) return &hero->EntityHealthComponent;
    if (BoxItem* box = AsBox(f, entity)) return &box->EntityHealthComponent;
    if (BoomEntity* boom = AsBoom(f, entity)) return &boom->EntityHealthComponent;
    return nullptr;
}

// The detail is changed in place: for a hero, Damage holds the value after armor once this
// returns, and the report and the health loss both use it. Boxes and bombs take the damage as
// given.
void TakeDamageDetail(Frame& f, DamageDetail& detail, Entity& entity, uint8_t skillType) {
    EntityHealthComponent* health = HealthOf(f, entity);
    if (!health) return;
    if (Hero* hero = AsHero(f, entity)) {
        // The critical draw happens for every hero hit, dead or not, so the
        // random sequence does not depend on who is alive.
        detail.Damage = HeroStatsRules::GetDamageDetailWithHeroArmor(f, hero->HeroStats, detail);
    }
    if (!IsAlive(*health)) return;
    // The hit is reported while the health still has its old value, and before any death, so the
    // attacker's assist entry is made before OnHeroDeath runs.
    OnEntityTakeDamage(f, entity, detail, skillType);
    if (SubHealth(*health, detail.Damage)) OnEntityDeath(f, entity, detail);
}

void TakeDamageFromWeaponSkill(Frame& f, Hero& playerFired, uint8_t skillType, Entity& entityTakeDamage,
                               const Bullet* bullet, const Skill* skillSource) {
    // Only the shooter's side of the hit is worked out here; the target's armor comes in later, in
    // TakeDamageDetail.
    DamageDetail detail = HeroStatsRules::GetDamageDetail(f, playerFired, bullet, &playerFired, skillSource);
    TakeDamageDetail(f, detail, entityTakeDamage, skillType);
}

void DealDamageByMaxHealthPercent(Frame& f, FP amount, Entity& entity) {
    EntityHealthComponent* health = HealthOf(f, entity);
    if (!health) return;
    DamageDetail detail{};
    // The entity is its own source, so a hero who dies of this is reported as its own killer. The
    // amount is a fraction: 0.25 of a maximum of 4000 is a hit of 1000 before armor.
    detail.SetData(entity.EntityRef(), health->MaxHealth * amount, FP::_0, FP::_0, FP::_0, FP::_0);
    TakeDamageDetail(f, detail, entity, 222);
}

// The share is of maximum health, not of what is missing: 0.25 of 4000 asks for 1000, and the cap
// cuts what does not fit.
void AddHPByPercent(Frame& f, FP percent, Hero& hero) { Heal(f, hero, hero.EntityHealthComponent.MaxHealth * percent); }

void Heal(Frame& f, Hero& hero, FP amount) {
    EntityHealthComponent& h = hero.EntityHealthComponent;
    // A dead hero heals only by respawning; healing it would let it die and score twice.
    if (hero.HeroStats.IsDie || !IsAlive(h)) return;
    if (h.CurrentHealth >= h.MaxHealth) return;
    // FP::FromRaw(1) is the smallest positive fixed-point value, so zero and negative amounts stop
    // here and a heal can never take health away.
    if (amount < FP::FromRaw(1)) return;
    AddHealth(h, amount);
    // A heal uses the damage event with a negative amount and no attacker. It carries the amount
    // asked for, not what fitted: healing 300 at 900 of 1000 stores 1000 and sends -300.
    f.Combat().OnHeroTakeDamage(f, HeroRefOf(hero), -amount, false, 222, EntityRefHero{});
}

// The deduct multiplier matters to damage only; heals and status effects ignore it.
void ApplyEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effectData, FP deduct) {
    if (effectData.type == AttrEffectType::EF_DAMAGED) {
        ApplyDamagedEffectForEntity(f, skill, entity, deduct, effectData.amount);
    } else {
        ApplyNotDamagedEffectForEntity(f, entity, skill, effectData);
    }
}

void ApplyDamagedEffectForEntity(Frame& f, Skill& skill, Entity& entity, FP deduct, FP amount) {
    const SkillData* data = f.FindAsset(skill.Fields._SkillDataRef);
    if (!data) return;
    const EntityRef ref = entity.EntityRef();
    // A repeated hit by a once-only skill ends here, before the list of damaged entities below is
    // read or extended.
    if (data->isDamageOneTime && !FirstHitOfSkill(skill, ref)) return;
    if (data->IsDecreaseDamgeWhenTookDamage) {
        SkillFields& s = skill.Fields;
        if (EntityInList(s.listEntityTakenDamge_, s.currentTakenDamageIndex, ref)) {
            const FP k = FP::_1 - data->PercentDecreaseDamageWhenTookDamage;
            if (k >= FP::_0 && k <= FP::_1) deduct -= k;
        } else if (s.currentTakenDamageIndex < SkillFields::listEntityTakenDamgeSize) {
            s.listEntityTakenDamge_[s.currentTakenDamageIndex++] = ref;
        }
    }
    // By default the links make this amount x deduct, so 200 at 0.5 is a hit of 100, which a
    // hero's armor then changes.
    DamageDetail detail = f.Combat().GetSkillDamageDetail(f, skill, amount, deduct);
    TakeDamageDetail(f, detail, entity, static_cast<uint8_t>(data->skillType));
}

void ApplyNotDamagedEffectForEntity(Frame& f, Entity& entity, Skill& skill, const AttrEffectData& effectData) {
    Hero* hero = AsHero(f, entity);
    // Boxes and bombs take neither heals nor status effects.
    if (!hero) return;
    if (effectData.type != AttrEffectType::EF_HEAL_HP) {
        AttrEffectRules::AddAttrEffect(f, *hero, &skill, effectData);
        return;
    }
    const SkillData* data = f.FindAsset(skill.Fields._SkillDataRef);
    // While a unique heal is active on the hero, only its owner's skill of the same type may heal.
    // If hero A holds it with skill type 3, A's type 3 heals, but A's type 5 and B's type 3 are
    // dropped. A skill whose data is missing never matches. With no unique heal active, every
    // skill's heal passes.
    if (AttrEffectController* unique =
            AttrEffectRules::GetAttrEffectControllerByType(f, *hero, AttrEffectType::EF_HEAL_UNIQUE)) {
        const bool sameSkill = data && unique->SkillType == static_cast<uint8_t>(data->skillType);
        if (!sameSkill || unique->Owner_Ref != EntityRef(skill.Fields.HeroRef)) return;
    }
    AddHPByPercent(f, effectData.amount, *hero);
}

}  // namespace Lockstep::HealthRules
