/*
 * Joins the stat and upgrade rows into one SkillConfig per skill, kept in a map ordered by skill
 * type. Load fills the map from the tables alone, and AttachSimData must run afterwards to add the
 * simulation's data and rebuild the shown rows. The level getters compute from the two rows on
 * demand, while the queries walk the map and hand out pointers into it, which stay good only as
 * long as this table does.
 */
#include "client/data/config/tables/skill_tables.h"

#include <stdexcept>
#include <type_traits>

#include "client/data/config/tables/table_file.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/config/tables/table_number.h"
#include "client/data/localization/localization_mgr.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

namespace {
// Levels below 1 count as level 1, so a getter never steps below the base value.
float Steps(int32_t level) { return static_cast<float>(level < 1 ? 0 : level - 1); }

// Serves both kinds of row because they share these field names; a field renamed in one of them
// stops this from compiling.
template <class Data, class Row>
Data ParseRow(const Row& row) {
    Data data;
    data.id = Lockstep::FP::FromInt(row.id);
    data.skillType = static_cast<Lockstep::SkillType>(row.skillType);
    data.coolDown = FromFloat(row.coolDown);
    data.effectTime = FromFloat(row.effectTime);
    data.effectValue = FromFloat(row.effectValue);
    // Damage is a whole number in a stat row but a fraction in an upgrade row, so the type of the
    // field picks the conversion.
    if constexpr (std::is_integral_v<decltype(row.dmg)>)
        data.dmg = Lockstep::FP::FromInt(row.dmg);
    else
        data.dmg = FromFloat(row.dmg);
    data.criticalChance = FromFloat(row.criticalChance);
    data.armorPen = FromFloat(row.armorPen);
    data.criticalDmg = FromFloat(row.criticalDmg);
    return data;
}
}  // namespace

Lockstep::SkillStatData SkillStatEntity::ParseToSkillStatData() const {
    return ParseRow<Lockstep::SkillStatData>(*this);
}
Lockstep::SkillUpgradeData SkillUpgradeEntity::ParseToSkillUpgradeData() const {
    return ParseRow<Lockstep::SkillUpgradeData>(*this);
}

// The one value that shrinks: 10 seconds with 0.5 off per level are 10 - 0.5 * 3 = 8.5 at level 4.
float SkillConfig::GetCooldown(int32_t level) const { return stats.coolDown - upgrade.coolDown * Steps(level); }
// The table's own values by level, each step adding the upgrade row's amount. The shown rows of a skill's
// effects grow instead as the match grows them (by the upgrade's fraction of the base), see ParseDataShower.
float SkillConfig::GetEffectTime(int32_t level) const { return stats.effectTime + upgrade.effectTime * Steps(level); }
float SkillConfig::GetEffectValue(int32_t level) const {
    return stats.effectValue + upgrade.effectValue * Steps(level);
}
// The base damage and the upgrade's fraction of it for every level above the first, that product of whole
// numbers taken first.
float SkillConfig::GetDamage(int32_t level) const {
    // For example, damage 100 with a fraction of 0.05 at level 5 makes 100 * 4 = 400 here, and 100
    // + 0.05 * 400 = 120 below.
    const int32_t grownBy = stats.dmg * static_cast<int32_t>(Steps(level));
    return static_cast<float>(stats.dmg) + upgrade.dmg * static_cast<float>(grownBy);
}
float SkillConfig::GetCriticalChance(int32_t level) const {
    return stats.criticalChance + upgrade.criticalChance * Steps(level);
}
float SkillConfig::GetCriticalDmg(int32_t level) const {
    return stats.criticalDmg + upgrade.criticalDmg * Steps(level);
}
float SkillConfig::GetArmorPen(int32_t level) const { return stats.armorPen + upgrade.armorPen * Steps(level); }

std::string SkillConfig::StrSkillName(const LocalizationMgr* texts) const {
    const std::string type(Base::EnumToString(static_cast<Lockstep::SkillType>(stats.skillType)));
    return LocalizeRudMgr::GetWork(texts, (isFury ? "FURY_SKILL_NAME_" : "SKILL_NAME_") + type);
}

SkillDataConfig SkillDataConfig::Load(const TableSource& tables) {
    auto stats = ReadTable<SkillStatFile>(tables, "skill_stats.json");
    auto upgrades = ReadTable<SkillUpgradeFile>(tables, "skill_upgrades.json");
    std::vector<SkillConfig> listSkillConfigs;
    auto add = [&](const std::vector<SkillStatEntity>& rows, bool fury) {
        for (const auto& row : rows) {
            SkillConfig& skill = listSkillConfigs.emplace_back();
            skill.stats = row;
            skill.isFury = fury;
            // The lookup searches the normal upgrades before the fury ones, whichever list the
            // stat row came from.
            if (const SkillUpgradeEntity* up = upgrades.GetSkillUpgrade(row.skillType)) skill.upgrade = *up;
            // No simulation data is attached yet, so this gives the cooldown row alone.
            skill.UpdateDataShower(1);
        }
    };
    add(stats.listSkills, false);
    add(stats.listSkillFurys, true);
    SkillDataConfig config;
    config.InitDictionary(std::move(listSkillConfigs));
    return config;
}

void SkillDataConfig::InitDictionary(std::vector<SkillConfig> listSkillConfigs) {
    // Clearing first means that a throw below leaves the map with just the skills indexed before
    // the repeated one.
    bySkill_.clear();
    for (SkillConfig& skill : listSkillConfigs) {
        // Copied out before the skill is moved from, since both the key and the error text need
        // it.
        const int32_t type = skill.stats.skillType;
        if (!bySkill_.emplace(type, std::move(skill)).second)
            throw std::runtime_error("skill tables: skill " + std::to_string(type) + " is listed twice");
    }
}

// Returns null for an unknown type. The pointer leads to the stored skill, not to a copy.
const SkillConfig* SkillDataConfig::GetConfigByType(int32_t skillType) const {
    auto it = bySkill_.find(skillType);
    return it == bySkill_.end() ? nullptr : &it->second;
}

std::vector<const SkillConfig*> SkillDataConfig::GetOnlySkills() const {
    std::vector<const SkillConfig*> out;
    for (const auto& [type, skill] : bySkill_) {
        // Walking the map yields ascending skill types, and the filters built on this method keep
        // that order.
        if (!skill.isFury) out.push_back(&skill);
    }
    return out;
}

void SkillDataConfig::AttachSimData(const Lockstep::AssetDatabase& content) {
    for (const Lockstep::SkillData* data : content.AllOf<Lockstep::SkillData>()) {
        auto it = bySkill_.find(static_cast<int32_t>(data->skillType));
        // The first data found for a type stays, and later ones are ignored. The pointer is
        // borrowed, so the content must outlive this table.
        if (it != bySkill_.end() && !it->second.data) it->second.data = data;
    }
    const std::vector<const Lockstep::HeroConfig*> heroes = content.AllOf<Lockstep::HeroConfig>();
    for (auto& [type, skill] : bySkill_) {
        if (skill.isFury) skill.FuryRegen = SkillConfig::GetFuryRegen(type, heroes);
        // Rebuilds the rows now that ranges, radii and effects can be read; skills without data
        // keep the cooldown alone.
        skill.UpdateDataShower(1);
    }
}

float SkillConfig::GetFuryRegen(int32_t type, const std::vector<const Lockstep::HeroConfig*>& heroes) {
    for (const Lockstep::HeroConfig* hero : heroes) {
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
    // Guards both steps below: with no skills `size() - 1` would wrap around, and with one the
    // loop would never find a second.
    if (skills.size() < 2) throw std::logic_error("skill tables: a random pair needs two skills a player can own");
    std::uniform_int_distribution<size_t> pick(0, skills.size() - 1);
    const int32_t first = skills[pick(random)]->stats.skillType;
    // Starting equal forces at least one draw. Repeats are drawn again, which leaves the other
    // skills equally likely; the loop ends because types are unique in the map.
    int32_t second = first;
    while (second == first) second = skills[pick(random)]->stats.skillType;
    return {first, second};
}

std::optional<std::pair<int32_t, int32_t>> SkillDataConfig::GetDefaultSkill() const {
    // The size counts fury skills too, and the pair is the two lowest types in the map.
    if (bySkill_.size() < 3) return std::nullopt;
    auto it = bySkill_.begin();
    const int32_t first = it->first;
    return std::pair{first, (++it)->first};
}

}  // namespace Game
