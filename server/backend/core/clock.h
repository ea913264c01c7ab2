// The backend's one clock. Every time the server gives or judges (a reply's serverTime, an expiry, a period's
// start) comes from a Clock, shifted by the player's own offset where the admin's time tools moved that
// player's time. Tests hand the service a TestClock and advance it.
#pragma once

#include <atomic>
#include <cstdint>

namespace Server {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the epoch.
    virtual int64_t NowMs() const = 0;
    int64_t NowSeconds() const { return NowMs() / 1000; }
};

class SystemClock final : public Clock {
public:
    int64_t NowMs() const override;
};

class TestClock final : public Clock {
public:
    explicit TestClock(int64_t startMs = 1'800'000'000'000) : now_(startMs) {}
    int64_t NowMs() const override { return now_.load(); }
    void Advance(int64_t ms) { now_ += ms; }
    void Set(int64_t ms) { now_ = ms; }

private:
    std::atomic<int64_t> now_;
};

// A player's time: the server's, moved by the offset the admin set for that player.
inline int64_t PlayerNowMs(const Clock& clock, int64_t offsetMs) { return clock.NowMs() + offsetMs; }

}  // namespace Server
