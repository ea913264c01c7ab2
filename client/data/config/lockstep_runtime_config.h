// Where every match's runtime configuration starts: the game data of each mode, the maps each mode is played
// on (by arena), the simulation settings and the map to fall back on (content/tables/runtime_config.yaml), and
// the hero and skill links of the simulation's content. ConvertRuntimeConfig gives a match everything but its
// players and bots, which matchmaking and the match flow add. The same data answers the match screens'
// questions of the default game data: play time, hero tilt, damage per level, super-star bonus, experience.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "platform/lockstep/math/fixed_point.h"
#include "rules/league.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Lockstep {
class AssetDatabase;
}  // namespace Lockstep

namespace Game {

struct GameDataByGameMode {
    Lockstep::InGameMode InGameMode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::string gameDataLink;
};
BOOST_DESCRIBE_STRUCT(GameDataByGameMode, (), (InGameMode, gameDataLink))

struct MapByArenaConfigInfo {
    Rules::ArenaType arenaType = Rules::ArenaType::RECRUIT;
    std::string mapLink;
};
BOOST_DESCRIBE_STRUCT(MapByArenaConfigInfo, (), (arenaType, mapLink))

struct MapArenaConfigByInGameMode {
    Lockstep::InGameMode IngameMode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::vector<MapByArenaConfigInfo> listMaps;
};
BOOST_DESCRIBE_STRUCT(MapArenaConfigByInGameMode, (), (IngameMode, listMaps))

// The table as it is stored. Without gameDataConfigs every mode plays the default game data.
struct RuntimeConfigFile {
    std::optional<std::vector<GameDataByGameMode>> gameDataConfigs;
    std::string defaultGameData;
    std::string baseZoneSpecLink;  // the safe zone's settings, as the table names them
    std::vector<MapArenaConfigByInGameMode> listMapByInGameMode;
    std::string simulationConfig;
    MapByArenaConfigInfo fallBackMap;
};
BOOST_DESCRIBE_STRUCT(RuntimeConfigFile, (),
                      (gameDataConfigs, defaultGameData, baseZoneSpecLink, listMapByInGameMode, simulationConfig,
                       fallBackMap))

// Local date and time in ticks of 100 ns since the year 1, the clock a match's seed is cut from.
int64_t LocalClockTicks();
// A seed from a clock in ticks: its low 32 bits, as a signed number.
int32_t SeedFromTicks(int64_t ticks);

// The experience shown for an in-match level and the progress toward the next. Entry k of the mode's experience
// table is what a hero of level k + 1 needs to level up, so a hero of level L has passed the first L - 1 entries
// whole and holds the progress times entry L - 1; at the top level, past the table's end, no fraction is left.
int32_t GetTotalExp(const std::vector<Lockstep::FP>& expLevel, int32_t level, float percent);

class LockstepRuntimeConfig {
public:
    LockstepRuntimeConfig() = default;
    explicit LockstepRuntimeConfig(RuntimeConfigFile file) : file_(std::move(file)) {}

    // Every mode listed needs at least one map: std::runtime_error naming the mode otherwise.
    static LockstepRuntimeConfig FromFile(RuntimeConfigFile file);

    const std::vector<Lockstep::HeroConfigLink>& ListHeroConfigLinks() const { return heroLinks_; }
    void ListHeroConfigLinks(std::vector<Lockstep::HeroConfigLink> links) { heroLinks_ = std::move(links); }
    const std::vector<Lockstep::SkillDataLink>& ListSkillDataLinks() const { return skillLinks_; }
    void ListSkillDataLinks(std::vector<Lockstep::SkillDataLink> links) { skillLinks_ = std::move(links); }
    // The simulation content the links and the game data are resolved in; it outlives this configuration.
    void SetContent(const Lockstep::AssetDatabase* content) { content_ = content; }
    // The clock the seeds are cut from; the local clock unless a test sets its own.
    void SetClock(std::function<int64_t()> ticks) { clock_ = std::move(ticks); }

    // The mode's game data; the default game data when the mode has none.
    std::string GetGameDataByGameMode(Lockstep::InGameMode mode) const;
    // Game data, hero and skill links, map, seed and simulation settings of a new match of the mode; its
    // players, bots and recording flags stay empty for the callers.
    Lockstep::RuntimeConfig ConvertRuntimeConfig(Lockstep::InGameMode ingameMode) const;
    // The mode's first map, whatever the player's arena; the fallback map for a mode without maps.
    std::string GetMapByArena(Lockstep::InGameMode ingameMode) const;
    MapByArenaConfigInfo GetMapConfigByArena(Lockstep::InGameMode ingameMode) const;
    // The first linked hero configuration of that type, or null (also without content).
    const Lockstep::HeroConfig* GetHeroConfig(Lockstep::HeroType type) const;

    // Questions of the default game data; 0 when it cannot be resolved.
    int32_t GetTotalExp(int32_t level, float percent) const;
    float GetTimePlay() const;
    float GetAngleTitled() const;
    float GetPercentDamageLevelUp() const;
    float PercentBonusSuperStar() const;

    const RuntimeConfigFile& File() const { return file_; }

private:
    const Lockstep::BaseGameData* DefaultGameData() const;
    const MapArenaConfigByInGameMode* MapsOf(Lockstep::InGameMode mode) const;

    RuntimeConfigFile file_;
    std::vector<Lockstep::HeroConfigLink> heroLinks_;
    std::vector<Lockstep::SkillDataLink> skillLinks_;
    const Lockstep::AssetDatabase* content_ = nullptr;
    std::function<int64_t()> clock_;
};

}  // namespace Game
