/*
 * Joins each skill's stat row with its upgrade row in one map keyed by skill type, and answers
 * level-scaled numbers and filtered lists from it. Load builds the map; AttachSimData then links
 * simulation records to the entries already there and adds no new ones. Lookups and lists hand out
 * pointers into that map, so they must not outlive the SkillDataConfig. Lists follow the map's
 * order, ascending by skill type.
 */
#include "client/data/config/skill_tables.h"

#include <stdexcept>

#include "client/data/config/table_file.h"
#include "client/data/config/table_files.h"
#include "client/data/localization/localization_mgr.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

namespace {
// Counts the upgrades applied by a level: level 1 is the base row and gives 0, level 4 gives 3.
// Levels below 1 count as level 1, so a bad level never scales a stat backwards.
float Steps(int32_t level) { return static_cast<float>(level < 1 ? 0 : level - 1); }
}  // namespace

// The upgrade is in seconds and is subtracted: 10 s with 0.5 per level is 8 s at level 5.
float SkillConfig::GetCooldown(int32_t level) const { return stats.coolDown - upgrade.coolDown * Steps(level); }
float SkillConfig::GetEffectTime(int32_t level) const {
    // The fraction scales the base linearly and does not compound: 4 s with 0.1 per level is 4 *
    // 1.2 = 4.8 s at level 3.
    return stats.effectTime * (1 + upgrade.effectTime * Steps(level));
}
float SkillConfig::GetEffectValue(int32_t level) const {
    return stats.effectValue * (1 + upgrade.effectValue * Steps(level));
}
float SkillConfig::GetDamage(int32_t level) const {
    return static_cast<float>(stats.dmg) * (1 + upgrade.dmg * Steps(level));
}
float SkillConfig::GetCriticalChance(int32_t level) const {
    // Here the upgrade is added to the base, not multiplied by it: 0.1 with 0.02 per level is 0.2
    // at level 6.
    return stats.criticalChance + upgrade.criticalChance * Steps(level);
}
float SkillConfig::GetCriticalDmg(int32_t level) const {
    return stats.criticalDmg + upgrade.criticalDmg * Steps(level);
}
float SkillConfig::GetArmorPen(int32_t level) const { return stats.armorPen + upgrade.armorPen * Steps(level); }

std::string SkillConfig::StrSkillName() const {
    // The enumerator's name is part of the text key, so renaming a SkillType value also changes
    // which text is looked up.
    const std::string type(Base::EnumToString(static_cast<Lockstep::SkillType>(stats.skillType)));
    return LocalizeRudMgr::GetWork((isFury ? "FURY_SKILL_NAME_" : "SKILL_NAME_") + type);
}

SkillDataConfig SkillDataConfig::Load(const TableSource& tables) {
    auto stats = ReadTable<SkillStatFile>(tables, "skill_stats.json");
    auto upgrades = ReadTable<SkillUpgradeFile>(tables, "skill_upgrades.json");
    std::map<int32_t, SkillUpgradeEntity> upgradeOf;
    // Normal and fury upgrades share one map; emplace keeps the first row when a skill type
    // repeats.
    for (const auto* list : {&upgrades.listSkills, &upgrades.listSkillFurys}) {
        for (const auto& row : *list) upgradeOf.emplace(row.skillType, row);
    }
    SkillDataConfig config;
    auto add = [&](const std::vector<SkillStatEntity>& rows, bool fury) {
        for (const auto& row : rows) {
            SkillConfig skill;
            skill.stats = row;
            skill.isFury = fury;
            if (auto up = upgradeOf.find(row.skillType); up != upgradeOf.end()) skill.upgrade = up->second;
            // Must run before the emplace below, which stores a copy of this local.
            skill.UpdateDataShower(1);
            // Both lists go into the same map, so a type found once among the normal skills and
            // once among the fury skills is also refused.
            if (!config.bySkill_.emplace(row.skillType, skill).second) {
                throw std::runtime_error("skill tables: skill " + std::to_string(row.skillType) + " is listed twice");
            }
        }
    };
    add(stats.listSkills, false);
    add(stats.listSkillFurys, true);
    return config;
}

const SkillConfig* SkillDataConfig::GetConfigByType(int32_t skillType) const {
    auto it = bySkill_.find(skillType);
    return it == bySkill_.end() ? nullptr : &it->second;
}

std::vector<const SkillConfig*> SkillDataConfig::GetOnlySkills() const {
    std::vector<const SkillConfig*> out;
    for (const auto& [type, skill] : bySkill_) {
        if (!skill.isFury) out.push_back(&skill);
    }
    return out;
}

void SkillDataConfig::AttachSimData(const Lockstep::AssetDatabase& content) {
    for (const Lockstep::SkillData* data : content.AllOf<Lockstep::SkillData>()) {
        auto it = bySkill_.find(static_cast<int32_t>(data->skillType));
        // The first record of a type wins, and a repeated call keeps the pointers already set. The
        // pointer is borrowed from the content database, whose records must therefore stay alive
        // as long as this config uses them.
        if (it != bySkill_.end() && !it->second.data) it->second.data = data;
    }
    const std::vector<const Lockstep::HeroConfig*> heroes = content.AllOf<Lockstep::HeroConfig>();
    for (auto& [type, skill] : bySkill_) {
        if (skill.isFury) skill.FuryRegen = SkillConfig::GetFuryRegen(type, heroes);
        // Run again because the simulation record and fury regeneration were not yet set when Load
        // made the same call.
        skill.UpdateDataShower(1);
    }
}

float SkillConfig::GetFuryRegen(int32_t type, const std::vector<const Lockstep::HeroConfig*>& heroes) {
    for (const Lockstep::HeroConfig* hero : heroes) {
        // The first hero whose fury is this skill decides the value; a fury skill that no hero
        // carries gets 0.
        if (static_cast<int32_t>(hero->furyInfo.skillType) == type) return hero->furyInfo.baseFuryRegen.AsFloat();
    }
    return 0;
}

std::vector<const SkillConfig*> SkillDataConfig::GetOnlyNorSkillsByRare(Rare rare) const {
    std::vector<const SkillConfig*> out;
    for (const SkillConfig* skill : GetOnlySkills()) {
        if (skill->stats.rare == rare) out.push_back(skill);
    }
    return out;
}

std::vector<int32_t> SkillDataConfig::GetSkillBySkillFilter(ESkillFilter skillFilter) const {
    std::vector<int32_t> out;
    for (const SkillConfig* skill : GetOnlySkills()) {
        if (skill->stats.skillFilter == skillFilter) out.push_back(skill->stats.skillType);
    }
    return out;
}

std::pair<int32_t, int32_t> SkillDataConfig::GetListRandomeSkill(std::mt19937& random) const {
    const std::vector<const SkillConfig*> skills = GetOnlySkills();
    // With a single skill the redraw below would never end, and with none the upper bound size() -
    // 1 would wrap around.
    if (skills.size() < 2) throw std::logic_error("skill tables: a random pair needs two skills a player can own");
    std::uniform_int_distribution<size_t> pick(0, skills.size() - 1);
    const int32_t first = skills[pick(random)]->stats.skillType;
    // Starting equal forces at least one draw, repeated until the types differ. Map keys are
    // unique, so two entries are enough for that to happen.
    int32_t second = first;
    while (second == first) second = skills[pick(random)]->stats.skillType;
    return {first, second};
}

std::optional<std::pair<int32_t, int32_t>> SkillDataConfig::GetDefaultSkill() const {
    // Takes the two lowest types of the whole map, fury skills included: types 2, 5 and 9 give {2,
    // 5}.
    if (bySkill_.size() < 3) return std::nullopt;
    auto it = bySkill_.begin();
    const int32_t first = it->first;
    return std::pair{first, (++it)->first};
}

}  // namespace Game
