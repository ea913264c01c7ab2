// A hero's in-match experience and level, and the per-level equipment percents
// of its configuration.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

// The two constants are plain integers shared by all heroes, while the running values are FP and
// belong to one hero. Only the running values and HeroRef are in the record list.
struct HeroUpgrade {
    static constexpr int32_t BaseEXPNeed = 320;
    static constexpr int32_t DefaultTakenExp = 100;

    FP threshHoldEXP{};
    FP takenFromMap{};
    FP Exp{};
    FP Level{};
    FP UpgradeSkillPoint{};
    EntityRefHero HeroRef{};

    LOCKSTEP_RECORD(HeroUpgrade, 191, threshHoldEXP, takenFromMap, Exp, Level, UpgradeSkillPoint, HeroRef)
};

// Holds percents only, not resulting stats, and has no reference to a hero, so whoever uses a
// record must know which hero it is for.
struct HeroUpgradeEquipment {
    FP PercentMaxHealth{};
    FP PercentMoveSpeed{};
    FP PercentRegen3s{};
    FP PercentArmor{};
    FP PercentArmorPen{};
    FP PercentDamage{};
    FP PercentCriticalChance{};
    FP PercentCriticalDmg{};
    FP PercentAttackSpeed{};

    LOCKSTEP_HASHED_RECORD(HeroUpgradeEquipment, 103, PercentMaxHealth, PercentMoveSpeed, PercentRegen3s, PercentArmor,
                           PercentArmorPen, PercentDamage, PercentCriticalChance, PercentCriticalDmg,
                           PercentAttackSpeed)
};

// Kept for the frame layout; no rule reads it beyond serialisation.
struct HeroStatus {
    // Separate storage from HeroStats::TimeRespawm despite the shared name; setting one leaves the
    // other as it was.
    FP TimeRespawm{};
    EntityRefHero HeroRef{};
    AssetRefHeroStatusData _StatusDataRef{};

    // Dropping or reordering an entry changes the record that is serialised, even though no rule
    // uses the values.
    LOCKSTEP_RECORD(HeroStatus, 173, TimeRespawm, HeroRef, _StatusDataRef)
};

}  // namespace Lockstep
