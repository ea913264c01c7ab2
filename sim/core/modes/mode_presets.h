// The tuned mode assets of the five modes, with the item, zone, box and bomb
// assets their links name and the map each is played on. Until the content
// build carries this tuning as data, matches, tools and tests take it from
// here; every asset comes with its GUID, ready for the asset database.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/frame/assets/game_mode_data.h"

namespace Lockstep {

// Heroes in a match and heroes per team.
struct ModeLineUp {
    int32_t places = 0;
    int32_t teamSize = 0;
};
// Throws std::invalid_argument for a value that is no mode.
ModeLineUp LineUpOf(InGameMode mode);

struct ModePreset {
    std::string modeGuid;
    std::unique_ptr<BaseGameData> mode;
    std::vector<std::pair<std::string, std::unique_ptr<DataAsset>>> assets;  // what the mode links to
    std::string mapGuid;
    std::string mapFile;  // in content/maps
};

// Throws std::invalid_argument for a value that is no mode.
ModePreset MakeModePreset(InGameMode mode);

// The longest a match may last from its start to its end, in seconds.
inline constexpr int32_t kRejoinWindowSeconds = 240;
inline constexpr int32_t kTeamStarWindowSeconds = 180;

}  // namespace Lockstep
