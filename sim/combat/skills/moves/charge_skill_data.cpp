/*
 * Implements two dashes on top of MoveSkillData, which they call for activation and for the
 * movement itself. The crazy charge lets the base class move it, then searches a circle around the
 * skill on each active tick and keeps the targets it has dealt with on the skill's sticky list.
 * The ghost fade is a small state machine: OnFishishSplash takes it from dash to wait, a second
 * press takes it from wait to return, and the next finish ends it. Both change flags on the
 * caster's DynamicBody that have to be undone at the end, and HeldOnCaster reports which of these
 * are in force at the moment.
 */
#include "sim/combat/skills/moves/charge_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

namespace {

// Each enemy the charge meets is pushed this far ahead of it, fast.
constexpr FP kChargePushLength = FP::FromRaw(6553);
constexpr FP kChargePushSpeed = FP::FromRaw(1966080);

}  // namespace

// --- Crazy charge -------------------------------------------------------------

void CrazyChargeSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    MoveSkillData::ActiveSkill(f, caster, skill);
    if (!caster) return;
    // The body stays off for the whole charge, until OnFishishSplash turns it on again.
    caster->DynamicBody.SetFlag(DynamicBody::Enabled, false);
    // Walls are not added here: they limit the path through GetLayerMove, while this mask only
    // chooses what the charge can hit.
    skill.Fields.LayerTrigger = caster->Fields.layerEnemy | MoveHits::LayerBit(TagManager::OBTACLES);
}

// The caller's flag is ignored and true is passed on, so the path skips obstacles whoever asks for
// it.
void CrazyChargeSkillData::SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool) const {
    skill.Fields.posFire = caster.Transform2D.Position;
    MoveSkillData::SetUpMovePath(f, caster, skill, true);
}

int32_t CrazyChargeSkillData::GetLayerMove(const Hero& caster) const { return MoveHits::WallLayerMove(caster); }

void CrazyChargeSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsActiveSkill) MoveSkillData::UpdateMove(f, skill, caster);
    // The move just made may have finished or destroyed the skill, so its state is read again; a
    // charge that ended on this tick hits nothing more.
    if (!skill._entity.IsLive() || fields.IsDoneSkill || !fields.IsActiveSkill || !caster) return;

    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, colliderWeapon.CircleRadius, fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, true);
        // The circle covers the same target for several ticks, and the sticky list turns the later
        // ones away: a target overlapped for five ticks takes the effects on the first.
        if (!target || CheckEntityInlistEntityStickyExplosion(skill, target->_ref)) continue;
        if (Hero* hero = MoveHits::AsHero(*target)) {
            if (!MoveHits::IsEnemyHero(f, *caster, *hero)) continue;
            const FPVector2 from = skill.Transform2D.Position;
            // The push points from the skill's centre through the hero, so a hero met off to the
            // side is pushed sideways. It also starts at the skill's position, not the hero's:
            // with the skill at (0, 0) and the hero at (0, 2), it runs from (0, 0) to (0,
            // kChargePushLength).
            const FPVector2 u = (hero->Transform2D.Position - from).Normalized();
            HeroServicesOf(f).SetUpMove2D(f, *hero, from, from + u * kChargePushLength, kChargePushSpeed);
        }
        ApplyEffectForOther(f, *target, skill);
        AddEntityStickSkill(f, skill, target->_ref);
        ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
    }
}

void CrazyChargeSkillData::OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool) const {
    // A caster that died during the charge does not get its body enabled here.
    if (caster && !caster->HeroStats.IsDie) caster->DynamicBody.SetFlag(DynamicBody::Enabled, true);
    MoveSkillData::OnFishishSplash(f, caster, skill, true);
}

CasterHolds CrazyChargeSkillData::HeldOnCaster(const Skill& skill) const {
    CasterHolds holds = MoveSkillData::HeldOnCaster(skill);
    // The body is off for exactly as long as the base class reports the special move, so one flag
    // follows the other.
    holds.disabledBody = holds.specialMove;
    return holds;
}

// --- Ghost fade ---------------------------------------------------------------

void GhostFadeSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    if (caster) caster->DynamicBody.SetFlag(DynamicBody::Trigger, true);
    // The step is set before the base activation because the overrides in this class read it; a
    // stale value would send them down the wrong branch.
    SetStep(skill, kDash);
    // The window opens at activation, not at the end of the dash: with 2 seconds and a dash of
    // 0.5, the caster has 1.5 left to press again.
    skill.Fields.TimeRemain = ActivationTime;
    MoveSkillData::ActiveSkill(f, caster, skill);
    if (caster) Strike(f, *caster, skill);
}

void GhostFadeSkillData::SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool) const {
    const FPVector2 start = caster.Transform2D.Position;
    skill.Fields.posFire = start;
    // Obstacles join the mask, so this dash stops at them, unlike the crazy charge.
    const int32_t mask = GetLayerMove(caster) | MoveHits::LayerBit(TagManager::OBTACLES);
    const FPVector2 end =
        GetEndPos(f, start, DirFromAngle_V2(caster.Transform2D.Rotation), moveInfo.RangeMove, mask, caster, true);
    MovePathRules::Setup(skill.Fields.MovePath, start, end, moveInfo.MinSpeed);
}

int32_t GhostFadeSkillData::GetLayerMove(const Hero& caster) const { return MoveHits::WallLayerMove(caster); }

void GhostFadeSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    const int32_t step = StepOf(skill);
    if (step == kDash || step == kReturn) MoveSkillData::UpdateMove(f, skill, caster);
    if (!skill._entity.IsLive()) return;
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    // A raw value below 1 means zero or less. The timer goes on falling during the return but
    // cannot end it, since InUsingState leaves the ending to OnFishishSplash.
    if (fields.TimeRemain.RawValue < 1 && !fields.InUsingState) {
        fields.IsDoneSkill = true;
        Lockstep::DeActiveSkill(f, skill);
    }
}

// The base version is not called, because the first finish must leave the skill alive for the
// second press. In the wait step, with InUsingState false, a call does nothing.
void GhostFadeSkillData::OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool) const {
    if (StepOf(skill) == kDash) {
        SetStep(skill, kWait);
        if (caster) {
            caster->DynamicBody.SetFlag(DynamicBody::Trigger, false);
            HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
        }
    } else if (skill.Fields.InUsingState) {
        skill.Fields.IsDoneSkill = true;
        if (caster) {
            caster->DynamicBody.SetFlag(DynamicBody::Trigger, false);
            HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
        }
        Lockstep::DeActiveSkill(f, skill);
    }
}

// The return walks straight back, but never through a wall the caster has
// walked around while it waited.
void GhostFadeSkillData::ActiveSkillInUsingState(Frame& f, Hero* caster, Skill& skill) const {
    // A press during the dash or the return is ignored.
    if (!caster || StepOf(skill) != kWait) return;
    SkillFields& fields = skill.Fields;
    SetStep(skill, kReturn);
    const FPVector2 from = caster->Transform2D.Position;
    const FPVector2 toStart = fields.posFire - from;
    // Rotation 0 faces along +Y, hence the quarter turn: a way back of (0, 1) gives 0, and (1, 0)
    // gives minus a quarter turn.
    caster->Transform2D.Rotation = FPMath::Atan2(toStart.Y, toStart.X) - FP::PiHalf;
    const FPVector2 n = toStart.Normalized();
    FPVector2 target = GetEndPos(f, from, n, toStart.Magnitude(), MoveHits::LayerBit(TagManager::WALL), *caster, true);
    if (caster->HeroScore.isHoldingSuper) {
        HitBuffer hits;
        SceneOf(f).LineCast(from, target, MoveHits::LayerBit(TagManager::BASEZONE), hits);
        if (!hits.Empty()) {
            // A caster holding the super stops one body radius before a base zone: a hit 5 away
            // with radius 0.5 leaves 4.5. A hit 0.3 away would give -0.2, and the clamp keeps the
            // caster in place instead of moving it backwards.
            const FP reach = FPVector2::Distance(hits[0].Point, from) - caster->DynamicBody.Shape.CircleRadius;
            target = from + n * FPMath::Max(reach, FP::_0);
        }
    }
    MovePathRules::Setup(fields.MovePath, from, target, moveInfo.MinSpeed);
    // Until now posFire held the goal; it becomes the start of the return path. Overwriting it
    // before toStart is computed would lose the way back.
    fields.posFire = from;
    caster->DynamicBody.SetFlag(DynamicBody::Trigger, true);
    HeroServicesOf(f).SetSpecicalMove(f, *caster, true);
    Strike(f, *caster, skill);
    Events(f).PlayAimOfSKill(fields.HeroRef, static_cast<uint8_t>(skillType), 1);
    fields.InUsingState = true;
}

CasterHolds GhostFadeSkillData::HeldOnCaster(const Skill& skill) const {
    const int32_t step = StepOf(skill);
    if (step != kDash && step != kReturn) return {};
    // The finished return keeps its step, so IsDoneSkill is what shows that the flags have already
    // been released.
    if (step == kReturn && skill.Fields.IsDoneSkill) return {};
    return CasterHolds{.specialMove = true, .triggerBody = true};
}

// No sticky list is consulted, so a target struck at the start of the dash can be struck again
// when the return begins.
void GhostFadeSkillData::Strike(Frame& f, Hero& caster, Skill& skill) const {
    const FP r = caster.Transform2D.Rotation;
    const FPVector2 center = caster.Transform2D.Position + DirFromAngle_V2(r) * colliderWeapon.BoxExtents.Y;
    HitBuffer hits;
    SceneOf(f).OverlapShape(colliderWeapon, center, r, caster.Fields.layerEnemy, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, false);
        if (!target) continue;
        if (Hero* hero = MoveHits::AsHero(*target); hero && !MoveHits::IsEnemyHero(f, caster, *hero)) continue;
        ApplyEffectForOther(f, *target, skill);
    }
}

}  // namespace Lockstep
