/*
 * Builds the whole configuration in two stages. Load reads the tables one after another into a
 * local value and returns it only when every step has succeeded, so a throw leaves no half-filled
 * configuration behind. LoadSimContent then parses the simulation's assets and points the runtime,
 * skill and hero parts into them. Those parts hold on to the content by address, which is why
 * simContent shares its ownership.
 */
#include "client/data/config/tables/game_data_config.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/ranges.h>

#include "client/data/config/tables/table_file.h"
#include "client/data/config/tables/table_files.h"
#include "platform/base/log.h"

namespace Game {

namespace {
// Runs a parser on a table's bytes and puts the table's name in front of its message. The read
// stays outside the try, so an error thrown by Read itself passes through unchanged.
template <class F>
auto Named(const TableSource& tables, const std::string& file, F&& read) {
    std::string bytes = tables.Read(file);
    try {
        return read(bytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(tables.NameOf(file) + ": " + e.what());
    }
}
}  // namespace

GameDataConfig GameDataConfig::Load(const TableSource& tables) {
    GameDataConfig config;
    config.profileLevels = Named(tables, "profile_levels.json", Rules::ProfileLevels::FromJson);
    config.skillConfig = SkillDataConfig::Load(tables);
    config.heroDataConfig = HeroDataConfig::Load(tables);
    config.heroUpgradeConfig = Named(tables, "hero_upgrade_costs.json", Rules::UpgradeItemConfig::FromJson);
    config.skillUpgradeConfig = Named(tables, "skill_upgrade_costs.json", Rules::UpgradeItemConfig::FromJson);
    config.skinConfig = SkinConfig::Load(tables);
    config.leagueSystemConfig = Named(tables, "arenas.json", Rules::ArenaConfig::FromJson);
    config.gameModeConfigs = ReadTable<GameModeFile>(tables, "game_modes.json").gameModeConfigs;
    config.runtimeConfig = Named(tables, "runtime_config.json", [](const std::string& bytes) {
        return LockstepRuntimeConfig::FromFile(Base::ReadJson<RuntimeConfigFile>(bytes));
    });
    config.dataLocalConfig = ReadTable<DataLocalConfig>(tables, "local_data.json");
    config.dataLocalConfig.ExtractKeys();
    config.shopConfig = std::make_shared<ShopConfig>(ReadTable<ShopConfig>(tables, "shop.json"));
    config.shopSpr = ReadTable<ShopSpr>(tables, "shop_colors.json");
    config.levelUpFlowEffectConfig = ReadTable<LevelUpFlowEffectConfig>(tables, "level_up_flow_effect.json");
    // All problems go into one message, joined by "; ", so a single run shows every fault of the
    // table.
    if (const std::vector<std::string> problems = config.levelUpFlowEffectConfig.Check(); !problems.empty())
        throw std::runtime_error(
            fmt::format("{}: {}", tables.NameOf("level_up_flow_effect.json"), fmt::join(problems, "; ")));
    return config;
}

void GameDataConfig::LoadSimContent(std::string_view assetsJson, const std::string& shownName) {
    auto content = std::make_shared<Lockstep::MatchRoster>();
    // Everything that can fail on bad JSON happens on the local roster, before any member is
    // touched.
    Lockstep::LoadRoster(assetsJson, shownName, *content);
    // The screens read the skills' effects off the same data the matches play: the served rows over the built.
    Lockstep::ApplyMatchTables(content->assets, matchTables);
    runtimeConfig.ListHeroConfigLinks(Lockstep::HeroLinksOf(content->assets));
    runtimeConfig.ListSkillDataLinks(Lockstep::SkillLinksOf(content->assets));
    runtimeConfig.SetContent(&content->assets);
    skillConfig.AttachSimData(content->assets);
    heroDataConfig.AttachSimData(content->assets);
    // Moving the pointer leaves the roster where it is, so the addresses handed out above stay
    // valid. An earlier roster is let go only now, after the links to it were replaced.
    simContent = std::move(content);
}

const GameModeConfig* GameDataConfig::GetGameModeConfig(InGameMode mode) const {
    // The mode is replaced before the search, so a missing entry for DUAL_SURVIVAL is logged as
    // SOLO_SURVIVAL.
    if (mode == InGameMode::DUAL_SURVIVAL || mode == InGameMode::SQUAD_SURVIVAL) mode = InGameMode::SOLO_SURVIVAL;
    for (const auto& entry : gameModeConfigs) {
        if (entry.modeKey == mode) return &entry;
    }
    Base::Log::Error("Error - Cannot get config of game mode: {}", Base::EnumToString(mode));
    return nullptr;
}

}  // namespace Game
