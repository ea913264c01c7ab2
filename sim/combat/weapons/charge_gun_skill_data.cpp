// The charge gun skills, the explode-in-position wave and the gun arena.
#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

// Rounds a fractional charge level down to a list index: level 1.7 gives step 1, and level 2 gives
// step 2.
int32_t ChargeStepOf(const Hero& hero) { return FPMath::FloorToInt(hero.Weapon.levelCur); }

// Bounds-checked access to the lists held by the skill data. A negative index or one past the end
// gives null, so with 3 entries only 0, 1 and 2 give a pointer. The pointer refers into the list
// itself, not to a copy.
template <typename T>
const T* Entry(const std::vector<T>& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

FPVector2 Scaled(FPVector2 v, FP k) { return {v.X * k, v.Y * k}; }

}  // namespace

// --- Explode in position -------------------------------------------------------

void GunWaveExploxeInPosition::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ActiveWave(f, hero, skill);
    // Written after ActiveWave, so that these values stand over whatever the shared activation
    // set. The skill entity sits at the aimed point rather than at the hero.
    skill.Transform2D.Position = skill.Fields.posFire;
    skill.Fields.ActivationTime = waveInfo.Interval;
}

void GunWaveExploxeInPosition::FireOneBullet(Frame& f, Skill& skill, Hero* hero, FP angle, FPVector2 endPos) const {
    if (!hero) return;
    SkillFields& fields = skill.Fields;
    const FPVector2 start = GetStartPos(f, skill, *hero);
    // OnFiring has already raised CurrentWave when it calls this method, hence the minus one: the
    // first wave arrives as 1 and reads entry 0.
    const FP* k = Entry(distanceStartFromPlayer, FPMath::FloorToInt(fields.CurrentWave) - 1);
    if (!k) {
        f.LogError("the explode-in-position wave has fewer distances than waves");
        // Stopping counts the unfired shots as both fired and destroyed, so the skill can still
        // finish instead of waiting for bullets that will not come.
        DoStopFire(f, skill);
        return;
    }
    // Start and end are shifted by the same vector, so the bullet flies parallel to the line from
    // the muzzle to posFire and as far as that line is long. With the muzzle at (0, 0), posFire at
    // (0, 5), u = (1, 0) and a distance of 2, it flies from (2, 0) to (2, 5) with range 5.
    const FPVector2 u = DirFromAngle_V2(angle + hero->Weapon.AngleFire);
    if (fields.totalFiredBullet >= fields.totalBullet) return;
    const FPVector2 v = fields.posFire - start;
    CreateBullet(f, skill, start + Scaled(u, *k), endPos + Scaled(u, *k), AngleFromDir(v),
                 bulletData.Instance(*f.Assets()), v.Magnitude(), FP::_0);
}

// The estimate is one hit for each distance in the list, and drops to 0 only beyond Range plus 1.
// With Range 6 and three distances, a target at 7 still gives 3 and one at 7.5 gives 0.
FP GunWaveExploxeInPosition::PercentBonusDamage(Frame&, const Hero&, FP distance, bool withDistance) const {
    if (withDistance && distance > Range + FP::_1) return FP::_0;
    return FP::FromInt(static_cast<int64_t>(distanceStartFromPlayer.size()));
}

// --- Charge steps ----------------------------------------------------------------

void GunChargeStepSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunSkillData::ActiveSkill(f, hero, skill);
    // One trigger is one bullet at whatever charge; the charge chooses which bullet leaves, not
    // how many. Kinds that fire more overwrite this count after calling this method.
    skill.Fields.totalBullet = 1;
    WarnBots(f, hero, skill, false);
}

// The whole part of the level picks the entry. With bonuses {0.2, 0.5}, level 1.4 gives 0.5, while
// level 2 lies past the list and gives 0.
FP GunChargeStepSkillData::PercentDamageOnCharge(const Hero&, FP level) const {
    const FP* bonus = Entry(chargeDameUpPercent, FPMath::FloorToInt(level));
    return bonus ? *bonus : FP::_0;
}

void GunChargeStepSkillData::OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                                             FPVector2 endPos) const {
    if (!hero || skill.Fields.totalFiredBullet >= skill.Fields.totalBullet) return;
    // The step is read when the bullet leaves, not at activation, so the hero's charge level has
    // to hold its value until then.
    const int32_t step = ChargeStepOf(*hero);
    const AssetLink<BulletData>* link = Entry(gunChargeSteps, step);
    if (!link) f.LogError("a charge step beyond the skill's bullet list fires nothing");
    // Reach is measured from the hero's centre, so the distance to the muzzle is taken off: Range
    // 8 with a muzzle 0.5 away leaves 7.5.
    const FP range = Range - FPVector2::Distance(position, hero->Transform2D.Position);
    // CreateBullet counts a missing bullet as ended, so a broken list still ends the trigger.
    CreateBullet(f, skill, position, endPos, angle, link ? link->Instance(*f.Assets()) : nullptr, range,
                 FP::FromInt(step));
}

void GunChargeStepOneShotSkillDatacs::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunChargeStepSkillData::ActiveSkill(f, hero, skill);
    // The activation above has already named this skill to the bots. From level 1 upward a second
    // warning also makes those able to move drop their current plan.
    if (hero && hero->Weapon.levelCur >= FP::_1) WarnBots(f, hero, skill, true);
}

void GunChargeStepOneShotSkillDatacs::OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                                                      FPVector2 endPos) const {
    const ShakeInfo* shake = GetShakeInfoByTimeToShake(TimeToShake::SHAKE_WHEN_FIRE_ONE_BULLET);
    if (shake && hero && !hero->HeroStats.IsDie) {
        // The last charge step swaps the configured shake for the full-charge one. With three
        // steps last is 2, so level 1.9 (step 1) uses shakeIntense and level 2 uses
        // HERO_OD_FULL_CHARGE. A dead hero raises no shake, but the call below still runs.
        const int32_t last = static_cast<int32_t>(gunChargeSteps.size()) - 1;
        const ShakeType type = ChargeStepOf(*hero) < last ? shake->shakeIntense : ShakeType::HERO_OD_FULL_CHARGE;
        Events(f).ShakeCamera(skill.Fields.HeroRef, static_cast<uint8_t>(type));
    }
    GunChargeStepSkillData::OnFireOneBullet(f, skill, hero, position, angle, endPos);
}

FP GunChargeStepOneShotSkillDatacs::PercentBonusDamage(Frame& f, const Hero& agent, FP distance,
                                                       bool withDistance) const {
    const FP l = agent.Weapon.levelCur;
    // Both bounds are exclusive. With three bonuses, level 0.5 reads entry 0 and level 2.9 reads
    // entry 2, while level 0 and level 3 fall through to the general estimate.
    if (l > FP::_0 && l < FP::FromInt(static_cast<int64_t>(chargeDameUpPercent.size()))) {
        return PercentDamageOnCharge(agent, l);
    }
    return GunSkillData::PercentBonusDamage(f, agent, distance, withDistance);
}

// --- Charge wave ---------------------------------------------------------------------

uint8_t GunChargeWaveSkillData::GetTotalBullet() const { return static_cast<uint8_t>(waveInfo.AngleStats.size()); }

// An uncharged trigger fires one bullet; a finished charge fires one for each angle in waveInfo.
// CurrentWave starts at 0 because OnFiring uses it directly as the index of the next angle.
void GunChargeWaveSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    GunChargeStepSkillData::ActiveSkill(f, hero, skill);
    skill.Fields.CurrentWave = FP::_0;
    skill.Fields.totalBullet = 1;
    if (hero) {
        hero->Weapon.IsSpecialFire = false;
        if (hero->Weapon.isDoneCharge) {
            skill.Fields.totalBullet = GetTotalBullet();
            // This must be paired with a later call passing false. OnFiring makes that call after
            // the last bullet, and DoStopFire makes it when the volley is cut short.
            if (stayPositionWhenFireSpecial) HeroServicesOf(f).SetSpecicalMove(f, *hero, true);
        }
    }
    WarnBots(f, hero, skill, false);
}

// Fires at most one bullet of the charged pattern per update and hands an uncharged trigger to the
// plain gun. Once CurrentWave passes the last angle, Entry gives null and nothing more leaves.
void GunChargeWaveSkillData::OnFiring(Frame& f, Skill& skill, Hero* hero) const {
    if (!hero || !IsWeaponSkill(*this)) return;
    if (!hero->Weapon.isDoneCharge) {
        GunSkillData::OnFiring(f, skill, hero);
        return;
    }
    SkillFields& fields = skill.Fields;
    const FP* wave = Entry(waveInfo.AngleStats, FPMath::FloorToInt(fields.CurrentWave));
    if (!wave) return;
    // The interval counts down here, and activation leaves it at 0, so the first bullet leaves on
    // the first firing update. With an Interval of 0.5 and a frame time of 0.25, the next one
    // follows two updates later.
    fields.CurrentInterval = fields.CurrentInterval - f.DeltaTime();
    if (fields.CurrentInterval > FP::_0) return;
    OnFireOneBullet(f, skill, hero, GetStartPos(f, skill, *hero), hero->Weapon.AngleFire + DegToRad(*wave),
                    FPVector2{});
    fields.CurrentInterval = waveInfo.Interval;
    fields.CurrentWave = fields.CurrentWave + FP::_1;
    // Has to follow the shot, because CreateBullet raises totalFiredBullet. With five angles the
    // fifth shot makes the counts equal and releases the hero's move.
    if (stayPositionWhenFireSpecial && fields.totalFiredBullet == fields.totalBullet) {
        HeroServicesOf(f).SetSpecicalMove(f, *hero, false);
    }
}

void GunChargeWaveSkillData::OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                                             FPVector2 endPos) const {
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_ONE_BULLET, true);
    GunChargeStepSkillData::OnFireOneBullet(f, skill, hero, position, angle, endPos);
}

// The distance plays no part: a fully charged weapon skill is rated at its full bullet count,
// anything else at 1.
FP GunChargeWaveSkillData::PercentBonusDamage(Frame&, const Hero& agent, FP, bool) const {
    if (IsWeaponSkill(*this) && agent.Weapon.isDoneCharge) return FP::FromInt(GetTotalBullet());
    return FP::_1;
}

void GunChargeWaveSkillData::DoStopFire(Frame& f, Skill& skill) const {
    Hero* hero = CasterOf(f, skill);
    // Must run before the inherited DoStopFire, which sets the fired count to the total and would
    // make this test false. If the counts are already equal, OnFiring has released the move
    // itself.
    if (stayPositionWhenFireSpecial && hero && hero->Weapon.isDoneCharge &&
        skill.Fields.totalFiredBullet < skill.Fields.totalBullet) {
        HeroServicesOf(f).SetSpecicalMove(f, *hero, false);
    }
    GunChargeStepSkillData::DoStopFire(f, skill);
}

// --- Gun arena ---------------------------------------------------------------------------

uint8_t GunArena::GetTotalBullet() const { return static_cast<uint8_t>(arrAngle.size()); }

// Does not call the inherited activation, so the flags, counters and timers that the update relies
// on are set here one by one. A value left out would carry over from the skill's earlier state.
void GunArena::ActiveSkill(Frame&, Hero* hero, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.IsDoneSkill = false;
    fields.IsActiveSkill = true;
    fields.totalBullet = GetTotalBullet();
    fields.totalFiredBullet = 0;
    fields.totalDestroyedBullet = 0;
    fields.CurrentWave = FP::_0;
    fields.CurrentInterval = FP::_0;
    fields.TimeRemain = timeDelay;
    if (hero) {
        skill.Transform2D.Position = hero->Transform2D.Position;
        skill.Transform2D.Rotation = hero->Transform2D.Rotation;
        // At this stage posFire holds a unit direction, not a point. OnFiring turns it into a
        // world position.
        fields.posFire = DirFromAngle_V2(hero->Transform2D.Rotation);
    }
    fields.stepSkill = StepSkill::NONE;
    fields.LayerTrigger = TagManager::Mask(TagManager::SKILL_NEUTRON) | TagManager::Mask(TagManager::PLAYER) |
                          TagManager::Mask(TagManager::OBTACLES) | TagManager::Mask(TagManager::WALL);
}

void GunArena::UpdateSkill(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    // During the delay the skill only spins and follows the hero. Firing starts on the update
    // after TimeRemain reaches 0 or less, and the muzzles then keep the rotation reached by that
    // time.
    if (fields.TimeRemain > FP::_0) {
        fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
        skill.Transform2D.Rotation = skill.Transform2D.Rotation + f.DeltaTime() * rotationSpeed;
        if (hero) skill.Transform2D.Position = hero->Transform2D.Position;
        return;
    }
    GunSkillData::UpdateSkill(f, skill, hero);
}

// The angles in arrAngle are degrees relative to the skill's rotation, and an index outside the
// list counts as angle 0. With rotation 0, angle 90 and an offset of 2, the muzzle lies at (-2, 0)
// from the skill's position.
FPVector2 GunArena::MuzzleOf(const Skill& skill, int index) const {
    const FP* angle = Entry(arrAngle, index);
    const FP a = skill.Transform2D.Rotation + DegToRad(angle ? *angle : FP::_0);
    return skill.Transform2D.Position + Scaled(DirFromAngle_V2(a), offetFromCenterSkill);
}

// A homing bullet: angle 0 and end (0, 0); it finds its target at its index in the sticky list.
void GunArena::FireHoming(Frame& f, Skill& skill, int stickyIndex) const {
    // Read before CreateBullet raises the count, so that shot n leaves from muzzle n.
    const FPVector2 muzzle = MuzzleOf(skill, skill.Fields.totalFiredBullet);
    CreateBullet(f, skill, muzzle, FPVector2{}, FP::_0, bulletData.Instance(*f.Assets()), FP::_0, FP::_0, stickyIndex);
}

void GunArena::OnFiring(Frame& f, Skill& skill, Hero* hero) const {
    if (!hero) return;
    SkillFields& fields = skill.Fields;
    // Replaces the stored direction by the point Range ahead of the skill, so it may run only once
    // per activation. For a non-weapon skill that holds: this call fires the whole volley, and the
    // next update marks the skill done before it could fire again.
    fields.posFire = skill.Transform2D.Position + Scaled(fields.posFire, Range);
    fields.stepSkill = StepSkill::ACTIVE_SKILL;
    const FP r2 = Range * Range;
    const FPVector2 center = hero->Transform2D.Position;
    const HeroServices& heroes = HeroServicesOf(f);

    // Targets are served in order: living enemy heroes in range first, then bombs, then box items,
    // each with one bullet until the volley runs out.
    HeroIterator targets = f.GetAllHeroes(false);
    while (targets.Next() && fields.totalFiredBullet < fields.totalBullet) {
        Hero& enemy = *targets.Current;
        if (&enemy == hero || enemy.HeroStats.IsDie || !heroes.IsEnemyTeam(*hero, enemy)) continue;
        if (FPVector2::DistanceSquared(enemy.Transform2D.Position, center) > r2) continue;
        AddEntityStickSkill(f, skill, enemy._entity._ref);  // a full list is logged; the shot still leaves
        // After a successful add, currentIndex - 1 is the slot of the newest entry, which tells
        // the bullet whom to follow.
        FireHoming(f, skill, fields.currentIndex - 1);
    }
    // Shared by both calls below: if the bombs fill the list, the box items are skipped. The
    // bullets left over then go to the final loop.
    bool listFull = false;
    const auto fireAtOthers = [&]<typename T>(EntityIterator<T> it) {
        while (!listFull && fields.totalFiredBullet < fields.totalBullet && it.Next()) {
            T& target = *it.Current;
            if (FPVector2::DistanceSquared(target.Transform2D.Position, center) > r2) continue;
            if (!AddEntityStickSkill(f, skill, target._entity._ref)) {
                listFull = true;
                return;
            }
            FireHoming(f, skill, fields.currentIndex - 1);
        }
    };
    fireAtOthers(f.GetAllBoomEntities(false));
    fireAtOthers(f.GetAllBoxItems(false));
    // Spends the rest of the volley. It ends even if no bullet can be made, because CreateBullet
    // raises the fired count in either case.
    while (fields.totalFiredBullet < fields.totalBullet) {
        // With nobody in the list, the bullets leave from their separate muzzles and converge on
        // posFire.
        if (fields.currentIndex == 0) {
            const FPVector2 muzzle = MuzzleOf(skill, fields.totalFiredBullet);
            const FPVector2 v = fields.posFire - muzzle;
            CreateBullet(f, skill, muzzle, fields.posFire, AngleFromDir(v), bulletData.Instance(*f.Assets()),
                         v.Magnitude(), FP::_0);
            continue;
        }
        // The branch above guarantees at least one entry to choose from, and one target may be
        // picked several times. The number comes from the frame's own generator, as peers in
        // lockstep must reach the same choice.
        const int32_t pick = f.RNG().Next(0, fields.currentIndex);
        FireHoming(f, skill, pick);
    }
}

}  // namespace Lockstep
