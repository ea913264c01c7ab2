#pragma once
// The one source of time for the frame loop: a monotonic count of real seconds and the UTC date.
// The game runs on SystemClock; tests and headless runs use VirtualClock and move it by hand.

#include <chrono>

namespace Engine {

using UtcTime = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double Seconds() const = 0;
    virtual UtcTime Utc() const = 0;
};

class SystemClock final : public Clock {
public:
    double Seconds() const override;
    UtcTime Utc() const override;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(UtcTime start = UtcTime{}) : utcStart_(start) {}
    double Seconds() const override { return seconds_; }
    UtcTime Utc() const override;
    // Moves both the real seconds and the date; throws std::invalid_argument for a negative or non-finite step.
    void Advance(double seconds);

private:
    double seconds_ = 0.0;
    UtcTime utcStart_;
};

}  // namespace Engine
