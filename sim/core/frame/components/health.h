// Health of heroes, bombs and boxes, and the damage record that travels
// through the damage path.
#pragma once

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct EntityHealthComponent {
    FP CurrentHealth{};  // 0 means dead or destroyed
    FP MaxHealth{};
    bool CanTakeDamage{};

    LOCKSTEP_RECORD(EntityHealthComponent, 293, CurrentHealth, MaxHealth, CanTakeDamage)
};

// Passed by value; a fresh record is all zero (no target, not critical).
struct DamageDetail {
    EntityRefHero Target{};
    EntityRef Source{};
    FP Damage{};
    FP CriticalChance{};
    FP CriticalDamage{};
    FP ArmorPen{};
    bool IsCritical = false;
    FP RateForFury{};

    constexpr void SetData(EntityRef source, FP damage, FP criticalChance, FP criticalDamage, FP armorPen,
                           FP rateForFury) {
        Source = source;
        Damage = damage;
        CriticalChance = criticalChance;
        CriticalDamage = criticalDamage;
        ArmorPen = armorPen;
        RateForFury = rateForFury;
    }

    LOCKSTEP_HASHED_RECORD(DamageDetail, 101, Target, Source, Damage, CriticalChance, CriticalDamage, ArmorPen,
                           IsCritical, RateForFury)
};

}  // namespace Lockstep
