// The weapon data kinds: a plain weapon, a weapon whose spread narrows in
// charge steps while the player aims, and a weapon that casts a second skill
// when charged long enough. They differ only in how a trigger begins and how
// aiming charges them; the weapon skill ends every trigger.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/weapon_data.h"

namespace Lockstep {

// The spread by aiming time: from max down to min over timeCharge seconds.
FP GetValueByTime(const ECharge& charge, FP t);

class NormalWeaponData : public WeaponData {
public:
    void OnBeginFire(Frame& f, Weapon& weapon) const override;
};
BOOST_DESCRIBE_STRUCT(NormalWeaponData, (WeaponData), ())

class WeaponChargeStepData : public WeaponData {
public:
    ECharge eCharge{};
    std::vector<FP> gunChargeSteps;  // the time of each charge step
    FP decenSpeedPercentChange;      // move-speed percent taken per full step

    void OnPrepareFire(Frame& f, Weapon& weapon) const override;
    void OnCanclePrepareFire(Frame& f, Weapon& weapon) const override;
    void OnBeginFire(Frame& f, Weapon& weapon) const override;
    void OnFireCharge(Frame& f, Hero& hero, FP deltaTime) const override;
    void OnFinishFireOneTrigger(Frame& f, Weapon& weapon) const override;
    void SideEffects(Frame& f, Hero& hero, FP deltaTime) const override;
    virtual void ClearSideEffect(Frame& f, Hero& hero) const;
    void NextLevel(Weapon& weapon) const;
};
BOOST_DESCRIBE_STRUCT(WeaponChargeStepData, (WeaponData), (eCharge, gunChargeSteps, decenSpeedPercentChange))

class WeaponMoveChargeStepData : public WeaponData {
public:
    ECharge eCharge{};
    FP timeToNextStateSkill;
    AssetLink<SkillData> skillMoveWeapon;

    void OnPrepareFire(Frame& f, Weapon& weapon) const override;
    void OnCanclePrepareFire(Frame& f, Weapon& weapon) const override;
    void OnBeginFire(Frame& f, Weapon& weapon) const override;
    void OnFireCharge(Frame& f, Hero& hero, FP deltaTime) const override;
    void OnFinishFireOneTrigger(Frame& f, Weapon& weapon) const override;
};
BOOST_DESCRIBE_STRUCT(WeaponMoveChargeStepData, (WeaponData), (eCharge, timeToNextStateSkill, skillMoveWeapon))

}  // namespace Lockstep
