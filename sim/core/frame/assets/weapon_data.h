// The base of the weapon kinds: magazine, trigger time, range and the weapon's
// skill, with the overridable operations the weapon rules call.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "platform/lockstep/math/fixed_point.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Lockstep {

class Frame;
struct Hero;
struct Weapon;
class SkillData;

// Charge parameters held by the charge kinds.
struct ECharge {
    FP timeCharge;
    FP min;
    FP max;
};
BOOST_DESCRIBE_STRUCT(ECharge, (), (timeCharge, min, max))

class WeaponData : public DataAsset {
public:
    bool IsAutoFire = false;
    int32_t TotalTrigger = 0;
    FP TriggerTime;
    FP Range;
    FP TimeReload;
    AssetLink<SkillData> skillWeapon;
    Lockstep::RangeType rangeType = RangeType::CUSTOM_ANGLE;

    virtual void OnPrepareFire(Frame&, Weapon&) const {}
    virtual void OnCanclePrepareFire(Frame&, Weapon&) const {}
    virtual void OnBeginFire(Frame&, Weapon&) const {}
    virtual void OnFireCharge(Frame&, Hero&, FP /*deltaTime*/) const {}
    virtual void OnFinishFireOneTrigger(Frame&, Weapon&) const {}
    virtual void SideEffects(Frame&, Hero&, FP /*deltaTime*/) const {}
};
BOOST_DESCRIBE_STRUCT(WeaponData, (),
                      (IsAutoFire, TotalTrigger, TriggerTime, Range, TimeReload, skillWeapon, rangeType))

// An empty asset kept for content that refers to it.
class WeaponInfoData : public DataAsset {};
BOOST_DESCRIBE_STRUCT(WeaponInfoData, (), ())

}  // namespace Lockstep
