// The suite itself; the stores' test files instantiate it.
#include <atomic>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/players.h"
#include "server/backend/admin/roles.h"
#include "server/backend/core/sessions/session_sweep.h"
#include "server/backend/store/idempotency.h"
#include "server/backend/store/migrations.h"
#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

// The table name is joined into the SQL because a placeholder can stand for a value but not for an
// identifier. Pass only fixed names from the tests.
int64_t CountRows(Store& store, const std::string& table) {
    int64_t count = 0;
    store.Run([&](Transaction& tx) { count = tx.Query("SELECT COUNT(*) FROM " + table).at(0).Int(0); });
    return count;
}

// Returns the fault of the StoreError that `run` throws. An exception of another type passes
// through to the test, and a run that throws nothing is recorded as a failure, with Stopped as a
// filler.
StoreFault FaultOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const StoreError& e) {
        return e.Fault();
    }
    ADD_FAILURE() << "no StoreError";
    return StoreFault::Stopped;
}

TEST_P(StoreContract, MigratesOnceAndRefusesANewerDatabase) {
    {
        // The inner scope destroys this store before the next one opens, so the second opening has
        // to read everything back from the database.
        auto store = Open();
        store->Run([](Transaction& tx) {
            EXPECT_EQ(tx.Query("SELECT MAX(version) FROM schema_migrations").at(0).Int(0), NewestMigration());
            EXPECT_EQ(MigrateSchema(tx, 0), 0) << "a second run finds nothing to do";
            tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)", {std::string("p1"), int64_t{1}});
        });
    }
    {
        auto store = Open();
        EXPECT_EQ(CountRows(*store, "players"), 1) << "reopening keeps the rows";
        store->Run([](Transaction& tx) {
            // Records a version one past the newest this program knows, as a later program would
            // have left it.
            tx.Execute("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                       {int64_t{NewestMigration() + 1}, std::string("from a newer program"), int64_t{0}});
        });
    }
    // Migrations run while the store opens, so the refusal comes out of `Open` itself and no store
    // is returned.
    EXPECT_EQ(FaultOf([&] { Open(); }), StoreFault::Schema);
}

TEST_P(StoreContract, RefusesADatabaseWithTablesButNoRecordOfThem) {
    {
        auto store = Open();
        // The tables stay but the record of their migrations is emptied. The next opening must
        // refuse this state, not take the database for a new one and migrate from the start over
        // existing tables.
        store->Run([](Transaction& tx) { tx.Execute("DELETE FROM schema_migrations"); });
    }
    EXPECT_EQ(FaultOf([&] { Open(); }), StoreFault::Schema);
}

TEST_P(StoreContract, AFailedWorkLeavesNothingAndTheOthersStand) {
    auto store = Open();
    std::vector<std::future<void>> results;
    for (int i = 0; i < 20; ++i) {
        // A promise cannot be copied, so the completion callback holds it through a `shared_ptr`,
        // which also keeps it alive until the store has answered.
        auto done = std::make_shared<std::promise<void>>();
        results.push_back(done->get_future());
        store->Submit(
            [i](Transaction& tx) {
                tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)",
                           {"p" + std::to_string(i), int64_t{i}});
                // Throws after the insert has run, so there is a write to undo. This hits 0, 5, 10
                // and 15: four works fail and sixteen rows remain.
                if (i % 5 == 0) throw std::runtime_error("refused");
            },
            [done](std::exception_ptr fault) {
                if (fault) {
                    done->set_exception(fault);
                } else {
                    done->set_value();
                }
            });
    }
    int failed = 0;
    for (auto& result : results) {
        try {
            // Waits for this work's answer and rethrows the fault it was given, if there was one.
            result.get();
        } catch (const std::runtime_error&) {
            ++failed;
        }
    }
    EXPECT_EQ(failed, 4);
    EXPECT_EQ(CountRows(*store, "players"), 16);
    // Player p1 was committed by the loop above, as 1 is not a multiple of 5, so inserting it
    // again breaks the primary key.
    EXPECT_EQ(FaultOf([&] {
                  store->Run([](Transaction& tx) {
                      tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)",
                                 {std::string("p1"), int64_t{0}});
                  });
              }),
              StoreFault::Constraint);
    EXPECT_EQ(FaultOf([&] { store->Run([](Transaction& tx) { tx.Execute("SELECT nothing FROM nowhere"); }); }),
              StoreFault::Statement);
}

TEST_P(StoreContract, AGrantRetriedOrDoubledPaysOnce) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)", {std::string("p"), int64_t{0}});
        // A table of this test's own, so the payment can be checked without relying on the game's
        // balances.
        tx.Execute("CREATE TABLE test_wallet (player_id TEXT PRIMARY KEY, gems BIGINT NOT NULL)");
        tx.Execute("INSERT INTO test_wallet (player_id, gems) VALUES (?, ?)", {std::string("p"), int64_t{0}});
    });
    // Many sessions send the same grant at once, and one sends it again later.
    std::atomic<int> paid{0};
    std::vector<std::thread> senders;
    std::mutex mutex;
    std::set<std::string> replies;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                std::string reply;
                // Forty calls, ten from each of four threads, use the same player and key. One of
                // them runs the payment; the other 39 must get its stored reply without running
                // the callback.
                store->Run([&](Transaction& tx) {
                    reply = RunOnce(tx, "p", "grant-1", 5, [&] {
                        ++paid;
                        tx.Execute("UPDATE test_wallet SET gems = gems + 50 WHERE player_id = ?", {std::string("p")});
                        return std::string(R"({"gems":50})");
                    });
                });
                // The lock guards only the set of replies. It is taken after `Run` returns, so it
                // does not put the works themselves in order.
                std::lock_guard lock(mutex);
                replies.insert(reply);
            }
        });
    }
    // Every sender must have ended before the counter and the set are read, and before the locals
    // they capture go away.
    for (auto& sender : senders) sender.join();
    EXPECT_EQ(paid.load(), 1);
    EXPECT_EQ(replies, std::set<std::string>{R"({"gems":50})"});
    store->Run([](Transaction& tx) { EXPECT_EQ(tx.Query("SELECT gems FROM test_wallet").at(0).Int(0), 50); });
    // A payment that fails takes its claim with it, leaving the key free for the retry.
    EXPECT_THROW(store->Run([](Transaction& tx) {
        // The exception leaves RunOnce and the work, so the claim on grant-2 is rolled back
        // together with everything else the work wrote.
        RunOnce(tx, "p", "grant-2", 5, []() -> std::string { throw std::runtime_error("no"); });
    }),
                 std::runtime_error);
    store->Run([&](Transaction& tx) {
        // An empty key is refused. The exception is caught inside the work, which therefore still
        // commits, so the count below also shows that the refused call left no claim behind.
        EXPECT_THROW(RunOnce(tx, "p", "", 5, [] { return std::string(); }), std::invalid_argument);
    });
    // Only grant-1 remains.
    EXPECT_EQ(CountRows(*store, "grant_keys"), 1);
}

TEST_P(StoreContract, DeviceLogInsNumberTheSessionsOfOnePlayer) {
    auto store = Open();
    PlayerLogin first, second, other;
    // Each log-in is a work of its own, so the second one finds the player through what the first
    // committed.
    store->Run([&](Transaction& tx) { first = LogInByDevice(tx, "device-a", 100); });
    store->Run([&](Transaction& tx) { second = LogInByDevice(tx, "device-a", 200); });
    store->Run([&](Transaction& tx) { other = LogInByDevice(tx, "device-b", 200); });
    EXPECT_TRUE(first.NewPlayer);
    EXPECT_FALSE(second.NewPlayer);
    EXPECT_EQ(first.PlayerId, second.PlayerId);
    EXPECT_NE(first.PlayerId, other.PlayerId);
    EXPECT_GT(second.SessionNumber, first.SessionNumber);
    store->Run([&](Transaction& tx) {
        // The first number must already be dead here because of the second log-in, before anything
        // is resumed.
        EXPECT_FALSE(ResumeSession(tx, first.PlayerId, first.SessionNumber)) << "a later log-in ended it";
        auto resumed = ResumeSession(tx, first.PlayerId, second.SessionNumber);
        ASSERT_TRUE(resumed);
        // Resuming hands out a higher number as well, so the caller must go on with the returned
        // one and not with the number it presented.
        EXPECT_GT(resumed->SessionNumber, second.SessionNumber);
        EXPECT_FALSE(ResumeSession(tx, "nobody", 1));
        // The offset, 24 hours in milliseconds, is written here and checked by a later log-in,
        // which shows that it is stored with the player.
        SetClockOffset(tx, other.PlayerId, 86'400'000);
        EXPECT_FALSE(HasRole(tx, other.PlayerId, kAdminRole));
        GrantRole(tx, other.PlayerId, kAdminRole, 7);
        // Granting a role the player already holds must be accepted quietly, while a grant to an
        // unknown player throws.
        GrantRole(tx, other.PlayerId, kAdminRole, 8);
        EXPECT_TRUE(HasRole(tx, other.PlayerId, kAdminRole));
        EXPECT_THROW(GrantRole(tx, "nobody", kAdminRole, 7), std::invalid_argument);
    });
    store->Run([&](Transaction& tx) { EXPECT_EQ(LogInByDevice(tx, "device-b", 300).ClockOffsetMs, 86'400'000); });
}

// More sessions than one statement asks about, some ended by a later log-in, one by a ban, one of a player the
// store does not know: each is found with its reason, and the live ones are left alone.
TEST_P(StoreContract, SessionsEndedElsewhereAreFoundWithTheirReason) {
    auto store = Open();
    std::vector<LiveSession> live;
    store->Run([&](Transaction& tx) {
        // Sessions are appended in loop order, so the index in `live` equals `i` and the results
        // below can be checked by position.
        for (int i = 0; i < 150; ++i) {
            PlayerLogin login = LogInByDevice(tx, "device-" + std::to_string(i), 100);
            live.push_back({login.PlayerId, login.SessionNumber});
        }
        // Logging these players in again moves their session numbers on, which leaves the numbers
        // kept in `live` out of date.
        for (int i : {3, 70, 149}) LogInPlayer(tx, live[static_cast<std::size_t>(i)].PlayerId);
        // This ban runs until 10000 and the question is asked at 200, so it is still in force and
        // gives the reason "banned". The next one ended at 150, so only its changed session number
        // is left to report.
        BanPlayer(tx, live[100].PlayerId, 10'000, "", 100);
        BanPlayer(tx, live[101].PlayerId, 150, "an old ban", 100);  // over by the time asked
    });
    // Lands at index 150. An unknown player has no session that could still be live, so this one
    // is reported as ended too.
    live.push_back({"nobody", 1});
    std::vector<EndedSession> ended;
    store->Run([&](Transaction& tx) { ended = FindEndedSessions(tx, live, 200); });
    std::vector<std::pair<std::size_t, std::string>> got;
    for (const EndedSession& e : ended) got.emplace_back(e.Index, std::string(e.Reason));
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {3, "loggedInElsewhere"},   {70, "loggedInElsewhere"}, {100, "banned"},
        {101, "loggedInElsewhere"},  // a ban moves the session number on, whenever it ends
        {149, "loggedInElsewhere"}, {150, "loggedInElsewhere"}};
    // Compares whole vectors, so the ascending order of indexes is checked along with the reasons,
    // and a live session reported by mistake fails the test as well.
    EXPECT_EQ(got, expected);
}

TEST_P(StoreContract, EveryWorkHearsOnceAlsoAfterStop) {
    auto store = Open();
    std::atomic<int> heard{0}, stopped{0};
    for (int i = 0; i < 50; ++i)
        store->Submit([](Transaction& tx) { tx.Query("SELECT 1"); }, [&](std::exception_ptr) { ++heard; });
    // No future is waited on here: `Stop` itself must not return before all fifty callbacks have
    // run.
    store->Stop();
    EXPECT_EQ(heard.load(), 50) << "Stop finishes the queued work";
    // Submitting to a stopped store must still answer, with the fault Stopped. The counter is read
    // straight after the call, so the answer has to arrive before `Submit` returns.
    store->Submit([](Transaction&) {},
                  [&](std::exception_ptr fault) {
                      try {
                          if (fault) std::rethrow_exception(fault);
                      } catch (const StoreError& e) {
                          if (e.Fault() == StoreFault::Stopped) ++stopped;
                      }
                  });
    EXPECT_EQ(stopped.load(), 1);
}

}  // namespace
}  // namespace Server
