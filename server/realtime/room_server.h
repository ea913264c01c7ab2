// The room server of one region: an ENet host whose peers present a signed
// ticket, then use the shared room logic; rooms of different game versions
// never meet. Sizes, rates and counts are bounded per connection, and a peer
// that sends a malformed packet is dropped, nobody else. Running matches are
// relayed with the server's own tick clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/realtime/region.h"
#include "platform/realtime/room_host.h"
#include "server/realtime/match_relay.h"
#include "server/realtime/match_rooms.h"
#include "server/realtime/ticket.h"

namespace Server {

struct ServerOptions {
    std::string Address = "127.0.0.1";
    uint16_t Port = 5055;
    Realtime::RegionCode Region = Realtime::RegionCode::eu;
    size_t MaxPeers = 4000;
    int MaxVersions = 8;
    uint32_t PeerTimeoutMs = 10000;  // a silent peer is gone after this
    int MaxPacketsPerSecond = 600;
    int MaxBytesPerSecond = 2 * 1024 * 1024;
    Realtime::HostLimits Limits{};
    RelaySettings Relay{};
    MatchEndSettings MatchEnd{};
    // Re-simulates each match as it runs; none leaves matches unverified.
    std::shared_ptr<MatchVerifier> Verifier = nullptr;
};

struct ServerCounters {
    uint64_t PeersDropped = 0;  // malformed packets, floods, protocol abuse
    uint64_t TicketsRefused = 0;
    uint64_t Desyncs = 0;
};

class RoomServer {
public:
    RoomServer(ServerOptions options, TicketKeys keys);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the port. Throws std::runtime_error when it cannot.
    void Start();
    // Serves the network for up to timeoutMs, then the clocks.
    void Poll(int timeoutMs);
    // Tells every member its room is closed, disconnects everyone, and waits
    // (at most graceMs) for the goodbyes to go out.
    void Shutdown(int graceMs = 1000);

    uint16_t Port() const;
    size_t RoomCount() const;
    const ServerCounters& Counters() const { return counters_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ServerCounters counters_;
};

}  // namespace Server
