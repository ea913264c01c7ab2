/*
 * Keeps the rooms still being verified as a set under one mutex: Expect adds a room, Settle takes
 * it out and wakes the waiters, and a room not in the set counts as settled.
 */
#include "server/realtime/verify/match_results_board.h"

namespace Server {

void MatchResultsBoard::Expect(const std::string& room) {
    std::lock_guard lock(mutex_);
    pending_.insert(room);
}

void MatchResultsBoard::Settle(const std::string& room) {
    {
        std::lock_guard lock(mutex_);
        pending_.erase(room);
    }
    // Waiters for different rooms share this one condition, so one notify could wake the wrong
    // one.
    settled_.notify_all();
}

bool MatchResultsBoard::Pending(const std::string& room) const {
    std::lock_guard lock(mutex_);
    return pending_.count(room) != 0;
}

bool MatchResultsBoard::WaitFor(const std::string& room, std::chrono::milliseconds most) const {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, most, [&] { return pending_.count(room) == 0; });
}

}  // namespace Server
