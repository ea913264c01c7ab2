// One client connection to a room server over ENet: channel 0 reliable,
// channel 1 unreliable. It keeps ENet headers out of the rest of the client.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Realtime {

struct TrafficStats {
    uint64_t BytesIn = 0;
    uint64_t BytesOut = 0;
    uint64_t PacketsIn = 0;
    uint64_t PacketsOut = 0;
};

// Where the reliable channel stands, to tell why a message has not arrived.
struct LinkHealth {
    int InFlight = 0;          // reliable messages sent and not yet acknowledged
    int OldestTries = 0;       // how often the first of them in line has been sent
    int SinceAnswerMs = -1;    // since the other end last acknowledged anything (-1: never)
    int NextRetryCheckMs = 0;  // until the messages in flight are looked at again
    int RoundTripMs = 0;
};
std::string Describe(const LinkHealth& health);

// The numeric address `host` resolves to ("127.0.0.1" for "localhost"); none when it does not resolve.
std::optional<std::string> ResolveHost(const std::string& host);

class EnetLink {
public:
    enum class EventKind { Connected, Disconnected, Received };

    EnetLink();
    ~EnetLink();
    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    // Starts connecting; false when the address does not resolve or no host
    // could be made. The dial may go unanswered for timeoutMs; once connected,
    // the link is gone after silenceMs without an answer (0: timeoutMs).
    bool Open(const std::string& host, uint16_t port, uint32_t timeoutMs, uint32_t silenceMs = 0);
    bool IsOpen() const;
    void Send(std::span<const uint8_t> bytes, bool reliable);
    // Services the connection and reports what happened, without blocking.
    void Poll(const std::function<void(EventKind, std::span<const uint8_t>)>& handler);
    void Flush();
    // Closes gracefully when connected; drops at once otherwise.
    void Close();
    int RoundTripMs() const;
    int RoundTripVarianceMs() const;
    TrafficStats Traffic() const;
    LinkHealth Health() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ENet is initialised once for the process, by whoever needs it first.
void EnsureEnet();

}  // namespace Realtime
