#pragma once
// A running animation of a value over time. Tweens start with a delay (0 by default), read their start
// value when the delay ends, ease, loop (restart or yoyo) and may run on unscaled time. Finish jumps to
// the end and fires the completion; Kill stops where it is and fires nothing. A tween whose target is
// gone ends silently. Tweens update in the order they were created; copies of a handle share the tween.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/ease.h"

namespace Engine {

class Tweens;

enum class LoopType { Restart, Yoyo };

// Loop count for a tween that repeats until killed.
inline constexpr int kEndless = -1;

namespace Detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // One loop's length in seconds; the delay comes before the first loop only.
    double duration = 0.0;
    double delay = 0.0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::shared_ptr<Anchor> target;  // the tween ends silently once this is gone

    double position = 0.0;   // seconds since the tween began, its delay included
    double shownLoop = 0.0;  // the loop last rendered, so that a skipped loop end is still shown
    bool begun = false;      // start values read
    bool completed = false;
    bool killed = false;
    bool playing = true;
    bool scheduled = false;   // in the runner's list
    bool inSequence = false;  // driven by a sequence, not by the runner
    Tweens* runner = nullptr;

    bool TargetAlive() const { return target && target->target; }
    bool Endless() const { return loops == kEndless; }
    double Total() const { return Endless() ? std::numeric_limits<double>::infinity() : delay + loops * duration; }
    // Moves to `p` seconds since the start, rendering and firing the completion once the end is reached.
    void Seek(double p);
    // Renders the end and fires the completion, also for an endless tween.
    void FinishNow();
    // Shows the start values again (when they were read) and forgets progress.
    void ShowStart();

protected:
    // Reads the start values, when the delay ends.
    virtual void Begin() {}
    // Shows the tween at eased progress t (0 start, 1 end; eases may overshoot).
    virtual void Render(float t) = 0;
    // A new loop begins from the start: a sequence lets its items begin again.
    virtual void RestartLoop() {}
    friend class SequenceCore;
};

}  // namespace Detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : core_(std::move(core)) {}

    // Settings return the handle, so that they chain. Throw std::invalid_argument for bad values.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // A number of loops (1: once) or kEndless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time, untouched by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> handler);

    void Finish();
    void Kill();
    // Plays again from the start values, delay included.
    void Restart();
    // Goes back to the start values and pauses.
    void Rewind();
    void Pause();
    void Play();

    // Neither completed nor killed nor ended by its target.
    bool IsActive() const;
    bool IsPlaying() const { return IsActive() && core_->playing; }
    bool IsComplete() const { return core_ && core_->completed; }
    double Duration() const { return core_ ? core_->duration : 0.0; }
    explicit operator bool() const { return static_cast<bool>(core_); }

protected:
    Detail::TweenCore& Core() const;
    void CheckNotInSequence() const;
    std::shared_ptr<Detail::TweenCore> core_;
    friend class Sequence;
};

}  // namespace Engine
