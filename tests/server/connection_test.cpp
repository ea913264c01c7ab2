#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "platform/realtime/enet_link.h"
#include "tools/sim/netplay/lossy_proxy.h"
#include "tools/sim/netplay/server_process.h"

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

// Services the client every couple of milliseconds until the condition holds or the time is up.
bool Pump(RoomClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        client.Service();
        client.SendOutgoingCommands();
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

// Once nothing comes back, a message in flight is sent again about once a
// second, however many tries it has had: never at ENet's doubled waits.
TEST(Connection, AnUnansweredMessageIsSentAgainAboutOnceASecond) {
    ServerProcess server;
    LossyProxy proxy(server.Port(), LinkShape{.DelayMs = 5, .JitterMs = 0, .Loss = 0}, 1);
    RoomClient client(ClientSettings{
        .Version = "rs_ver1", .Address = {"127.0.0.1", proxy.Port()}, .MinFailureMs = 0, .LinkSilenceMs = 10000});
    Failures f;
    client.AddListener(&f);
    client.SetUserId("ann");
    client.SetTicket(server.TicketFor("ann"));
    ASSERT_TRUE(client.ConnectUsingSettings());
    ASSERT_TRUE(Pump(
        client, [&] { return client.IsConnectedAndReady(); }, 10s));
    proxy.Cut();
    ASSERT_TRUE(client.CreateRoom("unanswered", {}));
    // The waits double up to the cap within the first second and a half; the tries after that are timed.
    std::vector<std::chrono::steady_clock::time_point> tries;
    int seen = 0;
    Pump(
        client,
        [&] {
            const int now = client.Health().OldestTries;
            if (now != seen && now > 0) {
                seen = now;
                tries.push_back(std::chrono::steady_clock::now());
            }
            return !f.causes.empty();
        },
        8s);
    ASSERT_TRUE(f.causes.empty()) << "the link went before its silence: " << CauseName(f.causes[0]);
    std::vector<std::chrono::milliseconds> gaps;
    for (size_t i = 1; i < tries.size(); ++i) {
        auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(tries[i] - tries[i - 1]);
        if (gap >= 500ms) gaps.push_back(gap);
    }
    ASSERT_GE(gaps.size(), 3u) << tries.size() << " tries in 8 s";
    // The median: a machine too busy to poll for a moment stretches one gap, not most of them.
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    EXPECT_LE(gaps[gaps.size() / 2], 1300ms) << gaps.size() << " capped tries in 8 s";
}

// A third of the datagrams lost each way: a reliable message often needs
// five tries and more. The link lives through it with every message delivered
// in order, and goes only once nothing at all comes back. The silence is the
// game's own, ten tries long: a 3 s one holds three, which such loss
// outlasts often (14 handshakes in 100 over this proxy). The dial, not
// under test here, gets twenty tries for the same reason.
TEST(Connection, ALinkRidesOutHeavyLossAndGoesOnlyAfterASilence) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Under the sanitizers and a loaded machine the last few of these reliable events have stayed in flight
    // past a minute; the optimised builds carry this test.
    GTEST_SKIP() << "a third of the datagrams lost, in real time, is beyond a sanitized build on a busy machine";
#endif
    ServerProcess server;
    LossyProxy proxy(server.Port(), LinkShape{.DelayMs = 40, .JitterMs = 20, .Loss = 0.35}, 11);
    ClientSettings settings{.Version = "rs_ver1",
                            .Address = {"127.0.0.1", proxy.Port()},
                            .TimeoutMs = 20000,
                            .MinFailureMs = 0,
                            .LinkSilenceMs = 10000};
    RoomClient client(settings);
    Failures f;
    client.AddListener(&f);
    client.SetUserId("ann");
    client.SetTicket(server.TicketFor("ann"));
    std::vector<int32_t> got;
    client.AddEventHandler(
        [&](uint8_t, const Value& v, int32_t) { got.push_back(v.Get<int32_t>() ? *v.Get<int32_t>() : -100); });
    auto state = [&] {
        std::string causes;
        for (DisconnectCause c : f.causes) causes += std::string(" ") + CauseName(c);
        size_t inOrder = 0;
        while (inOrder < got.size() && got[inOrder] == static_cast<int32_t>(inOrder)) ++inOrder;
        return std::to_string(got.size()) + " events back, the first out of place or missing #" +
               std::to_string(inOrder) + "; disconnects:" + (causes.empty() ? " none" : causes) + "; " +
               Describe(client.Health());
    };
    auto pump = [&](auto done, std::chrono::milliseconds limit) { return Pump(client, done, limit); };
    ASSERT_TRUE(client.ConnectUsingSettings());
    ASSERT_TRUE(pump([&] { return client.IsConnectedAndReady() || !f.causes.empty(); }, 30s) &&
                client.IsConnectedAndReady())
        << state();
    ASSERT_TRUE(client.CreateRoom("lossy", {}));
    ASSERT_TRUE(pump([&] { return client.InRoom() || !f.causes.empty(); }, 30s) && client.InRoom()) << state();

    constexpr int kEvents = 120;  // one every 100 ms, to ourselves and back
    for (int i = 0; i < kEvents; ++i) {
        ASSERT_TRUE(client.RaiseEvent(7, Value(int32_t{i}), {.Target = EventTarget::All})) << state();
        pump([] { return false; }, 100ms);
        ASSERT_TRUE(f.causes.empty()) << "the link dropped after " << i << " events: " << state();
    }
    // The wait ends when every event is back or the link is reported gone; it fails as stuck only once
    // no event has come back for 30 s, however busy the machine, while the link is kept up.
    size_t before = 0;
    while (got.size() < size_t{kEvents} && f.causes.empty()) {
        before = got.size();
        if (!pump([&] { return got.size() > before || !f.causes.empty(); }, 30s)) break;
    }
    ASSERT_EQ(got.size(), size_t{kEvents}) << state();
    for (int i = 0; i < kEvents; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], i);
    EXPECT_TRUE(f.causes.empty()) << state();

    proxy.Cut();
    ASSERT_TRUE(client.RaiseEvent(7, Value(int32_t{-1}), {.Target = EventTarget::All}));
    ASSERT_TRUE(pump([&] { return !f.causes.empty(); }, 30s)) << state();
    EXPECT_EQ(f.causes, std::vector<DisconnectCause>{DisconnectCause::Timeout});
}

}  // namespace
}  // namespace Server::Testing
