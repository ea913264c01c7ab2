/*
 * Runs the shared store suite against SQLite and adds tests for behaviour that depends on its
 * database file. The suite gets its database through a factory whose callbacks share one folder
 * path, while the tests here use a fixture that makes a folder before each body and removes it
 * afterwards. They cover how queued works are grouped into commits, which fault a store reports
 * when it cannot open, and what remains after a write finds no room. Each test closes its store
 * before the folder is removed.
 */
#include "server/backend/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "server/backend/store/store.h"
#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

// Only builds a path; callers create the directory. The random suffix keeps tests, and test
// programs running side by side, from opening each other's database.
std::filesystem::path FreshFolder() {
    return std::filesystem::temp_directory_path() / ("fracas-store-" + std::to_string(std::random_device{}()));
}

// The callbacks are copied along with the factory, so they share the path through a `shared_ptr`.
// Prepare must run first: it picks a new folder for each test, and Open and Clean then read it.
// Opening twice within a test therefore reaches the same file.
StoreFactory SqliteFactory() {
    auto folder = std::make_shared<std::filesystem::path>();
    return {"Sqlite",
            [folder](std::string&) {
                *folder = FreshFolder();
                std::filesystem::create_directories(*folder);
                return true;
            },
            [folder] { return std::make_unique<SqliteStore>(SqliteOptions{(*folder / "backend.db").string()}); },
            [folder] { std::filesystem::remove_all(*folder); }};
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContract, testing::Values(SqliteFactory()), FactoryName);

class SqliteStoreTest : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path() const { return (folder / "backend.db").string(); }

    std::filesystem::path folder = [] {
        auto f = FreshFolder();
        std::filesystem::create_directories(f);
        return f;
    }();
};

// Opens a store that is expected to fail and returns the fault, copying the error text if the
// caller wants it. If the store opens after all, the test is marked as failed and Stopped is only
// a filler result.
StoreFault FaultOpening(const SqliteOptions& options, std::string* message = nullptr) {
    try {
        SqliteStore store(options);
    } catch (const StoreError& e) {
        if (message) *message = e.what();
        return e.Fault();
    }
    ADD_FAILURE() << "the store opened";
    return StoreFault::Stopped;
}

TEST_F(SqliteStoreTest, WritesOfManySessionsShareACommit) {
    SqliteStore store({Path()});
    // The first work holds the store thread while the others queue behind it.
    std::promise<void> release;
    // Shared because the work captures it by copy, which a plain future does not allow.
    auto held = release.get_future().share();
    std::atomic<int> done{0};
    store.Submit([held](Transaction&) { held.wait(); }, [&](std::exception_ptr) { ++done; });
    constexpr int kWorks = 400;
    for (int i = 0; i < kWorks; ++i) {
        store.Submit(
            [i](Transaction& tx) {
                tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)",
                           {"p" + std::to_string(i), int64_t{i}});
            },
            [&](std::exception_ptr fault) {
                EXPECT_FALSE(fault);
                ++done;
            });
    }
    // Read while the first work still blocks the queue, so the difference taken after Stop covers
    // that work and all 400 behind it, 401 in total.
    auto before = store.Stats();
    release.set_value();
    store.Stop();
    EXPECT_EQ(done.load(), kWorks + 1);
    auto after = store.Stats();
    EXPECT_EQ(after.Works - before.Works, static_cast<uint64_t>(kWorks + 1));
    // The held work may commit alone and the 400 others fit into one batch of 512, which makes two
    // commits; the bound leaves room for one more.
    EXPECT_LE(after.Commits - before.Commits, 3u) << "400 queued writes, at most 512 a commit";
}

TEST_F(SqliteStoreTest, NamesALockedFileAndADamagedOne) {
    { SqliteStore made({Path()}); }
    // The file was made and closed just above, so a plain SQLite connection can now take the
    // exclusive lock and hold it while the store tries to open.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string message;
    EXPECT_EQ(FaultOpening({Path(), 512, 50}, &message), StoreFault::Locked);
    EXPECT_NE(message.find("locked by another program"), std::string::npos) << message;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    std::string junk = (folder / "junk.db").string();
    // The temporary stream closes at the end of this statement, so all 8192 bytes are on disk
    // before the store reads them. They do not begin with SQLite's file header.
    std::ofstream(junk) << std::string(8192, 'x');
    EXPECT_EQ(FaultOpening({junk}, &message), StoreFault::Unavailable);
    EXPECT_NE(message.find(junk), std::string::npos) << message;
    // SQLite creates a missing file but not missing parent folders.
    EXPECT_EQ(FaultOpening({(folder / "no" / "such" / "folder.db").string()}), StoreFault::Unavailable);
}

TEST_F(SqliteStoreTest, AFullDatabaseFailsTheWorkAndLosesNothingCommitted) {
    SqliteStore store({Path()});
    store.Run([](Transaction& tx) {
        tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)", {std::string("kept"), int64_t{1}});
    });
    // A database that may not grow stands in for a full disk.
    store.Run([](Transaction& tx) {
        // Capping the file at its present page count stops it from growing. SQLite keeps this
        // limit per connection, so it has to be set through the store under test, not from a
        // second connection.
        int64_t pages = tx.Query("PRAGMA page_count").at(0).Int(0);
        tx.Query("PRAGMA max_page_count = " + std::to_string(pages));
    });
    // Twenty rows of about 200 KB each need some 4 MB, far more than the free space left in the
    // existing pages.
    std::string big(200'000, 'x');
    try {
        store.Run([&](Transaction& tx) {
            for (int i = 0; i < 20; ++i)
                tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)",
                           {big + std::to_string(i), int64_t{2}});
        });
        ADD_FAILURE() << "the database grew past its limit";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.Fault(), StoreFault::Full) << e.what();
    }
    // Starts at -1 so that a count that was never read cannot pass for a real one.
    int64_t rows = -1;
    store.Run([&](Transaction& tx) { rows = tx.Query("SELECT COUNT(*) FROM players").at(0).Int(0); });
    EXPECT_EQ(rows, 1) << "the committed row stays, the failed work left none";
}

}  // namespace
}  // namespace Server
