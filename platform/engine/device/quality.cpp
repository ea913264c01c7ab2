/*
 * Holds the table of levels and the one shared QualitySettings, through which AtQuality scales
 * counts by the current level's share.
 */
#include "platform/engine/device/quality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

constexpr std::array<QualityLevel, kQualityLevels> kLevels = {{
    {"Low", 0.35f},
    {"Medium", 0.7f},
    {"High", 1.0f},
}};

}  // namespace

const QualityLevel& QualitySettings::Of(int level) {
    if (level < 0 || level >= kQualityLevels)
        throw std::out_of_range("quality level " + std::to_string(level) + " is not one of 0 (Low) to 2 (High)");
    return kLevels[static_cast<std::size_t>(level)];
}

void QualitySettings::SetLevel(int level) {
    // Called for its range check: a bad level throws before anything changes.
    Of(level);
    if (level == level_) return;
    // Stored before the signal, so a listener that asks Level() gets the new one.
    level_ = level;
    levelChanged.Emit(level);
}

void QualitySettings::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 0)
        throw std::invalid_argument("a target frame rate cannot be negative, got " + std::to_string(framesPerSecond));
    targetFrameRate_ = framesPerSecond;
}

QualitySettings& Quality() {
    static QualitySettings settings;
    return settings;
}

int AtQuality(int count) {
    if (count <= 0) return count;
    // At Low, 20 becomes 7, while 1 gives 0.35, rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * Quality().Current().particleShare)));
}

}  // namespace Engine
