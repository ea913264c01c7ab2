/*
 * Settles the graphics level and switches effect parts to match a level. A stored level wins; a
 * negative one counts as none, so the level is picked from the machine's memory and saved. The
 * engine's hooks are optional, and each is tested before it is called.
 */
#include "client/match/audio/graphics_manager.h"

#include "client/data/save/user_status.h"
#include "platform/engine/scene/object.h"

namespace Game {

GraphicsType GraphicsManager::LevelForMemory(int megabytes) {
    // The bounds are exclusive: exactly kHighAbove megabytes does not give HIGH.
    if (megabytes > kHighAbove) return GraphicsType::HIGH;
    if (megabytes > kMediumAbove) return GraphicsType::MEDIUM;
    return GraphicsType::LOW;
}

void GraphicsManager::ParseSettingGraphic() {
    const int stored = status_.GetMemory();
    if (stored < 0) {
        const int memory = engine_.systemMemoryMB ? engine_.systemMemoryMB() : 0;
        SetQualityLevel(static_cast<int>(LevelForMemory(memory)));
    } else {
        currentQualityLevel = stored;
        // Without a getter the engine's level is unknown and counts as different, so the stored
        // one is set anyway.
        const bool differs = !engine_.qualityLevel || engine_.qualityLevel() != stored;
        if (differs && engine_.setQualityLevel) engine_.setQualityLevel(stored, true);
    }
    if (engine_.setTargetFrameRate) engine_.setTargetFrameRate(kTargetFrameRate);
}

void GraphicsManager::SetQualityLevel(int level) {
    currentQualityLevel = level;
    if (engine_.setQualityLevel) engine_.setQualityLevel(level, true);
    status_.SetMemory(level);
}

GraphicsType GraphicsManager::MatchLevel(bool tutorial) const {
    return tutorial ? GraphicsType::MEDIUM : static_cast<GraphicsType>(currentQualityLevel);
}

void EffectGraphicSetting::SetUp(GraphicsType level) const {
    for (const FX_GraphicSetting& entry : listObjectSettingHigh)
        for (::Engine::Object* part : entry.listObjectSetting)
            if (part) part->SetActive(entry.type == level);
}

}  // namespace Game
