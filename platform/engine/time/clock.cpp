/*
 * Reads the machine's clocks for real runs, and derives both times of the hand-moved clock from
 * one running total of seconds.
 */
#include "platform/engine/time/clock.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

double SystemClock::Seconds() const {
    using namespace std::chrono;
    // Set by the first call, which therefore returns about zero, and shared by all instances.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

UtcTime SystemClock::Utc() const { return std::chrono::system_clock::now(); }

UtcTime VirtualClock::Utc() const {
    using namespace std::chrono;
    // Converted from the whole total, so rounding does not build up over many small steps.
    return utcStart_ + duration_cast<system_clock::duration>(duration<double>(seconds_));
}

void VirtualClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0)
        throw std::invalid_argument("a clock moves forward by a finite number of seconds");
    seconds_ += seconds;
}

}  // namespace Engine
