// What is structural about each of the five modes: the GUID its data asset has
// in the content (content/sim/modes.yaml holds the tuning, the items, zones,
// boxes and bombs), the map it is played on when nothing else is configured
// (the game's runtime configuration is), the file of each map, and its places
// and team size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

// Heroes in a match and heroes per team.
struct ModeLineUp {
    int32_t places = 0;
    int32_t teamSize = 0;
};
// Throws std::invalid_argument for a value that is no mode.
ModeLineUp LineUpOf(InGameMode mode);

struct ModePreset {
    std::string modeGuid;  // the mode's data asset in the simulation's bundle
    std::string mapGuid;
    std::string mapFile;  // in content/maps
};

// Throws std::invalid_argument for a value that is no mode.
ModePreset MakeModePreset(InGameMode mode);
// The file of a map the presets name by its GUID; empty for any other.
std::string MapFileOfGuid(std::string_view mapGuid);
// The mode whose data asset has this GUID; none for any other.
std::optional<InGameMode> ModeOfGuid(std::string_view modeGuid);

// The longest a match may last from its start to its end, in seconds.
inline constexpr int32_t kRejoinWindowSeconds = 240;
inline constexpr int32_t kTeamStarWindowSeconds = 180;
// The window of a mode.
inline constexpr int32_t WindowSecondsOf(InGameMode mode) {
    return mode == InGameMode::TEAM_COLLECT_STAR ? kTeamStarWindowSeconds : kRejoinWindowSeconds;
}

}  // namespace Lockstep
