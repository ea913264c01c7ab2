// The rows of the tables a match plays by (hero_stats.json, hero_upgrades.json, skill_stats.json,
// skill_upgrades.json), when the backend's remote configuration replaced one of the tables the content was built
// from, with the version of the configuration that set them. Every device of a match and the relay's verifier must play
// the same rows, so the version travels in the runtime configuration (RuntimeConfig::tablesVersion): 0 is the built
// content as it is.
//
//   MatchTables tables = ReadMatchTables(7, replacedTable, shippedTable);
//   match.PlayTables(tables);    // before Start
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"
#include "sim/combat/hero/hero_tuning.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/components/hero_upgrade.h"

namespace Lockstep {

// The files of the tables a match plays by, as the content build names them.
inline constexpr std::string_view kHeroStatsTable = "hero_stats.json";
inline constexpr std::string_view kHeroUpgradesTable = "hero_upgrades.json";
inline constexpr std::string_view kSkillStatsTable = "skill_stats.json";
inline constexpr std::string_view kSkillUpgradesTable = "skill_upgrades.json";
inline constexpr std::array<std::string_view, 4> kMatchTableFiles{kHeroStatsTable, kHeroUpgradesTable, kSkillStatsTable,
                                                                  kSkillUpgradesTable};

// What each level above a hero's first adds to its stats, as its row of the hero upgrade table holds it.
struct HeroUpgradeRow {
    int32_t heroType = 0;
    HeroUpgradeEquipment upgrade;
};

// One skill's two rows in the match's numbers: the stat row and what each level above the first changes.
struct SkillTuningRow {
    bool fury = false;  // a row of the furies' lists
    SkillStatData stats;
    SkillUpgradeData upgrade;
};

struct MatchTables {
    uint32_t version = 0;
    std::vector<HeroTuningRow> heroes;         // none: the built heroes
    std::vector<SkillTuningRow> skills;        // none: the built skills
    std::vector<HeroUpgradeRow> heroUpgrades;  // none: the built heroes' upgrades
};

// The played columns of the table's "heroStats" rows: heroType, hp, armor, moveSpeed, wpDmg, wpRange,
// criticalDmg and radius, each number read through its shortest float text as the content build
// reads it. Throws std::invalid_argument naming the row and column of a missing, mistyped or out-of-scale number,
// a hero type listed twice or not at all, and text that is no JSON object.
std::vector<HeroTuningRow> ReadMatchHeroRows(std::string_view heroStatsJson);

// The table's "listHero" rows: heroType and the nine fractions a level adds (maxHp, moveSpeed, hpRegen, armor,
// armorPen, dmg, criticalChance, criticalDmg, atkSpeed), read as the content build reads them. Throws
// std::invalid_argument naming the row and column of a missing or mistyped number, a fraction outside -1..1, a hero
// type listed twice or not at all, and text that is no JSON object.
std::vector<HeroUpgradeRow> ReadMatchHeroUpgradeRows(std::string_view heroUpgradesJson);

// The rows of both skill tables ("listSkills" and "listSkillFurys" of each), joined by skill type: id,
// coolDown, effectTime, effectValue, dmg (whole in the stat rows), criticalChance, armorPen and criticalDmg, read
// as the content build reads them. Throws std::invalid_argument naming the table, list and row of a missing or
// mistyped number, a skill type that is none or listed twice, a stat row without its upgrade row (or the other way
// round), a cool-down that is not above 0 or that some level below the row's maxLevel brings to 0, a negative
// damage or time, and text that is no JSON object.
std::vector<SkillTuningRow> ReadMatchSkillRows(std::string_view skillStatsJson, std::string_view skillUpgradesJson);

// The tables of a version: `replaced` gives a match table the backend replaced at that version (by its file name),
// none for one played as built, which `shipped` reads. The hero rows are there when the hero table is replaced, the
// hero upgrade rows when the hero upgrade table is, the skill rows when either skill table is (the other one read as
// shipped). Throws as the readers do.
MatchTables ReadMatchTables(uint32_t version,
                            const std::function<std::optional<std::string>(std::string_view file)>& replaced,
                            const std::function<std::string(std::string_view file)>& shipped);

// Writes each hero row into its hero's stats asset (hero-stats-<type>: health, armour, speed, damage, critical
// damage, body), its weapon's range and its weapon's skill (range, damage), each hero upgrade row into its hero's
// configuration (what a level adds), and each skill row into the skill
// of its type (every field the content build writes from it: sim/combat/skills/skill_tuning.h), as the content
// build does from the shipped rows. A row of a hero or skill the content has no asset for, or of a fury that is
// none there, changes nothing. Throws std::logic_error once the assets are frozen.
void ApplyMatchTables(AssetDatabase& assets, const MatchTables& tables);

}  // namespace Lockstep
