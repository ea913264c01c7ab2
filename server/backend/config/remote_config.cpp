#include "server/backend/config/remote_config.h"

#include <algorithm>
#include <stdexcept>

namespace Server {

namespace {

constexpr std::string_view kValuePrefix = "remote.value.";
constexpr std::string_view kTablePrefix = "remote.table.";
constexpr std::string_view kVersion = "remote.version";

void RaiseVersion(Transaction& tx) {
    const RemoteConfig current = ReadRemoteConfig(tx);
    tx.Execute(
        "INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = "
        "excluded.value",
        {std::string(kVersion), std::to_string(current.version + 1)});
}

void Put(Transaction& tx, const std::string& name, const std::string& value) {
    tx.Execute(
        "INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = "
        "excluded.value",
        {name, value});
    RaiseVersion(tx);
}

bool IsTableName(const std::string& name) {
    return std::find(Protocol::kRemoteTables.begin(), Protocol::kRemoteTables.end(), name) !=
           Protocol::kRemoteTables.end();
}

}  // namespace

RemoteConfig ReadRemoteConfig(Transaction& tx) {
    RemoteConfig config;
    for (const auto& row : tx.Query("SELECT name, value FROM server_settings WHERE name LIKE 'remote.%'", {})) {
        const std::string name = row.Text(0);
        const std::string value = row.Text(1);
        if (name == kVersion)
            config.version = std::stoll(value);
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

void SetRemoteTable(Transaction& tx, const std::string& file, const std::string& content) {
    Protocol::CheckRemoteTable(file, content);
    Put(tx, std::string(kTablePrefix) + file, content);
}

bool UnsetRemote(Transaction& tx, const std::string& keyOrFile) {
    const std::string name = std::string(IsTableName(keyOrFile) ? kTablePrefix : kValuePrefix) + keyOrFile;
    if (tx.Query("SELECT value FROM server_settings WHERE name = ?", {name}).empty()) return false;
    tx.Execute("DELETE FROM server_settings WHERE name = ?", {name});
    RaiseVersion(tx);
    return true;
}

Protocol::RemoteConfigReply AnswerRemoteConfig(const RemoteConfig& config, int64_t heldVersion) {
    Protocol::RemoteConfigReply reply;
    reply.version = config.version;
    if (heldVersion == config.version) {
        reply.unchanged = true;
        return reply;
    }
    for (const auto& [key, value] : config.values) reply.values.push_back({key, value});
    for (const auto& [file, content] : config.tables) reply.tables.push_back({file, content});
    return reply;
}

}  // namespace Server
