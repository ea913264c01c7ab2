// Messages between the nodes that share one PostgreSQL, by LISTEN/NOTIFY. A listener holds a connection of its
// own on a thread of its own and hands every notification of its channels to a callback on that thread; when
// the connection drops it connects again, backing off, and listens again. Notifications sent while it was away
// are gone: what must not be lost is stored, not notified.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/backend/store/postgres/pg_connection.h"

namespace Server {

// The most a NOTIFY payload carries (the server refuses 8000 bytes and more).
inline constexpr size_t kMaxNotifyPayload = 7999;

// Sends one notification; it is delivered when the surrounding transaction commits (at once outside one).
// Throws std::length_error past kMaxNotifyPayload.
void PgNotify(PgConnection& connection, std::string_view channel, std::string_view payload);

class PgListener {
public:
    using Handler = std::function<void(const PgNotification&)>;

    // Connects and listens before returning, so a notification sent after the constructor is received.
    PgListener(std::string uri, std::vector<std::string> channels, Handler handler);
    ~PgListener();
    PgListener(const PgListener&) = delete;
    PgListener& operator=(const PgListener&) = delete;

    // How many times the connection was made again after a loss.
    int Reconnects() const { return reconnects_; }

private:
    void Listen(PgConnection& connection);
    void Run();

    std::string uri_;
    std::vector<std::string> channels_;
    Handler handler_;
    std::unique_ptr<PgConnection> connection_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reconnects_{0};
    std::thread thread_;
};

}  // namespace Server
