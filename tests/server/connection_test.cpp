#include <gtest/gtest.h>

#include <thread>

#include "platform/realtime/enet_link.h"
#include "tests/server/server_process.h"

namespace Server::Testing {
namespace {

using namespace Realtime;
using namespace std::chrono_literals;

struct Pings : RoomListener {
    std::map<RegionCode, int> ms;
    void OnRegionPinged(RegionCode code, int value) override { ms[code] = value; }
};

TEST(Connection, RegionsArePingedAndReachedByCode) {
    ServerProcess eu;
    ServerProcess asia({"--region", "asia"});
    ClientSettings settings{.Version = "rs_ver1", .TimeoutMs = 1000};
    settings.Regions = {{RegionCode::eu, {"127.0.0.1", eu.Port()}},
                        {RegionCode::asia, {"127.0.0.1", asia.Port()}},
                        {RegionCode::jp, {"127.0.0.1", 9}}};  // nobody listens there
    RoomClient client(settings);
    Pings pings;
    client.AddListener(&pings);
    client.PingRegions(300);
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (pings.ms.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        client.Service();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(pings.ms.size(), 3u);
    EXPECT_GE(pings.ms[RegionCode::eu], 1);
    EXPECT_LT(pings.ms[RegionCode::eu], 300);
    EXPECT_EQ(pings.ms[RegionCode::jp], 0) << "no answer reads as 0";

    client.SetUserId("ann");
    client.SetTicket(asia.TicketFor("ann"));
    EXPECT_FALSE(client.ConnectToRegion(RegionCode::kr)) << "a region without a server is refused at once";
    ASSERT_TRUE(client.ConnectToRegion(RegionCode::asia));
    deadline = std::chrono::steady_clock::now() + 3s;
    while (!client.IsConnectedAndReady() && std::chrono::steady_clock::now() < deadline) {
        client.Service();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(client.IsConnectedAndReady());
    EXPECT_EQ(client.CurrentRegion(), RegionCode::asia);
    EXPECT_GT(client.Traffic().BytesIn, 0u);
    EXPECT_GT(client.Traffic().PacketsOut, 0u);
}

struct Failures : RoomListener {
    std::vector<DisconnectCause> causes;
    void OnDisconnected(DisconnectCause c) override { causes.push_back(c); }
};

TEST(Connection, AFailedConnectionTakesAMomentBeforeItIsReported) {
    ClientSettings settings{.Version = "rs_ver1", .Address = {"127.0.0.1", 9}, .TimeoutMs = 200, .MinFailureMs = 800};
    RoomClient client(settings);
    Failures f;
    client.AddListener(&f);
    client.SetUserId("ann");
    client.SetTicket("unused");
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.ConnectUsingSettings());
    while (f.causes.empty() && std::chrono::steady_clock::now() - start < 5s) {
        client.Service();
        if (f.causes.empty()) {
            EXPECT_FALSE(client.ConnectUsingSettings()) << "no second dial while the first is unresolved";
        }
        std::this_thread::sleep_for(2ms);
    }
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(f.causes, std::vector<DisconnectCause>{DisconnectCause::ConnectFailed});
    EXPECT_GE(took, 800ms);
    EXPECT_TRUE(client.ConnectUsingSettings()) << "redialling at once is allowed after the report";
}

TEST(Connection, AFloodingPeerIsDroppedAlone) {
    ServerProcess server;
    TestClient ann(server, "ann");
    ASSERT_TRUE(ann.client->ConnectUsingSettings());
    ASSERT_TRUE(PumpUntil({&ann}, [&] { return ann.client->IsConnectedAndReady(); }));
    EnetLink raw;
    ASSERT_TRUE(raw.Open("127.0.0.1", server.Port(), 2000));
    bool connected = false, dropped = false;
    auto pumpRaw = [&] {
        raw.Poll([&](EnetLink::EventKind k, std::span<const uint8_t>) {
            if (k == EnetLink::EventKind::Connected) connected = true;
            if (k == EnetLink::EventKind::Disconnected) dropped = true;
        });
    };
    ASSERT_TRUE(PumpUntil({&ann}, [&] {
        pumpRaw();
        return connected;
    }));
    raw.Send(Encode(ClientMessage(Msg::Hello{kProtocolVersion, "rs_ver1", server.TicketFor("eve"), "eve"})), true);
    Bytes ping = Encode(ClientMessage(Msg::Ping{1}));
    for (int i = 0; i < 2000; ++i) raw.Send(ping, true);
    ASSERT_TRUE(PumpUntil({&ann}, [&] {
        pumpRaw();
        return dropped;
    }));
    ASSERT_TRUE(ann.client->CreateRoom("still-here", {}));
    ASSERT_TRUE(PumpUntil({&ann}, [&] { return ann.client->InRoom(); }));
}

}  // namespace
}  // namespace Server::Testing
