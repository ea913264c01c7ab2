#include "server/backend/config/remote_config.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/base/json_value.h"
#include "rules/league.h"
#include "rules/profile_levels.h"
#include "rules/skins.h"
#include "rules/upgrade_costs.h"
#include "server/backend/config/hero_rarity.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/match/match_tables.h"

namespace Server {

namespace {

constexpr std::string_view kValuePrefix = "remote.value.";
constexpr std::string_view kTablePrefix = "remote.table.";
constexpr std::string_view kVersion = "remote.version";
constexpr std::string_view kTablesVersion = "remote.tablesVersion";
// Every version of the match tables ever served, kept for the matches still played by them (the verifier's).
constexpr std::string_view kMatchTablesPrefix = "match_tables.";

// A match table is replaced like any other remote table; only its versions are kept apart.
static_assert(std::ranges::all_of(Lockstep::kMatchTableFiles, [](std::string_view file) {
    return std::ranges::find(Protocol::kRemoteTables, file) != Protocol::kRemoteTables.end();
}));

void RaiseVersion(Transaction& tx) {
    const RemoteConfig current = ReadRemoteConfig(tx);
    tx.Execute(
        "INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = "
        "excluded.value",
        {std::string(kVersion), std::to_string(current.version + 1)});
}

void Write(Transaction& tx, const std::string& name, const std::string& value) {
    tx.Execute(
        "INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = "
        "excluded.value",
        {name, value});
}

void Put(Transaction& tx, const std::string& name, const std::string& value) {
    Write(tx, name, value);
    RaiseVersion(tx);
}

bool IsTableName(const std::string& name) {
    return std::find(Protocol::kRemoteTables.begin(), Protocol::kRemoteTables.end(), name) !=
           Protocol::kRemoteTables.end();
}

bool IsMatchTable(const std::string& file) {
    return std::find(Lockstep::kMatchTableFiles.begin(), Lockstep::kMatchTableFiles.end(), file) !=
           Lockstep::kMatchTableFiles.end();
}

// The match tables changed with the version just raised: that version is theirs now, and what they hold at it is
// kept beside the others, as a JSON object of the replaced tables by file name ("" when none is).
void NewMatchTables(Transaction& tx) {
    const RemoteConfig config = ReadRemoteConfig(tx);
    Write(tx, std::string(kTablesVersion), std::to_string(config.version));
    Base::JsonObject replaced;
    for (std::string_view file : Lockstep::kMatchTableFiles)
        if (auto table = config.tables.find(std::string(file)); table != config.tables.end())
            replaced.emplace_back(std::string(file), Base::JsonValue(table->second));
    Write(tx, std::string(kMatchTablesPrefix) + std::to_string(config.version),
          replaced.empty() ? std::string() : Base::JsonValue(std::move(replaced)).ToText());
}

// A match table's rows as a match reads them; a skill table's with the other one, replaced or built.
void CheckMatchTable(Transaction& tx, const std::string& file, const std::string& content,
                     const ShippedTable& shipped) {
    if (file == Lockstep::kHeroStatsTable) {
        Lockstep::ReadMatchHeroRows(content);
        return;
    }
    if (file == Lockstep::kHeroUpgradesTable) {
        Lockstep::ReadMatchHeroUpgradeRows(content);
        return;
    }
    const RemoteConfig config = ReadRemoteConfig(tx);
    const std::string other(file == Lockstep::kSkillStatsTable ? Lockstep::kSkillUpgradesTable
                                                               : Lockstep::kSkillStatsTable);
    std::string otherContent;
    if (auto replaced = config.tables.find(other); replaced != config.tables.end())
        otherContent = replaced->second;
    else if (shipped)
        otherContent = shipped(other);
    else
        throw std::invalid_argument("'" + file + "' is read with the built " + other + ", which this server has not");
    if (file == Lockstep::kSkillStatsTable)
        Lockstep::ReadMatchSkillRows(content, otherContent);
    else
        Lockstep::ReadMatchSkillRows(otherContent, content);
}

// The hero list as the game joins it to the hero rows: each entry an object of a hero type, no type twice.
void CheckHeroList(const std::string& content) {
    const Base::JsonValue table = Base::ParseJson(content);
    const Base::JsonValue* list = table.Find("listHeroItemConfigs");
    if (!list || !list->IsArray() || list->AsArray().empty())
        throw std::invalid_argument("'heroes.json' lists no hero in listHeroItemConfigs");
    std::set<int64_t> seen;
    for (std::size_t i = 0; i < list->AsArray().size(); ++i) {
        const Base::JsonValue& row = list->AsArray()[i];
        const Base::JsonValue* type = row.IsObject() ? row.Find("heroType") : nullptr;
        if (!type || !type->IsNumber() || type->GetKind() == Base::JsonValue::Kind::Double || type->AsInt() < 0 ||
            type->AsInt() >= Lockstep::kHeroTypeCount)
            throw std::invalid_argument("'heroes.json' entry " + std::to_string(i) + " names no hero type");
        if (!seen.insert(type->AsInt()).second)
            throw std::invalid_argument("'heroes.json' lists hero " + std::to_string(type->AsInt()) + " twice");
    }
}

// A replaced table is read by the same reader that reads it at each request (the league, the level and upgrade
// cost tables in rules/, the hero list's rarities): what it could not read would fail every request that needs it.
// The skin table is read as every client reads it at its start.
void CheckServerReadTable(const std::string& file, const std::string& content) {
    try {
        if (file == "arenas.json")
            Rules::ArenaConfig::FromJson(content);
        else if (file == "profile_levels.json")
            Rules::ProfileLevels::FromJson(content);
        else if (file == "hero_upgrade_costs.json" || file == "skill_upgrade_costs.json")
            Rules::UpgradeItemConfig::FromJson(content);
        else if (file == "heroes.json")
            HeroRarity::FromJson(content);
        else if (file == "skins.json")
            Rules::ReadSkins(content);
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::invalid_argument("'" + file + "' cannot be read: " + e.what());
    }
}

}  // namespace

RemoteConfig ReadRemoteConfig(Transaction& tx) {
    RemoteConfig config;
    for (const auto& row : tx.Query("SELECT name, value FROM server_settings WHERE name LIKE 'remote.%'", {})) {
        const std::string name = row.Text(0);
        const std::string value = row.Text(1);
        if (name == kVersion)
            config.version = std::stoll(value);
        else if (name == kTablesVersion)
            config.tablesVersion = std::stoll(value);
        else if (name.starts_with(kValuePrefix))
            config.values[name.substr(kValuePrefix.size())] = value;
        else if (name.starts_with(kTablePrefix))
            config.tables[name.substr(kTablePrefix.size())] = value;
    }
    return config;
}

void SetRemoteValue(Transaction& tx, const std::string& key, const std::string& value) {
    Protocol::CheckRemoteValue(key, value);
    Put(tx, std::string(kValuePrefix) + key, value);
}

void SetRemoteTable(Transaction& tx, const std::string& file, const std::string& content, const ShippedTable& shipped) {
    Protocol::CheckRemoteTable(file, content);
    if (file == "heroes.json") CheckHeroList(content);
    CheckServerReadTable(file, content);
    if (IsMatchTable(file)) CheckMatchTable(tx, file, content, shipped);
    Put(tx, std::string(kTablePrefix) + file, content);
    if (IsMatchTable(file)) NewMatchTables(tx);
}

bool UnsetRemote(Transaction& tx, const std::string& keyOrFile) {
    const std::string name = std::string(IsTableName(keyOrFile) ? kTablePrefix : kValuePrefix) + keyOrFile;
    if (tx.Query("SELECT value FROM server_settings WHERE name = ?", {name}).empty()) return false;
    tx.Execute("DELETE FROM server_settings WHERE name = ?", {name});
    RaiseVersion(tx);
    if (IsMatchTable(keyOrFile)) NewMatchTables(tx);
    return true;
}

std::optional<std::map<std::string, std::string>> ReadMatchTables(Transaction& tx, int64_t version) {
    const auto rows = tx.Query("SELECT value FROM server_settings WHERE name = ?",
                               {std::string(kMatchTablesPrefix) + std::to_string(version)});
    if (rows.empty()) return std::nullopt;
    std::map<std::string, std::string> replaced;
    const std::string kept = rows.front().Text(0);
    if (kept.empty()) return replaced;
    const Base::JsonValue tables = Base::ParseJson(kept);
    // A version kept before the skill tables were served holds the hero table itself.
    if (tables.Find("heroStats")) {
        replaced.emplace(std::string(Lockstep::kHeroStatsTable), kept);
        return replaced;
    }
    for (const auto& [file, content] : tables.AsObject()) replaced.emplace(file, content.AsString());
    return replaced;
}

Protocol::RemoteConfigReply AnswerRemoteConfig(const RemoteConfig& config, int64_t heldVersion) {
    Protocol::RemoteConfigReply reply;
    reply.version = config.version;
    reply.tablesVersion = config.tablesVersion;
    if (heldVersion == config.version) {
        reply.unchanged = true;
        return reply;
    }
    for (const auto& [key, value] : config.values) reply.values.push_back({key, value});
    for (const auto& [file, content] : config.tables) reply.tables.push_back({file, content});
    return reply;
}

}  // namespace Server
