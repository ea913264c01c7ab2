/*
 * Coroutines are carried across frames by giving each started one a shared record, running it at
 * once to its first suspension, and resuming it from whichever pass matches its wait. The record
 * owns the top-level coroutine frame and points at the innermost suspended one, so a resume goes
 * straight to the deepest nested routine. Awaiting a Wait writes its terms into the record, while
 * awaiting a Routine links child to parent and shares the same record. Frames are destroyed only
 * once the routine is not executing, and finished records leave the list only outside a pass.
 */
#include "platform/engine/routine/routine_runner.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/report.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/time/time.h"

namespace Engine {

namespace Detail {

// One started routine: its top-level frame and what its innermost nested routine waits for.
struct RoutineRecord {
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    Routine top;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::function<bool()> condition;
    bool whileCondition = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;

    // Every nested routine shares this record, so each new wait overwrites the last one, and
    // `leaf` makes the next Run resume the routine that waited rather than the top one.
    void Suspend(std::coroutine_handle<> waiting, const Wait& w) {
        const Time& time = runner->GetTime();
        leaf = waiting;
        wait = w.kind_;
        frame = time.Frame();
        condition = w.condition_;
        whileCondition = w.seconds_ < 0.0;  // While() marks itself this way
        if (wait == WaitKind::Seconds) until = time.GameTime() + w.seconds_;
        if (wait == WaitKind::RealSeconds) until = time.RealTime() + w.seconds_;
    }
};

}  // namespace Detail

namespace {

// Time sums of many small steps fall a hair short of the round number they aim at.
constexpr double kTimeSlack = 1e-7;

// NaN must be refused because every comparison with it is false, so the wait would never end.
// Negative values become zero: -2 waits like 0, until the next frame.
double CheckedSeconds(double seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("a routine cannot wait NaN seconds");
    return seconds < 0.0 ? 0.0 : seconds;
}

std::string OwnerName(const Component* owner) {
    return owner ? TypeName(typeid(*owner)) + " routine" : std::string("routine");
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning the child's handle starts it at once inside the parent's resume. Sharing the record
// lets the child's own waits reach the runner.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    if (!handle_ || handle_.done() || handle_.promise().record)
        throw std::logic_error("only a routine that has not started yet can be awaited");
    auto& child = handle_.promise();
    auto& mine = parent.promise();
    child.record = mine.record;
    child.parent = parent;
    // Set even if the child never waits, because FinalAwaiter then makes this routine wait a frame
    // on the child's behalf.
    mine.waited = true;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

// The finished frame stays suspended here, so `Done` and the stored error can still be read; the
// Routine object that owns the handle destroys it. Without a parent, control falls back to Run.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& p = self.promise();
    if (!p.parent) return std::noop_coroutine();
    if (p.waited) return p.parent;
    // It never waited: its parent still waits a frame, as if it had.
    p.record->leaf = p.parent;
    p.record->wait = Detail::WaitKind::NextFrame;
    p.record->frame = p.record->runner->GetTime().Frame();
    return std::noop_coroutine();
}

// For While the sign of `seconds_` flips the test: a condition that is already false gives false
// != true, so the routine goes on without suspending.
bool Wait::await_ready() const { return kind_ == Detail::WaitKind::Until && condition_() != (seconds_ < 0.0); }

void Wait::await_suspend(Routine::Handle routine) const {
    routine.promise().waited = true;
    routine.promise().record->Suspend(routine, *this);
}

Wait NextFrame() { return Wait(Detail::WaitKind::NextFrame, 0.0, {}); }
Wait EndOfFrame() { return Wait(Detail::WaitKind::EndOfFrame, 0.0, {}); }
Wait FixedStep() { return Wait(Detail::WaitKind::FixedStep, 0.0, {}); }
Wait Seconds(double seconds) { return Wait(Detail::WaitKind::Seconds, CheckedSeconds(seconds), {}); }
Wait RealSeconds(double seconds) { return Wait(Detail::WaitKind::RealSeconds, CheckedSeconds(seconds), {}); }
Wait Until(std::function<bool()> condition) {
    if (!condition) throw std::invalid_argument("a routine cannot wait on an empty condition");
    return Wait(Detail::WaitKind::Until, 0.0, std::move(condition));
}
Wait While(std::function<bool()> condition) {
    if (!condition) throw std::invalid_argument("a routine cannot wait on an empty condition");
    return Wait(Detail::WaitKind::Until, -1.0, std::move(condition));
}

void RoutineHandle::Stop() {
    if (auto record = record_.lock()) record->runner->Stop(*record);
}

bool RoutineHandle::IsRunning() const {
    auto record = record_.lock();
    return record && !record->finished && !record->stopped;
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine) throw std::invalid_argument("an empty routine cannot be started");
    if (routine.Done() || routine.handle_.promise().record)
        throw std::logic_error("a routine can be started only once");
    if (!owner.CanHostRoutines())
        throw std::logic_error("a routine cannot start on a disabled or inactive " + TypeName(typeid(owner)));
    auto record = std::make_shared<Detail::RoutineRecord>();
    record->runner = this;
    record->owner = &owner;
    // Counted before the first run, since Finish lowers the count again and may be reached inside
    // Run.
    ++owner.routines_;
    record->leaf = routine.handle_;
    routine.handle_.promise().record = record.get();
    record->top = std::move(routine);
    records_.push_back(record);
    Run(record);
    return RoutineHandle(record);
}

void RoutineRunner::Run(const std::shared_ptr<Detail::RoutineRecord>& record) {
    record->running = true;
    record->wait = Detail::WaitKind::None;
    record->leaf.resume();
    record->running = false;
    if (record->top.Done()) {
        // Only an error that escaped the top routine arrives here; nested ones were rethrown in
        // their parents by await_resume.
        if (auto error = record->top.handle_.promise().error) ReportCaught(OwnerName(record->owner), error);
        Finish(*record);
    } else if (record->stopped) {
        Finish(*record);
    }
}

void RoutineRunner::Stop(Detail::RoutineRecord& record) {
    if (record.finished || record.stopped) return;
    record.stopped = true;
    // A running coroutine must not have its frame destroyed beneath it, so a stop from inside only
    // sets the flag and Run finishes the record once control returns.
    if (!record.running) Finish(record);
}

void RoutineRunner::Finish(Detail::RoutineRecord& record) {
    if (record.finished) return;
    // Set before the frames go, so a destructor that stops this same routine returns early and the
    // owner's count drops just once.
    record.finished = true;
    record.condition = nullptr;
    if (record.owner) --record.owner->routines_;
    // Destroying the frames runs the destructors of the routine's locals, which may start or stop others.
    Routine frames = std::move(record.top);
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
    if (owner.routines_ == 0) return;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        auto record = records_[i];
        if (record->owner == &owner) Stop(*record);
    }
    Compact();
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        auto record = records_[i];
        Stop(*record);
    }
    Compact();
}

template <class Ready>
void RoutineRunner::Pass(Ready ready) {
    // While the depth is above zero Compact does nothing, so the indices below stay valid even if
    // a resumed routine stops others.
    ++passDepth_;
    // Routines started during the pass have run already and wait for a later one.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the record alive, and a routine started during Run may
        // reallocate the vector.
        auto record = records_[i];
        if (record->finished || record->stopped || record->running) continue;
        bool go = false;
        try {
            // A throwing condition ends only its own routine; the pass goes on with the rest.
            go = ready(*record);
        } catch (...) {
            ReportCaught(OwnerName(record->owner) + " wait condition", std::current_exception());
            Stop(*record);
            continue;
        }
        if (go) Run(record);
    }
    --passDepth_;
    Compact();
}

void RoutineRunner::RunFramePass() {
    const Time& time = time_;
    Pass([&](const Detail::RoutineRecord& r) {
        using Detail::WaitKind;
        switch (r.wait) {
            case WaitKind::NextFrame:
                return time.Frame() > r.frame;
            case WaitKind::Seconds:
                // The frame test makes Seconds(0) begun in frame 10 resume in frame 11 at the
                // earliest. The slack covers rounding: ten steps of 0.1 add up to
                // 0.9999999999999999, which still meets a target of 1.0.
                return time.Frame() > r.frame && time.GameTime() + kTimeSlack >= r.until;
            case WaitKind::RealSeconds:
                return time.Frame() > r.frame && time.RealTime() + kTimeSlack >= r.until;
            case WaitKind::Until:
                return r.condition() != r.whileCondition;
            default:
                return false;
        }
    });
}

void RoutineRunner::RunEndOfFramePass() {
    // No frame test is needed: a pass visits each record once, so a routine that waits for the end
    // of frame again is resumed by a later pass.
    Pass([](const Detail::RoutineRecord& r) { return r.wait == Detail::WaitKind::EndOfFrame; });
}

void RoutineRunner::RunFixedStepPass() {
    Pass([](const Detail::RoutineRecord& r) { return r.wait == Detail::WaitKind::FixedStep; });
}

void RoutineRunner::Compact() {
    if (passDepth_ > 0) return;
    std::erase_if(records_, [](const auto& r) { return r->finished; });
}

std::size_t RoutineRunner::Running() const {
    std::size_t n = 0;
    for (const auto& r : records_) n += r->finished || r->stopped ? 0 : 1;
    return n;
}

}  // namespace Engine
