/*
 * Copies a table row into a stats asset and tests rows against one list of limits. Both checks
 * walk that list with the same comparison and the same message, so a limit changed there changes
 * both. The roster check gathers problems as it goes, while the single-row check stops at the
 * first. The conversion tests nothing itself, so an off-scale row converts like any other.
 */
#include "sim/combat/hero/hero_tuning.h"

#include <fmt/format.h>

#include <array>

namespace Lockstep {

namespace {

constexpr int32_t kHeroTypes = 20;
constexpr int32_t kActiveHeroes = 16;

struct Range {
    const char* field;
    // A member pointer lets one loop read a different field of the row for each entry.
    FP HeroTuningRow::*value;
    FP min, max;
    bool minInclusive, maxInclusive;
};

// The radius excludes both ends, so 0.5 itself is refused, while wpRange accepts 2 and 7. An
// inclusive FP::MaxValue leaves damage and speed without an upper limit. The order decides which
// field CheckHeroScale names first.
const std::array<Range, 6> kRanges = {{
    {"hp", &HeroTuningRow::hp, FP::FromInt(1000), FP::FromInt(9999), true, true},
    {"armor", &HeroTuningRow::armor, FP::_0, FP::FromInt(999), true, true},
    {"radius", &HeroTuningRow::radius, FP::_0, FP::_0_50, false, false},
    {"wpRange", &HeroTuningRow::wpRange, FP::FromInt(2), FP::FromInt(7), true, true},
    {"wpDmg", &HeroTuningRow::wpDmg, FP::_0, FP::MaxValue, false, true},
    {"moveSpeed", &HeroTuningRow::moveSpeed, FP::_0, FP::MaxValue, false, true},
}};

bool Inside(const Range& r, FP v) {
    const bool aboveMin = r.minInclusive ? v >= r.min : v > r.min;
    const bool belowMax = r.maxInclusive ? v <= r.max : v < r.max;
    return aboveMin && belowMax;
}

std::string OffScale(const Range& r, FP v) {
    return fmt::format("{} {} is outside the scale of the rules", r.field, v.AsDouble());
}

}  // namespace

HeroStatsData ToHeroStatsData(const HeroTuningRow& row) {
    HeroStatsData data;
    data.MaxHealth = row.hp;
    data.Armor = row.armor;
    data.MoveSpeed = row.moveSpeed;
    data.Damage = row.wpDmg;
    data.CriticalDmg = row.criticalDmg;
    data.ShapeConfig = Shape2D::Circle(row.radius);
    return data;
}

std::vector<std::string> CheckHeroRoster(std::span<const HeroTuningRow> rows) {
    std::vector<std::string> problems;
    std::array<int, kHeroTypes> seen{};
    int active = 0;
    for (const HeroTuningRow& row : rows) {
        const std::string who = fmt::format("hero {} ({})", row.heroType, row.name);
        // heroType indexes seen below, so a type out of range must leave the loop here; its row
        // counts neither as seen nor as active.
        if (row.heroType < 0 || row.heroType >= kHeroTypes) {
            problems.push_back(who + ": heroType outside 0.." + std::to_string(kHeroTypes - 1));
            continue;
        }
        // Comparing with exactly 2 reports a repeated type once, on its second row; a third row
        // adds no message.
        if (++seen[static_cast<size_t>(row.heroType)] == 2) problems.push_back(who + ": heroType listed twice");
        // An inactive row still fills its type's slot, but its values go unchecked.
        if (!row.active) continue;
        ++active;
        for (const Range& r : kRanges) {
            const FP v = row.*r.value;
            if (!Inside(r, v)) problems.push_back(fmt::format("{}: {}", who, OffScale(r, v)));
        }
        if (row.role < 1 || row.role > 3)
            problems.push_back(fmt::format("{}: role {} is not 1, 2 or 3", who, row.role));
        if (row.furyCost <= FP::_0) problems.push_back(who + ": furyCost must be above 0");
    }
    for (int32_t type = 0; type < kHeroTypes; ++type) {
        if (seen[static_cast<size_t>(type)] == 0) problems.push_back(fmt::format("hero {}: no row", type));
    }
    if (active != kActiveHeroes) {
        problems.push_back(fmt::format("{} active heroes, the roster has {}", active, kActiveHeroes));
    }
    return problems;
}

std::string CheckHeroScale(const HeroTuningRow& row) {
    for (const Range& r : kRanges) {
        if (!Inside(r, row.*r.value)) return OffScale(r, row.*r.value);
    }
    return {};
}

}  // namespace Lockstep
