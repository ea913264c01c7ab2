#pragma once
// The shipped tables with the match's content, as the game reads them at start.

#include <filesystem>
#include <stdexcept>

#include "client/data/config/tables/game_data_config.h"
#include "platform/base/file_io.h"

namespace GameTest {

inline Game::GameDataConfig ShippedGameData() {
    const std::filesystem::path content(FRACAS_CONTENT_FILES);
    Game::GameDataConfig config = Game::GameDataConfig::Load(content / "tables");
    const auto assets = Base::ReadFile(content / "sim" / "assets.json");
    if (!assets) throw std::runtime_error("the built content has no readable sim/assets.json");
    config.LoadSimContent(*assets, "sim/assets.json");
    return config;
}

}  // namespace GameTest
