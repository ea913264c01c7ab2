// Runs a unit of work in one SERIALIZABLE transaction, as SQLite's single writer gives, and runs it again from
// the start when PostgreSQL reports a serialization failure or a deadlock. The work must touch nothing outside
// the database that a second run would repeat.
#pragma once

#include <chrono>
#include <functional>

#include "server/backend/store/postgres/pg_connection.h"

namespace Server {

struct PgRetryPolicy {
    int Attempts = 12;
    std::chrono::milliseconds FirstBackoff{2};
    std::chrono::milliseconds MaxBackoff{200};
};

// Returns the number of attempts it took. Throws the last PgError once the attempts are spent, or at once for
// any failure that a retry cannot mend; the transaction is rolled back either way.
int RunSerializable(PgConnection& connection, const std::function<void(PgConnection&)>& work,
                    const PgRetryPolicy& policy = {});

}  // namespace Server
