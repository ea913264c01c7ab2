// The skill tables shipped in content/tables: one stat row and one upgrade row per skill, normal skills and
// fury skills in their own lists (the same files the match reads its skill numbers from). Name and description
// are text keys.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "platform/base/fields.h"

namespace Game {

enum class ESkillGroup : int32_t { DEFENCE, ATTACK, MIX };
BOOST_DESCRIBE_ENUM(ESkillGroup, DEFENCE, ATTACK, MIX)

struct SkillStatEntity {
    int32_t id = 0;
    int32_t skillType = 0;
    Rare rare = Rare::COMMON;
    ESkillGroup group = ESkillGroup::DEFENCE;
    int32_t maxLevel = 0;
    float coolDown = 0;
    float effectTime = 0;
    float effectValue = 0;
    int32_t dmg = 0;
    float criticalChance = 0;
    float armorPen = 0;
    float criticalDmg = 0;
    std::string name;
    std::string description;
};
BOOST_DESCRIBE_STRUCT(SkillStatEntity, (),
                      (id, skillType, rare, group, maxLevel, coolDown, effectTime, effectValue, dmg, criticalChance,
                       armorPen, criticalDmg, name, description))

// What each level above the first changes: seconds off the cooldown, fractions added to the rest.
struct SkillUpgradeEntity {
    int32_t id = 0;
    int32_t skillType = 0;
    float coolDown = 0;
    float effectTime = 0;
    float effectValue = 0;
    float dmg = 0;
    float criticalChance = 0;
    float armorPen = 0;
    float criticalDmg = 0;
};
BOOST_DESCRIBE_STRUCT(SkillUpgradeEntity, (),
                      (id, skillType, coolDown, effectTime, effectValue, dmg, criticalChance, armorPen, criticalDmg))

struct SkillConfig {
    SkillStatEntity stats;
    SkillUpgradeEntity upgrade;
    bool isFury = false;
};

class SkillDataConfig {
public:
    // Reads skill_stats.json and skill_upgrades.json; a skill without an upgrade row keeps no per-level change.
    // Throws std::runtime_error naming the file and the fault, or a skill listed twice.
    static SkillDataConfig Load(const std::filesystem::path& tablesFolder);

    const SkillConfig* GetConfigByType(int32_t skillType) const;
    // The skills a player can own and pick: every skill that is not a fury skill, by type.
    std::vector<const SkillConfig*> GetOnlySkills() const;
    std::vector<const SkillConfig*> GetOnlyNorSkillsByRare(Rare rare) const;
    const std::map<int32_t, SkillConfig>& All() const { return bySkill_; }

private:
    std::map<int32_t, SkillConfig> bySkill_;
};

}  // namespace Game
