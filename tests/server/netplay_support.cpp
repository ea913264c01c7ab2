/*
 * Drives the clients of a netplay test from the calling thread, from dialing the server to
 * comparing the runners' checksums. OpenMatch or Rejoin connects peers and waits for the announced
 * match, StartRunner builds a runner from that announcement, and Step then services the links and
 * advances the runners. StartRunner reads the announcement unchecked, so it must follow a
 * successful OpenMatch or Rejoin. In each peer the runner uses the transport and the transport
 * uses the connection, so they are made and destroyed in opposite orders.
 */
#include "tests/server/netplay_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace Server::Testing {

using namespace std::chrono_literals;

void NetPeer::Connect(const ServerProcess& server, const std::string& user, const std::optional<LinkShape>& shape,
                      uint32_t proxySeed) {
    // A proxy left from an earlier connection would otherwise lend its port to a link that asked
    // for no shape.
    proxy.reset();
    if (shape) proxy = std::make_unique<LossyProxy>(server.Port(), *shape, proxySeed);
    conn = std::make_unique<TestClient>(server, user, "rs_ver1", proxy ? proxy->Port() : uint16_t{0});
    transport = std::make_unique<Realtime::MatchTransport>(*conn->client);
    EXPECT_TRUE(conn->client->ConnectUsingSettings()) << user;
}

void NetPeer::Drop() {
    // Users go before what they use: the runner holds bare pointers to the transport and the
    // input, and the transport refers to the client inside conn.
    runner.reset();
    transport.reset();
    conn.reset();
    proxy.reset();
}

void NetPeer::StartRunner(Lockstep::FrameFactory factory, std::unique_ptr<Lockstep::InputProvider> provider,
                          std::vector<uint8_t> snapshot, const Lockstep::AssetDatabase* assets) {
    // Player count, slot and configuration come from the server's announcement, not from the
    // test's setup, so the runners start from what the room was told.
    const auto& started = *transport->Started();
    input = std::move(provider);
    Lockstep::RunnerSettings s;
    s.Mode = Lockstep::RunnerMode::Multiplayer;
    s.PlayerCount = started.PlayerCount;
    s.LocalPlayers = {started.Slot};
    s.RuntimeConfig = started.RuntimeConfig;
    s.CreateFrame = std::move(factory);
    s.Input = input.get();
    s.Link = transport.get();
    s.Snapshot = std::move(snapshot);
    s.Assets = assets;
    runner = std::make_unique<Lockstep::Runner>(std::move(s));
    // Starting both clocks here keeps the first Update from being handed the time since the
    // clock's epoch.
    last = lastNewTick = NetClock::now();
    longestFreezeMs = 0;
}

namespace {

std::vector<TestClient*> ConnsOf(const std::vector<std::unique_ptr<NetPeer>>& peers) {
    std::vector<TestClient*> conns;
    conns.reserve(peers.size());
    for (const auto& p : peers) conns.push_back(p->conn.get());
    return conns;
}

bool Pump(const std::vector<TestClient*>& conns, const char* what, const std::function<bool()>& done) {
    if (PumpUntil(conns, done, 15s)) return true;
    ADD_FAILURE() << "timed out waiting until " << what;
    return false;
}

}  // namespace

bool OpenMatch(const ServerProcess& server, const NetMatchSetup& setup, std::vector<std::unique_ptr<NetPeer>>& peers) {
    for (int i = 0; i < setup.Players; ++i) {
        auto p = std::make_unique<NetPeer>();
        p->Connect(server, "player" + std::to_string(i), setup.Shape, 7 + static_cast<uint32_t>(i));
        peers.push_back(std::move(p));
    }
    const std::vector<TestClient*> conns = ConnsOf(peers);
    auto all = [&](auto condition) { return std::all_of(conns.begin(), conns.end(), condition); };
    if (!Pump(conns, "every client is connected",
              [&] { return all([](TestClient* c) { return c->client->IsConnectedAndReady(); }); })) {
        return false;
    }
    Realtime::RoomOptions options{.MaxPlayers = static_cast<uint8_t>(setup.Players), .PlayerTtlMs = setup.PlayerTtlMs};
    peers[0]->conn->client->CreateRoom(setup.Room, options);
    // The others may join only once the room exists; a join that overtook the creation would find
    // no room.
    if (!Pump(conns, "the room is made", [&] { return peers[0]->conn->client->InRoom(); })) return false;
    for (size_t i = 1; i < peers.size(); ++i) peers[i]->conn->client->JoinRoom(setup.Room);
    if (!Pump(conns, "everybody is in the room", [&] {
            return all([&](TestClient* c) {
                return c->client->InRoom() && c->client->CurrentRoom()->PlayerCount() == setup.Players;
            });
        })) {
        return false;
    }
    std::vector<int32_t> slots;
    slots.reserve(peers.size());
    // Joins can arrive out of order over jittery links, so the actor numbers are read back. If
    // client 2 got in before client 1, slots would be {1, 3, 2} and slot i would still belong to
    // client i.
    for (const auto& p : peers) slots.push_back(p->conn->client->LocalPlayer()->ActorNumber);
    if (!peers[0]->transport->StartMatch(setup.Players, setup.RuntimeConfig, slots)) {
        ADD_FAILURE() << "the master could not start the match";
        return false;
    }
    return Pump(conns, "every client has the match", [&] {
        return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->transport->Started().has_value(); });
    });
}

bool Rejoin(const ServerProcess& server, const NetMatchSetup& setup, NetPeer& peer, const std::string& user,
            uint32_t proxySeed) {
    peer.Connect(server, user, setup.Shape, proxySeed);
    if (!Pump({peer.conn.get()}, "the dropped client is connected again",
              [&] { return peer.conn->client->IsConnectedAndReady(); })) {
        return false;
    }
    if (!peer.conn->client->RejoinRoom(setup.Room)) {
        ADD_FAILURE() << "the rejoin was refused at once";
        return false;
    }
    // Connect made a new transport, so an announcement found here came after the reconnect.
    return Pump({peer.conn.get()}, "the rejoined client has the match",
                [&] { return peer.transport->Started().has_value(); });
}

void Step(const std::vector<NetPeer*>& peers, std::chrono::milliseconds span) {
    auto end = NetClock::now() + span;
    while (NetClock::now() < end) {
        for (auto* p : peers) {
            // The link is serviced before the runner updates, so the update can use what has just
            // arrived. A dropped peer has no conn and must be left out of peers.
            p->conn->client->Service();
            if (!p->runner) continue;
            auto now = NetClock::now();
            int32_t before = p->runner->PredictedTick();
            p->runner->Update(std::chrono::duration<double>(now - p->last).count());
            p->last = now;
            // A wait is noted when it ends: a new tick 80 ms after the last one raises a longest
            // of 50 to 80.
            if (p->runner->PredictedTick() != before) {
                p->longestFreezeMs = std::max(p->longestFreezeMs,
                                              std::chrono::duration<double, std::milli>(now - p->lastNewTick).count());
                p->lastNewTick = now;
            }
        }
        std::this_thread::sleep_for(2ms);
    }
}

std::vector<NetPeer*> PeersOf(const std::vector<std::unique_ptr<NetPeer>>& peers) {
    std::vector<NetPeer*> out;
    out.reserve(peers.size());
    for (const auto& p : peers) out.push_back(p.get());
    return out;
}

int CompareChecksums(const Lockstep::Runner& a, const Lockstep::Runner& b, int32_t* mismatchTick) {
    int compared = 0;
    for (auto [tick, sum] : a.VerifiedChecksums()) {
        auto other = b.VerifiedChecksum(tick);
        // Ticks the other runner has no checksum for are skipped, so callers check the returned
        // count too: zero mismatches mean nothing if nothing was compared. Start *mismatchTick at
        // 0 and pass it on from pair to pair to keep the first difference found.
        if (!other) continue;
        ++compared;
        if (*other != sum && *mismatchTick == 0) *mismatchTick = tick;
    }
    return compared;
}

}  // namespace Server::Testing
