/*
 * Moves the caster through the shared dash code and then turns the end of that dash into gunfire.
 * In both skills ActiveSkill zeroes the bullet counters and sets step 1, OnFishishSplash leaves
 * the dash, and FireBullet raises each shot. The assets are const, so all running state (step,
 * timer, counters, marked targets) lives in the skill entity's Fields. UpdateSkill closes the
 * skill once totalDestroyedBullet has caught up with totalBullet, which is why every way of giving
 * up has to book its unfired bullets as destroyed.
 */
#include "sim/combat/skills/moves/dash_shoot_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

namespace {

// Cues sent with PlayAimOfSKill: kAimShoot when the aim time runs out with targets marked, kAimEnd
// when the shooting is finished or given up.
constexpr uint8_t kAimEnd = 0;
constexpr uint8_t kAimShoot = 2;

// Walks all bullets and counts those whose SkillSource is this skill. FireBullet compares the
// count before and after a shot to learn whether a bullet appeared.
int32_t LiveBulletsOf(Frame& f, EntityRef skill) {
    int32_t count = 0;
    BulletIterator it = f.GetAllBullets(false);
    while (it.Next()) count += it.Current->Fields.SkillSource == RefCast<EntityRefSkill>(skill);
    return count;
}

// Raises the bullet with the skill as its source, level 1. Without a bullet
// nothing would ever report its end, and the skill would hold its slot for good.
void FireBullet(Frame& f, Skill& skill, FPVector2 position, FP angle, const BulletData* data, FP range) {
    SkillFields& fields = skill.Fields;
    const int32_t before = LiveBulletsOf(f, skill._entity._ref);
    // Taken before the increment, so the first bullet of a skill carries index 0.
    const uint8_t index = fields.totalFiredBullet;
    fields.totalFiredBullet = static_cast<uint8_t>(fields.totalFiredBullet + 1);
    Signals(f).OnCreateBullet(skill._entity._ref, position, FPVector2{}, angle, data, range, FP::_1, index);
    // A count that has not grown means no bullet was made. With 5 fired and one failed, 4 reported
    // ends plus this one still add up to 5.
    if (LiveBulletsOf(f, skill._entity._ref) <= before) {
        fields.totalDestroyedBullet = static_cast<uint8_t>(fields.totalDestroyedBullet + 1);
    }
}

// The muzzle of the skill for the caster's present facing.
FPVector2 MuzzleOf(Frame& f, const Hero& caster, SkillType type) {
    // positionCast is an offset in the hero's own frame and is rotated by the facing, so callers
    // must turn the caster first. Without a config the shot starts with no offset at height 0.33.
    const HeroPosSkillData* config = f.FindAsset(caster.Fields._posKillConfig);
    const PosSkill pos = config ? config->GetPosCastSkill(type) : PosSkill{type, FPVector2{}, FP::_0_33};
    const FPVector2 o = FPVector2::Rotate(pos.positionCast, caster.Transform2D.Rotation);
    return GetPosFireTiltedHero(f, o, caster.Transform2D.Position, pos.positionHeight);
}

void EndSpecialMove(Frame& f, Skill& skill) {
    if (Hero* caster = CasterOf(f, skill)) HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
}

}  // namespace

// --- Rolling shot ---------------------------------------------------------------

void RollingShotSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    if (caster) skill.Fields.posFire = caster->Transform2D.Position;
    MoveSkillData::ActiveSkill(f, caster, skill);
    // The counters belong to one use of the skill and must start from zero, because UpdateSkill
    // compares them to decide when it ends.
    skill.Fields.totalBullet = GetTotalBullet();
    skill.Fields.totalFiredBullet = 0;
    skill.Fields.totalDestroyedBullet = 0;
    SetStep(skill, 1);
}

// Rings times bullets per ring, rounded down: 3 angles with 4 bullets give 12. Only the low 8 bits
// are kept, so the product has to stay at 255 or below.
uint8_t RollingShotSkillData::GetTotalBullet() const {
    const FP n = FP::FromInt(static_cast<int64_t>(ListAngleDiff.size())) * TotalBullet;
    return static_cast<uint8_t>(FPMath::FloorToInt(n) & 0xFF);
}

void RollingShotSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    MoveSkillData::UpdateSkill(f, skill, caster);
    SkillFields& fields = skill.Fields;
    // The base update may already have ended the skill, so its state is checked again before the
    // counters are read.
    if (!skill._entity.IsLive() || !fields.IsActiveSkill) return;
    // Destroyed equal to fired is not enough: during the roll both are 0. Only when both also
    // equal totalBullet is the volley out and gone.
    if (fields.totalDestroyedBullet == fields.totalFiredBullet && fields.totalDestroyedBullet == fields.totalBullet) {
        Lockstep::DeActiveSkill(f, skill);
        return;
    }
    // The skill is not cut off here; DoStopFire settles the counters and a later update ends it
    // when the bullets in flight are gone.
    if (!caster || caster->HeroStats.IsDie) DoStopFire(skill);
}

void RollingShotSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    if (StepOf(skill) == 1) MoveSkillData::UpdateMove(f, skill, caster);
}

void RollingShotSkillData::OnFishishSplash(Frame& f, Hero*, Skill& skill, bool) const {
    SetStep(skill, 3);
    OnFiring(f, skill);
}

void RollingShotSkillData::OnFiring(Frame& f, Skill& skill) const {
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
    Hero* caster = CasterOf(f, skill);
    if (!caster || caster->HeroStats.IsDie) {
        // Step 3 is already set, so HeldOnCaster no longer reports the special move and it has to
        // be released by hand.
        EndSpecialMove(f, skill);
        Lockstep::DeActiveSkill(f, skill);
        return;
    }
    // Face the nearest living enemy within the bullets' range.
    const FPVector2 at = caster->Transform2D.Position;
    // Distances are compared squared, which spares the square root. The comparison is strict, so
    // an enemy exactly at bulletRange is not chosen, and of two equally near the first one found
    // stays.
    const FP reach2 = bulletRange * bulletRange;
    FPVector2 candidate{};
    FP best = reach2;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        const Hero& other = *it.Current;
        if (other.HeroStats.IsDie || !MoveHits::IsEnemyHero(f, *caster, other)) continue;
        const FP d2 = FPVector2::DistanceSquared(other.Transform2D.Position, at);
        if (d2 < best) {
            best = d2;
            candidate = other.Transform2D.Position;
        }
    }
    // A zero candidate stands for nobody found; the caster then fires along its present facing.
    if (candidate != FPVector2{}) {
        const FPVector2 v = (candidate - at).Normalized();
        // Rotation 0 faces +Y while Atan2 measures from +X, hence the quarter turn: an enemy
        // straight up gives 90 - 90 = 0 degrees.
        caster->Transform2D.Rotation = FPMath::Atan2(v.Y, v.X) - FP::PiHalf;
    }

    const BulletData* bullet = bulletData.Instance(*f.Assets());
    const FP step = SafeDivide(FP::FromInt(360), TotalBullet);
    SkillFields& fields = skill.Fields;
    FPVector2 p = MuzzleOf(f, *caster, skillType);
    for (const FP diff : ListAngleDiff) {
        const FP angle = caster->Transform2D.Rotation + DegToRad(diff);
        // The second condition matters for a fractional TotalBullet: 2.5 with two angles gives a
        // total of 5, but each ring would run 3 times, so the last ring stops after 2.
        for (int64_t g = 0; FP::FromInt(g) < TotalBullet && fields.totalFiredBullet < fields.totalBullet; ++g) {
            const FP theta = DegToRad(FP::FromInt(g) * step);
            // Each bullet starts from the previous one's point, not from a centre. With 4 bullets
            // and RadiusGun 1 the offsets from the muzzle are (0,1), (1,1), (1,0), (0,0), so a
            // full ring ends where the next one begins.
            p = p + FPVector2{FPMath::Sin(theta) * RadiusGun, FPMath::Cos(theta) * RadiusGun};
            FireBullet(f, skill, p, angle, bullet, bulletRange);
        }
    }
    HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
}

// The unfired bullets must be added before totalFiredBullet is overwritten. With 12 in total, 5
// fired and 2 destroyed, destroyed becomes 9 and the 3 still flying bring it to 12. A second call
// adds 0.
void RollingShotSkillData::DoStopFire(Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.IsDoneSkill = true;
    fields.totalDestroyedBullet =
        static_cast<uint8_t>(fields.totalDestroyedBullet + (fields.totalBullet - fields.totalFiredBullet));
    fields.totalFiredBullet = fields.totalBullet;
}

// Once the volley is out it ends the skill by itself.
void RollingShotSkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    if (skill && StepOf(*skill) == 1) DeactiveSkill(f, skill);
}

CasterHolds RollingShotSkillData::HeldOnCaster(const Skill& skill) const {
    if (!skill.Fields.IsActiveSkill || StepOf(skill) != 1) return {};
    return CasterHolds{.specialMove = true};
}

// --- Judgement shot -------------------------------------------------------------

void JudgementShotSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    if (caster) fields.posFire = caster->Transform2D.Position;
    MoveSkillData::ActiveSkill(f, caster, skill);
    fields.totalBullet = TotalBullet;
    fields.totalFiredBullet = 0;
    fields.totalDestroyedBullet = 0;
    SetStep(skill, 1);
    // currentIndex is the number of marked targets, so 0 means an empty list.
    fields.currentIndex = 0;
    // Set at activation but counted down only in step 2, so the length of the dash does not
    // shorten the aim.
    fields.TimeRemain = aimTime;
    if (caster) HeroAttrRules::SetImmunity(f, *caster, true);
}

void JudgementShotSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    MoveSkillData::UpdateSkill(f, skill, caster);
    SkillFields& fields = skill.Fields;
    if (!skill._entity.IsLive() || !fields.IsActiveSkill) return;
    if (fields.totalBullet == fields.totalDestroyedBullet) {
        Lockstep::DeActiveSkill(f, skill);
        return;
    }
    if (!caster || caster->HeroStats.IsDie) DoStopFire(f, skill);
}

// Returns the bullet count as the factor, as if every bullet hit: 6 bullets give 6. Only a
// distance beyond Range with the flag set gives 1.
FP JudgementShotSkillData::PercentBonusDamage(Frame&, const Hero&, FP distance, bool isCaculateWithEnemy) const {
    if (isCaculateWithEnemy && distance > Range) return FP::_1;
    return FP::FromInt(TotalBullet);
}

void JudgementShotSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    switch (StepOf(skill)) {
        case 1:
            MoveSkillData::UpdateMove(f, skill, caster);
            break;
        case 2:
            fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
            if (fields.TimeRemain.RawValue >= 1) break;
            SetStep(skill, 3);
            // Targets are gathered once, at the end of the aim; enemies who come near later are
            // not added.
            if (caster) StoreEnemys(f, skill, *caster);
            // A spent timer makes the next tick fire the first shot without waiting for inteval.
            fields.TimeRemain = FP::_0;
            if (fields.currentIndex == 0) {
                DoStopFire(f, skill);
            } else {
                Events(f).PlayAimOfSKill(fields.HeroRef, static_cast<uint8_t>(skillType), kAimShoot);
            }
            break;
        case 3:
            OnFiring(f, skill);
            break;
        default:
            break;
    }
}

void JudgementShotSkillData::OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool) const {
    if (caster) HeroAttrRules::SetImmunity(f, *caster, false);
    SetStep(skill, 2);
}

void JudgementShotSkillData::StoreEnemys(Frame& f, Skill& skill, Hero& hero) const {
    HitBuffer hits;
    SceneOf(f).OverlapCircle(hero.Transform2D.Position, colliderWeapon.CircleRadius, hero.Fields.layerEnemy, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, false);
        if (!target) continue;
        // Heroes must pass the enemy test; other targets are marked on the strength of the layer
        // mask alone.
        if (Hero* enemy = MoveHits::AsHero(*target)) {
            if (!MoveHits::IsEnemyHero(f, hero, *enemy)) continue;
            enemy->HeroStats.canInvisible = false;
        }
        AddEntityStickSkill(f, skill, target->_ref);
    }
}

void JudgementShotSkillData::OnFiring(Frame& f, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsDoneSkill) return;
    Hero* caster = CasterOf(f, skill);
    if (!caster) {
        DoStopFire(f, skill);
        return;
    }
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    if (fields.TimeRemain.RawValue < 1) {
        fields.TimeRemain = inteval;
        Entity* target = nullptr;
        while (!target) {
            if (fields.currentIndex == 0) {
                DoStopFire(f, skill);
                return;
            }
            // Drawn from the frame's generator so that all peers of the lockstep simulation pick
            // the same target. A target stays in the list after a shot and can be drawn again.
            const int32_t i = f.RNG().Next(0, fields.currentIndex);
            Entity* e = f.GetEntity(fields.listEntityStickyExplosion(i));
            const Hero* hero = e ? MoveHits::AsHero(*e) : nullptr;
            if (e && (!hero || !hero->HeroStats.IsDie)) {
                target = e;
            } else if (fields.currentIndex < 2) {
                DoStopFire(f, skill);
                return;
            } else {
                RemovePlayerFromListByIndex(skill, i);
            }
        }
        if (const FPVector2* at = PositionOf(*target)) {
            const FPVector2 to = (*at - caster->Transform2D.Position).Normalized();
            caster->Transform2D.Rotation = FPVector2::SignedAngle(FPVector2{FP::_0, FP::_1}, to);
            const FPVector2 start = MuzzleOf(f, *caster, skillType);
            ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_ONE_BULLET, true);
            FireBullet(f, skill, start, caster->Transform2D.Rotation, bulletData.Instance(*f.Assets()), bulletRange);
        }
    }
    // No more shots follow, but the skill stays active until its bullets have ended.
    if (fields.totalFiredBullet >= fields.totalBullet) {
        fields.IsDoneSkill = true;
        HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
        Events(f).PlayAimOfSKill(fields.HeroRef, static_cast<uint8_t>(skillType), kAimEnd);
    }
}

void JudgementShotSkillData::DoStopFire(Frame& f, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    // Tested before the counters change, so the cue and the release go out once; after a complete
    // series OnFiring has already sent them.
    if (fields.totalFiredBullet != fields.totalBullet) {
        Events(f).PlayAimOfSKill(fields.HeroRef, static_cast<uint8_t>(skillType), kAimEnd);
        EndSpecialMove(f, skill);
    }
    fields.IsDoneSkill = true;
    fields.totalDestroyedBullet =
        static_cast<uint8_t>(fields.totalDestroyedBullet + (fields.totalBullet - fields.totalFiredBullet));
    fields.totalFiredBullet = fields.totalBullet;
}

void JudgementShotSkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    if (!skill) return;
    const int32_t step = StepOf(*skill);
    if (step == 1 || step == 2) {
        Events(f).PlayAimOfSKill(skill->Fields.HeroRef, static_cast<uint8_t>(skillType), kAimEnd);
        DeactiveSkill(f, skill);  // releases the special move and the dash's immunity
    } else {
        // Bullets may be in flight by now and still count towards the end, so the skill only stops
        // firing.
        DoStopFire(f, *skill);
    }
}

CasterHolds JudgementShotSkillData::HeldOnCaster(const Skill& skill) const {
    if (!skill.Fields.IsActiveSkill) return {};
    const int32_t step = StepOf(skill);
    // Step 1 is tested before IsDoneSkill because DoStopFire can set that flag during the dash,
    // while the immunity is still on.
    if (step == 1) return CasterHolds{.specialMove = true, .immunity = true};
    if (skill.Fields.IsDoneSkill) return {};
    return CasterHolds{.specialMove = true};
}

}  // namespace Lockstep
