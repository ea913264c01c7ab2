/*
 * Checks how SQLite-style `?` markers become PostgreSQL's `$N`, pairing each input with its exact
 * expected text, and which SQL is refused with `std::invalid_argument` instead of being rewritten.
 */
#include "server/backend/store/postgres/placeholders.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Server {
namespace {

TEST(PostgresPlaceholders, NumbersAsSqliteDoes) {
    const struct {
        const char* sqlite;
        const char* postgres;
    } cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2"},
        {"UPDATE t SET a = ?2 WHERE b = ?1", "UPDATE t SET a = $2 WHERE b = $1"},
        // A bare ? after ?N takes the next number past the largest, as in SQLite.
        {"VALUES (?3, ?, ?1)", "VALUES ($3, $4, $1)"},
        {"SELECT '?', \"a?\" FROM t WHERE x = ?", "SELECT '?', \"a?\" FROM t WHERE x = $1"},
        {"SELECT 'it''s ?' || ?", "SELECT 'it''s ?' || $1"},
        {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2"},
        {"SELECT /* ? */ ?", "SELECT /* ? */ $1"},
        {"SELECT x::bigint FROM t WHERE y = ?", "SELECT x::bigint FROM t WHERE y = $1"},
        {"SELECT '12:30', ?", "SELECT '12:30', $1"},
    };
    // The source SQL is streamed into each check, so a failure names the case. Markers inside
    // quotes or comments must come through unchanged and use up no number: in `'?', "a?"` and then
    // `?`, only the last becomes `$1`.
    for (const auto& c : cases) EXPECT_EQ(ToPostgresPlaceholders(c.sqlite), c.postgres) << c.sqlite;
}

TEST(PostgresPlaceholders, RefusesWhatCannotBeShared) {
    // Named parameters, index 0, an index as large as 999999, and a quote or comment left open
    // must all throw.
    for (const char* sql : {"SELECT * FROM t WHERE a = :name", "SELECT @who", "SELECT ?0", "SELECT 'open",
                            "SELECT \"open", "SELECT /* open", "SELECT ?999999"})
        EXPECT_THROW(ToPostgresPlaceholders(sql), std::invalid_argument) << sql;
}

}  // namespace
}  // namespace Server
