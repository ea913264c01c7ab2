/*
 * Loads the game's tables from one folder into a single config and looks up the settings of a game
 * mode. The first table that fails throws out of Load, so no partly filled config is returned.
 */
#include "client/data/config/game_data_config.h"

#include "client/data/config/table_file.h"
#include "client/data/config/table_files.h"
#include "platform/base/log.h"

namespace Game {

namespace {
std::string ReadText(const std::filesystem::path& file) {
    Base::FileResult<std::string> bytes = Base::ReadFile(file);
    if (!bytes) throw std::runtime_error(bytes.Error().message);
    return *bytes;
}

// Reading happens inside the try, so a missing file and a refused content both get the path in
// front. Exceptions not derived from std::runtime_error pass through unchanged.
template <class F>
auto Named(const std::filesystem::path& file, F&& read) {
    try {
        return read(ReadText(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}
}  // namespace

GameDataConfig GameDataConfig::Load(const std::filesystem::path& tablesFolder) {
    GameDataConfig config;
    config.profileLevels = Named(tablesFolder / "profile_levels.json", Rules::ProfileLevels::FromJson);
    config.skillConfig = SkillDataConfig::Load(tablesFolder);
    config.heroDataConfig = HeroDataConfig::Load(tablesFolder);
    config.heroUpgradeConfig = Named(tablesFolder / "hero_upgrade_costs.json", Rules::UpgradeCosts::FromJson);
    config.skillUpgradeConfig = Named(tablesFolder / "skill_upgrade_costs.json", Rules::UpgradeCosts::FromJson);
    config.skinConfig = SkinConfig::Load(tablesFolder);
    config.leagueSystemConfig = Named(tablesFolder / "arenas.json", Rules::League::FromJson);
    config.gameModeConfigs = ReadTable<GameModeFile>(tablesFolder / "game_modes.json").gameModeConfigs;
    return config;
}

// The pointer leads into gameModeConfigs and lasts only as long as that list is unchanged; callers
// must expect null.
const GameModeConfig* GameDataConfig::GetGameModeConfig(InGameMode mode) const {
    // Duo and squad survival share the solo entry. If it is missing, the log names SOLO_SURVIVAL
    // even when SQUAD_SURVIVAL was asked for.
    if (mode == InGameMode::DUAL_SURVIVAL || mode == InGameMode::SQUAD_SURVIVAL) mode = InGameMode::SOLO_SURVIVAL;
    for (const auto& entry : gameModeConfigs) {
        if (entry.modeKey == mode) return &entry;
    }
    Base::Log::Error("Error - Cannot get config of game mode: {}", Base::EnumToString(mode));
    return nullptr;
}

}  // namespace Game
