/*
 * Traces a laser from the caster's muzzle and applies effects to what it finds, on two separate
 * clocks. CurrentWave counts down to the next trace, which sets the beam's end in posFire and
 * stores at most one target in slot 0 of the sticky list; TimeRemain counts down to the next hit,
 * which reads that slot. A currentIndex of 0 means no target. UpdateSkillByTime hands each update
 * to CheckLaserHitCollider, whose retrace step casts three rays through CheckRaycastLaser and
 * chooses among their results.
 */
#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/skills/effect_update/effect_update_skill_kinds.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Lockstep {
namespace {

// Marks that the rays found no bare wall.
constexpr FPVector2 kNoStaticPoint{FP::FromInt(20), FP::FromInt(20)};
// 102943 / 65536 is about 1.5708, a quarter turn in radians.
constexpr FP kQuarterTurn = FP::FromRaw(102943);

bool IsShieldSkill(Frame& f, Entity& entity) {
    if (entity._ref._type != EntityTypes::Skill) return false;
    const SkillData* data = SkillDataOf(f, reinterpret_cast<Skill&>(entity));
    return data && data->skillType == SkillType::NEUTRON_SHIELD;
}

}  // namespace

void LazerSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    EffectUpdateSkillData::ActiveSkill(f, hero, skill);
    // Both clocks start full, so the beam has no length until the first trace: posFire stays at
    // the muzzle.
    skill.Fields.TimeRemain = intervalAffect;
    skill.Fields.CurrentWave = updateRaycast;
    if (!hero) return;
    const FPVector2 start = PlaceMuzzle(f, skill, *hero, skillType, hero->Transform2D.Rotation);
    skill.Transform2D.Position = start;
    skill.Fields.posFire = start;
}

// Between re-traces the beam stays where it was placed.
void LazerSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero*) const { CheckLaserHitCollider(f, skill); }

void LazerSkillData::CheckLaserHitCollider(Frame& f, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    // Both clocks run before the caster test, so they go on even when no caster is found.
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    fields.CurrentWave = fields.CurrentWave - f.DeltaTime();
    Hero* caster = CasterOf(f, skill);
    if (!caster) return;
    FP factor = FP::_1;
    const EntityRefSkill self = RefCast<EntityRefSkill>(skill._entity._ref);
    // The beam's new end and target; false when the trace ends this update.
    auto retrace = [&]() -> bool {
        fields.CurrentWave = updateRaycast;
        // Drops the old target first, so a trace that finds nothing leaves nothing to hit.
        fields.currentIndex = 0;
        // High-level bots stop dodging a beam that has left them.
        const EntityRef last = fields.listEntityStickyExplosion(0);
        if (Hero* lastHero = last._type == EntityTypes::Hero ? f.GetHero(RefCast<EntityRefHero>(last)) : nullptr) {
            QHeroBrain* brain = BotBrainOf(f, *lastHero);
            if (brain && IsBotOfLevel(*lastHero, BotLevel::GOLD) && brain->SkillDodgeInfo.skillToDodge == self) {
                brain->SkillDodgeInfo.skillToDodge = EntityRefSkill{};
            }
        }
        fields.listEntityStickyExplosion(0) = EntityRef{};

        const FPVector2 origin = caster->Transform2D.Position;
        const FPVector2 start = MuzzleOf(f, skill, *caster, caster->Transform2D.Rotation);
        skill.Transform2D.Position = start;
        // Rotation 0 faces up the y axis, hence the added 90 degrees: 0 gives the direction (0,
        // 1).
        const FP m = DegToRad(RadToDeg(caster->Transform2D.Rotation) + FP::FromInt(90));
        const FPVector2 d{FPMath::Cos(m), FPMath::Sin(m)};

        // A muzzle inside a wall fires into the wall.
        const int32_t solid = TagManager::Mask(TagManager::WALL) | TagManager::Mask(TagManager::OBTACLES);
        HitBuffer blocked;
        // Checks the stretch between the caster's centre and the muzzle, which the beam's own
        // rays, starting at the muzzle, would miss.
        SceneOf(f).Raycast(origin, d, FPVector2::Distance(origin, start), solid, blocked);
        if (!blocked.Empty()) {
            const Entity* first = EntityOfHit(f, blocked[0]);
            // A SkillPiece met first in that stretch does not block; the ordinary trace goes on.
            if (!first || first->_ref._type != EntityTypes::SkillPiece) {
                fields.posFire = blocked[0].Point;
                return true;
            }
        }
        {
            int32_t mask = caster->Fields.layerEnemy | solid | TagManager::Mask(TagManager::SKILL_NEUTRON);
            if (GameControllerRules::HasInteractiveObjectInMap(f)) mask |= TagManager::Mask(TagManager::INTERACTIVE);
            FPVector2 q = kNoStaticPoint;
            Entity* hit[3] = {nullptr, nullptr, nullptr};
            CheckRaycastLaser(f, *caster, start, d, mask, hit[0], q);
            const FPVector2 left = FPVector2::Rotate(d, kQuarterTurn).Normalized();
            const FPVector2 right = FPVector2::Rotate(d, -kQuarterTurn).Normalized();
            // The side rays run parallel to the centre one. With laserWidth 0.5 the outer two are
            // 1 apart.
            const bool leftHit = CheckRaycastLaser(f, *caster, start + left * laserWidth, d, mask, hit[1], q);
            const bool rightHit = CheckRaycastLaser(f, *caster, start + right * laserWidth, d, mask, hit[2], q);
            if (!hit[0] && !leftHit && !rightHit) {
                fields.posFire = start + d * Range;
                return false;
            }
            Entity* target = nullptr;
            FP nearest;
            for (Entity* e : hit) {
                const FPVector2* at = e ? PositionOf(*e) : nullptr;
                if (!at) continue;
                // Distance goes to each entity's position, not to the point where the ray met it,
                // so the entity with the nearer centre wins.
                const FP d2 = FPVector2::DistanceSquared(start, *at);
                if (!target || d2 < nearest) {
                    target = e;
                    nearest = d2;
                }
            }
            if (!target) {
                // No ray gave an entity with a position, so the beam ends at the wall point if one
                // was written, else at full Range.
                fields.posFire = q == kNoStaticPoint ? start + d * Range : q;
                return false;
            }
            // Health is tested first, then shields; anything left that is not a skill only stops
            // the beam and is not stored as a target.
            if (HealthOf(*target)) {
                ResetStickyList(skill, target->_ref);
                fields.posFire = ClampEndPosFire(start, *PositionOf(*target), d);
            } else if (IsShieldSkill(f, *target)) {
                auto& shield = reinterpret_cast<Skill&>(*target);
                // The share of the damage the shield lets through.
                const AttrEffectData* damage = GetEffectByType(effectDataForEnemy, AttrEffectType::EF_DAMAGED);
                if (damage) {
                    const FP a = damage->amount;
                    // With EFFECTIVE_ARMOR 1000, armour 500 and amount 90, passed is 60 and the
                    // factor 60 / 90, about 0.667.
                    const FP passed =
                        SafeDivide(a * Constant::EFFECTIVE_ARMOR, shield.Fields.armorFixed + Constant::EFFECTIVE_ARMOR);
                    factor = SafeDivide(passed, a);
                } else {
                    factor = FP::_0;
                }
                // The beam ends at the shield, but its owner is stored as the target.
                ResetStickyList(skill, shield.Fields.HeroRef);
                fields.posFire = ClampEndPosFire(start, shield.Transform2D.Position, d);
            } else if (target->_ref._type != EntityTypes::Skill) {
                fields.posFire = ClampEndPosFire(start, *PositionOf(*target), d);
            }
        }
        return true;
    };
    // A false trace ends the update before TimeRemain is refilled, so an overdue hit lands as soon
    // as a later trace finds a target.
    if (fields.CurrentWave <= FP::_0 && !retrace()) return;
    if (fields.TimeRemain > FP::_0) return;
    fields.TimeRemain = intervalAffect;
    if (fields.currentIndex == 0) return;
    Entity* target = f.GetEntity(fields.listEntityStickyExplosion(0));
    // The stored reference may be older than this update, so the target is looked up again and
    // must still be live.
    if (!target || !target->IsLive()) return;
    ApplyEffectForOther(f, *target, skill, factor);
    if (!IsHeroEntity(*target)) return;
    auto& hero = reinterpret_cast<Hero&>(*target);
    QHeroBrain* brain = BotBrainOf(f, hero);
    if (brain && IsBotOfLevel(hero, Constant::BOT_SELF_DECIDE_GOAL)) {
        brain->SkillDodgeInfo = SkillDodgeInfo{self, skill.Transform2D.Position, true};
    }
}

bool LazerSkillData::CheckRaycastLaser(Frame& f, const Hero& caster, FPVector2 start, FPVector2 direction,
                                       int32_t layerMask, Entity*& entity, FPVector2& refPoint) const {
    HitBuffer hits;
    SceneOf(f).Raycast(start, direction, Range, layerMask, hits);
    if (hits.Empty()) return false;
    const HeroServices& heroes = HeroServicesOf(f);
    auto entityOf = [&](const PhysicsHit& hit) {
        // Static hits carry a collider id, so their entity is found through the map data; it can
        // be null, as for a bare wall.
        return hit.IsStatic() ? GeometryRules::GetEntityFromStaticData(f, hit.StaticColliderId) : EntityOfHit(f, hit);
    };
    auto acceptable = [&](const PhysicsHit& hit) {
        Entity* e = entityOf(hit);
        if (hit.IsStatic()) {
            if (!e) return ExCheckEnvLayer::IsWallLayer(hit.Layer);
            return e->_ref._type == EntityTypes::EnvirObject || e->_ref._type == EntityTypes::BoxItem;
        }
        if (!e) return false;
        switch (e->_ref._type) {
            case EntityTypes::SkillPiece:
                return false;
            case EntityTypes::Skill: {
                const Hero* owner = CasterOf(f, reinterpret_cast<Skill&>(*e));
                return owner && heroes.IsEnemyTeam(*owner, caster);
            }
            case EntityTypes::Hero:
                return heroes.IsEnemyTeam(caster, reinterpret_cast<Hero&>(*e));
            default:
                return true;
        }
    };
    int first = 0;
    while (first < hits.Count() && !acceptable(hits[first])) ++first;
    if (first == hits.Count()) return false;
    int best = first;
    for (int i = first + 1; i < hits.Count(); ++i) {
        if (FPVector2::DistanceSquared(start, hits[i].Point) < FPVector2::DistanceSquared(start, hits[best].Point)) {
            best = i;
        }
    }
    entity = entityOf(hits[best]);
    // Written only for a static hit without an entity, so the caller's marker survives other
    // results.
    if (!entity && hits[best].IsStatic()) refPoint = hits[best].Point;
    return true;
}

FPVector2 LazerSkillData::ClampEndPosFire(FPVector2 start, FPVector2 end, FPVector2 direction) {
    // From (0, 0) along (0, 1) to a target at (3, 4) the length is 5, so the beam ends at (0, 5).
    return start + direction * (end - start).Magnitude();
}

FP LazerSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    // A target exactly at Range already counts as out of reach and scores 1; nearer, 2 seconds at
    // an interval of 0.5 give 4.
    if (withDistance && distance >= Range) return FP::_1;
    return SafeDivide(ActivationTime, intervalAffect);
}

}  // namespace Lockstep
