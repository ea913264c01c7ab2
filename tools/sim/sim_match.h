// One headless match as the game would set it up: the mode's preset, its map
// baked from the text grid, and a runtime configuration drawn from the seed
// (heroes, skills, teams), on the real rules of a match and the heroes, skills
// and bots of the built content. The first places may be real players, whose
// frames a lockstep runner makes through Factory().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"
#include "platform/lockstep/runner/frame_base.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/core/systems/match_systems.h"
#include "tools/sim/sync_test.h"

namespace Lockstep {

struct SimOptions {
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    int32_t seed = 1;
    BotLevel botLevel = BotLevel::GOLD;
    std::string mapFolder;    // where the mode's text map lies
    std::string contentPath;  // the simulation's asset bundle of the built content
    int32_t tickCap = 0;      // 0: the mode's window and a margin
    // The first places are real players, driven by the runner's slots
    // 0 .. players - 1 (place i is slot i); bots take the rest.
    int32_t players = 0;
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

// The heroes and skills the built content offers a match: the simulation's
// asset bundle, read into an asset database through the match's registry.
struct MatchRoster {
    AssetDatabase assets;
    std::vector<HeroType> heroes;   // heroes with a configuration, in GUID order
    std::vector<SkillType> skills;  // selectable skills with data
};
// Throws std::runtime_error naming the file for a missing or refused bundle.
void LoadRoster(const std::string& bundlePath, MatchRoster& roster);

// One match set up from options: the preset, the baked map, the content's
// roster and a configuration drawn from the seed, on the shared rule set. It
// outlives every frame it makes. Throws std::runtime_error for content or a
// map it cannot use, and std::invalid_argument for more players than places.
class HeadlessMatch {
public:
    HeadlessMatch(const SimOptions& options, SimLog& log, std::vector<std::string>* lineUp = nullptr);
    ~HeadlessMatch();

    std::unique_ptr<Frame> NewFrame();
    // The runner's factory. The runner's settings must give Assets() (a
    // frame made on other assets is refused with std::invalid_argument) and
    // the player count (the real players).
    FrameFactory Factory();
    const AssetDatabase& Assets() const { return roster.assets; }
    int32_t PlayerCount() const { return options.players; }
    // The configured entry of the player at a runner slot; std::out_of_range
    // for a slot no player has.
    const RuntimePlayer& Player(int32_t slot) const;
    // What that player sends into the match to take its hero (the server
    // appends its actor id before the frame reads it).
    std::vector<uint8_t> PlayerData(int32_t slot) const;
    // The tick cap of the options, else the mode's window and a margin.
    int32_t TickCap() const;
    // A tick's input with no real player's: only its number.
    static TickInput Input(int32_t tick);
    const RuntimeConfig& Config() const { return config; }

private:
    void DrawConfig(std::vector<std::string>* lineUp);

    SimOptions options;
    ModePreset preset;
    MatchRoster roster;
    BakedMap baked;
    StaticColliderSet statics;
    PhysicsLayers layers;
    RuntimeConfig config;
    FrameContext context;
    std::unique_ptr<MatchSystems> match;
};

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
