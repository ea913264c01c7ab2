/*
 * Runs skills that act on a circle in pulses: a countdown in the skill fires ApplyEffectUpdate
 * every interval_updateTime, and each kind decides there whom the pulse touches. The plain kind
 * affects every living hero inside, the tempest strikes one random target, the turret heals allies
 * and can hurt enemies and objects, and the toxic pool affects an enemy once and then remembers
 * it. The sticky list in the skill's fields serves the tempest as a fresh candidate list per pulse
 * and the pool as a lasting record. Kinds that leave marks on heroes or bots remove them in
 * DeactiveSkill before the base step runs.
 */
#include "sim/combat/skills/timed/arena_effect_skill_kinds.h"

#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/casting_effects.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr int kToxicTargets = 11;

// Compares squares, which spares a root; the edge counts as inside. With radius 3, a point 3 away
// gives 9 <= 9 and is hit.
bool InCircle(FPVector2 center, FP radius, FPVector2 at) {
    return FPVector2::DistanceSquared(center, at) <= radius * radius;
}

uint8_t TypeByte(SkillType type) { return static_cast<uint8_t>(type); }

}  // namespace

void ArenaEffectSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    // Moved before the base step, so that step works from the caster's position of this tick. A
    // skill with isStickPos, or one whose caster is gone, stays where it is.
    if (!isStickPos && hero) skill.Transform2D.Position = hero->Transform2D.Position;
    ExtraTimeSkillData::UpdateSkillByTime(f, skill, hero);
}

void ArenaEffectSkillData::UpdateActiveTime(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    if (fields.TimeRemain > FP::_0) return;
    // The countdown restarts even without a caster; only the pulse is left out, since the effects
    // need a caster to tell sides.
    fields.TimeRemain = interval_updateTime;
    if (hero) ApplyEffectUpdate(f, *hero, skill);
}

void ArenaEffectSkillData::ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const {
    const HeroServices& heroes = HeroServicesOf(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (hero.HeroStats.IsDie || !InCircle(skill.Transform2D.Position, Radius, hero.Transform2D.Position)) continue;
        if (heroes.IsEnemyTeam(caster, hero)) {
            ApplyEffectForOther(f, hero._entity, skill);
        } else {
            ApplyEffectForPlayer(f, hero._entity, skill);
        }
    }
}

// --- Eye of the tempest ---------------------------------------------------------

void EyeOfTempestSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ArenaEffectSkillData::ActiveSkill(f, hero, skill);
    // Set after the base step, so this mask is the one the strikes query with.
    skill.Fields.LayerTrigger = TagManager::Mask(TagManager::PLAYER) | TagManager::Mask(TagManager::INTERACTIVE);
}

void EyeOfTempestSkillData::ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const {
    // The candidates are gathered anew for each strike; without this reset, targets of earlier
    // pulses would stay in the draw and fill the list.
    skill.Fields.currentIndex = 0;
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, Radius, skill.Fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = EntityOfHit(f, hit);
        if (!target) continue;
        const EntityTypes type = target->_ref._type;
        bool keep = false;
        if (type == EntityTypes::BoxItem || type == EntityTypes::BoomEntity) {
            // Boxes and bombs are candidates whatever their side, as long as they can take damage;
            // heroes must be living enemies.
            keep = HealthOf(*target)->CanTakeDamage;
        } else if (type == EntityTypes::Hero) {
            keep = !reinterpret_cast<Hero&>(*target).HeroStats.IsDie && IsEnemyHero(f, caster, *target);
        }
        if (keep) AddEntityStickSkill(f, skill, target->_ref);
    }
    const int count = skill.Fields.currentIndex;
    if (count == 0) return;
    DoShakeCameraWhenDealingDamage(f, skill);
    // A single candidate is taken without a draw, so the frame's random sequence advances only
    // when there is a real choice. The draw must stay on the frame's RNG for all peers to pick the
    // same target.
    const int pick = count == 1 ? 0 : f.RNG().Next(0, count);
    if (Entity* struck = f.GetEntity(skill.Fields.listEntityStickyExplosion(pick))) {
        ApplyEffectForOther(f, *struck, skill);
    }
}

void EyeOfTempestSkillData::DoShakeCameraWhenDealingDamage(Frame& f, Skill& skill) const {
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
}

// The number of strikes a bot can expect while the target is in reach.
FP EyeOfTempestSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    if (withDistance && Range < distance) return FP::_0;
    // With an ActivationTime of 6 and an interval of 0.5 this gives 12. A target exactly at Range
    // still counts as in reach.
    return SafeDivide(ActivationTime, interval_updateTime);
}

// --- Healing turret ---------------------------------------------------------------

void HealingTurretSkillData::ActiveSkillInUsingState(Frame& f, Hero* hero, Skill&) const {
    if (hero && hero->HeroAttr.CastingEffect.IsActive) CastingEffects::DeActive(f, *hero);
}

void HealingTurretSkillData::ActiveTime(Frame& f, Skill& skill, Hero* hero) const {
    ArenaEffectSkillData::ActiveTime(f, skill, hero);
    // Written after the base step, so the grown time is the one that stands. With ActivationTime
    // 5, an upgrade effectTime of 0.1, level 3 and no profile bonus, it is 5 × 1.2 = 6.
    skill.Fields.ActivationTime = GetLastingAtLevel(*this, skill, ActivationTime);
}

void HealingTurretSkillData::ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const {
    // A turret with no enemy effects follows the plain circle rule: no unique heal to track, and
    // bombs and boxes are left alone.
    if (effectDataForEnemy.empty()) {
        ArenaEffectSkillData::ApplyEffectUpdate(f, caster, skill);
        return;
    }
    const FPVector2 center = skill.Transform2D.Position;
    const EntityRefHero owner = RefCast<EntityRefHero>(caster._entity._ref);
    const HeroServices& heroes = HeroServicesOf(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (hero.HeroStats.IsDie) continue;
        const bool enemy = heroes.IsEnemyTeam(caster, hero);
        if (!InCircle(center, Radius, hero.Transform2D.Position)) {
            // An ally outside the circle loses this turret's unique heal at the next pulse. The
            // caster's ref and the skill type together name the heal, so those of other casters or
            // skill types are not meant.
            if (!enemy) AttrEffectRules::RemoveHealUniqueEffect(f, hero, owner, TypeByte(skillType));
            continue;
        }
        if (enemy) {
            ApplyEffectForOther(f, hero._entity, skill);
            continue;
        }
        // The unique effect is switched over to this caster and skill type before the heal itself
        // is applied.
        if (IsUnique) AttrEffectRules::ForceChangeUniqueEffect(f, hero, owner, TypeByte(skillType), true);
        ApplyEffectForPlayer(f, hero._entity, skill);
    }
    // Bombs and boxes are tested by their position against the same circle, not through a physics
    // query, so their colliders' size plays no part.
    auto hurtInside = [&](auto& entity) {
        if (entity.EntityHealthComponent.CanTakeDamage && InCircle(center, Radius, entity.Transform2D.Position)) {
            ApplyEffectForOther(f, entity._entity, skill);
        }
    };
    EntityIterator<BoomEntity> bombs = f.GetAll<BoomEntity>(false);
    while (bombs.Next()) hurtInside(*bombs.Current);
    EntityIterator<BoxItem> boxes = f.GetAll<BoxItem>(false);
    while (boxes.Next()) hurtInside(*boxes.Current);
}

void HealingTurretSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    if (Hero* caster = CasterOf(f, *skill)) {
        const EntityRefHero owner = RefCast<EntityRefHero>(caster->_entity._ref);
        // Goes over the heroes without a distance test, because those still inside the circle hold
        // the heal when the turret ends and no later pulse would take it away.
        HeroIterator it = f.GetAllHeroes(false);
        while (it.Next()) AttrEffectRules::RemoveHealUniqueEffect(f, *it.Current, owner, TypeByte(skillType));
    }
    ArenaEffectSkillData::DeactiveSkill(f, skill);
}

// --- Toxic pool ------------------------------------------------------------------

void ToxicFluidSkillData::ActiveTime(Frame& f, Skill& skill, Hero* hero) const {
    ArenaEffectSkillData::ActiveTime(f, skill, hero);
    // Bots are warned as soon as the pool becomes active, with a margin of 3 beyond its impact
    // radius.
    if (hero) CheckDangerousZone(f, *hero, skill.Transform2D.Position, FP::_0, FP::FromInt(3), skill, false);
}

void ToxicFluidSkillData::CheckDangerousZone(Frame& f, Hero& caster, FPVector2 position, FP, FP bonusCheckZone,
                                             Skill& skill, bool) const {
    if (!f.Global().gameController.IsHasBotLevelInter) return;
    // With an impact radius of 2 and the margin of 3, enemy bots up to 5 away learn of the pool.
    // Bots farther off at this moment are not told by this call.
    const FP reach = bonusCheckZone + GetImpactRadius();
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (!bot.Fields.IsBot || bot.HeroStats.IsDie || bot.Fields.TeamId == caster.Fields.TeamId) continue;
        QHeroBrain* brain = BotBrainOf(f, bot);
        if (brain && InCircle(position, reach, bot.Transform2D.Position)) {
            AddDangerousSkill(f, *brain, RefCast<EntityRefSkill>(skill._entity._ref));
        }
    }
}

void ToxicFluidSkillData::ApplyEffectUpdate(Frame& f, Hero& caster, Skill& skill) const {
    const HeroServices& heroes = HeroServicesOf(f);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& hero = *it.Current;
        if (hero.HeroStats.IsDie || !heroes.IsEnemyTeam(caster, hero)) continue;
        if (InCircle(skill.Transform2D.Position, Radius, hero.Transform2D.Position)) {
            ApplyToxicEffect(f, hero._entity, skill);
        }
    }
}

// The sticky list makes the effect a one-time matter: an entity already in it is passed over on
// later pulses, even after leaving the pool and coming back.
void ToxicFluidSkillData::ApplyToxicEffect(Frame& f, Entity& entity, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    for (int i = 0; i <= fields.currentIndex && i < SkillFields::listEntityStickyExplosionSize; ++i) {
        if (fields.listEntityStickyExplosion(i) == entity._ref) return;
    }
    // With eleven entities recorded, a new one gets neither a place nor the effect. Those already
    // recorded return above and log nothing.
    if (fields.currentIndex >= kToxicTargets) {
        f.LogError("Add more than list");
        return;
    }
    fields.listEntityStickyExplosion(fields.currentIndex) = entity._ref;
    fields.currentIndex = static_cast<uint8_t>(fields.currentIndex + 1);
    ApplyEffectForOther(f, entity, skill);
}

void ToxicFluidSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // The bots' warning is withdrawn while the skill is still live, before the base step ends it.
    if (Hero* hero = CasterOf(f, *skill)) RemoveDangerousZone(f, *hero, *skill);
    ArenaEffectSkillData::DeactiveSkill(f, skill);
}

FP ToxicFluidSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    // A target at exactly the impact radius counts as out of reach here: at radius 2, distance 2
    // gives 1 and distance 1.9 gives 4. Without the distance test the answer is 4.
    if (withDistance && distance >= GetImpactRadius()) return FP::_1;
    return FP::FromInt(4);
}

}  // namespace Lockstep
