// A plain client of the backend's wire for tests: one TLS WebSocket to a loopback port, the server's
// certificate pinned by its fingerprint, text frames sent and read with deadlines.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Server::Testing {

class WssTestClient {
public:
    // Connects and shakes hands, or throws naming the step that failed; a certificate whose SHA-256 is not
    // `fingerprintHex` is refused.
    WssTestClient(uint16_t port, const std::string& fingerprintHex,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~WssTestClient();
    WssTestClient(const WssTestClient&) = delete;
    WssTestClient& operator=(const WssTestClient&) = delete;

    void Send(const std::string& text);
    // The next text frame; nullopt when none came in time or the server closed (Closed() tells which).
    std::optional<std::string> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool Closed() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Server::Testing
