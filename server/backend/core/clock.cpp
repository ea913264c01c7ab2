/*
 * Reads the system's wall clock, so its time can jump when the host's is set.
 */
#include "server/backend/core/clock.h"

#include <chrono>

namespace Server {

int64_t SystemClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Server
