#include "server/backend/store/postgres/pg_listener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/server/backend/postgres/test_postgres.h"

namespace Server {
namespace {

using namespace std::chrono_literals;

// What a listener received, waited for with a deadline.
struct Inbox {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PgNotification> got;

    void Add(const PgNotification& n) {
        std::lock_guard lock(mutex);
        got.push_back(n);
        changed.notify_all();
    }
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = 10s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return got.size() >= count; });
    }
};

TEST(PgListener, HearsItsChannelsOnlyAndAfterCommit) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    Inbox inbox;
    PgListener listener(uri, {"push", "Odd Channel"}, [&](const PgNotification& n) { inbox.Add(n); });
    PgConnection sender(uri);
    sender.Exec("BEGIN");
    PgNotify(sender, "push", "in a transaction");
    EXPECT_FALSE(inbox.WaitFor(1, 200ms)) << "delivered before the commit";
    sender.Exec("COMMIT");
    PgNotify(sender, "elsewhere", "not for this listener");
    PgNotify(sender, "Odd Channel", std::string(kMaxNotifyPayload, 'x'));
    ASSERT_TRUE(inbox.WaitFor(2));
    std::lock_guard lock(inbox.mutex);
    ASSERT_EQ(inbox.got.size(), 2u);
    EXPECT_EQ(inbox.got[0].Channel, "push");
    EXPECT_EQ(inbox.got[0].Payload, "in a transaction");
    EXPECT_EQ(inbox.got[0].SenderPid, sender.BackendPid());
    EXPECT_EQ(inbox.got[1].Channel, "Odd Channel");
    EXPECT_EQ(inbox.got[1].Payload.size(), kMaxNotifyPayload);
    EXPECT_THROW(PgNotify(sender, "push", std::string(kMaxNotifyPayload + 1, 'x')), std::length_error);
}

// The server ends the listener's connection: it connects again on its own and hears what comes after.
TEST(PgListener, ListensAgainAfterLosingItsConnection) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    Inbox inbox;
    PgListener listener(uri, {"push"}, [&](const PgNotification& n) { inbox.Add(n); });
    PgConnection admin(uri);
    const auto listening = [&] {
        return std::stoll(*admin
                               .Exec("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'LISTEN%' "
                                     "AND pid <> pg_backend_pid()")
                               .Rows[0][0]);
    };
    ASSERT_EQ(listening(), 1);
    admin.Exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE 'LISTEN%' AND "
        "pid <> pg_backend_pid()");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (listener.Reconnects() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    ASSERT_EQ(listener.Reconnects(), 1);
    PgNotify(admin, "push", "after");
    ASSERT_TRUE(inbox.WaitFor(1));
    std::lock_guard lock(inbox.mutex);
    EXPECT_EQ(inbox.got[0].Payload, "after");
}

}  // namespace
}  // namespace Server
