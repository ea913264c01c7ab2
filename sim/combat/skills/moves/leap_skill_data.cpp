/*
 * Runs two leaping attacks: a jump that lands with an area slam, and a steered charge that ends in
 * a strike with knockback. The slam follows one clock through rise, wait and fall, and IsDoneSkill
 * then switches UpdateSkill from the leap to a countdown before removal. The upper cut steps
 * through numbered phases in NextStep, pushed on by its timer, a wall or a contact. Both keep
 * their running state in the skill's Fields, announce the movement to the bots and withdraw it
 * later, and use HeldOnCaster to report what the caster is still under.
 */
#include "sim/combat/skills/moves/leap_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

namespace {

constexpr FP kSlamAfterglow = FP::FromRaw(163840);  // the entity stays 2.5 s for the view
constexpr FP kKnockUpTime = FP::_0_50;
// 196608 / 65536 = 3 units, handed to CheckDangerousZone with the landing point.
constexpr FP kBotWarningMargin = FP::FromRaw(196608);
constexpr uint8_t kForceUp = 1;
// kAimStrike goes out when the charge turns into the strike, kAimEnd when the caster is lost or an
// effect breaks the skill off.
constexpr uint8_t kAimEnd = 0;
constexpr uint8_t kAimStrike = 2;

void KnockUp(Frame& f, Hero& target) {
    ForceMoveRules::SetUpMove3D(target, kKnockUpTime);
    Events(f).OnForceMoveUp(HeroRefOf(target), kForceUp, FP::_0, true);
}

}  // namespace

// --- Meteor slam ----------------------------------------------------------------

void MeteorSlamSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    MoveSkillData::ActiveSkill(f, caster, skill);
    SetStep(skill, 1);
    if (!caster) return;
    // UpdateMove writes the caster's position directly, so the body is switched off for the leap.
    // OnFishishSplash switches it on again, and the landing restores the right to move.
    caster->DynamicBody.SetFlag(DynamicBody::Enabled, false);
    caster->HeroAttr.IsCanMove = false;
    if (caster->HeroStats.IsInvisible) HeroStatsRules::SetInvisibleWhenHit(*caster);
}

// The landing is the aimed point, pulled back one hero radius from a wall or
// the own base zone; obstacles are leapt over.
void MeteorSlamSkillData::SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool) const {
    SkillFields& fields = skill.Fields;
    const FPVector2 start = caster.Transform2D.Position;
    skill.Transform2D.Position = start;
    // posFire comes in as the aimed point and is overwritten below with the landing point, so the
    // length has to be read first. The direction is taken from the caster's facing, not from
    // posFire.
    const FP length = FPVector2::Distance(start, fields.posFire);
    const FPVector2 dir = DirFromAngle_V2(caster.Transform2D.Rotation);
    int32_t mask = MoveHits::LayerBit(TagManager::OBTACLES) | MoveHits::LayerBit(TagManager::WALL);
    if (caster.HeroScore.isHoldingSuper) mask |= MoveHits::LayerBit(TagManager::BASEZONE);
    fields.posFire = GetEndPos(f, start, dir, length, mask, caster, true);
    // The path gets the shortened distance: aimed 6 away with a wall that allows 4.5, the leap
    // covers 4.5.
    MovePathRules::SetMovePath(fields.MovePath, dir, moveInfo, FPVector2::Distance(start, fields.posFire));
    fields.MovePath.CurrentTimeMove = FP::_0;
    CheckDangerousZone(f, caster, fields.posFire, FP::_0, kBotWarningMargin, skill, true);
    NotifyEnemyInMovingState(f, caster, true, false, fields.posFire);
}

void MeteorSlamSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    // IsDoneSkill separates the two lives of the entity: until the landing the base update drives
    // the leap, afterwards only the afterglow set at the landing counts down.
    if (!fields.IsDoneSkill) {
        MoveSkillData::UpdateSkill(f, skill, caster);
        return;
    }
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    if (fields.TimeRemain.RawValue < 1) DeactiveSkill(f, &skill);
}

// The fall travels along the path at the walk's speed, but never past the
// landing point: that is where the wall test stopped it.
void MeteorSlamSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsDoneSkill) return;
    if (!caster) {
        DeactiveSkill(f, &skill);
        return;
    }
    MovePath& path = fields.MovePath;
    const FP t = path.CurrentTimeMove + f.DeltaTime();
    path.CurrentTimeMove = t;
    // The clock decides the landing, not the distance covered. A caster who dies in the air goes
    // through the same landing steps at once.
    if (t >= timeUp + timeDown + timeToWait || caster->HeroStats.IsDie) {
        ActiveSkillWhenFinishMove(f, *caster, skill);
        OnFishishSplash(f, caster, skill, false);
        // Set last; from the next update on, UpdateSkill counts the afterglow and no longer moves
        // anything.
        fields.IsDoneSkill = true;
        return;
    }
    // There is no ground movement during rise and wait. With timeUp 0.5, timeToWait 0.2 and
    // timeDown 0.5 the caster stays in place until 0.7 and travels until 1.2.
    if (t <= timeUp + timeToWait) return;
    path.CurrentSpeed = FPMath::Min(moveInfo.MaxSpeed, path.CurrentSpeed + f.DeltaTime() * moveInfo.Accelation);
    path.distanceMoved = FPMath::Min(path.distanceMoved + path.CurrentSpeed * f.DeltaTime(), path.DistanceToMove);
    // The start is worked back from the landing point instead of being stored: landing (0,6),
    // direction (0,1) and length 6 give (0,0), and 2 units moved put the caster at (0,2). Changing
    // posFire or DistanceToMove alone during the leap would shift the whole path.
    const FPVector2 start = fields.posFire - path.dirToMove * path.DistanceToMove;
    skill.Transform2D.Position = start + path.dirToMove * path.distanceMoved;
    caster->Transform2D.Position = skill.Transform2D.Position;
}

void MeteorSlamSkillData::ActiveSkillWhenFinishMove(Frame& f, Hero& caster, Skill& skill) const {
    skill.Fields.TimeRemain = kSlamAfterglow;
    HeroAttrRules::SetHoldPlayer(f, caster, caster.HeroAttr.IsEfHold);  // may-move as the effects allow
    // A point outside the map takes the place of the landing point, now that the leap is over.
    NotifyEnemyInMovingState(f, caster, false, true, Constant::OutsideMapPosition);
    const int32_t mask =
        MoveHits::LayerBit(TagManager::GRASS) | MoveHits::LayerBit(TagManager::OBTACLES) | caster.Fields.layerEnemy;
    HitBuffer hits;
    SceneOf(f).OverlapCircle(caster.Transform2D.Position, colliderWeapon.CircleRadius, mask, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, true);
        if (!target) continue;
        // Heroes must be enemies and are thrown up before the effects apply; other targets get the
        // effects alone.
        if (Hero* hero = MoveHits::AsHero(*target)) {
            if (!MoveHits::IsEnemyHero(f, caster, *hero)) continue;
            KnockUp(f, *hero);
        }
        ApplyEffectForOther(f, *target, skill);
    }
}

void MeteorSlamSkillData::OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const {
    if (caster) RemoveDangerousZone(f, *caster, skill);
    MoveSkillData::OnFishishSplash(f, caster, skill, isDeActiveSkill);
    // A caster who died during the leap does not get the body switched back on.
    if (caster && !caster->HeroStats.IsDie) caster->DynamicBody.SetFlag(DynamicBody::Enabled, true);
}

void MeteorSlamSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // The special move is still held only if the leap was cut short, and then the danger zone and
    // the bots' notice are still standing. This is asked before the base deactivation, because the
    // answer depends on the skill's state.
    if (Hero* caster = CasterOf(f, *skill); caster && HeldOnCaster(*skill).specialMove) {
        RemoveDangerousZone(f, *caster, *skill);
        NotifyEnemyInMovingState(f, *caster, false, true, Constant::OutsideMapPosition);
    }
    MoveSkillData::DeactiveSkill(f, skill);
}

CasterHolds MeteorSlamSkillData::HeldOnCaster(const Skill& skill) const {
    CasterHolds holds = MoveSkillData::HeldOnCaster(skill);
    // Body and movement are reported as held for exactly as long as the special move.
    holds.disabledBody = holds.noMove = holds.specialMove;
    return holds;
}

// --- Upper cut ------------------------------------------------------------------

void UpercutSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    MoveSkillData::ActiveSkill(f, caster, skill);
    SkillFields& fields = skill.Fields;
    SetStep(skill, 0);
    // An empty timer makes the first active update call NextStep, so step 0 passes into the charge
    // and its first movement within that same tick.
    fields.TimeRemain = FP::_0;
    if (!caster) return;
    skill.Transform2D.Position = caster->Transform2D.Position;
    // These layers decide what IsStoppedByContact looks at; the base zone is added for a caster
    // holding the super.
    fields.LayerTrigger = caster->Fields.layerBulletTrigger;
    if (caster->HeroScore.isHoldingSuper) fields.LayerTrigger |= MoveHits::LayerBit(TagManager::BASEZONE);
    HeroAttrRules::SetImmunity(f, *caster, true);
    NotifyEnemyInMovingState(f, *caster, true, true, FPVector2{});
}

// The upper cut runs its own phases; a timed casting, if its asset has one,
// still counts down before the charge starts.
void UpercutSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsCastingSkill) {
        SkillData::UpdateSkill(f, skill, caster);
        return;
    }
    if (!fields.IsActiveSkill) return;
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    if (fields.TimeRemain.RawValue < 1) NextStep(f, skill, caster);
    // NextStep may have ended the skill or left the charge, so liveness and step are read again.
    if (!skill._entity.IsLive() || fields.IsDoneSkill || StepOf(skill) != 1) return;
    UpdateMove(f, skill, caster);
    // UpdateMove can itself leave step 1 at a wall. Without this test a contact in the same tick
    // would call NextStep again and cut the strike phase short.
    if (!skill._entity.IsLive() || StepOf(skill) != 1 || !caster) return;
    if (IsStoppedByContact(f, skill, *caster)) NextStep(f, skill, caster);
}

// Tells whether anything within the weapon circle ends the charge: bare static level geometry, a
// box or other non-hero with health, an enemy hero, the caster's own base zone or a blocking skill
// piece. Teammates are passed, and environment objects are broken on the way without stopping it.
bool UpercutSkillData::IsStoppedByContact(Frame& f, Skill& skill, Hero& caster) const {
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, colliderWeapon.CircleRadius, skill.Fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = nullptr;
        if (hit.IsStatic()) {
            Entity* entity = MoveHits::StaticEntityOf(f, hit);
            if (!entity) {
                if (ExCheckEnvLayer::IsStaticLayer(hit.Layer)) return true;
                continue;
            }
            if (entity->_ref._type == EntityTypes::EnvirObject) {
                BreakEnvironment(f, *entity);
                continue;
            }
            // Of the remaining static entities only boxes count; they go on to the health test
            // below.
            if (entity->_ref._type != EntityTypes::BoxItem) continue;
            target = entity;
        } else {
            target = EntityOfHit(f, hit);
            if (!target) continue;
        }
        if (HealthOf(*target)) {
            const Hero* hero = MoveHits::AsHero(*target);
            if (!hero || hero->Fields.TeamId != caster.Fields.TeamId) return true;
            continue;
        }
        if (target->_ref._type == EntityTypes::BaseZone) {
            if (reinterpret_cast<BaseZone*>(target)->Fields.teamID == caster.Fields.TeamId) return true;
        } else if (target->_ref._type == EntityTypes::SkillPiece) {
            const SkillPieceData* data = f.FindAsset(reinterpret_cast<SkillPiece*>(target)->Fields._SkillPieceDataRef);
            if (data && data->isBlock) return true;
        }
    }
    return false;
}

// Each tick follows the facing of that tick; a wall ahead ends the charge
// where the caster meets it, however fast the charge runs.
void UpercutSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    if (!caster || caster->HeroStats.IsDie) {
        Events(f).PlayAimOfSKill(skill.Fields.HeroRef, static_cast<uint8_t>(skillType), kAimEnd);
        // With no living caster there is no strike; the skill goes straight to its finish.
        OnFishishSplash(f, caster, skill, true);
        return;
    }
    MovePath& path = skill.Fields.MovePath;
    path.dirToMove = FPVector2::Rotate(FPVector2{FP::_0, FP::_1}, caster->Transform2D.Rotation);
    path.CurrentSpeed = FPMath::Min(moveInfo.MaxSpeed, path.CurrentSpeed + f.DeltaTime() * moveInfo.Accelation);
    const FP step = path.CurrentSpeed * f.DeltaTime();
    const FPVector2 from = skill.Transform2D.Position;
    // Looked at a body's radius beyond the step, so that a step that ends
    // just short of a wall does not put the body into it.
    const FPVector2 ahead = GetEndPos(f, from, path.dirToMove, step + caster->Fields.heroRadius,
                                      MoveHits::WallLayerMove(*caster), *caster, true);
    // With a step of 0.5 and a radius of 0.4 the look-ahead is 0.9. If 0.7 is free the full step
    // is taken; if only 0.3 is free the caster moves 0.3 and the strike follows.
    const FP free = (ahead - from).Magnitude();
    UpdatePlayerAndSkillPosition(*caster, skill, from + path.dirToMove * FPMath::Min(step, free));
    if (free < step) NextStep(f, skill, caster);
}

// Moves on by exactly one phase per call and loads that phase's time: charge, strike, closing
// delay, finish. The timer, a wall and a contact all come through here, so a caller must make sure
// the phase it wants to end is still running.
void UpercutSkillData::NextStep(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    switch (StepOf(skill)) {
        case 0:
            SetStep(skill, 1);
            fields.TimeRemain = moveInfo.TimeMove;
            break;
        case 1:
            SetStep(skill, 2);
            fields.TimeRemain = effectEndTime;
            // EndTime has to come before DoEndSkill: it pushes the skill's position forward to the
            // centre of the area that DoEndSkill then searches.
            EndTime(f, skill);
            if (caster) DoEndSkill(f, skill, *caster);
            break;
        case 2:
            SetStep(skill, 3);
            fields.TimeRemain = timeDelayEndSkill;
            break;
        default:
            OnFishishSplash(f, caster, skill, true);
            break;
    }
}

void UpercutSkillData::EndTime(Frame& f, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.MovePath.CurrentSpeed = FP::_0;
    Events(f).PlayAimOfSKill(fields.HeroRef, static_cast<uint8_t>(skillType), kAimStrike);
    Hero* caster = CasterOf(f, skill);
    if (!caster) return;
    caster->HeroAttr.CastingEffect.IsDoneFireSkill = true;
    HeroAttrRules::CancleCasting(f, *caster);
    skill.Transform2D.Rotation = caster->Transform2D.Rotation;
    // Only the skill entity is shifted, the caster stays: from (0,5) facing (0,1) with a value of
    // 1.5 the strike is centred on (0,6.5).
    skill.Transform2D.Position = skill.Transform2D.Position + fields.MovePath.dirToMove * centerDamageEditValue;
    NotifyEnemyInMovingState(f, *caster, false, true, FPVector2{});
}

void UpercutSkillData::DoEndSkill(Frame& f, Skill& skill, Hero& caster) const {
    const int32_t mask =
        caster.Fields.layerEnemy | MoveHits::LayerBit(TagManager::GRASS) | MoveHits::LayerBit(TagManager::OBTACLES);
    HitBuffer hits;
    SceneOf(f).OverlapShape(colliDamageEndSkil, skill.Transform2D.Position, caster.Transform2D.Rotation, mask, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, true);
        if (!target) continue;
        if (Hero* hero = MoveHits::AsHero(*target)) {
            if (!MoveHits::IsEnemyHero(f, caster, *hero)) continue;
            const FPVector2 at = hero->Transform2D.Position;
            const FPVector2 u = (at - caster.Transform2D.Position).Normalized();
            // The push covers one unit directly away from the caster, so it takes 1 /
            // knockBackSpeed: 0.25 s at speed 4. The event below is given that same time, and a
            // change to the distance must be made in both.
            HeroServicesOf(f).SetUpMove2D(f, *hero, at, at + u, knockBackSpeed);
            Events(f).OnForceMoveUp(HeroRefOf(*hero), kForceUp, SafeDivide(FP::_1, knockBackSpeed), true);
        }
        ApplyEffectForOther(f, *target, skill);
    }
}

void UpercutSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    if (Hero* caster = CasterOf(f, *skill)) {
        // Takes back the immunity set in ActiveSkill, whichever phase the skill is in.
        HeroAttrRules::SetImmunity(f, *caster, false);
        // A charge cut short leaves no bot thinking the caster still charges.
        if (StepOf(*skill) < 2) NotifyEnemyInMovingState(f, *caster, false, true, FPVector2{});
    }
    MoveSkillData::DeactiveSkill(f, skill);
}

void UpercutSkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    if (!skill) return;
    Events(f).PlayAimOfSKill(skill->Fields.HeroRef, static_cast<uint8_t>(skillType), kAimEnd);
    // An interruption uses the same finish as a charge that ran through all its phases, but
    // without the strike if that has not happened yet.
    OnFishishSplash(f, CasterOf(f, *skill), *skill, true);
}

CasterHolds UpercutSkillData::HeldOnCaster(const Skill& skill) const {
    CasterHolds holds = MoveSkillData::HeldOnCaster(skill);
    // Immunity is reported for as long as the special move, so it also covers the strike and the
    // delay while that is held.
    holds.immunity = holds.specialMove;
    return holds;
}

}  // namespace Lockstep
