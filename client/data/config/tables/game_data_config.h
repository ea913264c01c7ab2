// The static configuration, read once at start from the content tables (the bundles, or a folder of table
// files): heroes, skills, upgrade costs, profile levels, skins, the league, the game modes, the runtime
// configuration of matches, the shop catalogue and colours (handed to the shop's look-up as they load), the
// shop and boxes of local-data play and the timings of the level-up gift; then the simulation's content, which
// the runtime configuration links and resolves and the heroes and skills read their match configurations from.
// Read-only afterwards but for the catalogue, which a login's server overlay changes; a table that cannot be
// read stops the start with a message naming the file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/config/data_local_config.h"
#include "client/data/config/level_up_flow_effect_config.h"
#include "client/data/config/lockstep_runtime_config.h"
#include "client/data/config/skin_config.h"
#include "client/data/config/tables/hero_tables.h"
#include "client/data/config/tables/skill_tables.h"
#include "client/data/config/tables/table_source.h"
#include "client/data/shop/shop_config.h"
#include "client/data/shop/shop_spr.h"
#include "rules/league.h"
#include "rules/profile_levels.h"
#include "rules/upgrade_costs.h"
#include "sim/match/match_assembly.h"

namespace Game {

struct GameModeConfig {
    InGameMode modeKey = InGameMode::TEAM_COLLECT_STAR;
    std::string localizedModeNameKey;
    std::string localizedModeRulesKey;
    bool hasMatchingModeOptions = false;
    int32_t maxBattleKeys = 0;
    int32_t bonusKeysPerPeriod = 0;
    bool hasAdsBonusKeys = false;
    int32_t adsBonusKeys = 0;
};
BOOST_DESCRIBE_STRUCT(GameModeConfig, (),
                      (modeKey, localizedModeNameKey, localizedModeRulesKey, hasMatchingModeOptions, maxBattleKeys,
                       bonusKeysPerPeriod, hasAdsBonusKeys, adsBonusKeys))

class GameDataConfig {
public:
    static GameDataConfig Load(const TableSource& tables);

    // The survival modes share one entry; the first entry of a mode wins; nothing (logged) for a mode without one.
    const GameModeConfig* GetGameModeConfig(InGameMode mode) const;
    // Reads the simulation's asset bundle (sim/assets.json): the runtime configuration links its heroes and
    // skills and answers from its game data; the hero and skill tables take their entries' match configurations.
    // Throws std::runtime_error naming `shownName`.
    void LoadSimContent(std::string_view assetsJson, const std::string& shownName);

    HeroDataConfig heroDataConfig;
    SkillDataConfig skillConfig;
    Rules::UpgradeItemConfig heroUpgradeConfig;
    Rules::UpgradeItemConfig skillUpgradeConfig;
    Rules::ProfileLevels profileLevels = Rules::ProfileLevels::FromRows({{1, 1}});
    std::vector<GameModeConfig> gameModeConfigs;
    SkinConfig skinConfig;
    Rules::ArenaConfig leagueSystemConfig;
    LockstepRuntimeConfig runtimeConfig;
    // Shared by the copies of the configuration and by the shop's look-up, so that all see one overlay.
    std::shared_ptr<ShopConfig> shopConfig = std::make_shared<ShopConfig>();
    ShopSpr shopSpr;
    DataLocalConfig dataLocalConfig;
    LevelUpFlowEffectConfig levelUpFlowEffectConfig;
    // Shared by the copies of the configuration, which all resolve in it.
    std::shared_ptr<const Lockstep::MatchRoster> simContent;
    // The hero and skill rows every match plays by: none but version 0 unless the remote configuration replaced a
    // match table.
    Lockstep::MatchTables matchTables;
};

}  // namespace Game
