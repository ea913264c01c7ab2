#include "sim/match/match_tables.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/base/json_value.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"

namespace Lockstep {
namespace {

const Base::JsonValue& Column(const Base::JsonValue& row, std::size_t index, std::string_view column) {
    const Base::JsonValue* value = row.Find(column);
    if (!value || !value->IsNumber())
        throw std::invalid_argument(fmt::format("hero table row {}: {} is missing or not a number", index, column));
    return *value;
}

// A table's number as the content build reads it: the float's shortest text, so that a replaced row equal to the
// shipped one plays exactly as the built content does.
FP Number(const Base::JsonValue& row, std::size_t index, std::string_view column) {
    return FP::FromText(fmt::format("{}", static_cast<float>(Column(row, index, column).AsDouble())));
}

}  // namespace

std::vector<HeroTuningRow> ReadMatchHeroRows(std::string_view heroStatsJson) {
    Base::JsonValue table;
    try {
        table = Base::ParseJson(heroStatsJson);
    } catch (const Base::JsonError& e) {
        throw std::invalid_argument(fmt::format("the hero table does not read: {}", e.what()));
    }
    const Base::JsonValue* rows = table.IsObject() ? table.Find("heroStats") : nullptr;
    if (!rows || !rows->IsArray()) throw std::invalid_argument("the hero table has no heroStats list");
    std::vector<HeroTuningRow> read;
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < rows->AsArray().size(); ++i) {
        const Base::JsonValue& row = rows->AsArray()[i];
        if (!row.IsObject()) throw std::invalid_argument(fmt::format("hero table row {} is not an object", i));
        const Base::JsonValue& type = Column(row, i, "heroType");
        if (type.GetKind() == Base::JsonValue::Kind::Double || type.AsInt() < 0 || type.AsInt() >= kHeroTypeCount)
            throw std::invalid_argument(fmt::format("hero table row {}: heroType is no hero type", i));
        HeroTuningRow tuning;
        tuning.heroType = static_cast<int32_t>(type.AsInt());
        if (!seen.insert(tuning.heroType).second)
            throw std::invalid_argument(fmt::format("hero table row {}: hero {} is listed twice", i, tuning.heroType));
        tuning.hp = Number(row, i, "hp");
        tuning.armor = Number(row, i, "armor");
        tuning.moveSpeed = Number(row, i, "moveSpeed");
        tuning.wpDmg = Number(row, i, "wpDmg");
        tuning.wpRange = Number(row, i, "wpRange");
        tuning.criticalDmg = Number(row, i, "criticalDmg");
        tuning.radius = Number(row, i, "radius");
        if (std::string problem = CheckHeroScale(tuning); !problem.empty())
            throw std::invalid_argument(fmt::format("hero table row {}: {}", i, problem));
        read.push_back(tuning);
    }
    // The game's hero screens join a row to every hero, so a table short of one would not load there.
    if (seen.size() != static_cast<std::size_t>(kHeroTypeCount))
        throw std::invalid_argument(
            fmt::format("the hero table has rows for {} of the {} hero types", seen.size(), kHeroTypeCount));
    return read;
}

void ApplyMatchTables(AssetDatabase& assets, std::span<const HeroTuningRow> rows) {
    if (assets.Frozen()) throw std::logic_error("a match's tables are played before it starts");
    for (const HeroTuningRow& row : rows) {
        const HeroConfig* hero = nullptr;
        for (const HeroConfig* candidate : assets.AllOf<HeroConfig>())
            if (static_cast<int32_t>(candidate->heroType) == row.heroType) hero = candidate;
        if (!hero) continue;
        if (auto* stats = assets.EditByGuid<HeroStatsData>(hero->statsData.Guid)) {
            const HeroStatsData tuned = ToHeroStatsData(row);
            stats->MaxHealth = tuned.MaxHealth;
            stats->Armor = tuned.Armor;
            stats->MoveSpeed = tuned.MoveSpeed;
            stats->Damage = tuned.Damage;
            stats->CriticalDmg = tuned.CriticalDmg;
            stats->ShapeConfig = tuned.ShapeConfig;
        }
        auto* weapon = assets.EditByGuid<WeaponData>(hero->weaponData.Guid);
        if (!weapon) continue;
        weapon->Range = row.wpRange;
        if (auto* skill = assets.EditByGuid<SkillData>(weapon->skillWeapon.Guid)) {
            skill->Range = row.wpRange;
            skill->skillStatData.dmg = row.wpDmg;
        }
    }
}

}  // namespace Lockstep
