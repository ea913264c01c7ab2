// More of the store suite: values of every kind, faults inside a shared commit, and many writers at once.
#include <atomic>
#include <future>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

// The fault a work's run ended with, or nothing when it held.
std::optional<StoreFault> FaultOfRun(Store& store, Store::Work work) {
    // Only a StoreError is turned into a result; another exception passes on to the test. An empty
    // result means that the work committed, which keeps success apart from every fault.
    try {
        store.Run(std::move(work));
        return std::nullopt;
    } catch (const StoreError& e) {
        return e.Fault();
    }
}

void MakeNotes(Store& store) {
    // The primary key is what the tests below break to provoke a Constraint fault. The body may be
    // null, so an insert can give the id alone.
    store.Run([](Transaction& tx) { tx.Execute("CREATE TABLE notes (id BIGINT PRIMARY KEY, body TEXT)"); });
}

int64_t CountNotes(Store& store) {
    // Starts at -1, so a count that was never read does not look like an empty table.
    int64_t n = -1;
    store.Run([&](Transaction& tx) { n = tx.Query("SELECT count(*) FROM notes")[0].Int(0); });
    return n;
}

}  // namespace

TEST_P(StoreContract, ValuesComeBackAsTheyWent) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        tx.Execute("CREATE TABLE v (k BIGINT PRIMARY KEY, n BIGINT, t TEXT)");
        // Quotes, a question mark and a semicolon would change the statement if the value were
        // pasted into the SQL, and the other characters take several bytes each in UTF-8. Sent as
        // a bound value, the text must return unchanged.
        const std::string odd = "it's \"quoted\" ?, ünï ☃ and a ; too";
        const struct {
            int64_t key;
            // The rows pair zero with an empty string, both ends of the 64-bit range with text,
            // and null with null. The "0" in row 3 must stay text although it looks like a number.
            SqlValue n, t;
        } rows[] = {
            {1, int64_t{0}, std::string()},
            {2, std::numeric_limits<int64_t>::max(), odd},
            {3, std::numeric_limits<int64_t>::min(), std::string("0")},
            {4, std::monostate{}, std::monostate{}},
        };
        for (const auto& r : rows) tx.Execute("INSERT INTO v (k, n, t) VALUES (?, ?, ?)", {r.key, r.n, r.t});
        const auto got = tx.Query("SELECT k, n, t FROM v ORDER BY k");
        ASSERT_EQ(got.size(), std::size(rows));
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Int(0), rows[i].key);
            if (std::holds_alternative<std::monostate>(rows[i].n))
                EXPECT_TRUE(got[i].IsNull(1));
            else
                EXPECT_EQ(got[i].Int(1), std::get<int64_t>(rows[i].n));
            if (std::holds_alternative<std::monostate>(rows[i].t))
                EXPECT_TRUE(got[i].IsNull(2));
            else
                EXPECT_EQ(got[i].Text(2), std::get<std::string>(rows[i].t));
        }
        // Counts and sums are whole numbers in every store.
        const auto totals = tx.Query("SELECT count(*), sum(k) FROM v WHERE k < ?", {int64_t{4}});
        // Keys 1, 2 and 3 are below 4, which gives a count of 3 and a sum of 6. PostgreSQL returns
        // the sum of a BIGINT column as numeric, so a store has to turn it into a whole number for
        // `Int` to read.
        EXPECT_EQ(totals[0].Int(0), 3);
        EXPECT_EQ(totals[0].Int(1), 6);
        // `Execute` returns the number of rows changed: keys 2, 3 and 4, including the one whose
        // text was null.
        EXPECT_EQ(tx.Execute("UPDATE v SET t = ? WHERE k > ?", {std::string("x"), int64_t{1}}), 3);
    });
}

// Many works queued at once share commits: each fails or holds alone, and every done runs once.
TEST_P(StoreContract, AFailingWorkUndoesItsOwnWritesAlone) {
    auto store = Open();
    MakeNotes(*store);
    constexpr int kWorks = 60;
    // Sized once before the first submit and not resized afterwards, because the callbacks keep a
    // reference to it. The loop that waits for every outcome also keeps it alive until the last
    // callback has answered.
    std::vector<std::promise<std::exception_ptr>> outcomes(kWorks);
    for (int i = 0; i < kWorks; ++i)
        store->Submit(
            [i](Transaction& tx) {
                // Every work writes first, so each failure has something to undo. Of the sixty, a
                // third hold, a third throw an error of their own, and a third insert their own id
                // a second time.
                tx.Execute("INSERT INTO notes (id, body) VALUES (?, 'kept')", {int64_t{i}});
                if (i % 3 == 1) throw std::runtime_error("the rule refused");
                if (i % 3 == 2) tx.Execute("INSERT INTO notes (id, body) VALUES (?, 'twice')", {int64_t{i}});
            },
            [&outcomes, i](std::exception_ptr fault) { outcomes[static_cast<size_t>(i)].set_value(fault); });
    for (int i = 0; i < kWorks; ++i) {
        // Waits until this work has been answered. A second answer would make `set_value` throw,
        // as a promise takes only one value.
        const auto fault = outcomes[static_cast<size_t>(i)].get_future().get();
        if (i % 3 == 0) {
            EXPECT_FALSE(fault) << "work " << i;
        } else if (i % 3 == 1) {
            EXPECT_THROW(std::rethrow_exception(fault), std::runtime_error) << "work " << i;
        } else {
            try {
                std::rethrow_exception(fault);
            } catch (const StoreError& e) {
                EXPECT_EQ(e.Fault(), StoreFault::Constraint) << e.what();
            }
        }
    }
    store->Run([&](Transaction& tx) {
        const auto ids = tx.Query("SELECT id FROM notes ORDER BY id");
        // Twenty works hold, those with ids 0, 3, 6 and so on up to 57, so the row at position k
        // must have id 3k; position 19 gives 57.
        ASSERT_EQ(ids.size(), size_t{kWorks / 3});
        for (size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(ids[k].Int(0), static_cast<int64_t>(k * 3));
    });
}

// A part of a work that fails takes back its own writes and nothing else: the work goes on and what it wrote
// around the part stands, whether the part threw or one of its statements was refused.
TEST_P(StoreContract, AWorkApartUndoesItsOwnWritesAlone) {
    auto store = Open();
    MakeNotes(*store);
    store->Run([](Transaction& tx) {
        tx.Execute("INSERT INTO notes (id, body) VALUES (1, 'before')");
        // `Apart` undoes the part and then lets the exception through. The work has to catch it,
        // as it does here, or the whole work would fail.
        EXPECT_THROW(tx.Apart([&] {
            tx.Execute("INSERT INTO notes (id, body) VALUES (2, 'in the part')");
            throw std::runtime_error("the rule refused");
        }),
                     std::runtime_error);
        // A statement of the part refused: the part's other writes go with it.
        EXPECT_THROW(tx.Apart([&] {
            // This insert is valid by itself but has to go with the refused one after it. In
            // PostgreSQL a refused statement blocks the rest of the transaction until a rollback
            // to a savepoint, so the writes below also show that the work is usable again.
            tx.Execute("INSERT INTO notes (id, body) VALUES (3, 'in the part')");
            tx.Execute("INSERT INTO notes (id, body) VALUES (1, 'twice')");
        }),
                     StoreError);
        tx.Apart([&] { tx.Execute("INSERT INTO notes (id, body) VALUES (4, 'a part that held')"); });
        tx.Execute("INSERT INTO notes (id, body) VALUES (5, 'after')");
    });
    store->Run([](Transaction& tx) {
        const auto ids = tx.Query("SELECT id FROM notes ORDER BY id");
        // Rows 1, 4 and 5 remain: what was written before, in the part that held, and after. Rows
        // 2 and 3 went with their parts.
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(ids[0].Int(0), 1);
        EXPECT_EQ(ids[1].Int(0), 4);
        EXPECT_EQ(ids[2].Int(0), 5);
    });
}

TEST_P(StoreContract, FaultsSayWhatKindTheyAre) {
    auto store = Open();
    MakeNotes(*store);
    EXPECT_EQ(FaultOfRun(*store, [](Transaction& tx) { tx.Execute("SELECT nothing FROM nowhere"); }),
              StoreFault::Statement);
    EXPECT_EQ(FaultOfRun(*store,
                         [](Transaction& tx) {
                             // The first insert succeeds and the second repeats its key. The fault
                             // ends the work, so the first row is undone as well, and the count at
                             // the end is 0.
                             tx.Execute("INSERT INTO notes (id) VALUES (?)", {int64_t{1}});
                             tx.Execute("INSERT INTO notes (id) VALUES (?)", {int64_t{1}});
                         }),
              StoreFault::Constraint);
    // One marker and no value to bind counts as a fault of the statement.
    EXPECT_EQ(FaultOfRun(*store, [](Transaction& tx) { tx.Query("SELECT ?", {}); }), StoreFault::Statement);
    EXPECT_EQ(CountNotes(*store), 0);
}

// Sessions on many threads write at once: every work is done once and every write is there.
TEST_P(StoreContract, ManyWritersAllLand) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        // Every work updates this single row, so a lost update would show as a total below 400.
        // The log's key is the pair of thread and step, so a work applied twice would fail on it.
        tx.Execute("CREATE TABLE counter (id BIGINT PRIMARY KEY, n BIGINT NOT NULL)");
        tx.Execute("INSERT INTO counter (id, n) VALUES (1, 0)");
        tx.Execute("CREATE TABLE log (session BIGINT, seq BIGINT, PRIMARY KEY (session, seq))");
    });
    constexpr int kThreads = 8, kEach = 50;
    std::atomic<int> done{0}, failed{0};
    std::vector<std::thread> sessions;
    for (int t = 0; t < kThreads; ++t)
        sessions.emplace_back([&, t] {
            // The work may run after this loop has moved on, so it copies `t` and `i`, while the
            // two counters are atomic and shared by reference.
            for (int i = 0; i < kEach; ++i)
                store->Submit(
                    [t, i](Transaction& tx) {
                        tx.Execute("UPDATE counter SET n = n + 1 WHERE id = 1");
                        tx.Execute("INSERT INTO log (session, seq) VALUES (?, ?)", {int64_t{t}, int64_t{i}});
                    },
                    [&](std::exception_ptr fault) {
                        ++done;
                        if (fault) ++failed;
                    });
        });
    // All threads must have finished submitting before `Stop`, since work submitted later is
    // answered with a fault. `Stop` then completes what is still queued, so the counters are final
    // when they are read.
    for (auto& s : sessions) s.join();
    store->Stop();
    EXPECT_EQ(done.load(), kThreads * kEach);
    EXPECT_EQ(failed.load(), 0);
    // Reads through a newly opened store, so the totals come from what was committed and not from
    // anything the stopped one still holds.
    auto reopened = Open();
    reopened->Run([&](Transaction& tx) {
        EXPECT_EQ(tx.Query("SELECT n FROM counter")[0].Int(0), kThreads * kEach);
        EXPECT_EQ(tx.Query("SELECT count(*) FROM log")[0].Int(0), kThreads * kEach);
    });
}

}  // namespace Server
