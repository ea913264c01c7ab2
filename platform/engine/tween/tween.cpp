/*
 * Holds the timeline logic that all tweens share, and the handle through which callers steer it.
 * Progress is one absolute position in seconds, delay included; Seek turns it into a loop and an
 * eased progress, has the concrete tween render that, and fires the completion. The handle changes
 * only flags and settings or moves the position, while the runner or a sequence does the regular
 * stepping. Playback calls are refused for a tween inside a sequence, but killing it is allowed.
 */
#include "platform/engine/tween/tween.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/core/report.h"
#include "platform/engine/tween/tweens.h"

namespace Engine {
namespace Detail {

// Works for jumps in both directions. With delay 1 and duration 2, p = 4.5 gives q = 3.5, loop 1
// and t = 0.75; a yoyo tween plays that loop backwards and shows 0.25.
void TweenCore::Seek(double p) {
    position = p;
    if (p < delay) {
        // Before Begin there are no start values to show, so a tween still in its first delay
        // renders nothing.
        if (begun) {
            Render(Evaluate(ease, 0.0f));
            RestartLoop();
        }
        completed = false;
        shownLoop = 0.0;
        return;
    }
    if (!begun) {
        begun = true;
        Begin();
    }
    const double q = p - delay;
    const bool atEnd = !Endless() && q >= loops * duration;
    float t = 1.0f;
    if (atEnd) {
        // An even number of yoyo loops finishes on the way back, at the start value.
        t = loopType == LoopType::Yoyo && loops % 2 == 0 ? 0.0f : 1.0f;
    } else if (duration > 0.0) {
        // An endless tween of duration 0 skips this branch, which would divide by zero, and keeps
        // showing its end.
        const double loop = std::floor(q / duration);
        // One end is shown per call, that of the loop last rendered, however many loops the step
        // covered.
        if (loop > shownLoop) {
            // The frame stepped over the end of a loop: show it, so that a sequence's callbacks there fire.
            const bool backwards = loopType == LoopType::Yoyo && static_cast<long long>(shownLoop) % 2 == 1;
            Render(Evaluate(ease, backwards ? 0.0f : 1.0f));
            if (loopType == LoopType::Restart) RestartLoop();
        }
        shownLoop = loop;
        t = static_cast<float>((q - loop * duration) / duration);
        // Flipped before easing, so the way back retraces the same curve.
        if (loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) t = 1.0f - t;
    }
    Render(Evaluate(ease, t));
    if (atEnd && !completed) {
        // Set before the handler runs, so that a Restart from inside it can clear the flag and
        // have that last.
        completed = true;
        if (onComplete) {
            auto handler = onComplete;  // the handler may replace itself
            Guarded("tween completion", handler);
        }
    } else if (!atEnd) {
        completed = false;
    }
}

void TweenCore::FinishNow() {
    // An endless tween has an infinite Total(), so the end is rendered directly instead of by
    // seeking.
    if (!Endless()) {
        Seek(Total());
        return;
    }
    if (!begun) {
        begun = true;
        Begin();
    }
    Render(Evaluate(ease, 1.0f));
    completed = true;
    if (onComplete) {
        auto handler = onComplete;
        Guarded("tween completion", handler);
    }
}

void TweenCore::ShowStart() {
    // begun stays set: a replay starts from the values read the first time, not from where the
    // target is now.
    if (begun) {
        Render(Evaluate(ease, 0.0f));
        RestartLoop();
    }
    position = 0.0;
    shownLoop = 0.0;
    completed = false;
}

void CheckDuration(double duration) {
    // Zero is allowed; such a tween completes as soon as its delay is over, which DelayedCall
    // relies on.
    if (!std::isfinite(duration) || duration < 0.0)
        throw std::invalid_argument("a tween lasts a finite, non-negative number of seconds");
}

}  // namespace Detail

Detail::TweenCore& Tween::Core() const {
    if (!core_) throw std::logic_error("this tween handle was never given a tween");
    return *core_;
}

void Tween::CheckNotInSequence() const {
    if (Core().inSequence) throw std::logic_error("a tween inside a sequence is played by the sequence");
}

Tween& Tween::SetDelay(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0)
        throw std::invalid_argument("a tween's delay must be finite and not negative");
    Core().delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    Core().ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < 1 && loops != kEndless) throw std::invalid_argument("a tween loops at least once, or endlessly");
    // A sequence needs a finite length; Place makes the same check for loops set earlier.
    if (loops == kEndless && Core().inSequence)
        throw std::invalid_argument("a tween in a sequence cannot loop endlessly");
    Core().loops = loops;
    Core().loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    Core().unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) {
    Core().onComplete = std::move(handler);
    return *this;
}

bool Tween::IsActive() const { return core_ && !core_->completed && !core_->killed && core_->TargetAlive(); }

void Tween::Finish() {
    CheckNotInSequence();
    auto& core = Core();
    if (core.killed || core.completed) return;
    // Tested before FinishNow, because rendering would touch the target.
    if (!core.TargetAlive()) {
        core.killed = true;
        return;
    }
    core.FinishNow();
}

void Tween::Kill() {
    // Only a flag: the runner drops the tween at its next update, and a sequence passes over it
    // but keeps its length. Nothing here revives a killed tween.
    if (core_) core_->killed = true;
}

void Tween::Restart() {
    CheckNotInSequence();
    auto& core = Core();
    if (core.killed || !core.TargetAlive()) return;
    core.ShowStart();
    core.playing = true;
    // A completed tween may have left the runner's list already. One still listed must not be
    // added again, or it would advance twice per update.
    if (!core.scheduled && core.runner) core.runner->Schedule(core_);
}

void Tween::Rewind() {
    CheckNotInSequence();
    auto& core = Core();
    if (core.killed || !core.TargetAlive()) return;
    core.ShowStart();
    core.playing = false;
    // Listed again even though paused, because Play only sets a flag and relies on the runner
    // still having the tween.
    if (!core.scheduled && core.runner) core.runner->Schedule(core_);
}

void Tween::Pause() {
    CheckNotInSequence();
    Core().playing = false;
}

void Tween::Play() {
    CheckNotInSequence();
    Core().playing = true;
}

}  // namespace Engine
