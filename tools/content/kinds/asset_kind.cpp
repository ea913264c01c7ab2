/*
 * Builds the YAML assets under sim/ and the numbers of the hero and skill tables into one JSON
 * bundle. Assets are first gathered in an AssetSet under unique GUIDs; Tuner adds the stats assets
 * and copies table numbers into heroes, weapons, skills and bullets; CheckLinks and Checker then
 * judge the tuned result, and Bundle writes it out. The stages share one error list and mostly
 * carry on after a mistake, so one run reports many of them, but a single error leaves no output.
 * Tuning has to come before the checks, which look at the links and numbers it fills in.
 */
#include "tools/content/kinds/asset_kind.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "client/data/config/tables/skill_tables.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/config/tables/table_number.h"
#include "platform/lockstep/math/fp_math.h"
#include "rules/upgrade_costs.h"
#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/hero_tuning.h"
#include "sim/combat/skills/skill_tuning.h"
#include "sim/core/frame/assets/asset_json.h"
#include "sim/match/asset_classes.h"
#include "sim/match/match_assembly.h"
#include "sim/match/match_assets.h"
#include "tools/content/kinds/asset_class_table.h"

namespace Content {

namespace L = Lockstep;
using Game::FromFloat;

namespace {

// A node that was not parsed from text has a mark with line -1, so this tells a field the asset
// really wrote from one that is absent or made in code. IsDefined comes first because Mark throws
// on an invalid node.
bool HasPlace(const YAML::Node& node) { return node.IsDefined() && node.Mark().line >= 0; }

// The node at a dotted path below `root` ("furyInfo.furyNeed", "effectDataForEnemy.1.amount": a number steps
// into a list), or a null node without a place.
YAML::Node NodeAt(const YAML::Node& root, std::string_view path) {
    YAML::Node node = root;
    std::size_t start = 0;
    // Takes one dotted part per turn and leaves through the break after the last.
    // "effectDataForEnemy.1.amount" gives "effectDataForEnemy" from 0, "1" from 19 and "amount"
    // from 21.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
        // The whole part has to parse as a number to count as an index; "1a" stops early and is
        // looked up as a key instead.
        std::size_t index = 0;
        const auto [end, fault] = std::from_chars(part.data(), part.data() + part.size(), index);
        // reset, not =: assigning a YAML node writes into the document it refers to.
        if (fault == std::errc() && end == part.data() + part.size()) {
            // A number is purely a list index: past the end, or below something that is not a
            // list, the result is a null node, and operator[] is not reached.
            node.reset(node.IsDefined() && node.IsSequence() && index < node.size() ? node[index] : YAML::Node());
        } else {
            node.reset(Child(node, part));
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

// ---- Entries ---------------------------------------------------------------------------------------------

struct Entry {
    std::string className;
    std::string guid;
    std::string path;
    // Points into the map AssetClasses() returns, which therefore has to outlive the entry.
    // Through it the later stages reach the read, links and write functions of the class.
    const AssetClass* kind = nullptr;
    // Owned by the entry. The stages find out the concrete type with dynamic_cast and change the
    // object in place.
    std::unique_ptr<L::Asset> asset;
    SourcePlace place;  // the entry, or the table row the build made it from
    YAML::Node data;    // as written; null for an asset the build made

    std::string What() const { return fmt::format("{} '{}'", className, guid); }
};

// Entries stay in the order they were added, which is also the order Bundle writes. An asset that
// cannot be read or clashes with an earlier one is reported and left out, so a link to a GUID that
// no accepted asset holds is reported later as well.
class AssetSet {
public:
    std::vector<ContentError>& errors;
    std::vector<Entry> entries;
    // Holds positions in `entries`, not pointers, because the vector moves its elements when it
    // grows. less<> lets Find look up a string_view without making a string of it.
    std::map<std::string, std::size_t, std::less<>> byGuid;
    std::map<std::string, std::string> byPath;  // path -> GUID

    explicit AssetSet(std::vector<ContentError>& e) : errors(e) {}

    // Needs source.yaml to be set; buildAll reports sources without it and does not pass them on.
    // One bad entry does not stop the entries after it from being read.
    void ReadFile(const Source& source) {
        YamlReader places(source.shown);
        const YAML::Node& root = *source.yaml;
        if (root.IsNull()) return;  // an empty file holds no assets
        if (!root.IsSequence()) {
            errors.push_back(places.Error(root, "expected a list of assets, each {class, guid, data}"));
            return;
        }
        for (const YAML::Node& item : root) ReadEntry(source, item);
    }

    // An empty path means the asset has none and skips the path check. A repeated GUID is reported
    // at guidNode when that was written in a file; an asset the build made has no such node, so
    // its own place, the table row, is used.
    void Add(Entry entry, const YAML::Node& guidNode, const YamlReader& places) {
        if (!entry.path.empty()) {
            auto [other, freshPath] = byPath.emplace(entry.path, entry.guid);
            if (!freshPath) {
                errors.emplace_back(entry.place,
                                    fmt::format("path '{}' is already the path of '{}'", entry.path, other->second));
                return;
            }
        }
        // entries.size() is the position the entry gets from the push_back below. If the GUID is
        // taken, emplace leaves the map as it was and returns the first holder, whose place goes
        // into the message.
        auto [at, fresh] = byGuid.emplace(entry.guid, entries.size());
        if (!fresh) {
            const SourcePlace& first = entries[at->second].place;
            const std::string message = fmt::format("GUID '{}' is already used by {} at {}:{}:{}", entry.guid,
                                                    entries[at->second].What(), first.file, first.line, first.column);
            errors.push_back(HasPlace(guidNode) ? places.Error(guidNode, message) : ContentError(entry.place, message));
            return;
        }
        entries.push_back(std::move(entry));
    }

    // The pointer is good until the next Add, which may move the entries. Null means that no
    // accepted asset has this GUID.
    Entry* Find(std::string_view guid) {
        auto it = byGuid.find(guid);
        return it == byGuid.end() ? nullptr : &entries[it->second];
    }

    template <class T>
    T* FindAs(std::string_view guid) {
        Entry* e = Find(guid);
        return e ? dynamic_cast<T*>(e->asset.get()) : nullptr;
    }

private:
    void ReadEntry(const Source& source, const YAML::Node& item) {
        // Each entry has its own reader, so that Failed() further down speaks of this asset alone
        // and its errors are copied to the shared list once.
        YamlReader reader(source.shown);
        if (!item.IsMap()) {
            errors.push_back(reader.Error(item, "expected an asset {class, guid, data}"));
            return;
        }
        YAML::Node classNode, guidNode, pathNode, dataNode;
        // Walks the pairs rather than asking for the four keys by name, as this is how unknown and
        // repeated keys come to light. Both are reported without ending the loop, so several wrong
        // keys show up in one run.
        for (auto it = item.begin(); it != item.end(); ++it) {
            const std::string key = it->first.IsScalar() ? it->first.Scalar() : std::string();
            YAML::Node* slot = key == "class"  ? &classNode
                               : key == "guid" ? &guidNode
                               : key == "path" ? &pathNode
                               : key == "data" ? &dataNode
                                               : nullptr;
            if (!slot) {
                errors.push_back(reader.Error(
                    it->first, fmt::format("unknown key '{}' of an asset; expected class, guid, path, data", key)));
                continue;
            }
            // A fresh YAML::Node counts as defined but null, so a slot is filled only if it is
            // defined and not null.
            if (slot->IsDefined() && !slot->IsNull()) {
                errors.push_back(reader.Error(it->first, fmt::format("'{}' is given twice", key)));
                continue;
            }
            slot->reset(it->second);  // reset, not =: assigning a bound node writes into the document
        }
        Entry entry;
        entry.place = reader.PlaceOf(item);
        if (!classNode.IsDefined() || !classNode.IsScalar()) {
            errors.push_back(reader.Error(item, "an asset needs 'class: ClassName'"));
            return;
        }
        if (!guidNode.IsDefined() || !guidNode.IsScalar() || guidNode.Scalar().empty()) {
            errors.push_back(reader.Error(item, "an asset needs 'guid: some-name'"));
            return;
        }
        entry.className = classNode.Scalar();
        entry.guid = guidNode.Scalar();
        if (pathNode.IsDefined() && !pathNode.IsNull()) {
            if (!pathNode.IsScalar()) {
                errors.push_back(reader.Error(pathNode, "expected a path as text"));
                return;
            }
            entry.path = pathNode.Scalar();
        }
        // The class is looked up before the data is touched, because the class decides how the
        // fields are read.
        auto kind = AssetClasses().find(entry.className);
        if (kind == AssetClasses().end()) {
            errors.push_back(reader.Error(
                classNode,
                fmt::format("unknown asset class '{}'; content may name the classes of sim/match/asset_classes.h",
                            entry.className)));
            return;
        }
        entry.kind = &kind->second;
        // The data may be left out or null, and the class's read function is then given that null
        // node. Anything else that is not a map is turned away here.
        if (dataNode.IsDefined() && !dataNode.IsNull() && !dataNode.IsMap()) {
            errors.push_back(reader.Error(dataNode, fmt::format("expected the fields of {}", entry.className)));
            return;
        }
        entry.asset = entry.kind->read(reader, dataNode);
        // The parsed node is kept beside the asset because the tuner must know which fields were
        // written by hand. The finished asset cannot tell a written value from a default.
        entry.data = dataNode;
        if (reader.Failed()) {
            errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
            return;
        }
        Add(std::move(entry), guidNode, reader);
    }
};

// ---- Tuning from the hero tables -------------------------------------------------------------------------

int32_t RoleOf(Game::EHeroFilter filter) {
    // A filter without a case here becomes 0, the same role ReadTables gives a hero that is not in
    // the hero list. The asset's heroRole is later compared with this number, so both enums have
    // to be kept in step here.
    switch (filter) {
        case Game::EHeroFilter::TANK:
            return static_cast<int32_t>(L::HeroRole::TANKER);
        case Game::EHeroFilter::ASSASSIN:
            return static_cast<int32_t>(L::HeroRole::ASSASIN);
        case Game::EHeroFilter::MASKSMAN:
            return static_cast<int32_t>(L::HeroRole::MARKSMAN);
        default:
            return 0;
    }
}

// The range class a hero type is matched and given skills by.
L::HeroRange RangeClassOf(int32_t heroType) {
    // Type 12 is listed and so long range, type 7 is not listed and so short, and type 20 is above
    // 19 and so medium. A new type above 19 stays medium unless it gets a case of its own. Each
    // hero asset's HeroRange is checked against this answer.
    switch (heroType) {
        case 3:
        case 4:
        case 5:
        case 8:
        case 12:
        case 13:
        case 15:
        case 18:
            return L::HeroRange::LONG_RANGE;
        case 11:
        case 17:
            return L::HeroRange::MEDIUM_RANGE;
        default:
            return heroType > 19 ? L::HeroRange::MEDIUM_RANGE : L::HeroRange::SHORT_RANGE;
    }
}

// `tuning` is the row in the simulation's fixed-point numbers; `stats` is the raw row, kept for
// columns that `tuning` is not given here, such as reload time and bullet speed. `upgrade` stays
// empty when the upgrade table has no row for the type, which is reported once a hero asset uses
// it.
struct HeroRow {
    L::HeroTuningRow tuning;
    Game::HeroStatEntity stats;
    std::optional<Game::HeroUpLvEntity> upgrade;
    SourcePlace place;
};

// `fury` records which of the stat table's two lists the row came from, to be compared with the
// asset's IsFurrySkill.
struct SkillRow {
    Game::SkillStatEntity stats;
    std::optional<Game::SkillUpgradeEntity> upgrade;
    bool fury = false;
};

struct Tables {
    std::map<int32_t, HeroRow> heroes;
    std::map<int32_t, SkillRow> skills;
    std::string skillFile;
    // Starts at 1 so that the cool-down check still tests the first level when the tables could
    // not be read.
    int32_t maxSkillLevel = 1;
    std::string statFile;
};

// Returns a pointer into `sources`, or null if no source has exactly this path.
const Source* FindSource(const std::vector<Source>& sources, std::string_view path) {
    for (const Source& s : sources) {
        if (s.path == path) return &s;
    }
    return nullptr;
}

// A file as messages name it, also when it is missing: beside the files that are there.
std::string ShownPath(const std::vector<Source>& sources, std::string_view path) {
    for (const Source& s : sources) {
        // Takes the leading folder from the first source whose shown name ends with its own path.
        // With "data/sim/a.yaml" shown for "sim/a.yaml", the path "x/b.yaml" becomes
        // "data/x/b.yaml". If no source fits, the bare path is returned.
        if (s.shown.ends_with(s.path)) return s.shown.substr(0, s.shown.size() - s.path.size()) + std::string(path);
    }
    return std::string(path);
}

template <class T>
bool ReadTable(const std::vector<Source>& sources, std::string_view path, T& out, std::vector<ContentError>& errors) {
    // Adds at most one error per table. After a false result `out` may be partly filled and must
    // not be used.
    const Source* source = FindSource(sources, path);
    if (!source || !source->yaml) {
        errors.emplace_back(SourcePlace{ShownPath(sources, path)},
                            "missing: the simulation's assets are tuned from this table");
        return false;
    }
    YamlReader reader(source->shown);
    reader.ReadRecord(*source->yaml, out, kKindKey);
    if (reader.Failed()) {
        // The table's own kind reports each mistake; here it is enough that nothing was tuned from it.
        errors.emplace_back(SourcePlace{source->shown}, "this table has mistakes, so no hero is tuned from it");
        return false;
    }
    return true;
}

// False means that a table is absent or unreadable and nothing may be tuned. Disagreements between
// readable tables are added to `errors` but still give true, so tuning goes on and can find more.
bool ReadTables(const std::vector<Source>& sources, Tables& tables, std::vector<ContentError>& errors) {
    Game::HeroListFile list;
    Game::HeroStatFile stats;
    Game::HeroUpgradeFile upgrades;
    Game::SkillStatFile skillStats;
    Game::SkillUpgradeFile skillUpgrades;
    Rules::UpgradeItemConfig costs;
    bool ok = ReadTable(sources, kHeroListTable, list, errors);
    // The call stands before `&& ok` on purpose: the other way round, the first failure would keep
    // the later tables from being read and reported.
    ok = ReadTable(sources, kHeroUpgradeTable, upgrades, errors) && ok;
    ok = ReadTable(sources, kSkillStatTable, skillStats, errors) && ok;
    ok = ReadTable(sources, kSkillUpgradeTable, skillUpgrades, errors) && ok;
    ok = ReadTable(sources, kHeroStatTable, stats, errors) && ok;
    ok = ReadTable(sources, kSkillCostTable, costs, errors) && ok;
    if (!ok) return false;
    const Source* statSource = FindSource(sources, kHeroStatTable);
    tables.statFile = statSource->shown;
    YamlReader places(statSource->shown);
    // The raw YAML rows serve only to find positions. Row i here belongs to the i-th parsed
    // record, and where the two do not line up the message names the file without a line.
    const YAML::Node rows = Child(*statSource->yaml, "heroStats");
    // The pointers lead into the local `list` and are used only within this function. If a hero
    // type is listed twice, the later one counts.
    std::map<int32_t, const Game::HeroItemConfig*> listed;
    for (const Game::HeroItemConfig& hero : list.listHeroItemConfigs) listed[hero.heroType] = &hero;
    std::vector<L::HeroTuningRow> roster;
    for (std::size_t i = 0; i < stats.heroStats.size(); ++i) {
        const Game::HeroStatEntity& s = stats.heroStats[i];
        HeroRow row;
        row.stats = s;
        row.place = rows.IsSequence() && i < rows.size() ? places.PlaceOf(rows[i]) : SourcePlace{statSource->shown};
        L::HeroTuningRow& t = row.tuning;
        t.heroType = s.heroType;
        t.name = s.name;
        auto hero = listed.find(s.heroType);
        // A hero without an entry in the list counts as inactive, so it gets no stats asset, and a
        // hero asset of that type is refused.
        t.active = hero != listed.end() && hero->second->IsActive;
        t.role = hero != listed.end() ? RoleOf(hero->second->heroFilter) : 0;
        // The role above came from the hero list, so a different filter in the stat table is
        // reported instead of being silently ignored.
        if (hero != listed.end() && hero->second->heroFilter != s.heroFilter) {
            errors.emplace_back(row.place, fmt::format("hero {} ({}) is {} here but {} in {}", s.heroType, s.name,
                                                       Base::EnumToString(s.heroFilter),
                                                       Base::EnumToString(hero->second->heroFilter), kHeroListTable));
        }
        // Whole-number columns go through FromInt and fractional ones through FromFloat, so what
        // the simulation receives is fixed point throughout.
        t.hp = L::FP::FromInt(s.hp);
        t.armor = FromFloat(s.armor);
        t.moveSpeed = FromFloat(s.moveSpeed);
        t.wpDmg = L::FP::FromInt(s.wpDmg);
        t.wpRange = FromFloat(s.wpRange);
        t.criticalDmg = FromFloat(s.criticalDmg);
        t.radius = FromFloat(s.radius);
        t.furyCost = L::FP::FromInt(s.furyCost);
        roster.push_back(t);
        // emplace keeps the first row of a repeated hero type, while `roster` holds every row, so
        // CheckHeroRoster is given the repeats too.
        tables.heroes.emplace(s.heroType, std::move(row));
    }
    for (auto& [type, row] : tables.heroes) {
        // The row is copied, not pointed to, because `upgrades` ends with this function and the
        // tables live on.
        if (const Game::HeroUpLvEntity* up = upgrades.GetHeroUpLvEntity(type)) row.upgrade = *up;
    }
    for (const std::string& problem : L::CheckHeroRoster(roster)) {
        errors.emplace_back(SourcePlace{statSource->shown}, problem);
    }
    tables.skillFile = FindSource(sources, kSkillStatTable)->shown;
    // Selectable skills go in first and fury skills second. Since the assignment below replaces an
    // earlier row, a type found in both lists ends up as fury.
    for (bool fury : {false, true}) {
        for (const Game::SkillStatEntity& s : fury ? skillStats.listSkillFurys : skillStats.listSkills) {
            SkillRow& row = tables.skills[s.skillType] = SkillRow{s, std::nullopt, fury};
            if (const Game::SkillUpgradeEntity* up = skillUpgrades.GetSkillUpgrade(s.skillType)) row.upgrade = *up;
        }
    }
    for (const Rules::UpgradeByRare& rarity : costs.heroesUpgrade) {
        // The longest list of any rarity sets the limit: lists of 10 and 14 levels give 14. Empty
        // lists leave it at 1.
        tables.maxSkillLevel = std::max(tables.maxSkillLevel, static_cast<int32_t>(rarity.upgradeByLevel.size()));
    }
    return true;
}

// MakeStats names the asset with this and ApplyDataFromExcle points the hero at it, so both have
// to use the same form, such as "hero-stats-7" for type 7.
std::string StatsGuid(int32_t heroType) { return fmt::format("hero-stats-{}", heroType); }

// MakeStats is the one step that adds entries; the other two write numbers into assets already in
// the set. It keeps references to the set and the tables, so both must outlive it.
class Tuner {
public:
    Tuner(AssetSet& set, const Tables& tables) : set_(set), tables_(tables) {}

    // Makes one stats asset for each active hero. If an asset file already uses the GUID, that
    // asset stays and the clash is reported at the table row.
    void MakeStats() {
        for (const auto& [type, row] : tables_.heroes) {
            if (!row.tuning.active) continue;
            Entry entry;
            entry.className = "HeroStatsData";
            entry.guid = StatsGuid(type);
            // Relies on HeroStatsData being among the AssetClasses(), as the result of the lookup
            // is used directly.
            entry.kind = &AssetClasses().find(entry.className)->second;
            entry.asset = std::make_unique<L::HeroStatsData>(L::ToHeroStatsData(row.tuning));
            entry.place = row.place;
            set_.Add(std::move(entry), YAML::Node(), YamlReader(row.place.file));
        }
    }

    // Every skill but the weapons' takes its stat row, cool-down and upgrade row from the skill tables the
    // client shows.
    void ApplyDataSkill() {
        // Remembers the first asset of each skill type. A second one is reported and left untuned,
        // since both would draw on the same row.
        std::map<L::SkillType, std::string> byType;
        for (Entry& e : set_.entries) {
            auto* skill = dynamic_cast<L::SkillData*>(e.asset.get());
            // Weapon skills are left out because ApplyHeroData gives them the range and damage of
            // their hero.
            if (!skill || skill->skillType == L::SkillType::WEAPON_SKILL || skill->skillType == L::SkillType::NONE) {
                continue;
            }
            const YAML::Node typeNode = Child(e.data, "skillType");
            const int32_t type = static_cast<int32_t>(skill->skillType);
            auto [first, fresh] = byType.emplace(skill->skillType, e.guid);
            if (!fresh) {
                Error(e, typeNode,
                      fmt::format("{} is the skill of type {} already; a type has one skill", first->second,
                                  Base::EnumToString(skill->skillType)));
                continue;
            }
            auto found = tables_.skills.find(type);
            // A stat row without an upgrade row counts as no row at all, because the tuning below
            // needs both.
            if (found == tables_.skills.end() || !found->second.upgrade) {
                Error(e, typeNode,
                      fmt::format("skill type {} has no row in {} and {}", type, kSkillStatTable, kSkillUpgradeTable));
                continue;
            }
            const SkillRow& row = found->second;
            // This mismatch does not skip the skill; its other fields are still tuned, so that
            // fields also written by hand are found in the same run.
            if (row.fury != skill->IsFurrySkill) {
                Error(e, Child(e.data, "IsFurrySkill"),
                      fmt::format("IsFurrySkill is {} but the row of type {} is in the {} list of {}",
                                  skill->IsFurrySkill, type, row.fury ? "fury" : "selectable", kSkillStatTable));
            }
            // ApplyDataDriven changes the skill and returns a record of each field it wrote. The
            // records are then held against the source node, which tuning does not alter, and a
            // field that also has a place there is an error: the table would have overruled it.
            for (const L::RowWrite& write :
                 L::ApplyDataDriven(*skill, row.stats.ParseToSkillStatData(), row.upgrade->ParseToSkillUpgradeData())) {
                const YAML::Node written = NodeAt(e.data, write.path);
                if (!HasPlace(written)) continue;
                const std::string what = write.column == "row" ? "the row" : "the " + write.column;
                Error(e, written,
                      fmt::format("{} comes from {} of skill type {} in {}; set it there", write.path, what, type,
                                  write.fromUpgrades ? kSkillUpgradeTable : kSkillStatTable));
            }
        }
    }

    void ApplyHeroData() {
        // Collected first: tuning looks entries up, and the set does not grow meanwhile.
        std::vector<Entry*> heroes;
        for (Entry& e : set_.entries) {
            if (dynamic_cast<L::HeroConfig*>(e.asset.get())) heroes.push_back(&e);
        }
        for (Entry* e : heroes) {
            // The plain cast is allowed because the loop above kept only entries whose asset is a
            // HeroConfig.
            const int32_t type = static_cast<int32_t>(static_cast<L::HeroConfig&>(*e->asset).heroType);
            auto found = tables_.heroes.find(type);
            // An inactive row is as good as none here, since MakeStats made no stats asset the
            // hero could link to.
            if (found == tables_.heroes.end() || !found->second.tuning.active) {
                Error(*e, Child(e->data, "heroType"),
                      fmt::format("hero type {} has no active row in {}", type, kHeroStatTable));
                continue;
            }
            ApplyDataFromExcle(*e, found->second);
        }
    }

private:
    // A node knows its line but not its file, so the file is taken from the entry. A field that
    // was not written has no place, and the message then points at the whole entry.
    void Error(const Entry& e, const YAML::Node& at, std::string message) {
        set_.errors.emplace_back(HasPlace(at) ? YamlReader(e.place.file).PlaceOf(at) : e.place,
                                 fmt::format("{}: {}", e.What(), message));
    }

    // A field the table sets may not be written in the asset as well, or the two could differ.
    void FromTable(const Entry& e, std::string_view field, std::string_view column, const HeroRow& row) {
        // Only reports. The caller writes the table's number in either case, and the error keeps
        // the bundle from being built.
        if (const YAML::Node node = NodeAt(e.data, field); HasPlace(node)) {
            Error(e, node,
                  fmt::format("{} comes from the {} column of hero {} in {}; set it there", field, column,
                              row.tuning.heroType, tables_.statFile));
        }
    }

    // A weapon, skill or bullet takes one hero's numbers; a second hero would overwrite them.
    bool Claim(const Entry& part, const Entry& hero) {
        // The first hero keeps the asset. For a second one the result is false and the caller
        // stops there, before writing any of its numbers into the shared part.
        auto [at, fresh] = claimedBy_.emplace(part.guid, hero.guid);
        if (!fresh) {
            Error(part, YAML::Node(),
                  fmt::format("tuned from the rows of both {} and {}; give each hero a weapon of its own", at->second,
                              hero.guid));
        }
        return fresh;
    }

    // The hero's rows into its configuration, its weapon, the weapon's skill and its bullet; a field the rows set
    // may not be written in those assets as well.
    void ApplyDataFromExcle(Entry& e, const HeroRow& row) {
        // Works down the chain from hero to weapon to weapon skill to bullet. Each link is
        // followed only if it leads to an asset of the right type that no other hero has claimed;
        // otherwise the rest of the chain stays untuned.
        auto& hero = static_cast<L::HeroConfig&>(*e.asset);
        const int32_t type = static_cast<int32_t>(hero.heroType);
        const std::string stats = StatsGuid(type);
        // A hero may leave statsData out and have it filled in here. If it is written, it must
        // name the stats of its own type.
        if (hero.statsData.IsNone()) {
            hero.statsData.Guid = stats;
        } else if (hero.statsData.Guid != stats) {
            Error(e, Child(e.data, "statsData"),
                  fmt::format("statsData must be '{}', the stats made from its row of {}", stats, kHeroStatTable));
        }
        // Role and range class are compared but not set: the asset has to state them itself, and
        // state them as the table and RangeClassOf do.
        if (static_cast<int32_t>(hero.heroRole) != row.tuning.role) {
            Error(e, Child(e.data, "heroRole"),
                  fmt::format("heroRole {} differs from the role {} of {}", Base::EnumToString(hero.heroRole),
                              row.tuning.role, kHeroListTable));
        }
        if (hero.HeroRange != RangeClassOf(type)) {
            Error(e, Child(e.data, "HeroRange"),
                  fmt::format("hero type {} is of range class {}", type, Base::EnumToString(RangeClassOf(type))));
        }
        FromTable(e, "furyInfo.furyNeed", "furyCost", row);
        FromTable(e, "furyInfo.baseFuryRegen", "percentFuryRegen", row);
        if (HasPlace(Child(e.data, "heroUpgrade"))) {
            Error(
                e, Child(e.data, "heroUpgrade"),
                fmt::format("heroUpgrade comes from the row of hero {} in {}; set it there", type, kHeroUpgradeTable));
        }
        if (!row.upgrade) {
            Error(e, YAML::Node(), fmt::format("hero type {} has no row in {}", type, kHeroUpgradeTable));
        } else {
            hero.heroUpgrade = row.upgrade->ParseToUpgardeLockstep();
        }
        hero.furyInfo.furyNeed = L::FP::FromInt(row.stats.furyCost);
        hero.furyInfo.baseFuryRegen = FromFloat(row.stats.percentFuryRegen);

        Entry* weaponEntry = set_.Find(hero.weaponData.Guid);
        auto* weapon = weaponEntry ? dynamic_cast<L::WeaponData*>(weaponEntry->asset.get()) : nullptr;
        if (!weapon) return;  // the link check names a missing or wrong weapon
        if (!Claim(*weaponEntry, e)) return;
        // Pairs each weapon field with the column that sets it. A field assigned from the row
        // below needs its pair here, or a hand-written value would be overwritten without a
        // message.
        for (auto [field, column] : {std::pair{"TotalTrigger", "totalTrigger"},
                                     {"TriggerTime", "triggerTime"},
                                     {"Range", "wpRange"},
                                     {"TimeReload", "reloadTime"}}) {
            FromTable(*weaponEntry, field, column, row);
        }
        weapon->TotalTrigger = row.stats.totalTrigger;
        weapon->TriggerTime = FromFloat(row.stats.triggerTime);
        weapon->Range = row.tuning.wpRange;
        weapon->TimeReload = FromFloat(row.stats.reloadTime);

        Entry* skillEntry = set_.Find(weapon->skillWeapon.Guid);
        auto* skill = skillEntry ? dynamic_cast<L::SkillData*>(skillEntry->asset.get()) : nullptr;
        if (!skill || !Claim(*skillEntry, e)) return;
        FromTable(*skillEntry, "Range", "wpRange", row);
        FromTable(*skillEntry, "skillStatData.dmg", "wpDmg", row);
        // Weapon and skill take their range from the same column, so the two cannot drift apart.
        skill->Range = row.tuning.wpRange;
        skill->skillStatData.dmg = row.tuning.wpDmg;

        // A bullet is looked up only through a gun skill; for other weapon skills the tuning ends
        // here.
        auto* gun = dynamic_cast<L::GunSkillData*>(skill);
        Entry* bulletEntry = gun ? set_.Find(gun->bulletData.Guid) : nullptr;
        auto* bullet = bulletEntry ? dynamic_cast<L::BulletData*>(bulletEntry->asset.get()) : nullptr;
        if (!bullet || !Claim(*bulletEntry, e)) return;
        FromTable(*bulletEntry, "StartSpeed", "wpSpeed", row);
        FromTable(*bulletEntry, "MaxSpeed", "wpSpeed", row);
        bullet->StartSpeed = FromFloat(row.stats.wpSpeed);
        // Both speeds come from the one wpSpeed column, so the start speed always equals the top
        // speed. This is also the speed the tick check in Checker sees.
        bullet->MaxSpeed = bullet->StartSpeed;
    }

    AssetSet& set_;
    const Tables& tables_;
    std::map<std::string, std::string> claimedBy_;  // tuned asset -> the hero whose row tuned it
};

// ---- Checks ----------------------------------------------------------------------------------------------

void CheckLinks(AssetSet& set) {
    for (const Entry& e : set.entries) {
        std::vector<LinkUse> links;
        // The class lists its own links, each with the field, the GUID, the wanted type and a test
        // for it. This runs after tuning so that a filled-in statsData and the stats assets it
        // names are both there.
        e.kind->links(*e.asset, e.data, links);
        for (const LinkUse& link : links) {
            const Entry* target = set.Find(link.guid);
            std::string problem;
            if (!target) {
                problem = fmt::format("{} names '{}', which no asset has as its GUID", link.field, link.guid);
            } else if (!link.fits(target->asset.get())) {
                problem = fmt::format("{} wants a {}, but '{}' is a {}", link.field, link.wants, link.guid,
                                      target->className);
            } else {
                continue;
            }
            // A link the tuner filled in has no node in the source, so the entry's own place
            // stands in for it.
            set.errors.emplace_back(HasPlace(link.node) ? YamlReader(e.place.file).PlaceOf(link.node) : e.place,
                                    fmt::format("{}: {}", e.What(), problem));
        }
    }
}

// What the rules take for granted of the assets, and would otherwise find out mid-match.
class Checker {
public:
    Checker(AssetSet& set, int32_t maxSkillLevel) : set_(set), maxSkillLevel_(maxSkillLevel) {}

    // Goes over the set twice, because a hero may stand before its fury skill and the lookup by
    // skill type has to be complete first. Where several skills share a type, the first is the one
    // looked up.
    void Run() {
        std::map<L::SkillType, const L::SkillData*> skills;
        for (const Entry& e : set_.entries) {
            if (auto* skill = dynamic_cast<const L::SkillData*>(e.asset.get())) skills.emplace(skill->skillType, skill);
        }
        for (const Entry& e : set_.entries) {
            const L::Asset* a = e.asset.get();
            // Separate ifs, not a chain, so an asset that fits several of these types gets every
            // check that applies.
            if (auto* bullet = dynamic_cast<const L::BulletData*>(a)) Bullet(e, *bullet);
            if (auto* weapon = dynamic_cast<const L::WeaponChargeStepData*>(a)) ChargeWeapon(e, *weapon);
            if (auto* skill = dynamic_cast<const L::GunChargeStepSkillData*>(a)) ChargeSkill(e, *skill);
            if (auto* skill = dynamic_cast<const L::SkillData*>(a)) Skill(e, *skill);
            if (auto* hero = dynamic_cast<const L::HeroConfig*>(a)) {
                if (hero->furyInfo.furyNeed <= L::FP::_0) Problem(e, "furyInfo.furyNeed must be above 0");
                // A match gives every hero its fury's button; without data the button stays dead.
                auto fury = skills.find(hero->furyInfo.skillType);
                if (fury == skills.end() || !fury->second->IsFurrySkill) {
                    Problem(e, fmt::format("its fury {} has no fury skill data",
                                           Base::EnumToString(hero->furyInfo.skillType)));
                }
            }
        }
    }

private:
    void Problem(const Entry& e, std::string message) {
        set_.errors.emplace_back(e.place, fmt::format("{}: {}", e.What(), message));
    }

    void Bullet(const Entry& e, const L::BulletData& b) {
        // Arcing and delayed bullets end by their flight time; without it they fly on for good.
        const bool timed =
            dynamic_cast<const L::BulletProjectile*>(&b) || dynamic_cast<const L::Bullet2DProjectile*>(&b) ||
            dynamic_cast<const L::BulletBouncing*>(&b) || dynamic_cast<const L::BulletDelayMoveData*>(&b);
        if (timed && !b.isDestroyByTime) Problem(e, "a lobbed, bouncing or delayed bullet needs isDestroyByTime: true");
        // Hits are tested once a tick: a bullet that moves further than its own width plus a wall's in one
        // tick can pass through a hero or a wall untouched.
        L::FP diameter = L::FP::_0;
        if (b.ShapeConfig.Type == L::ShapeType::Circle) diameter = b.ShapeConfig.CircleRadius * L::FP::_2;
        if (b.ShapeConfig.Type == L::ShapeType::Box) {
            // The narrower side of the box counts. The extents are doubled like the radius, as
            // they too are measured from the centre.
            diameter = L::FPMath::Min(b.ShapeConfig.BoxExtents.X, b.ShapeConfig.BoxExtents.Y) * L::FP::_2;
        }
        const L::FP speed = L::FPMath::Max(b.StartSpeed, b.MaxSpeed);
        const L::FP step = speed / L::FP::FromInt(60);
        // A circle of radius 0.25 has a diameter of 0.5 and so must stay below 1.5 a tick. At
        // speed 90 the step is 90 / 60 = 1.5 and is refused; at 60 it is 1 and passes. Other
        // shapes keep a diameter of 0 and must move less than 1 a tick.
        if (step >= diameter + L::FP::_1) {
            Problem(e, fmt::format("speed {:.4g} moves {:.4g} a tick, not below its diameter {:.4g} plus a wall (1)",
                                   speed.AsDouble(), step.AsDouble(), diameter.AsDouble()));
        }
    }

    void ChargeWeapon(const Entry& e, const L::WeaponChargeStepData& w) {
        if (w.gunChargeSteps.empty()) {
            Problem(e, "a charge weapon needs gunChargeSteps, the time of each step");
            return;
        }
        for (L::FP t : w.gunChargeSteps) {
            if (t <= L::FP::_0) Problem(e, "every charge step needs a time above 0");
        }
        const Entry* skillEntry = set_.Find(w.skillWeapon.Guid);
        auto* skill = skillEntry ? dynamic_cast<const L::GunChargeStepSkillData*>(skillEntry->asset.get()) : nullptr;
        // Without a charge skill behind the link there are no step lists to compare.
        if (!skill) return;
        const std::size_t steps = w.gunChargeSteps.size();
        // The times, bullets and bonuses are parallel lists with one item per charge step. Three
        // times with two bullets would leave the last step without a bullet.
        if (skill->gunChargeSteps.size() != steps || skill->chargeDameUpPercent.size() != steps) {
            Problem(
                e, fmt::format("has {} charge steps, but its skill '{}' has {} step bullets and {} step bonuses", steps,
                               skillEntry->guid, skill->gunChargeSteps.size(), skill->chargeDameUpPercent.size()));
        }
    }

    void ChargeSkill(const Entry& e, const L::GunChargeStepSkillData& s) {
        // Tests the skill's two lists against each other, whether or not a charge weapon links to
        // the skill.
        if (s.gunChargeSteps.empty() || s.gunChargeSteps.size() != s.chargeDameUpPercent.size()) {
            Problem(e, fmt::format("needs one bullet and one bonus per charge step, has {} and {}",
                                   s.gunChargeSteps.size(), s.chargeDameUpPercent.size()));
        }
    }

    void Skill(const Entry& e, const L::SkillData& s) {
        // The two lists are judged apart: a stun in one and a freeze in the other is allowed.
        for (const auto* list : {&s.effectDataForEnemy, &s.effectDataForMine}) {
            const bool stun = L::SkillData::GetEffectByType(*list, L::AttrEffectType::EF_STUN) != nullptr;
            const bool freeze = L::SkillData::GetEffectByType(*list, L::AttrEffectType::EF_FREEZE) != nullptr;
            if (stun && freeze) Problem(e, "stuns and freezes at once; the two controls do not stack");
            for (const L::AttrEffectData& effect : *list) {
                // An empty text from CheckEffectData means that the effect is fine.
                if (std::string problem = L::AttrEffectRules::CheckEffectData(effect); !problem.empty())
                    Problem(e, problem);
            }
        }
        // The grapple and the upper cut run their own phases from the first tick and no casting countdown, so
        // a wind-up would leave them waiting for an activation that never comes.
        const bool ownPhases =
            dynamic_cast<const L::CloseUpSkillData*>(&s) || dynamic_cast<const L::UpercutSkillData*>(&s);
        const L::CastingEffectData& casting = s.castingEffectData;
        if (ownPhases && casting.type != L::AttrCastingEffectType::NONE &&
            casting.typeCasting == L::TypeCasting::CASTING_PREPARE) {
            Problem(e, "acts the moment it is cast: its casting must be none or CASTING_USE_SKILL");
        }
        // The ghost fade's return is offered only while the skill lasts, so it must outlive the dash.
        if (auto* ghost = dynamic_cast<const L::GhostFadeSkillData*>(&s)) {
            // The lowest speed gives the longest the dash can take. A range of 6 at speed 12 takes
            // 0.5 s, and an ActivationTime of exactly 0.5 is still refused. A speed of 0 or less
            // is not divided by and is refused below.
            const L::FP dash =
                ghost->moveInfo.MinSpeed > L::FP::_0 ? ghost->moveInfo.RangeMove / ghost->moveInfo.MinSpeed : L::FP::_0;
            if (ghost->moveInfo.MinSpeed <= L::FP::_0 || ghost->ActivationTime <= dash) {
                Problem(e, fmt::format("ActivationTime {:.4g} must outlast its dash of {:.4g} s (RangeMove / MinSpeed)",
                                       ghost->ActivationTime.AsDouble(), dash.AsDouble()));
            }
        }
        if ((s.IsFurrySkill || L::IsSelectableSkill(s.skillType)) && s.ReloadTime <= L::FP::_0) {
            Problem(e, "needs a cool-down (ReloadTime) above 0, or its button is ready again the tick after each cast");
        }
        // The loop below divides by the reload time, so skills without a cool-down leave here.
        if (s.ReloadTime <= L::FP::_0) return;
        // The cool-down of each level as the skill buttons compute it.
        const L::FP reload = s.ReloadTime;
        const L::FP cut = s.upgradeData.coolDown;
        // Levels count from 0 here and from 1 in the message. A plain skill with reload 10 and cut
        // 0.25 has 10 - 2.5 * k left, which is 0 at k = 4 and reported as level 5. A fury skill
        // adds the cut to its rate 1 / reload instead, so only a negative cut can fail: reload 4
        // with -0.125 reaches 0 at k = 2.
        for (int32_t level = 0; level < maxSkillLevel_; ++level) {
            const L::FP k = L::FP::FromInt(level);
            const bool positive =
                s.IsFurrySkill ? L::FP::_1 / reload + cut * k > L::FP::_0 : reload - reload * cut * k > L::FP::_0;
            if (!positive) {
                Problem(e, fmt::format("upgradeData.coolDown {:.4g} brings the cool-down to 0 by level {}",
                                       cut.AsDouble(), level + 1));
                // One message per skill is enough, as the levels after the first bad one would
                // mostly repeat it.
                return;
            }
        }
    }

    AssetSet& set_;
    int32_t maxSkillLevel_;
};

// Writes from the assets, not from the YAML nodes, so the numbers the tuner put in are part of the
// bundle.
Base::JsonValue Bundle(const AssetSet& set) {
    Base::JsonArray items;
    for (const Entry& e : set.entries) {
        Base::JsonObject item;
        item.emplace_back("class", Base::JsonValue(e.className));
        item.emplace_back("guid", Base::JsonValue(e.guid));
        if (!e.path.empty()) item.emplace_back("path", Base::JsonValue(e.path));
        item.emplace_back("data", e.kind->write(*e.asset));
        items.emplace_back(std::move(item));
    }
    return Base::JsonValue(std::move(items));
}

}  // namespace

ContentKind AssetKind() {
    ContentKind kind;
    kind.name = "assets";
    kind.match = "sim/";
    kind.what = "simulation data assets";
    // These are the six tables ReadTables asks for; a table added there belongs in this list too.
    kind.reads = {kHeroListTable,  kHeroStatTable,     kHeroUpgradeTable,
                  kSkillStatTable, kSkillUpgradeTable, kSkillCostTable};
    kind.build = [](const Source& source, std::vector<ContentError>& errors) -> std::vector<Output> {
        errors.emplace_back(SourcePlace{source.shown}, "simulation assets are built together, not one by one");
        return {};
    };
    kind.buildAll = [](const std::vector<Source>& sources, std::vector<ContentError>& errors) -> std::vector<Output> {
        AssetSet set(errors);
        for (const Source& source : sources) {
            // The tables arrive in the same list as the assets, and the prefix keeps them from
            // being read as asset lists.
            if (!source.path.starts_with("sim/")) continue;
            if (!source.yaml) {
                errors.emplace_back(SourcePlace{source.shown}, "expected a YAML file (.yaml)");
                continue;
            }
            set.ReadFile(source);
        }
        Tables tables;
        // If the tables cannot be read, tuning is skipped but the checks still run. They may then
        // report things that follow from it, such as a link to a stats asset that was not made.
        if (ReadTables(sources, tables, errors)) {
            Tuner tuner(set, tables);
            tuner.MakeStats();
            tuner.ApplyHeroData();
            tuner.ApplyDataSkill();
        }
        CheckLinks(set);
        Checker(set, tables.maxSkillLevel).Run();
        // The one place where errors stop the build, after all the stages have had their say.
        if (!errors.empty()) return {};
        std::string bundle = Bundle(set).ToText(true) + "\n";
        // The last word is the match's: its asset database must take the bundle as it is.
        try {
            // Loads the very text that is returned below into a database that is then dropped;
            // what counts is whether loading throws.
            L::AssetRegistry registry;
            L::RegisterMatchAssets(registry);
            L::AssetDatabase db;
            db.LoadBundle(registry, bundle);
        } catch (const std::exception& e) {
            errors.emplace_back(SourcePlace{ShownPath(sources, kAssetBundle)},
                                fmt::format("the match refuses the built bundle: {}", e.what()));
            return {};
        }
        return {Output{kAssetBundle, std::move(bundle)}};
    };
    return kind;
}

}  // namespace Content
