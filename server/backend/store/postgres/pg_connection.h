// One connection to a PostgreSQL server. Statements take text parameters ($1, $2, ...) and return text rows;
// a failure throws PgError with the server's SQLSTATE, so callers can tell a serialization failure from a bad
// statement. The client library stays inside the .cpp file.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

class PgError : public std::runtime_error {
public:
    PgError(const std::string& message, std::string sqlState = {})
        : std::runtime_error(message), SqlState(std::move(sqlState)) {}

    // Five characters from the server ("40001"), empty when the failure was not the server's answer
    // (connection lost, library error).
    std::string SqlState;

    // A serialization failure or a deadlock: the transaction may succeed if run again from the start.
    bool IsRetryable() const { return SqlState == "40001" || SqlState == "40P01"; }
    // The connection itself is gone; nothing on it can be trusted any more.
    bool IsConnectionLost() const {
        return SqlState.empty() || SqlState.starts_with("08") || SqlState.starts_with("57P");
    }
};

using PgValue = std::optional<std::string>;  // NULL is nullopt

// The type numbers of the columns that hold whole numbers.
enum class PgType : uint32_t { Bool = 16, Int8 = 20, Int2 = 21, Int4 = 23, Oid = 26, Numeric = 1700 };

struct PgRows {
    std::vector<std::string> Columns;
    std::vector<uint32_t> Types;  // the server's type number of each column
    std::vector<std::vector<PgValue>> Rows;
    int64_t Affected = 0;  // rows changed by INSERT, UPDATE or DELETE

    bool Empty() const { return Rows.empty(); }
};

struct PgNotification {
    std::string Channel;
    std::string Payload;
    int SenderPid = 0;
};

// The address with any password hidden, fit for logs and error messages.
std::string RedactPostgresUri(std::string_view uri);

class PgConnection {
public:
    // Connects and checks the connection, or throws PgError naming the redacted address and the reason.
    explicit PgConnection(const std::string& uri);
    ~PgConnection();
    PgConnection(PgConnection&&) noexcept;
    PgConnection& operator=(PgConnection&&) noexcept;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement with text parameters; `sql` uses $1, $2, ... A script of several statements
    // (no parameters) goes through ExecScript.
    PgRows Exec(std::string_view sql, std::span<const PgValue> params = {});
    PgRows Exec(std::string_view sql, std::initializer_list<PgValue> params) {
        return Exec(sql, std::span<const PgValue>(params.begin(), params.size()));
    }
    void ExecScript(std::string_view sql);

    // Prepares `sql` once under `name` on this connection and returns how many parameters it takes;
    // ExecPrepared runs it. Parameter types are inferred by the server from the statement.
    int Prepare(const std::string& name, std::string_view sql);
    PgRows ExecPrepared(const std::string& name, std::span<const PgValue> params);

    // True while the server is there as far as the last call could tell.
    bool Healthy() const;
    // The server process id of this connection (a notification from it carries the same).
    int BackendPid() const;

    // Waits up to `timeout` for notifications of the channels this connection listens to and returns those
    // that came (possibly none). Throws PgError when the connection is lost.
    std::vector<PgNotification> WaitForNotifications(std::chrono::milliseconds timeout);

    // Quotes a name for use as an identifier (a channel or table name built at run time).
    std::string QuoteIdentifier(std::string_view name);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Server
