// The game's graphics level (low, medium, high): chosen on the first run from the device's memory, kept in
// the user status file from then on, and the level a match is played at (the tutorial always at medium).
// The engine's side is reached through hooks, so that the choice is made in one place whatever applies it;
// the frame rate is fixed at 60. EffectGraphicSetting switches the parts of an effect that belong to one
// level on and the others off.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/data/config/graphics/graphics_type.h"

namespace Engine {
class Object;
}

namespace Game {

class UserStatusDataManager;

class GraphicsManager {
public:
    static constexpr int kTargetFrameRate = 60;
    // More memory than this (in MB) chooses high, more than kMediumAbove medium, else low.
    static constexpr int kHighAbove = 3071;
    static constexpr int kMediumAbove = 2048;

    struct Engine {
        std::function<int()> systemMemoryMB;
        std::function<int()> qualityLevel;                               // the engine's current level
        std::function<void(int level, bool expensive)> setQualityLevel;  // applies a level
        std::function<void(int fps)> setTargetFrameRate;
    };

    GraphicsManager(UserStatusDataManager& status, Engine engine) : status_(status), engine_(std::move(engine)) {}

    static GraphicsType LevelForMemory(int megabytes);
    // Once the user status file is loaded: the stored level, or on the first run (or when the stored one is no
    // level) the memory's.
    void ParseSettingGraphic();
    // The player's choice: applied at once and stored. Throws std::out_of_range for no level.
    void SetQualityLevel(int level);
    int CurrentQualityLevel() const { return currentQualityLevel; }
    // The level a match plays at, fixed when it starts.
    GraphicsType MatchLevel(bool tutorial) const;

private:
    UserStatusDataManager& status_;
    Engine engine_;
    int currentQualityLevel = static_cast<int>(GraphicsType::MEDIUM);
};

// The parts of an effect that exist at one level only.
struct FX_GraphicSetting {
    GraphicsType type = GraphicsType::HIGH;
    std::vector<::Engine::Object*> listObjectSetting;
};

struct EffectGraphicSetting {
    std::vector<FX_GraphicSetting> listObjectSettingHigh;
    // In list order, each entry's objects are shown at its level and hidden at the others; an object under
    // several entries ends as the last of them says.
    void SetUp(GraphicsType level) const;
};

}  // namespace Game
