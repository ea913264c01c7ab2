// The rows of the hero table (hero_stats.json) a match plays by, when the backend's remote configuration replaced
// the table the content was built from, with the version of the configuration that set them. Every device of a
// match and the relay's verifier must play the same rows, so the version travels in the runtime configuration
// (RuntimeConfig::tablesVersion): 0 is the built content as it is.
//
//   MatchTables tables{.version = 7, .heroes = ReadMatchHeroRows(heroStatsJson)};
//   match.PlayTables(tables);    // before Start
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"
#include "sim/combat/hero/hero_tuning.h"

namespace Lockstep {

struct MatchTables {
    uint32_t version = 0;
    std::vector<HeroTuningRow> heroes;
};

// The played columns of the table's "heroStats" rows: heroType, hp, armor, moveSpeed, wpDmg, wpRange,
// criticalDmg and radius, each number read through its shortest float text as the content build
// reads it. Throws std::invalid_argument naming the row and column of a missing, mistyped or out-of-scale number,
// a hero type listed twice or not at all, and text that is no JSON object.
std::vector<HeroTuningRow> ReadMatchHeroRows(std::string_view heroStatsJson);

// Writes each row into its hero's stats asset (hero-stats-<type>: health, armour, speed, damage, critical damage,
// body), its weapon's range and its weapon's skill (range, damage), as the content build does from the
// shipped rows. A row of a hero the content has no configuration for changes nothing. Throws std::logic_error
// once the assets are frozen.
void ApplyMatchTables(AssetDatabase& assets, std::span<const HeroTuningRow> rows);

}  // namespace Lockstep
