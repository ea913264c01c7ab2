// The simulation's data assets. Every file below sim/ is a list of entries
//   - {class: HeroConfig, guid: hero-0, data: {heroRole: MARKSMAN, ...}}
// each read into its class through the class's field list, so a wrong class, field, shape or name is a
// mistake at its line and column. The files build together into one bundle, sim/assets.json, in the form
// the match's asset database loads: GUIDs are unique over all of them and every link names an asset of
// the kind it wants.
//
// Hero tuning has one home, tables/hero_stats.yaml, which the client's screens read as well: the build
// makes each active hero's stats asset (hero-stats-<heroType>) from its row and writes the row's weapon
// numbers (range, reload, triggers, trigger time, bullet speed, damage) into the hero's weapon, weapon
// skill and bullet, and its row of tables/hero_upgrades.yaml into what each level adds. Each skill
// likewise takes its stats, cool-down, damage, upgrades and, by kind, its lasting time and the time or amount of
// its effects from tables/skill_stats.yaml and skill_upgrades.yaml (sim/combat/skills/skill_tuning.h), so a shown
// stat is always the played one. Then it checks what the rules take for granted of the whole set (see CheckAssets in
// asset_kind.cpp).
#pragma once

#include "tools/content/kinds/content_kind.h"

namespace Content {

inline constexpr const char* kHeroListTable = "tables/heroes.yaml";
inline constexpr const char* kHeroStatTable = "tables/hero_stats.yaml";
inline constexpr const char* kHeroUpgradeTable = "tables/hero_upgrades.yaml";
inline constexpr const char* kSkillStatTable = "tables/skill_stats.yaml";
inline constexpr const char* kSkillUpgradeTable = "tables/skill_upgrades.yaml";
inline constexpr const char* kSkillCostTable = "tables/skill_upgrade_costs.yaml";
inline constexpr const char* kAssetBundle = "sim/assets.json";

ContentKind AssetKind();

}  // namespace Content
