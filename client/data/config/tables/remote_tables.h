// The static configuration read from the shipped tables with the ones the backend's remote configuration replaced
// (kept at the last fetch) over them. Replaced tables that do not load give way to the shipped ones, all of them
// together, so that a bad table on the server never stops a start and never mixes with a part of itself.
#pragma once

#include <functional>
#include <string>

#include "client/data/config/tables/game_data_config.h"

namespace Game {

class RemoteConfigCache;

// `readShipped` reads a shipped table by its file name ("arenas.json"); a shipped table that cannot be read
// throws as GameDataConfig::Load does.
GameDataConfig LoadGameData(const RemoteConfigCache& cache,
                            const std::function<std::string(const std::string& file)>& readShipped);

}  // namespace Game
