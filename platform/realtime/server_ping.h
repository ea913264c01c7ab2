// One round trip to a room server, measured as the handshake of a short-lived link: the connect request goes
// out, its acknowledgement comes back. The link is closed as soon as the answer (or the time limit) is in.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/realtime/enet_link.h"

namespace Realtime {

struct ServerAddress;

class ServerPing {
public:
    // Starts dialling `address`; false when it does not resolve or no link could be made.
    bool Start(const ServerAddress& address, uint32_t timeoutMs);
    // Services the dial without blocking: the round trip in milliseconds (at least 1) once answered, 0 once the
    // time limit has passed unanswered, nothing while the answer may still come.
    std::optional<int> Poll();

private:
    using Clock = std::chrono::steady_clock;
    EnetLink link_;
    Clock::time_point started_{};
    uint32_t timeoutMs_ = 0;
    bool open_ = false;
};

}  // namespace Realtime
