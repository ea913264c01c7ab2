/*
 * Maps the five modes to their line-up, GUIDs and map file, and back from a GUID. The forward
 * lookups are switches; the reverse ones try kModes in order and compare against the same presets,
 * so the two directions cannot disagree.
 */
#include "sim/core/modes/mode_presets.h"

#include <stdexcept>

namespace Lockstep {

ModeLineUp LineUpOf(InGameMode mode) {
    switch (mode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return {6, 3};
        case InGameMode::KING:
            return {8, 1};
        // Places count heroes, not teams: {12, 1} is twelve lone heroes, {12, 2} six pairs and {6,
        // 3} two teams of three.
        case InGameMode::SOLO_SURVIVAL:
            return {12, 1};
        case InGameMode::DUAL_SURVIVAL:
            return {12, 2};
        case InGameMode::SQUAD_SURVIVAL:
            return {6, 3};
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    throw std::invalid_argument("no game mode " + std::to_string(static_cast<int>(mode)));
}

ModePreset MakeModePreset(InGameMode mode) {
    switch (mode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return {"mode-team-star", "mteamstar", "team_star.txt"};
        case InGameMode::KING:
            return {"mode-king", "mking", "king.txt"};
        case InGameMode::SOLO_SURVIVAL:
            return {"mode-solo", "msurvival", "survival.txt"};
        case InGameMode::DUAL_SURVIVAL:
            return {"mode-duo", "msurvival", "survival.txt"};
        case InGameMode::SQUAD_SURVIVAL:
            return {"mode-squad", "msurvival", "survival.txt"};
    }
    throw std::invalid_argument("no game mode " + std::to_string(static_cast<int>(mode)));
}

namespace {
// A mode left out of this list still has a preset, but the GUID lookups below would not find it.
constexpr InGameMode kModes[] = {InGameMode::TEAM_COLLECT_STAR, InGameMode::KING, InGameMode::SOLO_SURVIVAL,
                                 InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL};
}  // namespace

// The three survival modes share one map GUID. The first match is enough because they also name
// the same file.
std::string MapFileOfGuid(std::string_view mapGuid) {
    for (InGameMode mode : kModes) {
        ModePreset preset = MakeModePreset(mode);
        if (preset.mapGuid == mapGuid) return preset.mapFile;
    }
    return {};
}

std::optional<InGameMode> ModeOfGuid(std::string_view modeGuid) {
    for (InGameMode mode : kModes)
        if (MakeModePreset(mode).modeGuid == modeGuid) return mode;
    return std::nullopt;
}

}  // namespace Lockstep
