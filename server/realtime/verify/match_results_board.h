// Which matches this process is verifying now. A battle end that reaches the backend before the server's own
// re-simulation has settled its match waits here for it, off the store's thread and for a few seconds at most.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace Server {

class MatchResultsBoard {
public:
    void Expect(const std::string& room);
    // The match's outcome is stored, or it will never be (its verification failed).
    void Settle(const std::string& room);
    bool Pending(const std::string& room) const;
    // True once the room is settled (or was never expected); false when the wait ran out.
    bool WaitFor(const std::string& room, std::chrono::milliseconds most) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable settled_;
    std::set<std::string> pending_;
};

}  // namespace Server
