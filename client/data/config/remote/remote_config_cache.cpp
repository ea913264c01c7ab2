/*
 * Answers lookups from the saved record and replaces that record when a changed reply arrives.
 */
#include "client/data/config/remote/remote_config_cache.h"

namespace Game {

RemoteConfigCache::RemoteConfigCache(std::filesystem::path folder)
    : SaveFile(std::move(folder), kFileName, "RemoteConfigCacheRecord") {}

// For a repeated key, emplace keeps the first value.
std::map<std::string, std::string> RemoteConfigCache::Values() const {
    std::map<std::string, std::string> values;
    for (const Protocol::RemoteValue& entry : DataModel().values) values.emplace(entry.key, entry.value);
    return values;
}

std::optional<std::string> RemoteConfigCache::Table(const std::string& file) const {
    for (const Protocol::RemoteTable& table : DataModel().tables)
        if (table.file == file) return table.content;
    return std::nullopt;
}

void RemoteConfigCache::Keep(const Protocol::RemoteConfigReply& reply) {
    if (reply.unchanged) return;
    // The record is replaced whole, so values or tables absent from the reply disappear; Save must
    // follow to write the new state.
    dataModel_ = {
        .version = reply.version, .tablesVersion = reply.tablesVersion, .values = reply.values, .tables = reply.tables};
    Save();
}

}  // namespace Game
