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
#include <utility>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"
#include "platform/lockstep/runner/frame_base.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/core/systems/match_systems.h"
#include "sim/match/match_assembly.h"
#include "tools/sim/random_hand.h"
#include "tools/sim/sync_test.h"

namespace Lockstep {

struct SimOptions {
    InGameMode mode = InGameMode::TEAM_COLLECT_STAR;
    int32_t seed = 1;
    BotLevel botLevel = BotLevel::GOLD;
    // The bot level of the blue (first) and red (second) team, when they differ from botLevel.
    std::optional<BotLevel> blueLevel;
    std::optional<BotLevel> redLevel;
    std::string mapFolder;    // where the mode's text map lies
    std::string contentPath;  // the simulation's asset bundle of the built content
    MatchTables tables;       // hero rows played over the content's; none: the content's own
    int32_t tickCap = 0;      // 0: the mode's window and a margin
    // The first places are real players, driven by the runner's slots
    // 0 .. players - 1 (place i is slot i); bots take the rest.
    int32_t players = 0;
    // Every place is a real player on a RandomHand seeded from the match's
    // seed and the place, whose inputs InputOf gives (players is then ignored).
    bool randomInputs = false;
    // Line-ups in turn through the roster instead of drawn: with P places, place
    // i of the match of seed N takes hero number N*P + i and skills 2(N*P + i)
    // and 2(N*P + i) + 1, each counted round the roster, so that K seeds in a row
    // hold every hero (and so every fury) once K*P reaches the heroes, and every
    // selectable skill once 2*K*P reaches the skills.
    bool coverRoster = false;
};

// How much the roster offers: heroes, selectable skills and the heroes' furies.
struct RosterCounts {
    int32_t heroes = 0;
    int32_t skills = 0;
    int32_t furies = 0;
};

// One place of a played match, for the summary by hero, skill and side.
struct PlaceResult {
    TeamId team{};
    HeroType hero{};
    SkillType skill1{};
    SkillType skill2{};
    SkillType fury{};  // the hero's, from its configuration
    bool won = false;
};

struct MatchReport {
    InGameMode mode{};
    int32_t seed = 0;
    int32_t ticks = 0;
    bool gameOver = false;
    bool tickCapReached = false;
    uint64_t checksum = 0;
    std::string winner = "none";
    // The blue and the red team's stars at the end, in team star only.
    std::optional<std::pair<int32_t, int32_t>> stars;
    int32_t kills = 0;
    double seconds = 0;
    // The longest time, in seconds, that a living bot free to act, out of a
    // bush and its base, neither moved nor attacked.
    double longestStallS = 0;
    // How long a hero carried the super star (the crown in king mode), and
    // how often it changed hands.
    double heldS = 0;
    int32_t pickups = 0;
    std::vector<std::string> lineUp;  // "index team hero skill skill"
    std::vector<PlaceResult> places;
    std::vector<std::string> errors;  // the first lines; the count goes on
    size_t errorsNotKept = 0;
    // Ticks on which a pool had no slot for what a rule asked, counted once a
    // tick and pool however often the tick is played again; each is an error too.
    int32_t poolDry = 0;
    // The most dynamic items (stars, crowns, drops) the map held at once, against the pool's room.
    int32_t peakDynamicItems = 0;
    RosterCounts roster;
    std::string ToJson() const;
};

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
    const AssetDatabase& Assets() const { return match->Assets(); }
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
    // The input of a tick (from 1) of this match: with random inputs every
    // player's hand drawn up to that tick, the players' data riding on tick 1;
    // else Input(tick). Asking again gives the same input.
    TickInput InputOf(int32_t tick);
    const RuntimeConfig& Config() const { return match->Config(); }
    // The drawn places, in place order, before any result.
    const std::vector<PlaceResult>& Places() const { return drawn; }
    RosterCounts Counts() const;

private:
    void DrawConfig(std::vector<std::string>* lineUp);

    SimOptions options;
    std::vector<RandomHand> hands;
    std::vector<std::vector<Lockstep::Input>> handInputs;  // [tick - 1][player]
    std::unique_ptr<MatchAssembly> match;
    std::vector<PlaceResult> drawn;
    FrameContext context;
};

// Plays one match to game over or the tick cap; set-up failures and caught
// exceptions end up in `errors`.
MatchReport PlayMatch(const SimOptions& options);

struct SyncReport {
    MatchReport match;
    SyncTestResult sync;
};
SyncReport SyncTestMatch(const SimOptions& options, const SyncTestSettings& settings);

// The results of many matches: by hero, by skill and by side, with the share
// each won of the matches it played; a match that did not end counts for no side.
std::string SummaryTable(const std::vector<MatchReport>& reports);

// Which heroes, selectable skills and furies of the roster the line-ups of
// these matches held, as one line: "roster covered: heroes 16/16, skills
// 18/18, furies 16/16" (held / offered).
std::string CoverageLine(const std::vector<MatchReport>& reports);

std::optional<BotLevel> BotLevelFromName(const std::string& name);

}  // namespace Lockstep
