// The run's one realtime link over two real servers on loopback, standing for two regions: a walk borrows it
// pointed at one server, gives it back with nothing of its own left, and the next walk's borrow points it at the
// other.
#include "client/match/room/realtime_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "tools/sim/netplay/server_process.h"

namespace Game {
namespace {

using Server::PumpUntil;
using Server::TestClient;

// Services the link (and the watchers) until `done` or five seconds are up.
bool Until(RealtimeLink& link, std::vector<TestClient*> watchers, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        link.Room().Service();
        link.Manager().Update();
        for (TestClient* watcher : watchers) watcher->client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(RealtimeLink, AWalkGivesTheLinkBackCleanAndTheNextPointsItAtAnotherServer) {
    Server::ServerProcess eu, asia;
    TestClient watcher(eu, "watcher");
    watcher.client->ConnectUsingSettings();
    ASSERT_TRUE(PumpUntil({&watcher}, [&] { return watcher.client->IsConnectedAndReady(); }));
    watcher.client->JoinOrCreateRoom("first", {.MaxPlayers = 6});
    ASSERT_TRUE(PumpUntil({&watcher}, [&] { return watcher.client->InRoom(); }));

    RealtimeLink link;
    const Realtime::ServerAddress euAddress{"127.0.0.1", eu.Port()}, asiaAddress{"127.0.0.1", asia.Port()};
    RealtimeLink::Lease first = link.Borrow(euAddress, eu.TicketFor("ayla"), "ayla", {});
    EXPECT_TRUE(link.Held());
    EXPECT_TRUE(link.Online());
    link.Manager().ConnectByPlayerId();
    ASSERT_TRUE(Until(link, {&watcher}, [&] { return link.Room().IsConnectedAndReady(); })) << "the first server";
    EXPECT_EQ(link.Room().UserId(), "ayla");
    link.Room().SetLocalPlayerProperties({{"PP", std::string("party_1")}});
    link.Room().JoinRoom("first");
    ASSERT_TRUE(Until(link, {&watcher}, [&] { return link.Room().InRoom(); }));
    ASSERT_TRUE(Until(link, {&watcher}, [&] { return watcher.Has("entered 2"); }))
        << "the first server holds the player";

    // Given back: no link, no room, no player table, nothing dialled again on the link's end.
    RealtimeLink::Lease firstAgain = std::move(first);
    first = {};
    EXPECT_TRUE(link.Held()) << "a moved lease holds the link";
    firstAgain = {};
    EXPECT_FALSE(link.Held());
    EXPECT_EQ(link.Room().State(), Realtime::ClientState::Disconnected);
    EXPECT_TRUE(link.Room().LocalPlayerProperties().empty());
    EXPECT_EQ(link.Manager().GetMatchMMCur(), nullptr);
    ASSERT_TRUE(PumpUntil({&watcher}, [&] {
        return watcher.Has("player left 2 inactive") || watcher.Has("player left 2");
    })) << "the first server sees the player go at once";
    link.Room().Service();
    EXPECT_EQ(link.Room().State(), Realtime::ClientState::Disconnected) << "the end of a walk dials nothing";

    // The next walk is another region's: its ticket is good on that server only, so its link proves the pointing.
    RealtimeLink::Lease stale = link.Borrow(std::nullopt, "", "ayla", {});
    RealtimeLink::Lease second = link.Borrow(asiaAddress, asia.TicketFor("ayla"), "ayla", {});
    stale = {};
    EXPECT_TRUE(link.Held()) << "an earlier walk's lease gives nothing back";
    EXPECT_EQ(link.Room().Server().Port, asia.Port());
    link.Manager().ConnectByPlayerId();
    ASSERT_TRUE(Until(link, {}, [&] { return link.Room().IsConnectedAndReady(); })) << "the second server";
    EXPECT_FALSE(link.Room().OfflineMode());
    second = {};

    // A local walk plays in the room host of offline mode and never dials.
    RealtimeLink::Lease local = link.Borrow(std::nullopt, "", "local-player", {});
    EXPECT_FALSE(link.Online());
    link.Manager().ConnectByPlayerId();
    EXPECT_EQ(link.Room().State(), Realtime::ClientState::Disconnected);
    local = {};
    EXPECT_FALSE(link.Held());

    // While the connection monitor holds the network lost, no walk's link is dialled.
    bool lost = true;
    link.networkLost = [&] { return lost; };
    RealtimeLink::Lease offline = link.Borrow(asiaAddress, asia.TicketFor("ayla"), "ayla", {});
    link.Manager().ConnectByPlayerId();
    link.Room().Service();
    EXPECT_EQ(link.Room().State(), Realtime::ClientState::Disconnected) << "the network is lost";
    lost = false;
    link.Manager().ConnectByPlayerId();
    ASSERT_TRUE(Until(link, {}, [&] { return link.Room().IsConnectedAndReady(); })) << "and found again";
}

}  // namespace
}  // namespace Game
