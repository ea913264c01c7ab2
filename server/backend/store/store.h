// The backend's storage, as every handler and every store sees it. A request's work is one transaction: the
// handler hands Store::Submit a function of a Transaction, and hears once, after the commit is durable (or has
// failed), whether it holds. Statements are plain SQL with `?` placeholders and standard types (BIGINT, TEXT),
// upserts as `INSERT ... ON CONFLICT ... DO ...`, so that every store runs the same statements (a store whose
// database numbers its parameters rewrites the placeholders itself).
//
// A store runs its work off the caller's thread and may put the work of many requests under one commit; the
// done callback runs on the store's own thread, so a network thread hands it back to itself. Faults are
// StoreError with a kind a reply can be chosen by: a handler answers `unavailable` for anything but a
// constraint it expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Server {

// A statement parameter or a column value: null, a 64-bit integer or text.
using SqlValue = std::variant<std::monostate, int64_t, std::string>;

class SqlRow {
public:
    explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}

    std::size_t Size() const { return values_.size(); }
    bool IsNull(std::size_t column) const;
    // The column as that type; StoreError (Statement) when it holds another or is out of range.
    int64_t Int(std::size_t column) const;
    const std::string& Text(std::size_t column) const;

private:
    std::vector<SqlValue> values_;
};

enum class StoreFault {
    Unavailable,  // the database cannot be opened or read: missing folder, broken file, connection lost
    Locked,       // another program holds the database
    Full,         // the disk or the database's quota is full
    Schema,       // migrations missing or newer than this program
    Constraint,   // a unique or foreign key refused the write
    Statement,    // a statement the database refuses: a fault of the program
    Stopped,      // the store was stopped before the work ran
};

class StoreError : public std::runtime_error {
public:
    StoreError(StoreFault fault, const std::string& message) : std::runtime_error(message), fault_(fault) {}
    StoreFault Fault() const { return fault_; }

private:
    StoreFault fault_;
};

const char* StoreFaultName(StoreFault fault);

// One transaction's statements. Throws StoreError; a throw out of the work rolls back that work alone.
class Transaction {
public:
    virtual ~Transaction() = default;

    virtual std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) = 0;
    // Returns the number of rows the statement changed.
    virtual int64_t Execute(std::string_view sql, std::span<const SqlValue> params) = 0;

    std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params = {}) {
        return Query(sql, std::span<const SqlValue>(params.begin(), params.size()));
    }
    int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params = {}) {
        return Execute(sql, std::span<const SqlValue>(params.begin(), params.size()));
    }

    // Runs `part` as a transaction of its own within this one: a throw out of it takes back what it wrote, and
    // only that, and goes on to the caller, who may carry on with the rest of the work. A fault of the store
    // itself (a collision, a lost connection, a transaction the database rolled back) still ends the whole work.
    virtual void Apart(const std::function<void()>& part) = 0;

    // What a SELECT ends with to take rows that other nodes' transactions may be taking at once: on a database
    // shared by many writers, " FOR UPDATE SKIP LOCKED" (the rows another holds are passed over, never waited
    // for); empty where one writer holds the whole database.
    virtual std::string_view TakeRowsClause() const { return {}; }
};

class Store {
public:
    using Work = std::function<void(Transaction&)>;
    // Null when the work's writes are committed and durable; else the fault (a StoreError, or what the work threw).
    using Done = std::function<void(std::exception_ptr)>;

    virtual ~Store() = default;

    // Queues the work; done runs exactly once, on the store's thread (at once on the caller's when the store is
    // stopped). Never blocks on the disk.
    virtual void Submit(Work work, Done done) = 0;
    // Finishes the queued work and refuses more (Stopped). Called by the destructor too.
    virtual void Stop() = 0;
    // What the store is, for the log: "sqlite /path/backend.db".
    virtual std::string Describe() const = 0;
    // Commits made durable since the store opened, each of them one or more works (the operator's figure).
    virtual uint64_t Commits() const = 0;

    // Runs one transaction and waits for its commit, rethrowing its fault. For commands and tests, never for a
    // network thread.
    void Run(Work work);
};

// The store a --database setting names: a file path (SQLite; empty means backend.db in the data folder) or a
// postgresql:// address. Runs the migrations; throws StoreError with a message fit for the operator.
std::unique_ptr<Store> OpenStore(const std::string& database, const std::string& dataFolder);

}  // namespace Server
