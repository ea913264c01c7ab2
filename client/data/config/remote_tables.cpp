/*
 * Loads the game data from the shipped tables with the remote configuration's replacements laid
 * over them file by file. The overlay is taken whole or not at all: if that load throws,
 * everything is loaded again from the shipped tables.
 */
#include "client/data/config/remote_tables.h"

#include <exception>

#include "client/data/config/remote_config_cache.h"
#include "platform/base/log.h"

namespace Game {

GameDataConfig LoadGameData(const RemoteConfigCache& cache,
                            const std::function<std::string(const std::string& file)>& readShipped) {
    const TableSource shipped(readShipped, "tables");
    if (cache.DataModel().tables.empty()) return GameDataConfig::Load(shipped);
    const TableSource overlaid(
        [&cache, &readShipped](const std::string& file) {
            // A file the configuration does not replace falls through to the shipped one, so a
            // partial set of replacements is enough.
            if (std::optional<std::string> replaced = cache.Table(file)) return *replaced;
            return readShipped(file);
        },
        "tables (remote configuration " + std::to_string(cache.Version()) + ")");
    try {
        GameDataConfig config = GameDataConfig::Load(overlaid);
        // Logged only after the load succeeded, so a rejected configuration never appears as
        // applied.
        for (const Protocol::RemoteTable& table : cache.DataModel().tables)
            Base::Log::Info("table {} as the remote configuration {} gave it", table.file, cache.Version());
        return config;
    } catch (const std::exception& e) {
        Base::Log::Warn("the remote configuration's tables do not load ({}); the shipped tables stand", e.what());
        // This load is outside the try, so a fault in the shipped tables reaches the caller.
        return GameDataConfig::Load(shipped);
    }
}

}  // namespace Game
