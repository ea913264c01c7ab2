#include "server/backend/core/push/postgres_push_bus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/json_value.h"
#include "server/backend/store/postgres/pg_connection.h"
#include "server/backend/store/postgres/pg_listener.h"
#include "tests/server/backend/postgres/test_postgres.h"

namespace Server {
namespace {

using namespace std::chrono_literals;

struct Received {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PlayerPush> pushes;

    PushBus::Deliver Sink() {
        return [this](const PlayerPush& p) {
            std::lock_guard lock(mutex);
            pushes.push_back(p);
            changed.notify_all();
        };
    }
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = 10s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return pushes.size() >= count; });
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return pushes.size();
    }
};

TEST(PostgresPushBus, APushReachesThePlayerOnTheOtherNodeOnce) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PostgresPushBus a(uri), b(uri);
    EXPECT_NE(a.NodeId(), b.NodeId());
    Received onA, onB, other;
    a.Subscribe("p1", onA.Sink());
    b.Subscribe("p1", onB.Sink());
    b.Subscribe("p2", other.Sink());

    Base::JsonValue data = Base::JsonValue::MakeObject();
    data.Set("reason", "loggedInElsewhere");
    data.Set("count", 3);
    a.Publish({"p1", "SessionTerminated", data, 42});
    ASSERT_TRUE(onB.WaitFor(1));
    {
        std::lock_guard lock(onB.mutex);
        EXPECT_EQ(onB.pushes[0].PlayerId, "p1");
        EXPECT_EQ(onB.pushes[0].Code, "SessionTerminated");
        EXPECT_EQ(onB.pushes[0].Data, data);
        EXPECT_EQ(onB.pushes[0].BeforeSession, 42);
    }
    // The publisher's own session had it at once; its own notification does not bring it a second time.
    b.Publish({"p2", "Marker", nullptr, 0});
    a.Publish({"p2", "Marker", nullptr, 0});
    ASSERT_TRUE(other.WaitFor(2));
    EXPECT_EQ(onA.Count(), 1u);
    EXPECT_EQ(onB.Count(), 1u);
    EXPECT_EQ(b.Received(), 2u);
    // Node A hears node B's marker in its own time.
    for (int i = 0; i < 500 && a.Received() == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(a.Received(), 1u);
    EXPECT_EQ(onA.Count(), 1u);
}

TEST(PostgresPushBus, ALargePushCrossesInPieces) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PostgresPushBus a(uri), b(uri);
    Received onB;
    const uint64_t handle = b.Subscribe("p1", onB.Sink());
    Base::JsonValue data = Base::JsonValue::MakeObject();
    std::string text;
    for (int i = 0; i < 6000; ++i) text += "gé☃";  // 36 KB of one-, two- and three-byte characters
    data.Set("motd", text);
    a.Publish({"p1", "GuildAction", data, 0});
    ASSERT_TRUE(onB.WaitFor(1));
    {
        std::lock_guard lock(onB.mutex);
        EXPECT_EQ(onB.pushes[0].Data, data);
    }
    b.Unsubscribe(handle);
    a.Publish({"p1", "GuildAction", nullptr, 0});
    a.Publish({"nobody", "GuildAction", nullptr, 0});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(onB.Count(), 1u);
    EXPECT_EQ(a.SendFailures(), 0u);
}

// The database ends both nodes' connections: pushes published meanwhile may be lost, but the bus connects
// again on its own and later pushes cross.
TEST(PostgresPushBus, CrossesAgainAfterLosingTheDatabase) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PostgresPushBus a(uri), b(uri);
    Received onB;
    b.Subscribe("p1", onB.Sink());
    PgConnection admin(uri);
    admin.Exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND "
        "pid <> pg_backend_pid()");
    // Bounded: one push every 50 ms for at most 10 s.
    for (int i = 0; i < 200 && onB.Count() == 0; ++i) {
        a.Publish({"p1", "Marker", i, 0});
        onB.WaitFor(1, 50ms);
    }
    ASSERT_GT(onB.Count(), 0u) << "no push crossed after the connections were lost";
}

// Many pushes at once go out in shared round trips and all arrive, in the order published.
TEST(PostgresPushBus, ABurstArrivesWholeAndInOrder) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PostgresPushBus a(uri), b(uri);
    Received onB;
    b.Subscribe("p1", onB.Sink());
    constexpr int kPushes = 2000;
    for (int i = 0; i < kPushes; ++i) a.Publish({"p1", "Marker", i, 0});
    ASSERT_TRUE(onB.WaitFor(kPushes, 20s)) << onB.Count() << " of " << kPushes;
    std::lock_guard lock(onB.mutex);
    for (int i = 0; i < kPushes; ++i) ASSERT_EQ(onB.pushes[static_cast<size_t>(i)].Data, Base::JsonValue(i));
    EXPECT_EQ(a.SendFailures(), 0u);
}

TEST(PostgresPushBus, PiecesFitANotificationAndCutBetweenCharacters) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "a☃";
    const auto pieces = PostgresPushBus::Pieces("node", 7, text, 100);
    ASSERT_GT(pieces.size(), 1u);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].size(), 100u);
        const std::string header = "node:7:" + std::to_string(i) + ":" + std::to_string(pieces.size()) + ":";
        ASSERT_EQ(pieces[i].rfind(header, 0), 0u) << pieces[i];
        const std::string body = pieces[i].substr(header.size());
        ASSERT_FALSE(body.empty());
        EXPECT_NE(static_cast<unsigned char>(body[0]) & 0xC0, 0x80) << "piece " << i << " starts inside a character";
        joined += body;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(PostgresPushBus::Pieces("n", 1, "", 100), std::vector<std::string>{"n:1:0:1:"});
    EXPECT_THROW(PostgresPushBus::Pieces("node", 1, std::string(100000, 'x'), 100), std::length_error);
}

}  // namespace
}  // namespace Server
