// What the netplay tests share: clients of the real server, each with the
// lockstep runner of its own copy of the match, put in one room with the
// match started, then stepped together in real time while each notes its
// longest wait for a new predicted tick.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/runner/runner.h"
#include "platform/realtime/match_transport.h"
#include "tools/sim/netplay/lossy_proxy.h"
#include "tools/sim/netplay/server_process.h"

namespace Server::Testing {

using NetClock = std::chrono::steady_clock;

struct NetPeer {
    std::unique_ptr<LossyProxy> proxy;  // absent on a plain loopback link
    std::unique_ptr<TestClient> conn;
    std::unique_ptr<Realtime::MatchTransport> transport;
    std::unique_ptr<Lockstep::InputProvider> input;
    std::unique_ptr<Lockstep::Runner> runner;
    NetClock::time_point last;
    NetClock::time_point lastNewTick;
    double longestFreezeMs = 0;  // longest real time without a new predicted tick

    // Dials the server, through a fresh lossy proxy when a shape is given.
    void Connect(const ServerProcess& server, const std::string& user, const std::optional<LinkShape>& shape,
                 uint32_t proxySeed);
    // Drops the link and everything on it, as a client that loses its connection.
    void Drop();
    // A runner of the announced match on this client's slot.
    void StartRunner(Lockstep::FrameFactory factory, std::unique_ptr<Lockstep::InputProvider> provider,
                     std::vector<uint8_t> snapshot = {}, const Lockstep::AssetDatabase* assets = nullptr);
    int32_t Slot() const { return transport->Started()->Slot; }
};

struct NetMatchSetup {
    std::string Room = "netplay";
    int Players = 4;
    std::optional<LinkShape> Shape{};  // one lossy proxy per client when set
    std::vector<uint8_t> RuntimeConfig{};
    int PlayerTtlMs = 30000;
};

// Connects the clients, puts them all in one room (the first creates it, with
// seats for exactly that many) and starts the match with slot i driven by
// client i. Reports a failure and returns false when a step times out.
bool OpenMatch(const ServerProcess& server, const NetMatchSetup& setup, std::vector<std::unique_ptr<NetPeer>>& peers);
// Brings a dropped peer back into the room it left; its runner is not started.
bool Rejoin(const ServerProcess& server, const NetMatchSetup& setup, NetPeer& peer, const std::string& user,
            uint32_t proxySeed);

// Services every client and updates every started runner for a span of real time.
void Step(const std::vector<NetPeer*>& peers, std::chrono::milliseconds span);
std::vector<NetPeer*> PeersOf(const std::vector<std::unique_ptr<NetPeer>>& peers);

// Checksums of the verified ticks both runners reached; they must agree on
// each. The first tick that differs goes to *mismatchTick, if none is there yet.
int CompareChecksums(const Lockstep::Runner& a, const Lockstep::Runner& b, int32_t* mismatchTick);

}  // namespace Server::Testing
