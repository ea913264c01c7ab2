// The hero tables shipped in content/tables: one stat row and one upgrade row per hero (the same files the match
// simulation reads its hero numbers from, so a changed row changes both the shown and the played stat) and the
// hero list with rarity, role, activity and default skills. Rows are read by field name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/data/config/tables/table_source.h"
#include "client/data/save/game_modes.h"
#include "platform/base/fields.h"
#include "platform/engine/ui/theme.h"
#include "sim/core/frame/components/hero_upgrade.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Lockstep {
class AssetDatabase;
class HeroConfig;
}  // namespace Lockstep

namespace Game {

// The hero's role.
enum class EHeroFilter : int32_t { NONE = 0, MASKSMAN = 1, ASSASSIN = 2, TANK = 3 };
BOOST_DESCRIBE_ENUM(EHeroFilter, NONE, MASKSMAN, ASSASSIN, TANK)

struct HeroStatEntity {
    int32_t id = 0;
    int32_t heroType = 0;
    std::string name;
    Rare rare = Rare::COMMON;
    float moveSpeed = 0;
    int32_t hp = 0;
    float armor = 0;
    float attackSpeed = 0;
    float reloadTime = 0;
    int32_t totalTrigger = 0;
    float triggerTime = 0;
    float interval = 0;
    float wpSpeed = 0;
    float wpRange = 0;
    int32_t wpDmg = 0;
    float percentHpRegen = 0;
    float armorPen = 0;
    float criticalDmg = 0;
    float criticalChance = 0;
    int32_t wpType = 0;
    EHeroFilter heroFilter = EHeroFilter::NONE;
    int32_t furyCost = 0;
    float percentFuryRegen = 0;
    float radius = 0;  // the body circle in the match
};
BOOST_DESCRIBE_STRUCT(HeroStatEntity, (),
                      (id, heroType, name, rare, moveSpeed, hp, armor, attackSpeed, reloadTime, totalTrigger,
                       triggerTime, interval, wpSpeed, wpRange, wpDmg, percentHpRegen, armorPen, criticalDmg,
                       criticalChance, wpType, heroFilter, furyCost, percentFuryRegen, radius))

// What each level above the first adds, as fractions (0.05 is +5 %).
struct HeroUpLvEntity {
    int32_t id = 0;
    int32_t heroType = 0;
    float maxHp = 0;
    float dmg = 0;
    float hpRegen = 0;
    float atkSpeed = 0;
    float armor = 0;
    float criticalChance = 0;
    float moveSpeed = 0;
    float armorPen = 0;
    float criticalDmg = 0;

    // The fractions as the match's per-level record of the hero carries them.
    Lockstep::HeroUpgradeEquipment ParseToUpgardeLockstep() const;
};
BOOST_DESCRIBE_STRUCT(HeroUpLvEntity, (),
                      (id, heroType, maxHp, dmg, hpRegen, atkSpeed, armor, criticalChance, moveSpeed, armorPen,
                       criticalDmg))

// A hero's nine upgrade bonuses as the room's record carries them, in ten-thousandths.
struct HeroUpgradeCustom {
    int16_t percentMaxHealth = 0, percentMoveSpeed = 0, percentRegen3s = 0, percentArmor = 0, percentArmorPen = 0,
            percentDamage = 0, percentCriticalChance = 0, percentCriticalDmg = 0, percentAttackSpeed = 0;

    bool operator==(const HeroUpgradeCustom&) const = default;
    // The bonuses as fractions in the match's per-level record of the hero.
    Lockstep::HeroUpgradeEquipment ParseHeroUpgrade() const;
};

struct HeroItemConfig {
    int32_t heroType = 0;
    EHeroFilter heroFilter = EHeroFilter::NONE;
    Rare heroRare = Rare::COMMON;
    bool IsActive = false;
    std::array<int32_t, 2> skillBattle{1, 2};
    // Filled from the stat and upgrade tables when the tables are joined.
    HeroStatEntity stats;
    HeroUpLvEntity heroUpgrade;
    // The match's configuration of the hero, once the simulation's content is read; none before.
    const Lockstep::HeroConfig* heroConfigAsset = nullptr;

    // Joins the hero's rows: the stat row decides rarity and role as well, so that one edit of the table changes
    // both.
    void ApplyDataFromExcel(const HeroStatEntity& heroStatEntity, const HeroUpLvEntity& heroUpLvItemCfg);
    // The base stats of the stat row, which the content build wrote into the hero's match configuration.
    int32_t GetMaxHealth() const { return stats.hp; }
    int32_t GetAttackDmg() const { return stats.wpDmg; }
    float GetArmor() const { return stats.armor; }
    float GetRange() const { return stats.wpRange; }
    float GetAttackSpeed() const { return stats.attackSpeed; }
    // The key of the hero's shown name.
    std::string NameKey() const;
    // The skill the hero's fury casts; NONE while the hero has no match configuration.
    Lockstep::SkillType GetFuryType() const;
    // The battle skills as the party's mode lets them be played: in the ranked, survival and king modes a pair
    // with a skill the player may not play (`playable` says which) falls back to the default. Other modes keep
    // the pair.
    const std::array<int32_t, 2>& SkillBattle(GameMode mode, const std::function<bool(int32_t skill)>& playable);
    void ResetSkillBattleToDefault() { skillBattle = {1, 2}; }
};
BOOST_DESCRIBE_STRUCT(HeroItemConfig, (), (heroType, heroFilter, heroRare, IsActive, skillBattle))

class HeroDataConfig {
public:
    // Reads heroes.json, hero_stats.json and hero_upgrades.json and joins them; throws
    // std::runtime_error naming the file and field, or the hero whose rows are missing.
    static HeroDataConfig Load(const TableSource& tables);

    // The first active entry of the type; nothing for a missing or inactive hero.
    const HeroItemConfig* GetHeroConfig(int32_t heroType) const;
    // The hero's battle skills, in the table and its dictionary, for the rest of the run.
    void SetSkillBattle(int32_t heroType, std::array<int32_t, 2> skills);
    // The hero's battle skills as the party's mode lets them be played (HeroItemConfig::SkillBattle); a pair put
    // back to the default stays so in the table and its dictionary. None for a hero the dictionary lacks.
    std::optional<std::array<int32_t, 2>> SkillBattle(int32_t heroType, GameMode mode,
                                                      const std::function<bool(int32_t skill)>& playable);
    bool CheckPublishHero(int32_t heroType) const;
    // A published, present and active hero, drawn evenly from the published list; throws std::logic_error when
    // the list holds none.
    const HeroItemConfig& GetRandomeActiveHero(std::mt19937& random) const;
    // Every entry of the role, in table order.
    std::vector<HeroItemConfig> FilterHeroByRare(EHeroFilter filterType) const;
    // Published, present and active heroes of a role, in publishing order.
    std::vector<int32_t> GetRandomeHeroByHeroFilter(EHeroFilter filter) const;
    const std::map<int32_t, HeroItemConfig>& DicHeroData() const { return dicHeroData_; }
    // The colour of a rarity's pictures, by its number (Rare); a number the table has no colour for is logged
    // and reads white.
    Engine::ThemeColor GetColorByRare(int32_t imageRate) const;
    // Gives each hero the first match configuration of its type in the content; a hero the content lacks keeps
    // none.
    void AttachSimData(const Lockstep::AssetDatabase& content);

    // Indexed by rarity number.
    std::vector<Engine::ThemeColor> colorRateOfImage;
    std::vector<HeroItemConfig> listHeroItemConfigs;
    std::vector<int32_t> listPublishHero;

private:
    void ParseToDictionary();

    std::map<int32_t, HeroItemConfig> dicHeroData_;
};

}  // namespace Game
