#include "platform/realtime/server_ping.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/realtime/room_client.h"
#include "server/realtime/room_server.h"

namespace Server {
namespace {

using Clock = std::chrono::steady_clock;

// Dials the relay and serves both ends until the ping answers (two seconds at most); the relay first lets
// `lateMs` pass without serving its network, as a busy one would.
std::optional<int> PingOnce(RoomServer& relay, uint16_t port, int lateMs) {
    Realtime::ServerPing ping;
    if (!ping.Start(Realtime::ServerAddress{"127.0.0.1", port}, 800)) return std::nullopt;
    std::optional<int> ms = ping.Poll();  // the dial goes out
    std::this_thread::sleep_for(std::chrono::milliseconds(lateMs));
    for (const auto deadline = Clock::now() + std::chrono::seconds(2); !ms && Clock::now() < deadline;) {
        relay.Poll(0);
        ms = ping.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return ms;
}

TEST(ServerPing, MeasuresRealRoundTripsToARelayOnLoopback) {
    const auto keys = std::filesystem::temp_directory_path() / ("fracas-ping-keys-" + std::to_string(getpid()));
    uint16_t port = 0;
    {
        ServerOptions options;
        options.Port = 0;
        RoomServer relay(options, TicketKeys::LoadOrCreate(keys));
        relay.Start();
        port = relay.Port();
        const std::optional<int> prompt = PingOnce(relay, port, 0);
        const std::optional<int> late = PingOnce(relay, port, 120);
        ASSERT_TRUE(prompt && late);
        EXPECT_GE(*prompt, 1);
        EXPECT_LT(*prompt, 100);
        EXPECT_GE(*late, 120) << "the answer came only when the relay served its network";
        EXPECT_LT(*late, 800);
        relay.Shutdown(100);
    }
    // Nobody listens there now: the time limit passes unanswered.
    // The clock starts before the ping does, so the wait seen here is never shorter than its own.
    const auto started = Clock::now();
    Realtime::ServerPing ping;
    ASSERT_TRUE(ping.Start(Realtime::ServerAddress{"127.0.0.1", port}, 150));
    std::optional<int> ms;
    while (!(ms = ping.Poll()) && Clock::now() - started < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ms, 0);
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(150));
    std::filesystem::remove_all(keys);
}

}  // namespace
}  // namespace Server
