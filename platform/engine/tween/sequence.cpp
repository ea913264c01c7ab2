/*
 * Plays tweens on a shared timeline by seeking each child to the sequence's own time minus the
 * child's start. The sequence is itself a tween, so its delay, loops and completion come from the
 * common tween code. Placing a child marks it so that the scene's runner drops it and the sequence
 * moves it instead. Children have to be placed before the sequence first runs, and its length
 * grows to cover them.
 */
#include "platform/engine/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"

namespace Engine {

namespace Detail {

void SequenceCore::Render(float t) {
    const double time = static_cast<double>(t) * duration;
    // Going back, later items return to their start before earlier ones are shown.
    if (time >= shownTime) {
        for (auto& item : items)
            if (item.tween->TargetAlive() && !item.tween->killed && (time >= item.start || item.tween->begun))
                item.tween->Seek(time - item.start);
    } else {
        // Say A moves x from 0 to 5 in the first second and B from 5 to 9 in the next. Going back
        // from 1.5 to 0.5, B shows 5 first and A then sets the value that stays.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween->TargetAlive() && !it->tween->killed && (time >= it->start || it->tween->begun))
                it->tween->Seek(time - it->start);
    }
    shownTime = time;
}

void SequenceCore::RestartLoop() {
    // The children stay begun and keep the start values they first read; completed is cleared, so
    // callbacks can fire again in the next loop.
    for (auto it = items.rbegin(); it != items.rend(); ++it) it->tween->ShowStart();
    shownTime = 0.0;
}

namespace {
class IntervalCore final : public TweenCore {
protected:
    // Nothing to show: with a duration of 0 this completes on the first Seek to its start or
    // beyond, and that fires the callback.
    void Render(float) override {}
};
}  // namespace

}  // namespace Detail

namespace {
std::shared_ptr<Detail::SequenceCore> NewSequence(Scene& scene, const Tracked& owner) {
    auto core = std::make_shared<Detail::SequenceCore>();
    // The default OutQuad would warp the time that all the children share.
    core->ease = Ease::Linear;
    core->target = owner.Anchor();
    scene.GetTweens().Schedule(core);
    return core;
}
}  // namespace

Sequence::Sequence(const Component& owner) : Tween(NewSequence(owner.GetScene(), owner)) {}
Sequence::Sequence(const Object& owner) : Tween(NewSequence(owner.GetScene(), owner)) {}

Detail::SequenceCore& Sequence::Seq() const { return static_cast<Detail::SequenceCore&>(Core()); }

void Sequence::Place(double at, Tween& tween) {
    auto& seq = Seq();
    auto& child = tween.Core();
    if (&child == &seq) throw std::invalid_argument("a sequence cannot contain itself");
    if (child.inSequence) throw std::invalid_argument("this tween is in a sequence already");
    if (child.begun || child.position > 0.0 || child.completed || child.killed)
        throw std::invalid_argument("only a tween that has not run yet can go into a sequence");
    if (child.Endless()) throw std::invalid_argument("a tween that loops endlessly cannot go into a sequence");
    if (seq.begun) throw std::logic_error("a sequence cannot grow once it has begun");
    child.inSequence = true;
    seq.items.push_back({tween.core_, at});
    // Total() is taken once, here, so a child's delay and loops count only if set before. A
    // 1-second child with a 0.5-second delay placed at 2 makes the sequence at least 3.5 seconds
    // long.
    seq.duration = std::max(seq.duration, at + child.Total());
}

Sequence& Sequence::Append(Tween tween) {
    // Read before Place extends it. lastStart moves only once Place has accepted the tween.
    const double at = Seq().duration;
    Place(at, tween);
    Seq().lastStart = at;
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Place(Seq().lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(double at, Tween tween) {
    if (!std::isfinite(at) || at < 0.0) throw std::invalid_argument("a sequence places tweens at non-negative times");
    Place(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    Detail::CheckDuration(seconds);
    // No item is added and lastStart stays, so a Join after the interval still lines up with the
    // last appended tween.
    Seq().duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto core = std::make_shared<Detail::IntervalCore>();
    // Render skips children without a living target, so the callback borrows the sequence's.
    core->target = Seq().target;
    core->ease = Ease::Linear;
    core->onComplete = std::move(callback);
    Tween tween(core);
    Place(Seq().duration, tween);
    return *this;
}

}  // namespace Engine
