// One headless match of bots as the game would set it up: the mode's preset,
// its map baked from the text grid, and a runtime configuration drawn from the
// seed (heroes, skills, teams). The hero, skill and bot rules come from the
// roster the build carries; a part the build lacks is reported, never stood in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/modes/mode_services.h"
#include "sim/core/systems/match_systems.h"
#include "tools/sim/sync_test.h"

namespace Lockstep {

struct SimOptions {
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    int32_t seed = 1;
    BotLevel botLevel = BotLevel::GOLD;
    std::string mapFolder;  // where the mode's text map lies
    int32_t tickCap = 0;    // 0: the mode's window and a margin
};

struct MatchReport {
    InGameMode mode{};
    int32_t seed = 0;
    int32_t ticks = 0;
    bool gameOver = false;
    bool tickCapReached = false;
    uint64_t checksum = 0;
    std::string winner = "none";
    int32_t kills = 0;
    double seconds = 0;
    std::vector<std::string> lineUp;  // "index team hero skill skill"
    std::vector<std::string> errors;  // the first lines; the count goes on
    size_t errorsNotKept = 0;
    std::string ToJson() const;
};

// The hero configurations and rules a build can offer a match. It is empty
// until the hero, skill and bot code registers its parts.
struct MatchRoster {
    std::vector<std::pair<std::string, std::unique_ptr<DataAsset>>> assets;
    std::vector<HeroType> heroes;   // heroes that have a configuration among `assets`
    std::vector<SkillType> skills;  // skills that have data among `assets`
    MatchRules rules;
    std::unique_ptr<ModeServices> services;  // the hero operations the mode rules call
    std::vector<std::string> missing;        // parts the build lacks, in words
};
MatchRoster LoadRoster();

// Plays one match to game over or the tick cap; set-up failures and caught
// exceptions end up in `errors`.
MatchReport PlayMatch(const SimOptions& options);

struct SyncReport {
    MatchReport match;
    SyncTestResult sync;
};
SyncReport SyncTestMatch(const SimOptions& options, const SyncTestSettings& settings);

std::string ModeName(InGameMode mode);
std::optional<BotLevel> BotLevelFromName(const std::string& name);
// Throws std::invalid_argument for a name that is no mode.
InGameMode ModeFromName(const std::string& name);

}  // namespace Lockstep
