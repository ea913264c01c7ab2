// One hero's tuning as the shared hero table holds it (content/tables/
// hero_stats.json, one row per hero type; the client's hero screens read the
// same rows), turned into the simulation's stats asset, and the roster check
// that holds the table to the scale the rules are written for.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "sim/core/frame/assets/hero_data.h"

namespace Lockstep {

struct HeroTuningRow {
    int32_t heroType = 0;
    std::string name;
    bool active = true;
    int32_t role = 0;  // HeroRole: 1 tank, 2 assassin, 3 marksman
    FP hp;
    FP armor;
    FP moveSpeed;
    FP wpDmg;
    FP wpRange;
    FP criticalDmg;
    FP radius;  // the body's circle radius
    FP furyCost;
};

// The stats asset of a row: health, armour, speed, damage, critical damage and
// the body circle; the rotate speed keeps the asset's default.
HeroStatsData ToHeroStatsData(const HeroTuningRow& row);

// What the rules take for granted of a roster: each problem names the hero and
// the field. Empty when the roster fits.
//   - every hero type 0..19 once, 16 of them active;
//   - health in thousands (1,000 to 9,999), armour in hundreds (0 to 999);
//   - a body radius above 0 and below 0.5, a weapon range from 2 to 7;
//   - a role of 1, 2 or 3, a fury cost above 0, damage and move speed above 0.
std::vector<std::string> CheckHeroRoster(std::span<const HeroTuningRow> rows);

// The scale of one active row's health, armour, body radius, weapon range, damage and speed, as the roster check
// holds it: the first value off the scale, named, or empty when the row fits.
std::string CheckHeroScale(const HeroTuningRow& row);

}  // namespace Lockstep
