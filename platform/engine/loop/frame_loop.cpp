/*
 * Drives a scene through one frame, mixing the engine's own passes with handlers other layers
 * attached to a phase. Each phase has its own signal, picked by the enum's number. Game time is
 * saved up between frames and spent in whole fixed steps, so the number of steps varies while the
 * other phases run once.
 */
#include "platform/engine/loop/frame_loop.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"

namespace Engine {

namespace {
// Indexed by Phase, so the order must match the enum's.
constexpr const char* kPhaseNames[kPhaseCount] = {"input",  "network",  "fixed step",  "simulation", "view",
                                                  "update", "routines", "late update", "draw",       "end of frame"};
}

FrameLoop::FrameLoop(Scene& scene, Clock& clock) : scene_(scene), clock_(clock) {
    // Signals keep the name they are given for their reports.
    for (std::size_t i = 0; i < kPhaseCount; ++i) handlers_[i] = Signal<>(kPhaseNames[i]);
}

Connection FrameLoop::On(Phase phase, std::function<void()> handler) {
    return Handlers(phase).Connect(std::move(handler));
}

Connection FrameLoop::On(Phase phase, const Tracked& owner, std::function<void()> handler) {
    return Handlers(phase).Connect(owner, std::move(handler));
}

void FrameLoop::SetMaxFixedSteps(int steps) {
    if (steps < 1) throw std::invalid_argument("a frame runs at least one fixed step when one is due");
    maxFixedSteps_ = steps;
}

void FrameLoop::SetFixedStep(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) throw std::invalid_argument("the fixed step must be positive");
    fixedStep_ = seconds;
}

void FrameLoop::RunFrame() {
    if (running_) throw std::logic_error("a frame cannot be run from inside a frame");
    running_ = true;
    // Clears running_ on every way out, an exception included; otherwise one failed frame would
    // make all later ones throw.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    Time& time = scene_.GetTime();
    time.BeginFrame(clock_);

    Handlers(Phase::Input).Emit();
    Handlers(Phase::Network).Emit();

    fixedAccumulator_ += time.Delta();
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over. The small
    // tolerance keeps rounding from putting off a step that is just due.
    for (int steps = 0; fixedAccumulator_ + 1e-9 >= fixedStep_; ++steps) {
        if (steps == maxFixedSteps_) {
            // The backlog is dropped, not carried over: at 0.02 s and 8 steps, a frame of 0.5 s
            // runs 0.16 s and forgets 0.34 s.
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= fixedStep_;
        Handlers(Phase::FixedStep).Emit();
        scene_.Routines().RunFixedStepPass();
    }

    Handlers(Phase::Simulation).Emit();
    Handlers(Phase::View).Emit();

    scene_.RunStarts();
    scene_.RunUpdates();
    Handlers(Phase::Update).Emit();

    scene_.RunBackgroundLoads();
    scene_.Routines().RunFramePass();
    scene_.GetTweens().Update(time.Delta(), time.UnscaledDelta());
    Handlers(Phase::Routines).Emit();

    scene_.RunLateUpdates();
    Handlers(Phase::LateUpdate).Emit();

    Handlers(Phase::Draw).Emit();

    scene_.Routines().RunEndOfFramePass();
    Handlers(Phase::EndOfFrame).Emit();
    // Comes last, after all handlers of the frame have run.
    scene_.FlushDestroyed();
}

}  // namespace Engine
