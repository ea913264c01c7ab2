#include "server/backend/store/postgres/pg_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <regex>

namespace Server {

namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

std::string RedactPostgresUri(std::string_view uri) {
    std::string s(uri);
    // postgresql://user:secret@host/...  ->  postgresql://user:***@host/...
    static const std::regex authority(R"(^(postgres(?:ql)?://[^:/@?]*):[^@/?]*@)");
    s = std::regex_replace(s, authority, "$1:***@");
    // ?password=secret&...  and the key=value form  password=secret
    static const std::regex query(R"(([?&]password=)[^&]*)");
    s = std::regex_replace(s, query, "$1***");
    static const std::regex keyword(R"((^|\s)password\s*=\s*('(?:[^'\\]|\\.)*'|\S*))");
    s = std::regex_replace(s, keyword, "$1password=***");
    return s;
}

struct PgConnection::State {
    PGconn* Conn = nullptr;
    ~State() {
        if (Conn) PQfinish(Conn);
    }

    [[noreturn]] void ThrowConnectionError(const std::string& what) const {
        throw PgError(what + ": " + Trimmed(PQerrorMessage(Conn)));
    }

    // Turns a finished result into rows, or throws with the server's words and SQLSTATE.
    PgRows Take(ResultPtr result) const {
        if (!result) ThrowConnectionError("PostgreSQL statement failed");
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
            PgRows rows;
            const int columns = PQnfields(result.get());
            const int count = PQntuples(result.get());
            rows.Columns.reserve(static_cast<size_t>(columns));
            rows.Types.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                rows.Columns.emplace_back(PQfname(result.get(), c));
                rows.Types.push_back(PQftype(result.get(), c));
            }
            rows.Rows.resize(static_cast<size_t>(count));
            for (int r = 0; r < count; ++r) {
                auto& row = rows.Rows[static_cast<size_t>(r)];
                row.reserve(static_cast<size_t>(columns));
                for (int c = 0; c < columns; ++c) {
                    if (PQgetisnull(result.get(), r, c))
                        row.emplace_back(std::nullopt);
                    else
                        row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                                     static_cast<size_t>(PQgetlength(result.get(), r, c))));
                }
            }
            const char* affected = PQcmdTuples(result.get());
            if (affected && *affected) rows.Affected = std::stoll(affected);
            return rows;
        }
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        const char* primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
        std::string message = "PostgreSQL: ";
        message += primary ? primary : Trimmed(PQresultErrorMessage(result.get()));
        if (state) message += std::string(" (SQLSTATE ") + state + ")";
        // A fatal result with no SQLSTATE is the library's own: the connection broke.
        throw PgError(message, state ? state : "");
    }
};

PgConnection::PgConnection(const std::string& uri) : state_(std::make_unique<State>()) {
    state_->Conn = PQconnectdb(uri.c_str());
    if (!state_->Conn) throw PgError("cannot connect to " + RedactPostgresUri(uri) + ": out of memory");
    if (PQstatus(state_->Conn) != CONNECTION_OK)
        state_->ThrowConnectionError("cannot connect to " + RedactPostgresUri(uri));
    // Notices (NOTICE: relation already exists, ...) are not errors; keep them off standard error.
    PQsetNoticeProcessor(
        state_->Conn, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() = default;
PgConnection::PgConnection(PgConnection&&) noexcept = default;
PgConnection& PgConnection::operator=(PgConnection&&) noexcept = default;

PgRows PgConnection::Exec(std::string_view sql, std::span<const PgValue> params) {
    const std::string text(sql);
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    ResultPtr result(PQexecParams(state_->Conn, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0));
    return state_->Take(std::move(result));
}

int PgConnection::Prepare(const std::string& name, std::string_view sql) {
    const std::string text(sql);
    state_->Take(ResultPtr(PQprepare(state_->Conn, name.c_str(), text.c_str(), 0, nullptr)));
    ResultPtr described(PQdescribePrepared(state_->Conn, name.c_str()));
    const int count = described ? PQnparams(described.get()) : 0;
    state_->Take(std::move(described));
    return count;
}

PgRows PgConnection::ExecPrepared(const std::string& name, std::span<const PgValue> params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    ResultPtr result(PQexecPrepared(state_->Conn, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                    nullptr, 0));
    return state_->Take(std::move(result));
}

void PgConnection::ExecScript(std::string_view sql) {
    const std::string text(sql);
    if (!PQsendQuery(state_->Conn, text.c_str())) state_->ThrowConnectionError("PostgreSQL script failed");
    // Every statement's result is read, so the connection is ready afterwards; the first failure is thrown.
    std::optional<PgError> failure;
    while (PGresult* raw = PQgetResult(state_->Conn)) {
        ResultPtr result(raw);
        if (failure) continue;
        try {
            state_->Take(std::move(result));
        } catch (const PgError& e) {
            failure = e;
        }
    }
    if (failure) throw *failure;
}

bool PgConnection::Healthy() const { return state_ && state_->Conn && PQstatus(state_->Conn) == CONNECTION_OK; }

int PgConnection::BackendPid() const { return PQbackendPID(state_->Conn); }

std::vector<PgNotification> PgConnection::WaitForNotifications(std::chrono::milliseconds timeout) {
    std::vector<PgNotification> out;
    auto drain = [&] {
        if (!PQconsumeInput(state_->Conn)) state_->ThrowConnectionError("PostgreSQL connection lost");
        while (PGnotify* n = PQnotifies(state_->Conn)) {
            out.push_back({n->relname ? n->relname : "", n->extra ? n->extra : "", n->be_pid});
            PQfreemem(n);
        }
    };
    drain();
    if (!out.empty()) return out;
    pollfd fd{PQsocket(state_->Conn), POLLIN, 0};
    if (fd.fd < 0) state_->ThrowConnectionError("PostgreSQL connection lost");
    const int ready = ::poll(&fd, 1, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR) throw PgError("PostgreSQL connection: poll failed");
    if (ready > 0) drain();
    return out;
}

std::string PgConnection::QuoteIdentifier(std::string_view name) {
    char* quoted = PQescapeIdentifier(state_->Conn, name.data(), name.size());
    if (!quoted) state_->ThrowConnectionError("cannot quote an identifier");
    std::string out(quoted);
    PQfreemem(quoted);
    return out;
}

}  // namespace Server
