/*
 * Runs a weapon's trigger cycle: prepare, fire, finish, reload. PlayerFireBullet fixes the aim and
 * hands over to the weapon data, and IsFiring then holds off further shots until
 * OnFinishOneTrigger. Ammunition is kept as time: CurrentTimeReload fills up to WpTimeReload, and
 * a finished trigger spends WpTimeReloadForOneBullet of it. UpdateByAttackSpeed sets both limits,
 * while WeaponUpdate advances the clocks.
 */
#include "sim/combat/weapons/weapon_rules.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

const WeaponData* WeaponDataOf(const Frame& f, const Weapon& weapon) { return f.FindAsset(weapon._WeaponDataRef); }

void WeaponInit(Frame& f, Weapon& weapon) {
    WeaponReset(f, weapon);
    if (const WeaponData* data = WeaponDataOf(f, weapon)) weapon.WPRange = data->Range;
}

void WeaponReset(Frame& f, Weapon& weapon) {
    if (const WeaponData* data = WeaponDataOf(f, weapon)) weapon.WpTimeTrigger = data->TriggerTime;
    // Fills the magazine from WpTimeReload as it stands now, so a later change of that limit does
    // not refill it. The trigger clock starts at zero, so the first shot still waits for
    // WpTimeTrigger.
    weapon.CurrentTimeReload = weapon.WpTimeReload;
    weapon.CurrentTimeTrigger = FP::_0;
    weapon.CurrentInterval = FP::_0;
    weapon.timeChargeCurrent = FP::_0;
    weapon.amount = FP::_0;
    weapon.isDoneCharge = false;
    weapon.IsFiring = false;
    weapon.IsReloading = false;
    weapon.IsPrepareFire = false;
    weapon.IsSpecialFire = false;
}

void WeaponUpdate(Frame& f, Weapon& weapon) {
    const FP dt = f.DeltaTime();
    if (weapon.IsSpecialFire) {
        Hero* hero = f.GetHero(weapon.HeroRef);
        const WeaponData* data = WeaponDataOf(f, weapon);
        if (hero && data) data->OnFireCharge(f, *hero, dt);
    }
    // The pause between triggers counts only while not firing, so a long volley does not use it
    // up. Reloading below goes on during the volley.
    if (!weapon.IsFiring) weapon.CurrentTimeTrigger = weapon.CurrentTimeTrigger + dt;
    if (weapon.CurrentTimeReload < weapon.WpTimeReload) {
        weapon.CurrentTimeReload = weapon.CurrentTimeReload + dt;
        // One bullet's worth of time is enough to fire again; the magazine need not be full.
        if (weapon.CurrentTimeReload >= weapon.WpTimeReloadForOneBullet) weapon.IsReloading = false;
        if (weapon.CurrentTimeReload > weapon.WpTimeReload) weapon.CurrentTimeReload = weapon.WpTimeReload;
    }
}

bool CanFireAndPrepare(const Weapon& weapon) {
    return weapon.CurrentTimeTrigger >= weapon.WpTimeTrigger && !weapon.IsReloading && !weapon.IsFiring;
}

void PrepareFire(Frame& f, Hero& hero) {
    Weapon& weapon = hero.Weapon;
    // The IsPrepareFire test keeps repeated calls during one aim from reaching OnPrepareFire,
    // which would restart the charge.
    if (!hero.HeroStats.IsCanFire || weapon.IsPrepareFire || !CanFireAndPrepare(weapon)) return;
    weapon.IsPrepareFire = true;
    if (const WeaponData* data = WeaponDataOf(f, weapon)) data->OnPrepareFire(f, weapon);
}

void CanclePrepare(Frame& f, Hero& hero) {
    hero.Weapon.IsPrepareFire = false;
    if (const WeaponData* data = WeaponDataOf(f, hero.Weapon)) data->OnCanclePrepareFire(f, hero.Weapon);
}

void RotationToDirect(Frame&, Weapon& weapon, Hero& hero, FPVector2 position) {
    if (weapon.IsFiring || !hero.HeroStats.IsCanFire) return;
    hero.DynamicBody.Velocity = FPVector2{};
    const FPVector2 d = (position - hero.Transform2D.Position).Normalized();
    const FP degrees = RadToDeg(FPMath::Atan2(d.Y, d.X));
    // Rotation zero faces along +Y, hence the 90 degrees: a target along +X has an angle of 0 and
    // gives -90, one along +Y gives 0.
    hero.Transform2D.Rotation = DegToRad(degrees - FP::FromInt(90));
}

void PlayerFireBullet(Frame& f, Hero& hero, FPVector2 posFire) {
    Weapon& weapon = hero.Weapon;
    if (!CanFireAndPrepare(weapon)) {
        weapon.IsPrepareFire = false;
        return;
    }
    const WeaponData* data = WeaponDataOf(f, weapon);
    // Must come before IsFiring is set, since RotationToDirect does nothing while firing, and
    // before AngleFire copies the hero's rotation.
    RotationToDirect(f, weapon, hero, posFire);
    // Set before OnBeginFire, because a charge weapon with a casting hero finishes the trigger
    // inside that call; setting it afterwards would leave the weapon firing.
    weapon.IsFiring = true;
    weapon.CurrentTimeTrigger = FP::_0;
    weapon.AngleFire = hero.Transform2D.Rotation;
    weapon.PosFire = posFire;
    const FPVector2 from = hero.Transform2D.Position;
    const FP range = data ? data->Range : FP::_0;
    // An aim point beyond the range is pulled back along the same line: with range 5, a point 8
    // away becomes one 5 away.
    if (FPVector2::DistanceSquared(from, posFire) > range * range) {
        const FPVector2 d = (posFire - from).Normalized();
        weapon.PosFire = from + FPVector2{d.X * range, d.Y * range};
    }
    if (data) data->OnBeginFire(f, weapon);
    // Raised after OnBeginFire, which may still change isDoneCharge.
    Events(f).HeroFire(weapon.HeroRef, weapon.isDoneCharge);
    weapon.IsPrepareFire = false;
}

void BotFireBullet(Frame& f, Hero& hero, FPVector2 posFire) {
    // PlayerFireBullet does not refuse a shot over IsCanFire, so the bot path tests it first.
    if (hero.HeroStats.IsCanFire) PlayerFireBullet(f, hero, posFire);
}

void OnFinishOneTrigger(Frame& f, Weapon& weapon) {
    // The bullet is paid for when the trigger ends, so GetCurrentTrigger still counts it during
    // the volley. With 3 seconds in the magazine and 1 per bullet, three triggers leave 2, 1 and
    // 0, and the last one starts a reload.
    weapon.CurrentTimeReload = weapon.CurrentTimeReload - weapon.WpTimeReloadForOneBullet;
    weapon.IsFiring = false;
    weapon.CurrentTimeTrigger = FP::_0;
    weapon.curreningSkill = EntityRefSkill{};
    if (const WeaponData* data = WeaponDataOf(f, weapon)) data->OnFinishFireOneTrigger(f, weapon);
    Events(f).OnFishOneTrigger(weapon.HeroRef, weapon.CurrentTrigger);
    if (weapon.CurrentTimeReload < weapon.WpTimeReloadForOneBullet) weapon.IsReloading = true;
}

void ReloadMaganize(Weapon& weapon) { weapon.IsReloading = true; }

void UpdateByAttackSpeed(Frame& f, Weapon& weapon, FP bonusAtkSpeed) {
    const WeaponData* data = WeaponDataOf(f, weapon);
    if (!data) return;
    weapon.WpTimeReload = data->TimeReload * (FP::_1 - bonusAtkSpeed);
    // A TimeReload of 4 with a bonus of 0.25 gives 3 seconds, or 1 per bullet for three triggers.
    // The raw division truncates, so the shares never add up to more than a full magazine. Zero
    // triggers give a zero cost, which never starts a reload here.
    weapon.WpTimeReloadForOneBullet =
        data->TotalTrigger == 0 ? FP::_0 : FP::FromRaw(weapon.WpTimeReload.RawValue / data->TotalTrigger);
}

int32_t GetCurrentTrigger(const Weapon& weapon) {
    // With no cost per bullet there is nothing to divide by, and one trigger is reported.
    // Otherwise partly loaded bullets do not count: 2.5 seconds at 1 per bullet gives 2.
    if (weapon.WpTimeReloadForOneBullet <= FP::_0) return 1;
    return FPMath::FloorToInt(weapon.CurrentTimeReload / weapon.WpTimeReloadForOneBullet);
}

namespace {

FP WeaponSkillBonus(Frame& f, const Hero& agent, FP distance, bool withDistance) {
    const WeaponData* data = WeaponDataOf(f, agent.Weapon);
    const SkillData* skill = data ? data->skillWeapon.Instance(*f.Assets()) : nullptr;
    // The result is used as the whole factor on the hero's damage: 200 with 1.5 gives 300, and a
    // weapon without data or skill gives 0.
    return skill ? skill->PercentBonusDamage(f, agent, distance, withDistance) : FP::_0;
}

}  // namespace

FP GetWeaponDamageCanDeal(Frame& f, const Hero& agent, FP heroDamage) {
    return heroDamage * WeaponSkillBonus(f, agent, FP::_0, false);
}

FP GetWeaponDamageCanDealInDistance(Frame& f, const Hero& agent, FP heroDamage, FP distance) {
    return heroDamage * WeaponSkillBonus(f, agent, distance, true);
}

}  // namespace Lockstep
