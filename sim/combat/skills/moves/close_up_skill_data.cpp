/*
 * Runs a grapple: the skill flies out ahead of the caster, catches on something, and after a short
 * delay the caster is drawn along the same line. UpdateSkill dispatches on the step, and NextState
 * moves it from flight to delay and from delay to dash. One MovePath serves both trips, first
 * measuring the flight and then, once NextState has rewritten its length, the caster's own travel.
 * A flight that reaches full range without a catch goes straight to OnFishishSplash. An enemy hero
 * that was caught stays on the sticky list, so that DoEndSkill can hit it and knock it back on
 * arrival.
 */
#include "sim/combat/skills/moves/close_up_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

namespace {

void ApplyEnemyEffect(Frame& f, const SkillData& data, Entity& target, Skill& skill, size_t which) {
    // An asset with a shorter effect list simply has no effect at that index. Index 0 is used at
    // the catch and index 1 on arrival.
    if (which >= data.effectDataForEnemy.size()) return;
    HeroServicesOf(f).ApplyEffectForEntity(f, target, skill, data.effectDataForEnemy[which], FP::_1);
}

}  // namespace

void CloseUpSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    SetStep(skill, kFlight);
    fields.IsDoneSkill = false;
    fields.IsActiveSkill = true;
    fields.currentIndex = 0;
    fields.TimeRemain = FP::_0;
    // The skill is marked active even without a caster; UpdateSkill then deactivates it once no
    // casting is in progress.
    if (!caster) return;
    caster->DynamicBody.SetFlag(DynamicBody::Trigger, true);
    HeroServicesOf(f).SetSpecicalMove(f, *caster, true);
    fields.posFire = caster->Transform2D.Position;
    skill.Transform2D.Position = caster->Transform2D.Position;
    skill.Transform2D.Rotation = caster->Transform2D.Rotation;
    fields.MovePath.distanceMoved = FP::_0;
    MovePathRules::SetupConstantMotion(fields.MovePath, DirFromAngle_V2(caster->Transform2D.Rotation), moveInfo,
                                       moveInfo.RangeMove);
    if (IsImmunity) HeroAttrRules::SetImmunity(f, *caster, true);
    // The mask is wide on purpose of the flight: MoveSkill sorts the hits and decides which ones
    // stop it.
    fields.LayerTrigger = MoveHits::LayerBit(TagManager::INTERACTIVE) | MoveHits::LayerBit(TagManager::PLAYER) |
                          MoveHits::LayerBit(TagManager::OBTACLES) | MoveHits::LayerBit(TagManager::WALL);
}

// The grapple runs its own phases; a timed casting, if its asset has one,
// still counts down first. A caster that dies or leaves ends the skill in any
// phase, and the end gives the caster its body back.
void CloseUpSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsCastingSkill) {
        SkillData::UpdateSkill(f, skill, caster);
        return;
    }
    if (!fields.IsActiveSkill || fields.IsDoneSkill) return;
    if (!caster || caster->HeroStats.IsDie) {
        DeactiveSkill(f, &skill);
        return;
    }
    switch (StepOf(skill)) {
        case kFlight:
            MoveSkill(f, skill, *caster);
            break;
        case kDelay:
            fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
            // This tick only changes the step, so the caster starts moving on the next one, and
            // even a delay of zero costs a tick.
            if (fields.TimeRemain <= FP::_0) NextState(f, skill, *caster);
            break;
        case kDash:
            UpdateMove(f, skill, caster);
            break;
        default:
            break;
    }
}

// The search comes before the move, so the first one is made at the caster's own position; that is
// why the caster has to be skipped among the hits.
void CloseUpSkillData::MoveSkill(Frame& f, Skill& skill, Hero& caster) const {
    SkillFields& fields = skill.Fields;
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, colliderWeapon.CircleRadius, fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = nullptr;
        if (hit.IsStatic()) {
            target = MoveHits::StaticEntityOf(f, hit);
            if (!target) continue;  // walls stand for no entity: the grapple passes them
            if (target->_ref._type != EntityTypes::BoxItem) {
                NextState(f, skill, caster);
                return;
            }
        } else {
            target = EntityOfHit(f, hit);
            if (!target) continue;
        }
        if (HealthOf(*target)) {
            Hero* hero = MoveHits::AsHero(*target);
            if (hero == &caster) continue;
            // Only an enemy hero is recorded and takes effect 0. An ally or a target that is no
            // hero still stops the flight and draws the caster in, without the arrival hit.
            if (hero && MoveHits::IsEnemyHero(f, caster, *hero)) {
                // The catch is recorded before NextState runs, since that method reads
                // currentIndex to choose the length of the pull.
                ResetStickyList(skill, target->_ref);
                ApplyEnemyEffect(f, *this, *target, skill, 0);
            }
        }
        NextState(f, skill, caster);
        return;
    }
    MovePath& path = fields.MovePath;
    path.distanceMoved = path.distanceMoved + f.DeltaTime() * path.CurrentSpeed;
    // At a speed of 8, a tick of 0.25 and a range of 5, the distance goes 2, 4, 6; the third is
    // cut to 5 and ends the skill. The step is still kFlight, so no arrival hit follows.
    if (path.distanceMoved >= path.DistanceToMove) {
        path.distanceMoved = path.DistanceToMove;
        OnFishishSplash(f, &caster, skill, true);
        return;
    }
    skill.Transform2D.Position = fields.posFire + path.dirToMove * path.distanceMoved;
}

void CloseUpSkillData::NextState(Frame& f, Skill& skill, Hero& caster) const {
    SkillFields& fields = skill.Fields;
    if (StepOf(skill) == kDelay) {
        SetStep(skill, kDash);
        return;
    }
    if (StepOf(skill) != kFlight) return;
    SetStep(skill, kDelay);
    fields.TimeRemain = DelayTimeMove;
    MovePath& path = fields.MovePath;
    const FPVector2 from = caster.Transform2D.Position;
    const FP bodyRadius = caster.DynamicBody.Shape.CircleRadius;
    FP length = FPVector2::Distance(skill.Transform2D.Position, from);
    // With no hero caught the caster stops one body radius short of the grapple: 5 away with
    // radius 0.5 gives 4.5. With a caught hero the full 5 stays.
    if (fields.currentIndex == 0) length = length - bodyRadius;
    if (caster.HeroScore.isHoldingSuper && length > FP::_0) {
        HitBuffer hits;
        SceneOf(f).Raycast(from, path.dirToMove, length, MoveHits::LayerBit(TagManager::BASEZONE), hits);
        if (!hits.Empty()) {
            Entity* entity = EntityOfHit(f, hits[0]);
            // Only the first hit is examined, and only a zone of the caster's own team shortens
            // the pull, to one body radius before its edge.
            if (entity && entity->_ref._type == EntityTypes::BaseZone &&
                reinterpret_cast<BaseZone*>(entity)->Fields.teamID == caster.Fields.TeamId) {
                length = FPVector2::Distance(from, hits[0].Point) - bodyRadius;
            }
        }
    }
    // The grapple flew over walls; the caster does not.
    if (length.RawValue >= 1) {
        const FPVector2 end =
            GetEndPos(f, from, path.dirToMove, length, MoveHits::LayerBit(TagManager::WALL), caster, true);
        length = FPMath::Min(length, FPVector2::Distance(from, end));
    }
    // With no way left to go, distanceMoved keeps the value from the flight, which is already at
    // or past a DistanceToMove of 0. Otherwise it is rewound, because the caster's trip starts
    // from zero.
    if (length.RawValue < 1) {
        length = FP::_0;
    } else {
        path.distanceMoved = FP::_0;
    }
    path.DistanceToMove = length;
}

void CloseUpSkillData::UpdatePlayerAndSkillPosition(Hero& caster, Skill&, FPVector2 position) const {
    // Only the caster is moved; the skill stays where it caught.
    caster.Transform2D.Position = position;
}

void CloseUpSkillData::OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool) const {
    if (caster) {
        caster->DynamicBody.SetFlag(DynamicBody::Trigger, false);
        if (IsImmunity) HeroAttrRules::SetImmunity(f, *caster, false);
        // Only a living caster that reached the dash step gets the arrival hit. It runs before the
        // base call, which is told to deactivate the skill, because it still needs the skill's
        // sticky list.
        if (!caster->HeroStats.IsDie && StepOf(skill) == kDash) DoEndSkill(f, skill, *caster);
    }
    MoveSkillData::OnFishishSplash(f, caster, skill, true);
}

void CloseUpSkillData::DoEndSkill(Frame& f, Skill& skill, Hero& caster) const {
    if (skill.Fields.currentIndex == 0) return;
    Entity* target = f.GetEntity(skill.Fields.listEntityStickyExplosion(0));
    // The target is looked up again by reference, as it may have gone during the delay or the
    // dash.
    if (!target || !HealthOf(*target)) return;
    const FPVector2* at = PositionOf(*target);
    if (!at) return;
    const FP r = MoveHits::BodyRadiusOf(*target);
    // The caster must be within twice the target's radius, measured between centres: with r = 0.5,
    // a distance of 1 still hits and 1.1 does not.
    if (FPVector2::Distance(*at, caster.Transform2D.Position) - r > r) return;
    ApplyEnemyEffect(f, *this, *target, skill, 1);
    Hero* hero = MoveHits::AsHero(*target);
    // An immune hero is not knocked back, though effect 1 has been requested for it by then.
    if (!hero || hero->HeroAttr.IsImmunity) return;
    const FPVector2 from = hero->Transform2D.Position;
    const FPVector2 u = (from - caster.Transform2D.Position).Normalized();
    FP length = knockBackRange - r;
    HitBuffer hits;
    SceneOf(f).Raycast(from, u, length, Constant::LayerWallAndObtacle, hits);
    // With a range of 3 and a radius of 0.5 the knockback covers 2.5; a wall or obstacle met at
    // 1.2 cuts it to 1.2.
    if (!hits.Empty()) length = FPVector2::Distance(from, hits[0].Point);
    HeroServicesOf(f).SetUpMove2D(f, *hero, from, from + u * length, knockBackSpeed);
}

// The holds last through flight, delay and dash alike, so the step is not consulted, unlike in the
// ghost fade, whose wait step leaves the caster free.
CasterHolds CloseUpSkillData::HeldOnCaster(const Skill& skill) const {
    if (!skill.Fields.IsActiveSkill || skill.Fields.IsDoneSkill) return {};
    return CasterHolds{.specialMove = true, .immunity = IsImmunity, .triggerBody = true};
}

}  // namespace Lockstep
