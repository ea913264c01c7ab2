// A hero's stats: current values, their start values before modifiers, the
// state switches (dead, invisible, may fire ...) and the temporary multipliers.
// Stats are recomputed from their start values, never adjusted incrementally.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

// Five temporary multipliers, 1.0 meaning no change.
struct TempBonus {
    // A fresh record holds zeros, not the neutral 1.0, so a stat multiplied by one of these before
    // Init has run would become 0.
    FP TempBonusMaxHealth{};
    FP TempBonusDamage{};
    FP TempBonusAtkSpeed{};
    FP TempBonusArmor{};
    FP TempBonusReduceCountDown{};

    constexpr void Init() {
        // Sets all five to one. A sixth multiplier would have to join this chain as well as the
        // record list, or it would stay at 0.
        TempBonusMaxHealth = TempBonusDamage = TempBonusAtkSpeed = TempBonusArmor = TempBonusReduceCountDown = FP::_1;
    }

    LOCKSTEP_RECORD(TempBonus, 139, TempBonusMaxHealth, TempBonusDamage, TempBonusAtkSpeed, TempBonusArmor,
                    TempBonusReduceCountDown)
};

struct HeroStats {
    // These three constants are the same for every hero. Being static they take no room in the
    // record and are absent from the field list below.
    static constexpr FP timeToRegen = FP::FromInt(3);
    static constexpr FP radiusSensor = FP::FromInt(1);
    static constexpr FP timeToInvisible = FP::FromInt(1);

    FP CurrentAutoRegen{};
    FP Damage{};
    FP CriticalDmg{};
    FP CriticalChance{};
    FP ArmorPen{};
    FP PercentAtkSpeedStart{};
    FP MoveSpeed{};
    FP CurentMoveSpeed{};
    FP RotateSpeed{};
    FP Armor{};
    FP PercentRegen3s{};
    // Start values feed the recomputation of the current ones, so a temporary effect must not be
    // written here: it would survive the next recompute. MaxHealthStart has no current counterpart
    // in this struct; the maximum in force is EntityHealthComponent::MaxHealth.
    FP DamageStart{};
    FP MaxHealthStart{};
    FP ArmorStart{};
    FP MoveSpeedStart{};
    // All switches begin false, so a fresh record may not move, fire, use skills or take items
    // until they are set. HeroAttr has its own flags with some of the same names; writing one does
    // not change the other.
    bool IsDie{};
    bool IsInvisible{};
    bool IsSpecialMove{};
    bool IsResetPosRespawm{};
    bool IsCanFire{};
    bool IsCanUseSkill{};
    bool IsCanMove{};
    bool IsCanTakeItem{};
    bool canInvisible{};
    FP currentTimeInvisible{};
    FP TimeRespawm{};
    FP BonusMaxHealthLV{};
    FP BonusDamageLV{};
    FP BonusMoveSpeedLV{};
    FP BonusArmorLV{};
    FP BonusAtkSpeedLV{};
    // Nothing in this struct calls Init on it, so a new HeroStats carries five zero multipliers
    // until its owner does.
    Lockstep::TempBonus tempBonus{};
    EntityRefHero HeroRef{};

    LOCKSTEP_RECORD(HeroStats, 137, CurrentAutoRegen, Damage, CriticalDmg, CriticalChance, ArmorPen,
                    PercentAtkSpeedStart, MoveSpeed, CurentMoveSpeed, RotateSpeed, Armor, PercentRegen3s, DamageStart,
                    MaxHealthStart, ArmorStart, MoveSpeedStart, IsDie, IsInvisible, IsSpecialMove, IsResetPosRespawm,
                    IsCanFire, IsCanUseSkill, IsCanMove, IsCanTakeItem, canInvisible, currentTimeInvisible, TimeRespawm,
                    BonusMaxHealthLV, BonusDamageLV, BonusMoveSpeedLV, BonusArmorLV, BonusAtkSpeedLV, tempBonus,
                    HeroRef)
};

}  // namespace Lockstep
