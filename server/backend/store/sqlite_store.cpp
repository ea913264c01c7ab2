/*
 * Runs queued works against one SQLite connection, many to a transaction. Opening sets up the
 * journal and the schema before batches are started. Each batch is one immediate transaction in
 * which every work has its own savepoint, so a failed work is undone alone while the others still
 * share the commit. Successes are reported only after that commit, because a failure of the
 * transaction itself turns them into failures. Statements are compiled once, kept by their text
 * and reset after each use.
 */
#include "server/backend/store/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <utility>

#include "platform/base/log.h"
#include "server/backend/store/migrations.h"
#include "server/backend/store/work_queue.h"

namespace Server {

namespace {

// Bounds the statements kept by one connection; reaching it drops them all rather than the oldest.
constexpr std::size_t kMaxPrepared = 512;

// The low byte holds the primary code and the higher bits the detail: SQLITE_CONSTRAINT_UNIQUE is
// 2067, that is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT.
StoreFault FaultOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::Locked;
        case SQLITE_FULL:
            return StoreFault::Full;
        case SQLITE_CONSTRAINT:
            return StoreFault::Constraint;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
            return StoreFault::Unavailable;
        default:
            return StoreFault::Statement;
    }
}

// Call this right after the failing call, since the message is read from the connection and a
// later call may replace it. Without a connection the text comes from the code alone. At most 120
// bytes of the statement are quoted.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& path, std::string_view what) {
    StoreFault fault = FaultOf(code);
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    std::string message;
    switch (fault) {
        case StoreFault::Locked:
            message = path + " is locked by another program (" + detail + ")";
            break;
        case StoreFault::Full:
            message = path + ": the disk is full (" + detail + "); nothing of the failed work was written";
            break;
        case StoreFault::Unavailable:
            message = path + " cannot be used: " + detail;
            break;
        default:
            message = path + ": " + detail;
    }
    if (!what.empty()) message += " [" + std::string(what.substr(0, 120)) + "]";
    throw StoreError(fault, message);
}

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The connection's statements, prepared once each and kept.
class SqliteTransaction final : public Transaction {
public:
    // Keeps a reference to the path, so the string must outlive this object; State passes its own
    // options.Path.
    SqliteTransaction(sqlite3* db, const std::string& path) : db_(db), path_(path) {}
    ~SqliteTransaction() override {
        for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
    }

    std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) override {
        sqlite3_stmt* statement = Prepare(sql, params);
        std::vector<SqlRow> rows;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRow(statement));
        // Throws unless the last step ended in SQLITE_DONE, so rows read before a failure are not
        // handed out as a full result.
        Finish(statement, code, sql);
        return rows;
    }

    int64_t Execute(std::string_view sql, std::span<const SqlValue> params) override {
        sqlite3_stmt* statement = Prepare(sql, params);
        int code;
        // Rows, as from a RETURNING clause, are stepped through and dropped, so the statement runs
        // to its end.
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        Finish(statement, code, sql);
        return sqlite3_changes64(db_);
    }

    // A statement of the store's own (BEGIN, COMMIT, savepoints).
    void Plain(const char* sql) {
        int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) Fail(db_, code, path_, sql);
    }

    // Runs a part of a work that can be undone without undoing the rest. Parts may nest under the
    // same savepoint name, because SQLite resolves a name to the innermost savepoint that bears
    // it. The part's exception is passed on after its writes are taken back.
    void Apart(const std::function<void()>& part) override {
        Plain("SAVEPOINT apart");
        try {
            part();
        } catch (...) {
            // SQLite rolled the whole transaction back (a full disk, an I/O error): nothing is left to carry on.
            if (sqlite3_get_autocommit(db_)) throw;
            // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE must follow
            // to remove it.
            sqlite3_exec(db_, "ROLLBACK TO apart", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE apart", nullptr, nullptr, nullptr);
            throw;
        }
        Plain("RELEASE apart");
    }

private:
    // Returns a statement with its parameters bound and ready to step. The caller must pass it to
    // Finish, which makes it reusable for the next call with the same text.
    sqlite3_stmt* Prepare(std::string_view sql, std::span<const SqlValue> params) {
        auto found = prepared_.find(sql);
        sqlite3_stmt* statement = nullptr;
        if (found != prepared_.end()) {
            statement = found->second;
        } else {
            const char* tail = nullptr;
            int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                          &statement, &tail);
            if (code != SQLITE_OK) Fail(db_, code, path_, sql);
            // SQLite gives no statement and no error for text that holds only blanks or comments.
            if (!statement) throw StoreError(StoreFault::Statement, "empty statement");
            // SQLite compiles just the first statement and points tail past it. "SELECT 1; "
            // leaves only a blank and passes; "SELECT 1; SELECT 2" leaves a second statement and
            // is refused.
            std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
            if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
                sqlite3_finalize(statement);
                throw StoreError(StoreFault::Statement, "one statement at a time: " + std::string(sql.substr(0, 80)));
            }
            // The program's statements are constant texts; a cap keeps built ones (tests, tools) from piling up.
            if (prepared_.size() >= kMaxPrepared) {
                // The kept statements are idle here, since Query and Execute step theirs to the
                // end before returning. The new one is not in the map yet and so survives.
                for (auto& [text, kept] : prepared_) sqlite3_finalize(kept);
                prepared_.clear();
            }
            prepared_.emplace(std::string(sql), statement);
        }
        if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size()))
            throw StoreError(StoreFault::Statement, "the statement takes " +
                                                        std::to_string(sqlite3_bind_parameter_count(statement)) +
                                                        " parameters, given " + std::to_string(params.size()));
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1.
            int at = static_cast<int>(i) + 1;
            int code = std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int64_t>) {
                        return sqlite3_bind_int64(statement, at, v);
                    } else if constexpr (std::is_same_v<V, std::string>) {
                        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the
                        // binding does not depend on the life of params.
                        return sqlite3_bind_text64(statement, at, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                    } else {
                        return sqlite3_bind_null(statement, at);
                    }
                },
                params[i]);
            if (code != SQLITE_OK) Fail(db_, code, path_, sql);
        }
        return statement;
    }

    // Resets before judging the code, so that a failed statement is also left reusable and does
    // not stay open inside the transaction.
    void Finish(sqlite3_stmt* statement, int code, std::string_view sql) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) Fail(db_, code, path_, sql);
    }

    static SqlRow ReadRow(sqlite3_stmt* statement) {
        int columns = sqlite3_column_count(statement);
        std::vector<SqlValue> values;
        values.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_NULL:
                    values.emplace_back(std::monostate{});
                    break;
                case SQLITE_INTEGER:
                    values.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement, c)));
                    break;
                // Text, and also REAL and BLOB values, are read as strings. The text call comes
                // first because it may convert the value, and the byte count must be that of the
                // converted form. Using the count keeps embedded zero bytes.
                default: {
                    const unsigned char* text = sqlite3_column_text(statement, c);
                    int bytes = sqlite3_column_bytes(statement, c);
                    values.emplace_back(
                        std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)));
                }
            }
        }
        return SqlRow(std::move(values));
    }

    sqlite3* db_;
    const std::string& path_;
    // std::less<> allows lookup by string_view without building a string for each call.
    std::map<std::string, sqlite3_stmt*, std::less<>> prepared_;
};

}  // namespace

struct SqliteStore::State {
    State(SqliteStore& owner, SqliteOptions opened) : store(owner), options(std::move(opened)) {}

    SqliteStore& store;
    SqliteOptions options;
    sqlite3* db = nullptr;
    std::unique_ptr<SqliteTransaction> tx;

    ~State() {
        // The statements are finalized before the connection they belong to is closed.
        tx.reset();
        if (db) sqlite3_close_v2(db);
    }

    // Leaves the connection configured and the schema current, or throws. A handle opened before
    // the failure stays in db and is closed by the destructor.
    void Open() {
        int code = sqlite3_open_v2(options.Path.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code != SQLITE_OK) Fail(db, code, options.Path, "");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, options.BusyTimeoutMs);
        tx = std::make_unique<SqliteTransaction>(db, options.Path);
        // The journal mode answers with a row; a file that is no database fails here with a clear fault.
        auto mode = tx->Query("PRAGMA journal_mode=WAL", {});
        if (mode.empty() || mode[0].IsNull(0) || mode[0].Text(0) != "wal")
            throw StoreError(StoreFault::Unavailable, options.Path + " cannot keep a write-ahead journal");
        tx->Plain("PRAGMA synchronous=FULL");
        tx->Plain("PRAGMA foreign_keys=ON");
        // Takes the write lock at once, so two processes opening the same file cannot both run the
        // schema steps at the same time.
        tx->Plain("BEGIN IMMEDIATE");
        try {
            int ran = MigrateSchema(*tx, UnixSeconds());
            tx->Plain("COMMIT");
            if (ran > 0)
                Base::Log::Info("{}: applied {} schema step(s), now at {}", options.Path, ran, NewestMigration());
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Gives each work of the batch one of three ends: reported at once when it fails alone,
    // reported after the commit with the shared result, or put back unrun when the transaction
    // dies before its turn.
    void RunBatch(std::vector<WorkQueue::Item>& batch) {
        try {
            tx->Plain("BEGIN IMMEDIATE");
        } catch (...) {
            auto fault = std::current_exception();
            // Without a transaction no work has run; all of them get the fault and none is queued
            // again.
            for (auto& [work, done] : batch) WorkQueue::Report(done, fault);
            return;
        }
        std::vector<std::pair<Done, std::exception_ptr>> outcomes;
        // Room for the whole batch is taken up front, so emplace_back below cannot fail on a
        // reallocation once the transaction has work in it.
        outcomes.reserve(batch.size());
        std::exception_ptr lost;  // set when the transaction itself is gone
        std::size_t ran = 0;
        for (; ran < batch.size(); ++ran) {
            auto& [work, done] = batch[ran];
            try {
                tx->Plain("SAVEPOINT work");
                work(*tx);
                // This also catches a work that swallowed an error which ended the transaction:
                // the savepoint is gone, so RELEASE fails and the handler below finds autocommit
                // on.
                tx->Plain("RELEASE work");
                outcomes.emplace_back(std::move(done), nullptr);
            } catch (...) {
                auto fault = std::current_exception();
                // Autocommit is on only when no transaction is open, which tells a dead
                // transaction from a work that merely failed.
                if (sqlite3_get_autocommit(db)) {
                    // SQLite rolled the whole transaction back (a full disk, an I/O error): the works before
                    // this one lost their writes too.
                    lost = fault;
                    outcomes.emplace_back(std::move(done), fault);
                    // Counts the failing work as run, so it is not put back. If the third of five
                    // works ends the transaction, ran becomes 3 and the fourth and fifth return to
                    // the queue.
                    ++ran;
                    break;
                }
                sqlite3_exec(db, "ROLLBACK TO work", nullptr, nullptr, nullptr);
                sqlite3_exec(db, "RELEASE work", nullptr, nullptr, nullptr);
                // Nothing of it stands whatever the commit does, so it is told now rather than after the flush:
                // a request that stopped for slow work (a password hash) gets on with it a disk flush sooner.
                WorkQueue::Report(done, fault);
            }
        }
        if (!lost) {
            try {
                tx->Plain("COMMIT");
                store.commits_.fetch_add(1, std::memory_order_relaxed);
            } catch (...) {
                lost = std::current_exception();
                // A failed COMMIT can leave the transaction open, which would make the next BEGIN
                // fail. The result is ignored because there may be nothing left to roll back.
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        store.works_.fetch_add(ran, std::memory_order_relaxed);
        // A lost transaction overrides the success noted for earlier works, since their writes
        // went with it.
        for (auto& [done, fault] : outcomes) WorkQueue::Report(done, lost ? lost : fault);
        // Works not yet run go first in the next batch.
        if (ran < batch.size()) store.queue_.PutBack(batch.begin() + static_cast<std::ptrdiff_t>(ran), batch.end());
    }
};

// The base is built first and reads options.Path before options is moved into the state. Open
// comes before Start so that batches find a configured connection and a current schema.
SqliteStore::SqliteStore(SqliteOptions options)
    : BatchedStore("sqlite " + options.Path), state_(std::make_unique<State>(*this, std::move(options))) {
    state_->Open();
    Start(state_->options.MaxBatch);
}

// Stop is called here, while state_ and the RunBatch override still exist; by the time the base
// destructor runs, both are gone.
SqliteStore::~SqliteStore() { Stop(); }

void SqliteStore::RunBatch(std::vector<WorkQueue::Item>& batch) { state_->RunBatch(batch); }

}  // namespace Server
