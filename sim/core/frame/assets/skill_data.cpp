/*
 * Starts a skill by setting its two state flags, and scales an upgrade row by level.
 */
#include "sim/core/frame/assets/skill_data.h"

#include "sim/core/frame/components/skill_upgrade_level.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

void SkillData::ActiveSkill(Frame&, Hero*, Skill& skill) const {
    skill.Fields.IsDoneSkill = false;
    skill.Fields.IsActiveSkill = true;
}

void SkillUpgradeLevel::LoadData(const SkillStatData& stat, const SkillStatData& upgrade, FP level) {
    // These four hold the upgrade share alone, so level 0 gives 0.
    PercentCooldown = level * upgrade.coolDown;
    PercentEffectTime = level * upgrade.effectTime;
    PercentEffectValue = level * upgrade.effectValue;
    PercentDamage = level * upgrade.dmg;
    // These three include the base stat: 0.1 with 0.05 per level gives about 0.2 at level 2.
    PercentCriticalDmg = stat.criticalDmg + level * upgrade.criticalDmg;
    PercentCriticalChance = stat.criticalChance + level * upgrade.criticalChance;
    PercentArmorPiece = stat.armorPen + level * upgrade.armorPen;
}

}  // namespace Lockstep
