// Durable writes of the backend's store beside bare SQLite commits on the same disk, in the same run: one row a
// commit with WAL and full sync is what a store that flushed once a request would reach; the store puts the
// writes of many sessions under one commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

#include "server/backend/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder beside the others the system keeps for temporary files, removed at the end.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("fracas-bench-store-" + std::to_string(std::random_device{}()));
    Scratch() { fs::create_directories(folder); }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(std::string(sql) + ": " + why);
    }
}

// Bare commits a second: one row inserted and committed at a time, WAL and full sync, as the store opens its file.
double BareCommitsPerSecond(const fs::path& file, int commits) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=FULL");
    Exec(db, "CREATE TABLE IF NOT EXISTS writes (k INTEGER PRIMARY KEY, v INTEGER NOT NULL)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO writes (v) VALUES (?)", -1, &insert, nullptr);
    auto start = Clock::now();
    for (int i = 0; i < commits; ++i) {
        Exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(insert, 1, i);
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(insert);
        Exec(db, "COMMIT");
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return commits / seconds;
}

void BM_BareSqliteCommits(benchmark::State& state) {
    Scratch scratch;
    double rate = 0;
    for (auto _ : state) rate = BareCommitsPerSecond(scratch.folder / "bare.db", 200);
    state.counters["commits_per_s"] = rate;
}
BENCHMARK(BM_BareSqliteCommits)->Unit(benchmark::kMillisecond)->Iterations(3);

// `range(0)` sessions each with one durable write waiting (a row and its idempotency key), all through the store;
// an iteration is the whole round. The bare rate is measured on the same disk just before, for the ratio.
void BM_StoreDurableWrites(benchmark::State& state) {
    Scratch scratch;
    const double bare = BareCommitsPerSecond(scratch.folder / "bare.db", 200);
    Server::SqliteStore store(Server::SqliteOptions{(scratch.folder / "store.db").string()});
    store.Run([](Server::Transaction& tx) {
        tx.Execute("CREATE TABLE bench_writes (request_key TEXT PRIMARY KEY, amount BIGINT NOT NULL)");
    });
    const int sessions = static_cast<int>(state.range(0));
    int64_t next = 0, written = 0;
    std::mutex mutex;
    std::condition_variable settled;
    auto start = Clock::now();
    for (auto _ : state) {
        int waiting = sessions;
        for (int i = 0; i < sessions; ++i) {
            std::string key = "request-" + std::to_string(next++);
            store.Submit(
                [key](Server::Transaction& tx) {
                    tx.Execute("INSERT INTO bench_writes (request_key, amount) VALUES (?, ?) ON CONFLICT DO NOTHING",
                               {key, int64_t{10}});
                },
                [&](std::exception_ptr fault) {
                    if (fault) std::rethrow_exception(fault);
                    std::lock_guard lock(mutex);
                    if (--waiting == 0) settled.notify_one();
                });
        }
        std::unique_lock lock(mutex);
        settled.wait(lock, [&] { return waiting == 0; });
        written += sessions;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double rate = written / seconds;
    const auto stats = store.Stats();
    store.Stop();
    state.counters["writes_per_s"] = rate;
    state.counters["bare_commits_per_s"] = bare;
    state.counters["ratio_to_bare"] = rate / bare;
    state.counters["writes_per_commit"] = stats.Commits ? static_cast<double>(stats.Works) / stats.Commits : 0;
}
BENCHMARK(BM_StoreDurableWrites)->Arg(1)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
