/*
 * Starts triggers for three weapon data kinds and charges two of them while the hero aims.
 * Preparing raises IsSpecialFire, which lets WeaponUpdate drive OnFireCharge; PlayerFireBullet
 * then calls OnBeginFire, which settles the angle and skill and raises OnCastWeaponSkill.
 * OnFinishOneTrigger later calls back into the charge kinds to clear their progress. The data
 * objects are const, so progress lives in the Weapon and the speed penalty in the Hero.
 */
#include "sim/combat/weapons/weapon_kinds.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

void CastWeaponSkill(Frame& f, const Weapon& weapon, FP angle, const SkillData* skill) {
    Signals(f).OnCastWeaponSkill(weapon.HeroRef, weapon.PosFire, angle, skill);
}

// A charge weapon casts nothing while its hero is casting a skill; the trigger
// ends at once, so that the weapon does not stay firing with no skill to end it.
bool EndTriggerWhenCasting(Frame& f, Weapon& weapon) {
    const Hero* hero = f.GetHero(weapon.HeroRef);
    if (!hero || !hero->HeroAttr.CastingEffect.IsActive) return false;
    OnFinishOneTrigger(f, weapon);
    return true;
}

}  // namespace

// With max 10, min 2 and timeCharge 2, one second gives 10 + (2 - 10) * 0.5 = 6, and from two
// seconds on it stays at 2. A timeCharge of zero or less gives no spread at all, not max.
FP GetValueByTime(const ECharge& charge, FP t) {
    if (charge.timeCharge <= FP::_0) return FP::_0;
    const FP k = FPMath::Clamp01(t / charge.timeCharge);
    return charge.max + (charge.min - charge.max) * k;
}

void NormalWeaponData::OnBeginFire(Frame& f, Weapon& weapon) const {
    // The minus binds before the shift, so the negated product is what gets rounded down: a raw
    // product of 65537 gives -2, while shifting first and then negating would give -1. Keep this
    // order, since lockstep results depend on the raw bits.
    CastWeaponSkill(f, weapon, FP::FromRaw(-(weapon.AngleFire.RawValue * kRadToDegRaw) >> 16),
                    skillWeapon.Instance(*f.Assets()));
}

void WeaponChargeStepData::OnPrepareFire(Frame&, Weapon& weapon) const {
    weapon.IsSpecialFire = true;
    // Aiming starts at the widest spread; OnFireCharge narrows it from here.
    weapon.angleDiff = eCharge.max;
    weapon.totalChargeTime = FP::_0;
    weapon.levelCur = FP::_0;
    weapon.isDoneCharge = false;
}

void WeaponChargeStepData::OnCanclePrepareFire(Frame& f, Weapon& weapon) const {
    weapon.IsSpecialFire = false;
    weapon.isDoneCharge = false;
    weapon.timeChargeCurrent = FP::_0;
    if (Hero* hero = f.GetHero(weapon.HeroRef)) ClearSideEffect(f, *hero);
}

void WeaponChargeStepData::OnBeginFire(Frame& f, Weapon& weapon) const {
    // The spread is drawn before the casting test, so that the draw count does
    // not depend on it.
    const int32_t a = FPMath::FloorToInt(weapon.angleDiff);
    // A spread of 6.5 draws with bounds -6 and 6; anything from 0 up to but not including 1 floors
    // to zero and takes no draw.
    const int32_t r = a == 0 ? 0 : f.RNG().Next(-a, a);
    if (EndTriggerWhenCasting(f, weapon)) return;
    CastWeaponSkill(f, weapon, -(FP::FromInt(r) + RadToDeg(weapon.AngleFire)), skillWeapon.Instance(*f.Assets()));
}

void WeaponChargeStepData::OnFireCharge(Frame& f, Hero& hero, FP dt) const {
    Weapon& weapon = hero.Weapon;
    if (!weapon.IsSpecialFire || weapon.isDoneCharge) return;
    weapon.timeChargeCurrent = weapon.timeChargeCurrent + dt;
    // The slowdown is applied before the level can rise, so this tick is charged at the rate of
    // the step it was spent in.
    SideEffects(f, hero, dt);
    const int32_t level = FPMath::FloorToInt(weapon.levelCur);
    if (level >= 0 && level < static_cast<int32_t>(gunChargeSteps.size()) &&
        weapon.timeChargeCurrent >= gunChargeSteps[static_cast<size_t>(level)]) {
        NextLevel(weapon);
    }
    // This clock runs on across steps, unlike timeChargeCurrent, so the spread narrows smoothly
    // over the whole aim.
    weapon.totalChargeTime = weapon.totalChargeTime + dt;
    weapon.angleDiff = GetValueByTime(eCharge, weapon.totalChargeTime);
}

// With three entries in gunChargeSteps, level 1 restarts the step clock and level 2 ends the
// charge. Time beyond a step's end is dropped at the restart, not carried over.
void WeaponChargeStepData::NextLevel(Weapon& weapon) const {
    weapon.levelCur = weapon.levelCur + FP::_1;
    if (weapon.levelCur < FP::FromInt(static_cast<int64_t>(gunChargeSteps.size()) - 1)) {
        weapon.timeChargeCurrent = FP::_0;
    } else {
        weapon.isDoneCharge = true;
    }
}

void WeaponChargeStepData::SideEffects(Frame& f, Hero& hero, FP dt) const {
    if (decenSpeedPercentChange == FP::_0) return;
    const int32_t level = FPMath::FloorToInt(hero.Weapon.levelCur);
    if (level < 0 || level >= static_cast<int32_t>(gunChargeSteps.size())) return;
    // A change of 20 over a 2 second step with dt 0.5 takes 5 per tick, 20 in all. The same x goes
    // into amount, so that ClearSideEffect can give back exactly what was taken.
    const FP x = decenSpeedPercentChange * SafeDivide(dt, gunChargeSteps[static_cast<size_t>(level)]);
    hero.HeroAttr.PercentSpeed = hero.HeroAttr.PercentSpeed - x;
    hero.Weapon.amount = hero.Weapon.amount + x;
    HeroServicesOf(f).UpdateMoveSpeed(f, hero);
}

void WeaponChargeStepData::ClearSideEffect(Frame& f, Hero& hero) const {
    hero.HeroAttr.PercentSpeed = hero.HeroAttr.PercentSpeed + hero.Weapon.amount;
    // Zeroing amount makes a repeated call add nothing to the speed.
    hero.Weapon.amount = FP::_0;
    HeroServicesOf(f).UpdateMoveSpeed(f, hero);
}

// Reached through OnFinishOneTrigger, also when a casting hero blocks the shot. The total time and
// spread stay as they are until the next OnPrepareFire.
void WeaponChargeStepData::OnFinishFireOneTrigger(Frame& f, Weapon& weapon) const {
    if (Hero* hero = f.GetHero(weapon.HeroRef)) ClearSideEffect(f, *hero);
    weapon.IsSpecialFire = false;
    weapon.timeChargeCurrent = FP::_0;
    weapon.isDoneCharge = false;
    weapon.levelCur = FP::_0;
}

void WeaponMoveChargeStepData::OnPrepareFire(Frame&, Weapon& weapon) const {
    weapon.IsSpecialFire = true;
    weapon.totalChargeTime = FP::_0;
    weapon.levelCur = FP::_0;
    weapon.isDoneCharge = false;
}

void WeaponMoveChargeStepData::OnCanclePrepareFire(Frame&, Weapon& weapon) const {
    weapon.IsSpecialFire = false;
    weapon.isDoneCharge = false;
    weapon.timeChargeCurrent = FP::_0;
}

void WeaponMoveChargeStepData::OnBeginFire(Frame& f, Weapon& weapon) const {
    const bool charged = weapon.timeChargeCurrent >= timeToNextStateSkill;
    // Set before the cast because PlayerFireBullet passes isDoneCharge to HeroFire afterwards.
    // Reaching timeToNextStateSkill exactly counts as charged.
    if (charged) weapon.isDoneCharge = true;
    if (EndTriggerWhenCasting(f, weapon)) return;
    const AssetLink<SkillData>& skill = charged ? skillMoveWeapon : skillWeapon;
    CastWeaponSkill(f, weapon, -RadToDeg(weapon.AngleFire), skill.Instance(*f.Assets()));
}

void WeaponMoveChargeStepData::OnFireCharge(Frame& f, Hero& hero, FP) const {
    Weapon& weapon = hero.Weapon;
    if (!weapon.IsSpecialFire || weapon.isDoneCharge) return;
    weapon.timeChargeCurrent = weapon.timeChargeCurrent + f.DeltaTime();
    // isDoneCharge is set only on firing, so time keeps adding up for as long as the aim is held.
    // WPRange becomes a fraction of timeCharge: 0.5 of 2 seconds gives 0.25. The aim clamp in
    // PlayerFireBullet reads the data's Range instead.
    weapon.WPRange = SafeDivide(weapon.timeChargeCurrent, eCharge.timeCharge);
}

void WeaponMoveChargeStepData::OnFinishFireOneTrigger(Frame&, Weapon& weapon) const {
    weapon.IsSpecialFire = false;
    weapon.timeChargeCurrent = FP::_0;
    weapon.isDoneCharge = false;
    weapon.levelCur = FP::_0;
}

}  // namespace Lockstep
