#pragma once
// The times a frame sees: game time (scaled, and capped per frame so that a long stall does not
// fling things across the world), real time and UTC. All of them come from one Clock, read once a frame.

#include <cstdint>

#include "platform/engine/time/clock.h"

namespace Engine {

class Time {
public:
    // Scaled and capped seconds since the previous frame.
    double Delta() const { return delta_; }
    // Real seconds since the previous frame, uncapped.
    double UnscaledDelta() const { return unscaledDelta_; }
    // Sum of the scaled deltas.
    double GameTime() const { return gameTime_; }
    // Real seconds since the first frame.
    double RealTime() const { return realTime_; }
    UtcTime Utc() const { return utc_; }
    // Frames begun so far; the first frame is 1.
    std::int64_t Frame() const { return frame_; }

    double Scale() const { return scale_; }
    // Throws std::invalid_argument for a negative or non-finite scale.
    void SetScale(double scale);
    double MaxDelta() const { return maxDelta_; }
    void SetMaxDelta(double seconds);

    // Reads the clock for a new frame. The frame loop calls this.
    void BeginFrame(const Clock& clock);

private:
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double startSeconds_ = 0.0;
    double lastSeconds_ = 0.0;
    UtcTime utc_{};
    std::int64_t frame_ = 0;
    double scale_ = 1.0;
    double maxDelta_ = 1.0 / 3.0;
};

}  // namespace Engine
