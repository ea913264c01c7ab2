// What the PostgreSQL store does beyond the suite every store passes: many nodes on one database.
#include "server/backend/store/postgres_store.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "server/backend/store/idempotency.h"
#include "server/backend/store/migrations.h"
#include "server/backend/store/postgres/pg_connection.h"
#include "tests/server/backend/postgres/test_postgres.h"

namespace Server {
namespace {

std::unique_ptr<PostgresStore> OpenNode(const std::string& uri) {
    return std::make_unique<PostgresStore>(PostgresOptions{.Uri = uri});
}

std::optional<StoreFault> FaultOfRun(Store& store, Store::Work work) {
    try {
        store.Run(std::move(work));
        return std::nullopt;
    } catch (const StoreError& e) {
        return e.Fault();
    }
}

TEST(PostgresStore, NodesStartingTogetherMigrateOnce) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    std::vector<std::future<std::unique_ptr<PostgresStore>>> nodes;
    for (int i = 0; i < 4; ++i) nodes.push_back(std::async(std::launch::async, [&] { return OpenNode(uri); }));
    std::vector<std::unique_ptr<PostgresStore>> open;
    for (auto& n : nodes) ASSERT_NO_THROW(open.push_back(n.get()));
    open[0]->Run([](Transaction& tx) {
        EXPECT_EQ(tx.Query("SELECT count(*) FROM schema_migrations")[0].Int(0),
                  static_cast<int64_t>(Migrations().size()));
    });
}

// The same grants sent to two nodes at once, as a client retrying on another node would: each pays once.
TEST(PostgresStore, AGrantSentToTwoNodesPaysOnce) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    auto a = OpenNode(uri), b = OpenNode(uri);
    a->Run([](Transaction& tx) {
        tx.Execute("CREATE TABLE wallet (player_id TEXT PRIMARY KEY, gems BIGINT NOT NULL)");
        tx.Execute("INSERT INTO wallet VALUES ('p1', 0)");
    });
    constexpr int kGrants = 40;
    std::vector<std::string> replies[2];
    replies[0].resize(kGrants);
    replies[1].resize(kGrants);
    std::vector<std::promise<std::exception_ptr>> done(2 * kGrants);
    for (int i = 0; i < kGrants; ++i) {
        for (int node = 0; node < 2; ++node) {
            auto& store = node == 0 ? *a : *b;
            store.Submit(
                [&, i, node](Transaction& tx) {
                    replies[node][static_cast<size_t>(i)] = RunOnce(tx, "p1", "grant-" + std::to_string(i), 100, [&] {
                        tx.Execute("UPDATE wallet SET gems = gems + 5 WHERE player_id = 'p1'");
                        return std::to_string(tx.Query("SELECT gems FROM wallet")[0].Int(0));
                    });
                },
                [&, i, node](std::exception_ptr f) { done[static_cast<size_t>(2 * i + node)].set_value(f); });
        }
    }
    for (auto& d : done) EXPECT_FALSE(d.get_future().get());
    for (int i = 0; i < kGrants; ++i)
        EXPECT_EQ(replies[0][static_cast<size_t>(i)], replies[1][static_cast<size_t>(i)]) << "grant " << i;
    a->Run([&](Transaction& tx) { EXPECT_EQ(tx.Query("SELECT gems FROM wallet")[0].Int(0), 5 * kGrants); });
}

// Two nodes add to one row at once: their transactions collide, run again, and every addition is there.
TEST(PostgresStore, CollidingNodesLoseNoWrite) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    auto a = OpenNode(uri), b = OpenNode(uri);
    a->Run([](Transaction& tx) {
        tx.Execute("CREATE TABLE counter (id BIGINT PRIMARY KEY, n BIGINT NOT NULL)");
        tx.Execute("INSERT INTO counter VALUES (1, 0)");
    });
    constexpr int kEach = 150;
    std::atomic<int> failed{0};
    std::vector<std::thread> sessions;
    for (auto* store : {a.get(), b.get()})
        sessions.emplace_back([&, store] {
            for (int i = 0; i < kEach; ++i)
                store->Submit(
                    [](Transaction& tx) {
                        const int64_t n = tx.Query("SELECT n FROM counter WHERE id = 1")[0].Int(0);
                        tx.Execute("UPDATE counter SET n = ? WHERE id = 1", {n + 1});
                    },
                    [&](std::exception_ptr f) { failed += f ? 1 : 0; });
        });
    for (auto& s : sessions) s.join();
    a->Stop();
    b->Stop();
    EXPECT_EQ(failed.load(), 0);
    OpenNode(uri)->Run([](Transaction& tx) { EXPECT_EQ(tx.Query("SELECT n FROM counter")[0].Int(0), 2 * kEach); });
}

// Another node writes the row between this work's read and its write: PostgreSQL refuses the batch, and the
// work runs again on the fresh value, even when it swallowed the refusal itself.
TEST(PostgresStore, ACollisionRunsTheWorkAgain) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    auto store = OpenNode(uri);
    PgConnection other(uri);
    store->Run([](Transaction& tx) {
        tx.Execute("CREATE TABLE counter (id BIGINT PRIMARY KEY, n BIGINT NOT NULL)");
        tx.Execute("INSERT INTO counter VALUES (1, 0)");
    });
    int runs = 0;
    store->Run([&](Transaction& tx) {
        const int64_t n = tx.Query("SELECT n FROM counter WHERE id = 1")[0].Int(0);
        if (++runs == 1) other.Exec("UPDATE counter SET n = n + 10");
        try {
            tx.Execute("UPDATE counter SET n = ? WHERE id = 1", {n + 1});
        } catch (...) {
        }
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(store->Stats().Retries, 1u);
    EXPECT_EQ(other.Exec("SELECT n FROM counter").Rows[0][0], "11");
}

// The server ends the store's connection: the work in hand fails as unavailable, writing nothing, and the
// next one connects again and holds.
TEST(PostgresStore, ALostConnectionFailsTheWorkAndIsMadeAgain) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    auto store = OpenNode(uri);
    int64_t pid = 0;
    store->Run([&](Transaction& tx) {
        tx.Execute("CREATE TABLE notes (id BIGINT PRIMARY KEY)");
        pid = tx.Query("SELECT pg_backend_pid()")[0].Int(0);
    });
    PgConnection admin(uri);
    admin.Exec("SELECT pg_terminate_backend($1)", {std::to_string(pid)});
    EXPECT_EQ(FaultOfRun(*store, [](Transaction& tx) { tx.Execute("INSERT INTO notes VALUES (1)"); }),
              StoreFault::Unavailable);
    EXPECT_EQ(FaultOfRun(*store, [](Transaction& tx) { tx.Execute("INSERT INTO notes VALUES (2)"); }), std::nullopt);
    EXPECT_EQ(admin.Exec("SELECT string_agg(id::text, ',') FROM notes").Rows[0][0], "2");
}

// After a failed statement PostgreSQL has undone the work's writes: a work that swallows the failure and
// goes on is failed as a whole rather than half written.
TEST(PostgresStore, AWorkGoingOnAfterAFailedStatementWritesNothing) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    auto store = OpenNode(uri);
    store->Run([](Transaction& tx) { tx.Execute("CREATE TABLE notes (id BIGINT PRIMARY KEY)"); });
    EXPECT_EQ(FaultOfRun(*store,
                         [](Transaction& tx) {
                             tx.Execute("INSERT INTO notes VALUES (1)");
                             try {
                                 tx.Execute("INSERT INTO notes VALUES (1)");
                             } catch (const StoreError&) {
                             }
                             tx.Execute("INSERT INTO notes VALUES (2)");
                         }),
              StoreFault::Statement);
    EXPECT_EQ(FaultOfRun(*store,
                         [](Transaction& tx) {
                             tx.Execute("INSERT INTO notes VALUES (3)");
                             try {
                                 tx.Execute("INSERT INTO notes VALUES (3)");
                             } catch (const StoreError&) {
                             }
                         }),
              StoreFault::Constraint);
    store->Run([](Transaction& tx) { EXPECT_EQ(tx.Query("SELECT count(*) FROM notes")[0].Int(0), 0); });
}

// Statements built at run time are each prepared once; past the bound the connection drops them and goes on.
TEST(PostgresStore, ManyDistinctStatementsKeepWorking) {
    FRACAS_REQUIRE_POSTGRES(pg);
    auto store = OpenNode(pg->FreshDatabase());
    store->Run([](Transaction& tx) {
        for (int64_t i = 0; i < 1100; ++i)
            ASSERT_EQ(tx.Query("SELECT " + std::to_string(i) + " + ?", {int64_t{1}})[0].Int(0), i + 1);
        EXPECT_LE(tx.Query("SELECT count(*) FROM pg_prepared_statements")[0].Int(0), 1000);
    });
}

TEST(PostgresStore, AnUnreachableDatabaseIsAClearError) {
    FRACAS_REQUIRE_POSTGRES(pg);
    try {
        OpenNode(pg->Uri("missing") + "&password=hunter2");
        FAIL() << "opened a database that is not there";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.Fault(), StoreFault::Unavailable);
        const std::string what = e.what();
        EXPECT_NE(what.find("\"missing\" does not exist"), std::string::npos) << what;
        EXPECT_EQ(what.find("hunter2"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace Server
