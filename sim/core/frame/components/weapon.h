// A hero's weapon: magazine and trigger timers, charge state, aim and the skill
// entity of the running trigger.
#pragma once

#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

// Trigger, reload, charge and aim state of one hero's weapon, stored in the record itself; the
// weapon's data is only referenced, through _WeaponDataRef.
struct Weapon {
    FP CurrentTrigger{};
    FP CurrentTimeTrigger{};
    FP CurrentTimeReload{};
    FP CurrentInterval{};
    FP CurrentTimeFire{};
    FP WpTimeTrigger{};
    FP WpTimeReload{};
    FP WpTimeReloadForOneBullet{};
    FP timeChargeCurrent{};
    FP totalChargeTime{};
    FP angleDiff{};
    bool isDoneCharge{};
    FP levelCur{};
    bool isSplash{};
    FP amount{};
    // Four independent flags: nothing in this struct makes them exclude one another, so code that
    // sets one must clear the others where that matters.
    bool IsFiring{};
    bool IsReloading{};
    bool IsPrepareFire{};
    bool IsSpecialFire{};
    FPVector2 PosFire{};
    FP AngleFire{};
    // Refers to a skill entity rather than holding it, so the cast's own state lives in that
    // entity and not in the weapon.
    EntityRefSkill curreningSkill{};
    AssetRefWeaponData _WeaponDataRef{};
    EntityRefHero HeroRef{};
    FP WPRange{};

    // Lists the fields in declaration order; keep both in step when adding one.
    LOCKSTEP_VALUES_FIRST_RECORD(Weapon, 223, CurrentTrigger, CurrentTimeTrigger, CurrentTimeReload, CurrentInterval,
                                 CurrentTimeFire, WpTimeTrigger, WpTimeReload, WpTimeReloadForOneBullet,
                                 timeChargeCurrent, totalChargeTime, angleDiff, isDoneCharge, levelCur, isSplash,
                                 amount, IsFiring, IsReloading, IsPrepareFire, IsSpecialFire, PosFire, AngleFire,
                                 curreningSkill, _WeaponDataRef, HeroRef, WPRange)
};

}  // namespace Lockstep
