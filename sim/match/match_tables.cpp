/*
 * Turns the JSON text of the match tables into typed rows and writes those rows into a match's
 * assets. ReadMatchTables decides which tables are read and hands their text to the three readers,
 * which check rows as they go and throw at the first bad one, so a caller gets a whole set of rows
 * or none. ApplyMatchTables then takes the result, and must run before the assets are frozen. An
 * empty list of rows means that part of the content stays as built. Hero rows also tune the
 * heroes' weapons and weapon skills, which is why the skill tables refuse rows for weapon skills.
 */
#include "sim/match/match_tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/json_value.h"
#include "sim/combat/skills/skill_tuning.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Lockstep {
namespace {

// The reference points into the parsed table behind row, so it must not outlive that table. The
// index in the message counts from 0, as the list does.
const Base::JsonValue& Column(const Base::JsonValue& row, std::size_t index, std::string_view column) {
    const Base::JsonValue* value = row.Find(column);
    if (!value || !value->IsNumber())
        throw std::invalid_argument(fmt::format("hero table row {}: {} is missing or not a number", index, column));
    return *value;
}

// A table's number as the content build reads it: the float's shortest text, so that a replaced row equal to the
// shipped one plays exactly as the built content does.
FP Number(const Base::JsonValue& row, std::size_t index, std::string_view column) {
    // Narrowing to float first fixes which digits are printed: 0.123456789 is held as a float
    // whose shortest text is 0.12345679, and FP reads that text. Formatting the double directly
    // would give FP more digits than the float holds.
    return FP::FromText(fmt::format("{}", static_cast<float>(Column(row, index, column).AsDouble())));
}

// Turns a parse error into std::invalid_argument, so a caller catches one exception type for bad
// text and for bad rows alike. The name in what opens both messages.
Base::JsonValue ParseTable(std::string_view json, std::string_view what) {
    Base::JsonValue table;
    try {
        table = Base::ParseJson(json);
    } catch (const Base::JsonError& e) {
        throw std::invalid_argument(fmt::format("the {} does not read: {}", what, e.what()));
    }
    // An array or a bare number is well-formed JSON and gets past the parser, so the shape is
    // checked here, before a caller looks up a list by name.
    if (!table.IsObject()) throw std::invalid_argument(fmt::format("the {} is no JSON object", what));
    return table;
}

// One row of a skill table, named in what it throws by table, list and place.
class SkillRowReader {
public:
    // Only a reference to the row is kept, so the table must outlive the reader. The message is
    // built from where_ because the parameter has already been moved from.
    SkillRowReader(const Base::JsonValue& row, std::string where) : row_(row), where_(std::move(where)) {
        if (!row_.IsObject()) throw std::invalid_argument(where_ + " is not an object");
    }

    // Does the work of the free Column above, but names the row by table, list and place, since a
    // skill row can come from four lists.
    const Base::JsonValue& Column(std::string_view column) const {
        const Base::JsonValue* value = row_.Find(column);
        if (!value || !value->IsNumber())
            throw std::invalid_argument(fmt::format("{}: {} is missing or not a number", where_, column));
        return *value;
    }
    int32_t Whole(std::string_view column) const {
        const Base::JsonValue& value = Column(column);
        // A number the parser keeps as a double is refused before AsInt is read. The range test
        // keeps the cast below from changing the value: 2147483648 is one above INT32_MAX and
        // throws rather than wrapping to a negative number.
        if (value.GetKind() == Base::JsonValue::Kind::Double || value.AsInt() < INT32_MIN || value.AsInt() > INT32_MAX)
            throw std::invalid_argument(fmt::format("{}: {} is not a whole number", where_, column));
        return static_cast<int32_t>(value.AsInt());
    }
    FP Number(std::string_view column) const {
        // Takes the same way through float text as the hero table's Number, so 0.3 in a skill row
        // and 0.3 in a hero row give the same FP.
        return FP::FromText(fmt::format("{}", static_cast<float>(Column(column).AsDouble())));
    }
    // The numbers both tables' rows hold; the stat row's damage is whole, the upgrade row's a fraction.
    template <class Data>
    Data Read(bool wholeDamage) const {
        // Data is the stat or the upgrade row type; one body serves both because the two name
        // these fields alike. A column added here becomes required in both tables.
        Data data;
        data.id = FP::FromInt(Whole("id"));
        const int32_t type = Whole("skillType");
        data.skillType = static_cast<SkillType>(type);
        // The cast above accepts whatever whole number the row holds, so a value without an
        // enumerator name is caught here. WEAPON_SKILL and NONE do have names and are refused by
        // hand. The message prints the raw number, as there may be no name to print.
        if (!Base::EnumName(data.skillType) || data.skillType == SkillType::WEAPON_SKILL ||
            data.skillType == SkillType::NONE)
            throw std::invalid_argument(fmt::format("{}: skillType {} is no skill", where_, type));
        data.coolDown = Number("coolDown");
        data.effectTime = Number("effectTime");
        data.effectValue = Number("effectValue");
        // A stat row with a dmg of 12.5 throws here, while an upgrade row with 0.05 is read as it
        // stands.
        data.dmg = wholeDamage ? FP::FromInt(Whole("dmg")) : Number("dmg");
        data.criticalChance = Number("criticalChance");
        data.armorPen = Number("armorPen");
        data.criticalDmg = Number("criticalDmg");
        // The cool-down is not judged here: its lower bound needs the stat row, the upgrade row
        // and the level count together, which ReadMatchSkillRows has.
        if (data.dmg < FP::_0 || data.effectTime < FP::_0)
            throw std::invalid_argument(fmt::format("{}: a damage or time below 0", where_));
        return data;
    }
    const std::string& Where() const { return where_; }

private:
    // Borrowed from the parsed table, not copied.
    const Base::JsonValue& row_;
    std::string where_;
};

// Every row of both lists of a skill table, by skill type, each with the list it is in.
template <class Data>
std::map<SkillType, std::pair<bool, Data>> ReadSkillTable(std::string_view json, std::string_view what,
                                                          bool wholeDamage, std::map<SkillType, int32_t>* maxLevels) {
    // The table lives until the function returns, which covers each reader made below. The rows
    // handed back hold their own numbers and keep nothing of it.
    const Base::JsonValue table = ParseTable(json, what);
    std::map<SkillType, std::pair<bool, Data>> rows;
    // Both lists must be there, though either may be empty. The flag is stored with each row, so
    // the two tables can later be compared on which list holds a skill.
    for (const bool fury : {false, true}) {
        const char* list = fury ? "listSkillFurys" : "listSkills";
        const Base::JsonValue* found = table.Find(list);
        if (!found || !found->IsArray()) throw std::invalid_argument(fmt::format("the {} has no {} list", what, list));
        for (std::size_t i = 0; i < found->AsArray().size(); ++i) {
            const SkillRowReader row(found->AsArray()[i], fmt::format("{} {} row {}", what, list, i));
            const Data data = row.template Read<Data>(wholeDamage);
            // One map takes both lists, so a skill in listSkills and again in listSkillFurys
            // counts as listed twice, just like two rows in one list.
            if (!rows.emplace(data.skillType, std::pair{fury, data}).second)
                throw std::invalid_argument(
                    fmt::format("{}: skill {} is listed twice", row.Where(), static_cast<int32_t>(data.skillType)));
            // Only the stat table's call passes a map, so maxLevel is a required column there and
            // is not looked for in the upgrade rows.
            if (maxLevels) (*maxLevels)[data.skillType] = row.Whole("maxLevel");
        }
    }
    // The map is ordered by skill type, so the order of rows in the file has no effect on the
    // result.
    return rows;
}

}  // namespace

// Rows come back in the order of the file. Duplicates are refused and the count is checked at the
// end, so the result holds exactly one row for each hero type.
std::vector<HeroTuningRow> ReadMatchHeroRows(std::string_view heroStatsJson) {
    Base::JsonValue table;
    try {
        table = Base::ParseJson(heroStatsJson);
    } catch (const Base::JsonError& e) {
        throw std::invalid_argument(fmt::format("the hero table does not read: {}", e.what()));
    }
    // A table that is no object gives a null here and so ends in the same error as an object
    // without the list.
    const Base::JsonValue* rows = table.IsObject() ? table.Find("heroStats") : nullptr;
    if (!rows || !rows->IsArray()) throw std::invalid_argument("the hero table has no heroStats list");
    std::vector<HeroTuningRow> read;
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < rows->AsArray().size(); ++i) {
        const Base::JsonValue& row = rows->AsArray()[i];
        if (!row.IsObject()) throw std::invalid_argument(fmt::format("hero table row {} is not an object", i));
        const Base::JsonValue& type = Column(row, i, "heroType");
        // Hero types run from 0 to kHeroTypeCount - 1. The range is tested on the parser's
        // integer, before the cast to int32_t could cut a large number down to one that looks
        // valid.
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
        // Runs after the last number is read because it judges the row as a whole. The text it
        // returns is the reason, to which the row's place is added.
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

// Follows the same steps as the hero table's reader: one row for each hero type, in the order of
// the file, or an exception.
std::vector<HeroUpgradeRow> ReadMatchHeroUpgradeRows(std::string_view heroUpgradesJson) {
    const Base::JsonValue table = ParseTable(heroUpgradesJson, "hero upgrade table");
    const Base::JsonValue* rows = table.Find("listHero");
    if (!rows || !rows->IsArray()) throw std::invalid_argument("the hero upgrade table has no listHero list");
    std::vector<HeroUpgradeRow> read;
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < rows->AsArray().size(); ++i) {
        const Base::JsonValue& row = rows->AsArray()[i];
        const std::string where = fmt::format("hero upgrade table row {}", i);
        if (!row.IsObject()) throw std::invalid_argument(where + " is not an object");
        // Captures this turn's row and its label, so it must not be kept past the loop body.
        const auto column = [&](std::string_view name) -> const Base::JsonValue& {
            const Base::JsonValue* value = row.Find(name);
            if (!value || !value->IsNumber())
                throw std::invalid_argument(fmt::format("{}: {} is missing or not a number", where, name));
            return *value;
        };
        const Base::JsonValue& type = column("heroType");
        if (type.GetKind() == Base::JsonValue::Kind::Double || type.AsInt() < 0 || type.AsInt() >= kHeroTypeCount)
            throw std::invalid_argument(where + ": heroType is no hero type");
        HeroUpgradeRow up{.heroType = static_cast<int32_t>(type.AsInt()), .upgrade = {}};
        if (!seen.insert(up.heroType).second)
            throw std::invalid_argument(fmt::format("{}: hero {} is listed twice", where, up.heroType));
        // A share of a stat a level: one that adds more than the whole stat again, or takes all of it, is a slip.
        const auto share = [&](std::string_view name) {
            // The bounds are tested on the double, before rounding to float. Both ends pass: 1 and
            // -1 are accepted, 1.2 throws.
            const double value = column(name).AsDouble();
            if (value < -1 || value > 1)
                throw std::invalid_argument(fmt::format("{}: {} is not within -1..1", where, name));
            return FP::FromText(fmt::format("{}", static_cast<float>(value)));
        };
        // A reference into up, not a copy, so the assignments below must come before up is pushed
        // into the list.
        HeroUpgradeEquipment& eq = up.upgrade;
        eq.PercentMaxHealth = share("maxHp");
        eq.PercentMoveSpeed = share("moveSpeed");
        // The column and field names differ here: the table's hpRegen fills the three-second
        // regeneration field.
        eq.PercentRegen3s = share("hpRegen");
        eq.PercentArmor = share("armor");
        eq.PercentArmorPen = share("armorPen");
        eq.PercentDamage = share("dmg");
        eq.PercentCriticalChance = share("criticalChance");
        eq.PercentCriticalDmg = share("criticalDmg");
        eq.PercentAttackSpeed = share("atkSpeed");
        read.push_back(up);
    }
    if (seen.size() != static_cast<std::size_t>(kHeroTypeCount))
        throw std::invalid_argument(
            fmt::format("the hero upgrade table has rows for {} of the {} hero types", seen.size(), kHeroTypeCount));
    return read;
}

// Joins the two tables by skill type. Both must hold the same skills, each in the same list, so a
// row of the result is complete. The result is ordered by skill type.
std::vector<SkillTuningRow> ReadMatchSkillRows(std::string_view skillStatsJson, std::string_view skillUpgradesJson) {
    std::map<SkillType, int32_t> maxLevels;
    // Also fills maxLevels with an entry for each skill in stats, which is why the lookup with
    // at() further down finds its key.
    const auto stats = ReadSkillTable<SkillStatData>(skillStatsJson, "skill table", true, &maxLevels);
    const auto upgrades = ReadSkillTable<SkillUpgradeData>(skillUpgradesJson, "skill upgrade table", false, nullptr);
    // This loop finds upgrade rows without a stat row, and the next one finds stat rows without an
    // upgrade row. Both directions are needed to prove the tables hold the same skills.
    for (const auto& [type, upgrade] : upgrades)
        if (!stats.contains(type))
            throw std::invalid_argument(
                fmt::format("the skill upgrade table has a row of skill {}, which the skill table has not",
                            static_cast<int32_t>(type)));
    std::vector<SkillTuningRow> read;
    for (const auto& [type, stat] : stats) {
        const auto upgrade = upgrades.find(type);
        const int32_t skill = static_cast<int32_t>(type);
        if (upgrade == upgrades.end())
            throw std::invalid_argument(fmt::format("skill {} has no row in the skill upgrade table", skill));
        if (upgrade->second.first != stat.first)
            throw std::invalid_argument(
                fmt::format("skill {} is a fury in one skill table and not in the other", skill));
        const auto& [fury, row] = stat;
        const SkillUpgradeData& up = upgrade->second.second;
        // The base is tested alone first, and for furies too, which the level test below leaves
        // out.
        if (row.coolDown <= FP::_0)
            throw std::invalid_argument(fmt::format("skill {}: coolDown must be above 0", skill));
        // A level's cool-down is the base less the upgrade's seconds for every level above the first (a fury's
        // does not shorten by level).
        const int32_t levels = std::max(maxLevels.at(type), 1) - 1;
        // Testing the last level is enough, as the cool-down changes by the same step each level
        // and the first level was tested above. With maxLevel 10, coolDown 12 and an upgrade of 1,
        // level 10 has 12 - 9 = 3 and passes; an upgrade of 1.5 gives 12 - 13.5 and throws. A
        // maxLevel below 1 counts as 1, which leaves the base alone.
        if (!fury && row.coolDown - up.coolDown * FP::FromInt(levels) <= FP::_0)
            throw std::invalid_argument(fmt::format(
                "skill {}: the upgrade's coolDown brings the cool-down to 0 by level {}", skill, levels + 1));
        read.push_back({.fury = fury, .stats = row, .upgrade = up});
    }
    return read;
}

// Asks replaced once for each of the four files. The shipped reader is called only when exactly
// one of the two skill tables was replaced.
MatchTables ReadMatchTables(uint32_t version,
                            const std::function<std::optional<std::string>(std::string_view file)>& replaced,
                            const std::function<std::string(std::string_view file)>& shipped) {
    MatchTables tables{.version = version, .heroes = {}, .skills = {}, .heroUpgrades = {}};
    if (std::optional<std::string> heroes = replaced(kHeroStatsTable)) tables.heroes = ReadMatchHeroRows(*heroes);
    if (std::optional<std::string> ups = replaced(kHeroUpgradesTable))
        tables.heroUpgrades = ReadMatchHeroUpgradeRows(*ups);
    // Both answers are fetched before either is read, because the skill rows are checked as a
    // pair.
    std::optional<std::string> stats = replaced(kSkillStatsTable);
    std::optional<std::string> upgrades = replaced(kSkillUpgradesTable);
    // A shipped table goes through the same checks as the replaced one, so a replaced table that
    // lacks a skill of the shipped one throws. The chosen text is a temporary that lasts until the
    // call returns, and the rows keep no view of it.
    if (stats || upgrades)
        tables.skills = ReadMatchSkillRows(stats ? *stats : shipped(kSkillStatsTable),
                                           upgrades ? *upgrades : shipped(kSkillUpgradesTable));
    return tables;
}

void ApplyMatchTables(AssetDatabase& assets, const MatchTables& tables) {
    // Tested before the first write, so a refused call leaves the assets untouched.
    if (assets.Frozen()) throw std::logic_error("a match's tables are played before it starts");
    for (const HeroTuningRow& row : tables.heroes) {
        const HeroConfig* hero = nullptr;
        // The scan goes on to the end, so of several configurations with one hero type the last
        // would be taken.
        for (const HeroConfig* candidate : assets.AllOf<HeroConfig>())
            if (static_cast<int32_t>(candidate->heroType) == row.heroType) hero = candidate;
        if (!hero) continue;
        // The row is turned into a full stats asset, from which only the tuned fields are copied.
        // Assigning the whole asset would also overwrite the fields the table does not hold.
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
        // The stats written above stay even when the hero has no weapon to edit.
        if (!weapon) continue;
        // The range goes to the weapon and to its skill, so the two agree after the change.
        weapon->Range = row.wpRange;
        if (auto* skill = assets.EditByGuid<SkillData>(weapon->skillWeapon.Guid)) {
            skill->Range = row.wpRange;
            skill->skillStatData.dmg = row.wpDmg;
        }
    }
    // Unlike the stats, the upgrade is replaced as a whole, since the reader filled its fields
    // from nine required columns. It is part of the hero's configuration, so that asset is the one
    // edited.
    for (const HeroUpgradeRow& row : tables.heroUpgrades)
        for (const HeroConfig* hero : assets.AllOf<HeroConfig>())
            if (static_cast<int32_t>(hero->heroType) == row.heroType)
                if (auto* edited = assets.EditByGuid<HeroConfig>(hero->Guid())) edited->heroUpgrade = row.upgrade;
    if (tables.skills.empty()) return;
    // The weapons' skills take the hero rows; every other skill its type's rows.
    std::map<SkillType, const SkillTuningRow*> byType;
    // Points into tables.skills, which does not change while this function runs.
    for (const SkillTuningRow& row : tables.skills) byType[row.stats.skillType] = &row;
    for (const SkillData* skill : assets.AllOf<SkillData>()) {
        auto row = byType.find(skill->skillType);
        // The fury flag must match as well as the type, so a fury's row is not written into an
        // ordinary skill that shares its type.
        if (row == byType.end() || row->second->fury != skill->IsFurrySkill) continue;
        // The list gives assets that are const, so the change goes through the database by the
        // asset's guid.
        if (SkillData* edited = assets.EditByGuid<SkillData>(skill->Guid()))
            ApplyDataDriven(*edited, row->second->stats, row->second->upgrade);
    }
}

}  // namespace Lockstep
