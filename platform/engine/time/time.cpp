/*
 * Turns one clock reading per frame into game and real times that stay fixed until the next frame.
 */
#include "platform/engine/time/time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Time::SetScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0)
        throw std::invalid_argument("the time scale must be finite and not negative");
    scale_ = scale;
}

void Time::SetMaxDelta(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        throw std::invalid_argument("the largest frame step must be positive");
    maxDelta_ = seconds;
}

void Time::BeginFrame(const Clock& clock) {
    double now = clock.Seconds();
    // The first frame measures from itself, so both of its deltas are 0.
    if (frame_ == 0) {
        startSeconds_ = now;
        lastSeconds_ = now;
    }
    unscaledDelta_ = std::max(0.0, now - lastSeconds_);
    lastSeconds_ = now;
    // Capped before scaling: with the default cap of 1/3, a 1-second stall at scale 2 gives a step
    // of 2/3, while unscaledDelta_ stays 1.
    delta_ = std::min(unscaledDelta_, maxDelta_) * scale_;
    gameTime_ += delta_;
    realTime_ = now - startSeconds_;
    utc_ = clock.Utc();
    ++frame_;
}

}  // namespace Engine
