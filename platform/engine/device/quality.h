// The engine's three quality levels (Low, Medium, High) and the frame rate the game aims at, one setting
// each for the whole run. In the engine a level sets the particles' density: every emitter, in the world
// and on the interface, throws its level's share of what it is set to. What else a level means (which
// parts of an effect exist, hero outlines and shadows) the game decides from the same level.
#pragma once

#include <string_view>

#include "platform/engine/core/signal.h"

namespace Engine {

inline constexpr int kQualityLevels = 3;

struct QualityLevel {
    std::string_view name;
    float particleShare;  // of each emitter's rate, bursts and most alive at once
};

class QualitySettings {
public:
    static const QualityLevel& Of(int level);  // throws std::out_of_range outside 0..2

    int Level() const { return level_; }
    const QualityLevel& Current() const { return Of(level_); }
    // Throws std::out_of_range outside 0..2. Listeners hear a change, not a level set again.
    void SetLevel(int level);

    // 0 runs as fast as the display goes. Throws std::invalid_argument for a negative rate.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);
    // The time one frame may take at the target rate; 0 without one.
    double FrameSeconds() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

    Signal<int> levelChanged{"quality level changed"};

private:
    int level_ = kQualityLevels - 1;
    int targetFrameRate_ = 0;
};

// The run's one.
QualitySettings& Quality();

// `count` at the level's share, rounded, and never none of something.
int AtQuality(int count);

}  // namespace Engine
