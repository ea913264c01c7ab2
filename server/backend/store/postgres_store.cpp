#include "server/backend/store/postgres_store.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <utility>

#include "server/backend/store/migrations.h"
#include "server/backend/store/postgres/pg_connection.h"
#include "server/backend/store/postgres/placeholders.h"
#include "server/backend/store/work_queue.h"

namespace Server {

namespace {

// Nodes starting at once take turns at the schema under this lock (any number of our own).
constexpr int64_t kMigrationLock = 0x46524143;  // "FRAC"
constexpr size_t kMaxPrepared = 1000;           // prepared statements kept on one connection

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

StoreFault FaultOf(const PgError& e) {
    const std::string& s = e.SqlState;
    if (e.IsConnectionLost()) return StoreFault::Unavailable;
    if (s.starts_with("23")) return StoreFault::Constraint;
    if (s == "53100") return StoreFault::Full;  // disk full
    if (s == "55P03" || e.IsRetryable()) return StoreFault::Locked;
    // Out of memory or connections, shutting down, no such database, refused log-in.
    if (s.starts_with("53") || s.starts_with("57") || s.starts_with("28") || s == "3D000")
        return StoreFault::Unavailable;
    return StoreFault::Statement;
}

// A work that failed for a reason no rerun can mend, as the caller should hear it.
StoreError ToStoreError(const PgError& e, const std::string& where, std::string_view sql) {
    std::string message = where + ": " + e.what();
    if (FaultOf(e) == StoreFault::Full) message += "; nothing of the failed work was written";
    if (!sql.empty()) message += " [" + std::string(sql.substr(0, 120)) + "]";
    return StoreError(FaultOf(e), message);
}

// Raised inside a batch when PostgreSQL refused it for another transaction's sake: the batch runs again.
struct Collision {
    PgError Cause;
};

SqlValue ToSqlValue(const PgValue& value, uint32_t type) {
    if (!value) return std::monostate{};
    switch (static_cast<PgType>(type)) {
        case PgType::Bool:
            return int64_t{*value == "t" ? 1 : 0};
        case PgType::Int2:
        case PgType::Int4:
        case PgType::Int8:
        case PgType::Oid:
        case PgType::Numeric: {
            // SUM of BIGINT is NUMERIC here and INTEGER in SQLite: whole numbers read as integers in both.
            int64_t n = 0;
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), n);
            if (error == std::errc() && end == value->data() + value->size()) return n;
            return *value;
        }
    }
    return *value;
}

class PostgresTransaction final : public Transaction {
public:
    PostgresTransaction(PgConnection& connection, const std::string& where) : connection_(connection), where_(where) {}

    std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) override {
        const PgRows rows = Run(sql, params);
        std::vector<SqlRow> out;
        out.reserve(rows.Rows.size());
        for (const auto& row : rows.Rows) {
            std::vector<SqlValue> values;
            values.reserve(row.size());
            for (size_t c = 0; c < row.size(); ++c) values.push_back(ToSqlValue(row[c], rows.Types[c]));
            out.emplace_back(std::move(values));
        }
        return out;
    }

    int64_t Execute(std::string_view sql, std::span<const SqlValue> params) override {
        return Run(sql, params).Affected;
    }

    std::string_view TakeRowsClause() const override { return " FOR UPDATE SKIP LOCKED"; }

    // A new work begins: its statements may run again.
    void BeginWork() { failed_.reset(); }
    // The failure that ended the current work's statements, if any.
    const std::optional<PgError>& Failed() const { return failed_; }

    // A statement of the store's own (BEGIN, COMMIT, savepoints).
    void Plain(const char* sql) { connection_.Exec(sql); }

    void Apart(const std::function<void()>& part) override {
        Plain("SAVEPOINT apart");
        try {
            part();
        } catch (const Collision&) {
            throw;
        } catch (...) {
            TakeBackPart();
            throw;
        }
        // A statement of the part failed and the part went on as if it had not.
        if (failed_) {
            const PgError failed = *failed_;
            TakeBackPart();
            throw ToStoreError(failed, where_, "");
        }
        Plain("RELEASE SAVEPOINT apart");
    }

private:
    PgRows Run(std::string_view sql, std::span<const SqlValue> params) {
        if (failed_)
            throw StoreError(StoreFault::Statement,
                             where_ +
                                 ": a statement after a failed one in the same work (the work's writes are "
                                 "already undone): " +
                                 std::string(sql.substr(0, 80)));
        auto found = prepared_.find(sql);
        if (found == prepared_.end()) {
            // Statements built at run time would pile up on the server: past a bound, the lot is dropped.
            if (prepared_.size() >= kMaxPrepared) {
                try {
                    connection_.Exec("DEALLOCATE ALL");
                } catch (const PgError& e) {
                    Fail(e, sql);
                }
                prepared_.clear();
            }
            std::string text;
            try {
                text = ToPostgresPlaceholders(sql);
            } catch (const std::invalid_argument& e) {
                throw StoreError(StoreFault::Statement, where_ + ": " + e.what());
            }
            const std::string name = "s" + std::to_string(prepared_.size() + 1);
            int count = 0;
            try {
                count = connection_.Prepare(name, text);
            } catch (const PgError& e) {
                Fail(e, sql);
            }
            found = prepared_.emplace(std::string(sql), Prepared{name, count}).first;
        }
        if (found->second.Parameters != static_cast<int>(params.size()))
            throw StoreError(StoreFault::Statement, where_ + ": the statement takes " +
                                                        std::to_string(found->second.Parameters) +
                                                        " parameters, given " + std::to_string(params.size()));
        std::vector<PgValue> values;
        values.reserve(params.size());
        for (const SqlValue& p : params) {
            if (const auto* n = std::get_if<int64_t>(&p))
                values.emplace_back(std::to_string(*n));
            else if (const auto* s = std::get_if<std::string>(&p))
                values.emplace_back(*s);
            else
                values.emplace_back(std::nullopt);
        }
        try {
            return connection_.ExecPrepared(found->second.Name, values);
        } catch (const PgError& e) {
            Fail(e, sql);
        }
    }

    // Rolls back to the part's savepoint, unless the failure must end the whole transaction.
    void TakeBackPart() {
        if (failed_ && failed_->IsRetryable()) throw Collision{*failed_};
        if (failed_ && failed_->IsConnectionLost()) throw *failed_;
        Plain("ROLLBACK TO SAVEPOINT apart");
        Plain("RELEASE SAVEPOINT apart");
        failed_.reset();
    }

    [[noreturn]] void Fail(const PgError& e, std::string_view sql) {
        failed_ = e;
        // A collision unwinds past the work, whatever it catches, so that the whole batch runs again.
        if (e.IsRetryable()) throw Collision{e};
        throw ToStoreError(e, where_, sql);
    }

    PgConnection& connection_;
    const std::string& where_;
    struct Prepared {
        std::string Name;
        int Parameters = 0;
    };
    std::map<std::string, Prepared, std::less<>> prepared_;
    std::optional<PgError> failed_;
};

}  // namespace

struct PostgresStore::State {
    State(PostgresStore& owner, PostgresOptions opened, const std::string& shown)
        : store(owner), options(std::move(opened)), where(shown) {}

    PostgresStore& store;
    PostgresOptions options;
    const std::string& where;  // "postgresql <redacted address>"
    std::unique_ptr<PgConnection> connection;
    std::unique_ptr<PostgresTransaction> tx;
    std::minstd_rand jitter{std::random_device{}()};

    void Connect() {
        tx.reset();
        connection.reset();
        try {
            connection = std::make_unique<PgConnection>(options.Uri);
        } catch (const PgError& e) {
            throw StoreError(StoreFault::Unavailable, e.what());
        }
        tx = std::make_unique<PostgresTransaction>(*connection, where);
    }

    void Open() {
        Connect();
        try {
            // READ COMMITTED, so that a node that waited for the lock sees the steps the other one applied.
            tx->Plain("BEGIN ISOLATION LEVEL READ COMMITTED");
            connection->Exec("SELECT pg_advisory_xact_lock($1)", {std::to_string(kMigrationLock)});
            const int ran = MigrateSchema(*tx, UnixSeconds());
            tx->Plain("COMMIT");
            if (ran > 0) spdlog::info("{}: applied {} schema step(s), now at {}", where, ran, NewestMigration());
        } catch (const PgError& e) {
            RollBack();
            throw ToStoreError(e, where, "");
        } catch (const Collision& c) {
            RollBack();
            throw ToStoreError(c.Cause, where, "");
        } catch (...) {
            RollBack();
            throw;
        }
        tx->BeginWork();
    }

    void RollBack() {
        if (!connection || !connection->Healthy()) return;
        try {
            connection->Exec("ROLLBACK");
        } catch (const PgError&) {
        }
    }

    // Runs the works in one transaction. Returns false when PostgreSQL refused it for a collision, with
    // nothing reported and nothing written; otherwise every work's outcome is in `outcomes`.
    bool TryBatch(std::span<std::pair<Work, Done>> batch, std::vector<std::exception_ptr>& outcomes) {
        outcomes.assign(batch.size(), nullptr);
        const bool savepoints = batch.size() > 1;
        try {
            if (!connection || !connection->Healthy()) Connect();
            tx->Plain("BEGIN ISOLATION LEVEL SERIALIZABLE");
            for (size_t i = 0; i < batch.size(); ++i) {
                tx->BeginWork();
                if (savepoints) tx->Plain("SAVEPOINT work");
                try {
                    batch[i].first(*tx);
                } catch (const Collision&) {
                    throw;
                } catch (...) {
                    outcomes[i] = std::current_exception();
                }
                // A collision that the work caught and swallowed still dooms the transaction.
                if (tx->Failed() && tx->Failed()->IsRetryable()) throw Collision{*tx->Failed()};
                if (tx->Failed() && tx->Failed()->IsConnectionLost()) throw *tx->Failed();
                if (!outcomes[i] && tx->Failed())  // the work went on as if its failed statement had not been
                    outcomes[i] = std::make_exception_ptr(ToStoreError(*tx->Failed(), where, ""));
                if (savepoints) tx->Plain(outcomes[i] ? "ROLLBACK TO SAVEPOINT work" : "RELEASE SAVEPOINT work");
                if (!savepoints && outcomes[i]) {
                    tx->Plain("ROLLBACK");
                    return true;
                }
            }
            tx->Plain("COMMIT");
            store.commits_.fetch_add(1, std::memory_order_relaxed);
            return true;
        } catch (const Collision&) {
            RollBack();
            return false;
        } catch (const PgError& e) {
            if (e.IsRetryable()) {  // the commit itself refused
                RollBack();
                return false;
            }
            RollBack();
            // A commit whose answer was lost may or may not hold: it is reported as failed, and a retried
            // request pays once by its idempotency key.
            std::string message = where + ": " + e.what();
            if (e.IsConnectionLost()) {
                message += "; the work may not have been written";
                tx.reset();
                connection.reset();
            }
            const auto fault = std::make_exception_ptr(StoreError(FaultOf(e), message));
            std::fill(outcomes.begin(), outcomes.end(), fault);
            return true;
        } catch (const StoreError&) {
            const auto fault = std::current_exception();
            std::fill(outcomes.begin(), outcomes.end(), fault);
            return true;
        }
    }

    void Backoff(int attempt) {
        const int ceiling = std::min(200, 2 << std::min(attempt, 7));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(ceiling / 2, ceiling)(jitter)));
    }

    void RunBatch(std::vector<std::pair<Work, Done>>& batch) {
        std::vector<std::exception_ptr> outcomes;
        if (TryBatch(batch, outcomes)) {
            store.works_.fetch_add(batch.size(), std::memory_order_relaxed);
            for (size_t i = 0; i < batch.size(); ++i) WorkQueue::Report(batch[i].second, outcomes[i]);
            return;
        }
        // Collided: each work alone now, so one that keeps colliding holds up none of the others.
        for (auto& item : batch) {
            std::span<std::pair<Work, Done>> one(&item, 1);
            bool held = false;
            for (int attempt = 1; attempt <= options.Attempts && !held; ++attempt) {
                store.retries_.fetch_add(1, std::memory_order_relaxed);
                Backoff(attempt);
                held = TryBatch(one, outcomes);
            }
            store.works_.fetch_add(1, std::memory_order_relaxed);
            WorkQueue::Report(item.second,
                              held ? outcomes[0]
                                   : std::make_exception_ptr(StoreError(
                                         StoreFault::Locked, where + ": other transactions kept colliding with "
                                                                     "this one; nothing of it was written")));
        }
    }
};

PostgresStore::PostgresStore(PostgresOptions options)
    : BatchedStore("postgresql " + RedactPostgresUri(options.Uri)),
      state_(std::make_unique<State>(*this, std::move(options), Where())) {
    state_->Open();
    Start(state_->options.MaxBatch);
}

PostgresStore::~PostgresStore() { Stop(); }

void PostgresStore::RunBatch(std::vector<WorkQueue::Item>& batch) { state_->RunBatch(batch); }

}  // namespace Server
