// The skill tables shipped in content/tables: one stat row and one upgrade row per skill, normal skills and
// fury skills in their own lists (the same files the match reads its skill numbers from). Name and description
// are text keys.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/data/config/constant.h"
#include "client/data/config/tables/table_source.h"
#include "client/data/save/game_modes.h"
#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Lockstep {
class AssetDatabase;
class HeroConfig;
class SkillData;
struct SkillStatData;
struct SkillUpgradeData;
}  // namespace Lockstep

namespace Game {

class LocalizationMgr;

enum class ESkillGroup : int32_t { DEFENCE, ATTACK, MIX };
BOOST_DESCRIBE_ENUM(ESkillGroup, DEFENCE, ATTACK, MIX)

// A skill's role, which the bots fill a team's gaps by; NONE stands for a skill the tables do not know.
enum class ESkillFilter : int32_t { NONE = 0, DAMAGE = 1, SUPPORT = 2, EFFECT = 3 };
BOOST_DESCRIBE_ENUM(ESkillFilter, NONE, DAMAGE, SUPPORT, EFFECT)

struct SkillStatEntity {
    int32_t id = 0;
    int32_t skillType = 0;
    SkillActiveType skillActiveType = SkillActiveType::ACTIVE_PICK_UP;
    ESkillFilter skillFilter = ESkillFilter::DAMAGE;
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

    // The row's numbers as the skill's match data carries them: the id and damage whole, the rest in fixed point.
    Lockstep::SkillStatData ParseToSkillStatData() const;
};
BOOST_DESCRIBE_STRUCT(SkillStatEntity, (),
                      (id, skillType, skillActiveType, skillFilter, rare, group, maxLevel, coolDown, effectTime,
                       effectValue, dmg, criticalChance, armorPen, criticalDmg, name, description))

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

    // The row's numbers as the skill's match data carries them, built as the stat row's are.
    Lockstep::SkillUpgradeData ParseToSkillUpgradeData() const;
};
BOOST_DESCRIBE_STRUCT(SkillUpgradeEntity, (),
                      (id, skillType, coolDown, effectTime, effectValue, dmg, criticalChance, armorPen, criticalDmg))

// The kinds of a shown stat row of a skill.
enum class SkillInfoType : int32_t {
    NONE,
    COOL_DOWN,
    DURATION,
    ARMOR,
    DMG_PER_BULLET,
    CRITICAL_CHANCE,
    CRITICAL_DMG,
    ARMOR_PEN,
    RANGE,
    RADIUS,
    DAMAGE_UP,
    DMG_PER_0_2S,
    DMG_PER_1S,
    SPEED_SLOW,
    FREEZE_DURATION,
    ARMOR_DOWN,
    STUN_DURATION,
    FURY_RANGE,
    FURY_REGEN,
    DAMAGE,
    ATTACK_SPEED,
    SPEED_UP,
    HEAL_UP
};
BOOST_DESCRIBE_ENUM(SkillInfoType, NONE, COOL_DOWN, DURATION, ARMOR, DMG_PER_BULLET, CRITICAL_CHANCE, CRITICAL_DMG,
                    ARMOR_PEN, RANGE, RADIUS, DAMAGE_UP, DMG_PER_0_2S, DMG_PER_1S, SPEED_SLOW, FREEZE_DURATION,
                    ARMOR_DOWN, STUN_DURATION, FURY_RANGE, FURY_REGEN, DAMAGE, ATTACK_SPEED, SPEED_UP, HEAL_UP)

// The words of a kind of shown row: the key of its name in the texts.
struct SkillInfoConfig {
    SkillInfoType type = SkillInfoType::NONE;
    std::string descriptions;
};
// Every kind but NONE has one.
const SkillInfoConfig* GetSkillInfoConfig(SkillInfoType type);

// One shown stat row of a skill at a level; `config` names it (none for a kind without words).
struct SkillInfoShower {
    float values = 0;
    SkillInfoType type = SkillInfoType::NONE;
    const SkillInfoConfig* config = nullptr;
    bool isPercent = false;

    bool IsTimeNumber() const { return type == SkillInfoType::COOL_DOWN; }
    bool IsIntegerNumber() const { return type == SkillInfoType::DAMAGE; }
};

// A skill's rows and the values it shows at a level L (1 for the base values): cooldowns lose the upgrade's
// seconds per level, damage, duration and amount grow by the upgrade's fraction of the base per level, and the
// critical and piercing values add theirs. `data` is the simulation's data of the skill, which the rows of
// ranges, radii, casting times and given effects read; none until the simulation's content is read. The
// content build wrote these very rows into `data`, so what is shown is what the match plays.
struct SkillConfig {
    SkillStatEntity stats;
    SkillUpgradeEntity upgrade;
    bool isFury = false;
    const Lockstep::SkillData* data = nullptr;
    // The level the shown rows are of, and the rows (UpdateDataShower).
    int32_t skillLevel = 1;
    std::vector<SkillInfoShower> listInfoShowers;
    // For a fury skill: the base fury regeneration of the hero that fires it; 0 for the others.
    float FuryRegen = 0;

    float GetCooldown(int32_t level) const;
    float GetEffectTime(int32_t level) const;
    float GetEffectValue(int32_t level) const;
    float GetDamage(int32_t level) const;
    float GetCriticalChance(int32_t level) const;
    float GetCriticalDmg(int32_t level) const;
    float GetArmorPen(int32_t level) const;
    // Every row of the skill's kind at a level (below 1: level 1), those of value 0 included, not yet named.
    std::vector<SkillInfoShower> ParseDataShower(int32_t level) const;
    // Names each shown row by the words of its kind.
    void LoadConfigInfoShower();
    // Shows the rows of a level (below 1: level 1), named.
    void UpdateDataShower(int32_t levelSkill);
    // The rows shown: those above 0, in row order.
    std::vector<SkillInfoShower> GetListSkillInfoShower() const;
    // The skill's first shown row of that kind is above 0.
    bool HasProperty(SkillInfoType property) const;
    // The shown name in `texts`: "FURY_SKILL_NAME_{0}" for a fury skill, else "SKILL_NAME_{0}", with the skill
    // type's name.
    std::string StrSkillName(const LocalizationMgr* texts) const;
    // A copy of its own, whose rows a screen may set to another level (the next one, for a preview).
    SkillConfig Copy() const { return *this; }

    // The base fury regeneration of the first hero, in order, whose fury is `type`; 0 when no hero's is.
    static float GetFuryRegen(int32_t type, const std::vector<const Lockstep::HeroConfig*>& heroes);
};

class SkillDataConfig {
public:
    // Reads skill_stats.json and skill_upgrades.json; a skill without an upgrade row keeps no per-level change.
    // Throws std::runtime_error naming the file and the fault, or a skill listed twice.
    static SkillDataConfig Load(const TableSource& tables);

    const SkillConfig* GetConfigByType(int32_t skillType) const;
    // The skills a player can own and pick: every skill that is not a fury skill, by type.
    std::vector<const SkillConfig*> GetOnlySkills() const;
    std::vector<const SkillConfig*> GetOnlyNorSkillsByRare(Rare rare) const;
    // The types of the skills a player can own that have this role, in table order.
    std::vector<int32_t> GetSkillBySkillFilter(ESkillFilter skillFilter) const;
    // Two different skills a player can own, drawn evenly in the order drawn. Throws std::logic_error when the
    // table holds fewer than two.
    std::pair<int32_t, int32_t> GetListRandomeSkill(std::mt19937& random) const;
    // The first two skills of the table when it holds at least three; none otherwise.
    std::optional<std::pair<int32_t, int32_t>> GetDefaultSkill() const;
    // Every skill of the table, normal and fury, by type.
    const std::map<int32_t, SkillConfig>& GetListSkillConfig() const { return bySkill_; }
    // Gives each skill its simulation data from the content, by skill type, and each fury skill its hero's
    // fury regeneration; the rows shown are then those of level 1.
    void AttachSimData(const Lockstep::AssetDatabase& content);

private:
    // Indexes the skills by type; throws std::runtime_error at a type listed twice.
    void InitDictionary(std::vector<SkillConfig> listSkillConfigs);

    std::map<int32_t, SkillConfig> bySkill_;
};

}  // namespace Game
