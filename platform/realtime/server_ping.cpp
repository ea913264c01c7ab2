/*
 * Times a link's connect on a steady clock: Start stamps the moment and dials, then repeated Poll
 * calls end in one result and close the link.
 */
#include "platform/realtime/server_ping.h"

#include <algorithm>

#include "platform/realtime/room_client.h"

namespace Realtime {

bool ServerPing::Start(const ServerAddress& address, uint32_t timeoutMs) {
    started_ = Clock::now();
    timeoutMs_ = timeoutMs;
    open_ = link_.Open(address.Host, address.Port, timeoutMs);
    return open_;
}

std::optional<int> ServerPing::Poll() {
    // Also the answer after a failed Start or once a result was given, so 0 is not always a
    // timeout.
    if (!open_) return 0;
    int ms = -1;
    link_.Poll([&](EnetLink::EventKind kind, std::span<const uint8_t>) {
        if (kind == EnetLink::EventKind::Connected)
            ms = std::max<int>(
                1, static_cast<int>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count()));
    });
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
    // An answer taken in this same poll wins over a passed limit, as ms is then at least 1.
    if (ms < 0 && elapsed >= timeoutMs_) ms = 0;
    if (ms < 0) return std::nullopt;
    link_.Close();
    open_ = false;
    return ms;
}

}  // namespace Realtime
