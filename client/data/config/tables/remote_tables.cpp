/*
 * Chooses file by file between a cached replacement and the shipped reader, then parses the whole
 * configuration through that choice. The match tables are read in the same try block, so a failure
 * of either reading discards both and starts again from the shipped source alone.
 */
#include "client/data/config/tables/remote_tables.h"

#include <exception>

#include "client/data/config/remote/remote_config_cache.h"
#include "platform/base/log.h"

namespace Game {

GameDataConfig LoadGameData(const RemoteConfigCache& cache,
                            const std::function<std::string(const std::string& file)>& readShipped) {
    const TableSource shipped(readShipped, "tables");
    // With nothing replaced this returns early, so matchTables stays as Load leaves it.
    if (cache.DataModel().tables.empty()) return GameDataConfig::Load(shipped);
    // The reader holds both arguments by reference, so this source must not be used after they are
    // gone.
    const TableSource overlaid(
        [&cache, &readShipped](const std::string& file) {
            if (std::optional<std::string> replaced = cache.Table(file)) return *replaced;
            return readShipped(file);
        },
        "tables (remote configuration " + std::to_string(cache.Version()) + ")");
    try {
        GameDataConfig config = GameDataConfig::Load(overlaid);
        // The matches play the replaced hero and skill rows as the server's verifier reads them, under their
        // version.
        config.matchTables = Lockstep::ReadMatchTables(
            static_cast<uint32_t>(cache.DataModel().tablesVersion),
            [&cache](std::string_view file) { return cache.Table(std::string(file)); },
            [&readShipped](std::string_view file) { return readShipped(std::string(file)); });
        for (const Protocol::RemoteTable& table : cache.DataModel().tables)
            Base::Log::Info("table {} as the remote configuration {} gave it", table.file, cache.Version());
        if (config.matchTables.version != 0)
            Base::Log::Info("matches play the tables of version {}", config.matchTables.version);
        return config;
    } catch (const std::exception& e) {
        Base::Log::Warn("the remote configuration's tables do not load ({}); the shipped tables stand", e.what());
        // This second load runs outside the try block, so its exceptions reach the caller.
        return GameDataConfig::Load(shipped);
    }
}

}  // namespace Game
