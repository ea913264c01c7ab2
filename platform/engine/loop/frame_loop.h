#pragma once
// One frame of the game, in a fixed order of phases:
//   Input, Network, FixedStep (zero or more engine fixed steps), Simulation (ticks and their events),
//   View, Update (pending starts, then updates), Routines (background loads, routines, tweens),
//   LateUpdate, Draw, EndOfFrame (end-of-frame waits, then deferred destruction).
// Other layers plug into a phase with On(); their handlers run after the engine's own work of that
// phase, in the order they were added, each inside a catch.

#include <array>
#include <cstddef>
#include <functional>

#include "platform/engine/core/signal.h"
#include "platform/engine/time/clock.h"

namespace Engine {

class Scene;

enum class Phase : std::size_t {
    Input,
    Network,
    FixedStep,
    Simulation,
    View,
    Update,
    Routines,
    LateUpdate,
    Draw,
    EndOfFrame,
};
inline constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::EndOfFrame) + 1;

class FrameLoop {
public:
    FrameLoop(Scene& scene, Clock& clock);

    // FixedStep handlers run once per fixed step; all others once per frame.
    Connection On(Phase phase, std::function<void()> handler);
    Connection On(Phase phase, const Tracked& owner, std::function<void()> handler);

    // Throws std::logic_error when called from inside a frame.
    void RunFrame();
    // The fixed step in game seconds (default 1/50). Throws std::invalid_argument unless positive.
    void SetFixedStep(double seconds);
    double FixedStepSeconds() const { return fixedStep_; }
    // Fixed steps run per frame at most, so that a slow frame does not snowball.
    // Throws std::invalid_argument below 1.
    void SetMaxFixedSteps(int steps);

    Scene& GetScene() { return scene_; }
    const Clock& GetClock() const { return clock_; }

private:
    Signal<>& Handlers(Phase phase) { return handlers_[static_cast<std::size_t>(phase)]; }

    Scene& scene_;
    Clock& clock_;
    std::array<Signal<>, kPhaseCount> handlers_;
    double fixedStep_ = 1.0 / 50.0;
    double fixedAccumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    bool running_ = false;
};

}  // namespace Engine
