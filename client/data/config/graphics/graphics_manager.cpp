/*
 * Settles the graphics level at startup, applies changes to it, and switches effect parts to
 * match. Engine hooks may be left unset; each is tested before it is called.
 */
#include "client/data/config/graphics/graphics_manager.h"

#include <stdexcept>
#include <string>

#include "client/data/save/user_status.h"
#include "platform/engine/scene/object.h"

namespace Game {

// Both bounds are exclusive: 3072 MB gives high, 3071 medium, 2049 medium and 2048 low.
GraphicsType GraphicsManager::LevelForMemory(int megabytes) {
    if (megabytes > kHighAbove) return GraphicsType::HIGH;
    if (megabytes > kMediumAbove) return GraphicsType::MEDIUM;
    return GraphicsType::LOW;
}

void GraphicsManager::ParseSettingGraphic() {
    const int stored = status_.GetMemory();
    // A level past high can only come from a damaged file: it is chosen again as on a first run.
    if (stored < 0 || stored > static_cast<int>(GraphicsType::HIGH)) {
        // Without a memory hook the size counts as 0, which chooses low.
        const int memory = engine_.systemMemoryMB ? engine_.systemMemoryMB() : 0;
        SetQualityLevel(static_cast<int>(LevelForMemory(memory)));
    } else {
        currentQualityLevel = stored;
        // Applying a level can be expensive, so it is skipped when the engine already reports the
        // stored one. An engine that cannot report its level is always set.
        const bool differs = !engine_.qualityLevel || engine_.qualityLevel() != stored;
        if (differs && engine_.setQualityLevel) engine_.setQualityLevel(stored, true);
    }
    if (engine_.setTargetFrameRate) engine_.setTargetFrameRate(kTargetFrameRate);
}

void GraphicsManager::SetQualityLevel(int level) {
    // Checked before anything changes, so a refused level leaves the field, the engine and the
    // stored value alone.
    if (level < static_cast<int>(GraphicsType::LOW) || level > static_cast<int>(GraphicsType::HIGH))
        throw std::out_of_range("graphics level " + std::to_string(level) + " is not one of 0 (low) to 2 (high)");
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
