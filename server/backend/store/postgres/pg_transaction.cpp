/*
 * Repeats a whole transaction, from BEGIN to COMMIT, until it commits, fails for good or uses up
 * the policy's attempts, with a random and growing sleep between runs.
 */
#include "server/backend/store/postgres/pg_transaction.h"

#include <algorithm>
#include <random>
#include <thread>

namespace Server {

int RunSerializable(PgConnection& connection, const std::function<void(PgConnection&)>& work,
                    const PgRetryPolicy& policy) {
    thread_local std::minstd_rand jitter(std::random_device{}());
    auto backoff = policy.FirstBackoff;
    for (int attempt = 1;; ++attempt) {
        try {
            connection.Exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
            work(connection);
            // PostgreSQL can report a serialization failure as late as COMMIT, so it stays inside
            // the try and leads to a rerun too.
            connection.Exec("COMMIT");
            return attempt;
        } catch (const PgError& e) {
            if (connection.Healthy()) {
                try {
                    // An error from ROLLBACK is swallowed so that the throw below still carries
                    // the original failure.
                    connection.Exec("ROLLBACK");
                } catch (const PgError&) {
                }
            }
            if (!e.IsRetryable() || attempt >= policy.Attempts) throw;
        } catch (...) {
            if (connection.Healthy()) {
                try {
                    connection.Exec("ROLLBACK");
                } catch (const PgError&) {
                }
            }
            throw;
        }
        // Spread the retries of colliding transactions so they do not collide again in step.
        const auto wait = std::chrono::milliseconds(
            std::uniform_int_distribution<long>(backoff.count() / 2, std::max<long>(1, backoff.count()))(jitter));
        // With the default policy the first wait is 1 to 2 ms, the next 2 to 4, and from the
        // eighth on 100 to 200.
        std::this_thread::sleep_for(wait);
        backoff = std::min(policy.MaxBackoff, backoff * 2);
    }
}

}  // namespace Server
