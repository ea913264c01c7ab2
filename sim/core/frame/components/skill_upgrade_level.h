// The profile level of a skill as percents, loaded once from the skill data's
// stat and upgrade rows and copied into every cast.
#pragma once

#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct SkillStatData;

struct SkillUpgradeLevel {
    FP PercentEffectTime{};
    FP PercentEffectValue{};
    FP PercentDamage{};
    FP PercentCriticalChance{};
    FP PercentCriticalDmg{};
    FP PercentArmorPiece{};
    FP PercentCooldown{};

    // `level` is a whole FP number: the profile level minus one, at least 0.
    void LoadData(const SkillStatData& stat, const SkillStatData& upgrade, FP level);

    LOCKSTEP_RECORD(SkillUpgradeLevel, 107, PercentEffectTime, PercentEffectValue, PercentDamage, PercentCriticalChance,
                    PercentCriticalDmg, PercentArmorPiece, PercentCooldown)
};

}  // namespace Lockstep
