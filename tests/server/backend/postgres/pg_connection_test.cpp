#include "server/backend/store/postgres/pg_connection.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/backend/store/postgres/pg_transaction.h"
#include "tests/server/backend/postgres/test_postgres.h"

namespace Server {
namespace {

TEST(PgConnection, EachTestHasADatabaseOfItsOwn) {
    FRACAS_REQUIRE_POSTGRES(pg);
    PgConnection a(pg->FreshDatabase());
    PgConnection b(pg->FreshDatabase());
    a.Exec("CREATE TABLE t (x INT)");
    EXPECT_NO_THROW(b.Exec("CREATE TABLE t (x INT)"));
    EXPECT_NE(a.Exec("SELECT current_database()").Rows[0][0], b.Exec("SELECT current_database()").Rows[0][0]);
}

TEST(PgConnection, RowsAndParametersKeepNullsAndBytes) {
    FRACAS_REQUIRE_POSTGRES(pg);
    PgConnection c(pg->FreshDatabase());
    c.Exec("CREATE TABLE t (id BIGINT PRIMARY KEY, name TEXT)");
    const std::string odd = "quote ' and \" and ünïcode";
    EXPECT_EQ(c.Exec("INSERT INTO t VALUES ($1, $2), ($3, $4)", {"1", odd, "2", std::nullopt}).Affected, 2);
    const PgRows rows = c.Exec("SELECT id, name FROM t ORDER BY id");
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Columns, (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(rows.Rows[0][1], odd);
    EXPECT_FALSE(rows.Rows[1][1].has_value());
}

TEST(PgConnection, FailuresCarryTheServersCode) {
    FRACAS_REQUIRE_POSTGRES(pg);
    PgConnection c(pg->FreshDatabase());
    c.Exec("CREATE TABLE t (id INT PRIMARY KEY)");
    c.Exec("INSERT INTO t VALUES (1)");
    try {
        c.Exec("INSERT INTO t VALUES (1)");
        FAIL() << "a duplicate key was taken";
    } catch (const PgError& e) {
        EXPECT_EQ(e.SqlState, "23505");
        EXPECT_FALSE(e.IsRetryable());
        EXPECT_NE(std::string(e.what()).find("duplicate key"), std::string::npos) << e.what();
    }
    // A script stops at its first failure and leaves the connection usable.
    EXPECT_THROW(c.ExecScript("INSERT INTO t VALUES (2); SELECT nonsense; INSERT INTO t VALUES (3);"), PgError);
    EXPECT_EQ(c.Exec("SELECT count(*) FROM t").Rows[0][0], "1");
}

TEST(PgConnection, ABadAddressSaysWhereWithoutThePassword) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->Uri("no_such_database") + "&password=hunter2";
    try {
        PgConnection c(uri);
        FAIL() << "connected to a database that is not there";
    } catch (const PgError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("no_such_database"), std::string::npos) << what;
        EXPECT_EQ(what.find("hunter2"), std::string::npos) << what;
    }
    EXPECT_EQ(RedactPostgresUri("postgresql://fracas:hunter2@db.example/game"),
              "postgresql://fracas:***@db.example/game");
    EXPECT_EQ(RedactPostgresUri("host=db password='hun ter2' dbname=game"), "host=db password=*** dbname=game");
}

// Another writer changes the row between this transaction's read and its write: PostgreSQL refuses the write,
// and the work runs again from the start on fresh values.
TEST(PgConnection, ASerializationFailureRunsTheWorkAgain) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PgConnection c(uri), other(uri);
    c.Exec("CREATE TABLE counter (n BIGINT NOT NULL)");
    c.Exec("INSERT INTO counter VALUES (0)");
    int runs = 0;
    const int attempts = RunSerializable(c, [&](PgConnection& tx) {
        const auto n = std::stoll(*tx.Exec("SELECT n FROM counter").Rows[0][0]);
        if (++runs == 1) other.Exec("UPDATE counter SET n = n + 10");
        tx.Exec("UPDATE counter SET n = $1", {std::to_string(n + 1)});
    });
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(c.Exec("SELECT n FROM counter").Rows[0][0], "11");
}

// Many writers on one counter, all colliding: every one of their additions is there.
TEST(PgConnection, CollidingWritersLoseNothing) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PgConnection setup(uri);
    setup.Exec("CREATE TABLE counter (n BIGINT NOT NULL)");
    setup.Exec("INSERT INTO counter VALUES (0)");
    constexpr int kThreads = 4, kEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            PgConnection c(uri);
            for (int i = 0; i < kEach; ++i)
                RunSerializable(
                    c,
                    [](PgConnection& tx) {
                        const auto n = std::stoll(*tx.Exec("SELECT n FROM counter").Rows[0][0]);
                        tx.Exec("UPDATE counter SET n = $1", {std::to_string(n + 1)});
                    },
                    PgRetryPolicy{.Attempts = 1000});
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(setup.Exec("SELECT n FROM counter").Rows[0][0], std::to_string(kThreads * kEach));
}

TEST(PgConnection, AFailedTransactionLeavesNothing) {
    FRACAS_REQUIRE_POSTGRES(pg);
    PgConnection c(pg->FreshDatabase());
    c.Exec("CREATE TABLE t (id INT PRIMARY KEY)");
    int runs = 0;
    EXPECT_THROW(RunSerializable(c,
                                 [&](PgConnection& tx) {
                                     ++runs;
                                     tx.Exec("INSERT INTO t VALUES (1)");
                                     tx.Exec("INSERT INTO t VALUES (1)");
                                 }),
                 PgError);
    EXPECT_EQ(runs, 1) << "a duplicate key is no reason to run again";
    EXPECT_THROW(RunSerializable(c,
                                 [](PgConnection& tx) {
                                     tx.Exec("INSERT INTO t VALUES (2)");
                                     throw std::runtime_error("the rule refused");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(c.Exec("SELECT count(*) FROM t").Rows[0][0], "0");
}

}  // namespace
}  // namespace Server
