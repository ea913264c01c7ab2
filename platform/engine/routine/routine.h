#pragma once
// A flow across frames, written as a coroutine and started by a component:
//
//     Engine::Routine CountDown(int seconds) {
//         for (; seconds > 0; --seconds) co_await Engine::Seconds(1);
//     }
//     Start(CountDown(3));
//
// A routine runs at once up to its first wait. Waiting on another routine runs that one at once too;
// when it ends it resumes its parent before any other routine runs, but a nested routine that ends
// without ever waiting still costs its parent a frame. A routine ends with its component (disabled or
// destroyed), by its handle, or by StopAllRoutines, also from inside: then it stops at its next wait.
// A failure inside a nested routine is rethrown in its parent; one that reaches the top is reported.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

namespace Detail {
struct RoutineRecord;
enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until };
}  // namespace Detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;
        bool waited = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool Done() const { return handle_ && handle_.done(); }

    // Awaiting a routine nests it.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const;

private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What a routine can wait for. Build one with the functions below and co_await it.
class [[nodiscard]] Wait {
public:
    bool await_ready() const;
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

private:
    friend Wait NextFrame();
    friend Wait EndOfFrame();
    friend Wait FixedStep();
    friend Wait Seconds(double seconds);
    friend Wait RealSeconds(double seconds);
    friend Wait Until(std::function<bool()> condition);
    friend Wait While(std::function<bool()> condition);
    friend struct Detail::RoutineRecord;
    Wait(Detail::WaitKind kind, double seconds, std::function<bool()> condition)
        : kind_(kind), seconds_(seconds), condition_(std::move(condition)) {}

    Detail::WaitKind kind_;
    double seconds_;
    std::function<bool()> condition_;
};

// The routine phase of the next frame.
Wait NextFrame();
// After drawing, this frame.
Wait EndOfFrame();
// After the next fixed step of the frame loop.
Wait FixedStep();
// Game time, so it follows the time scale; always at least a frame. Negative counts as zero.
Wait Seconds(double seconds);
// Real time, deaf to the time scale.
Wait RealSeconds(double seconds);
// Until the condition holds, checked now and then once in every routine phase.
Wait Until(std::function<bool()> condition);
// As long as the condition holds.
Wait While(std::function<bool()> condition);

// A started routine. Copies are cheap and all refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineRecord> record) : record_(std::move(record)) {}
    std::weak_ptr<Detail::RoutineRecord> record_;
};

}  // namespace Engine
