// The backend service: WebSocket over TLS on one port, one Session a connection, every request through the
// router into the store. It runs its network on a thread of its own; Start returns once the port is bound.
// The network code (Beast, Asio, OpenSSL) stays inside backend_service.cpp. The store must outlive the
// service, and be stopped before the service is destroyed, so that no commit comes back to a service half gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/backend/core/clock.h"
#include "server/backend/core/push/push_bus.h"
#include "server/backend/store/store.h"
#include "server/realtime/ticket.h"

namespace Server {

struct BackendOptions {
    std::string Address = "127.0.0.1";
    uint16_t Port = 5056;  // 0 picks a free one
    // Holds tls.crt, tls.key and tls.fingerprint.
    std::filesystem::path DataFolder;
    // The built tables the player data is priced by.
    std::filesystem::path TablesFolder = {};
    std::size_t MaxSessions = 30000;
    // How often the sessions held are checked against the store, so that one a newer log-in or a ban ended is
    // closed even when the push that should have ended it went astray and the session sends nothing.
    int SweepMs = 5000;
    // This node's own name among the backend nodes of one database, the same across its restarts (empty: it
    // keeps no rows of its own, as a test's).
    std::string Node = {};
};

class BackendService {
public:
    // Loads or makes the TLS certificate; throws std::runtime_error when it cannot.
    BackendService(BackendOptions options, Store& store, PushBus& bus, const Clock& clock, const TicketKeys& keys);
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // Binds the port and starts serving. Throws std::runtime_error when the port cannot be had.
    void Start();
    // Closes every session (1001, "server stopping"), waits for them at most graceMs, and ends the thread.
    void Stop(int graceMs = 1000);

    uint16_t Port() const;
    const std::string& Fingerprint() const;
    std::size_t OpenSessions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Server
