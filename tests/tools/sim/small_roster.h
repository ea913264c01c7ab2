#pragma once
// Headless matches over the small roster of tests/tools/sim/small_roster.json on the game's maps: quick to build,
// for the tests that play whole matches.

#include <cstdint>

#include "tools/sim/sim_match.h"

namespace Lockstep::test {

inline constexpr char kSmallRoster[] = FRACAS_SOURCE_DIR "/tests/tools/sim/small_roster.json";
inline constexpr char kMapFolder[] = FRACAS_SOURCE_DIR "/content/maps";

// A match of `mode` for `players` real players, its bots drawn from `seed`.
inline SimOptions SmallRosterMatch(InGameMode mode, int32_t seed, int32_t players) {
    SimOptions o;
    o.mode = mode;
    o.seed = seed;
    o.players = players;
    o.contentPath = kSmallRoster;
    o.mapFolder = kMapFolder;
    return o;
}

}  // namespace Lockstep::test
