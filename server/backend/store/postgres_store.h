// The store on a PostgreSQL server, for many backend nodes on one database. Work runs as in the SQLite store:
// one store thread and connection, works queued by many sessions run in batches under one SERIALIZABLE
// transaction, each work under a savepoint, so a burst costs one commit. When PostgreSQL refuses a batch for a
// serialization failure or a deadlock (another node wrote the same rows), the batch's works run again, each in
// a transaction of its own, until they hold or the tries are spent. A lost connection fails the work in hand as
// Unavailable and is made again for the next.
//
// One difference from SQLite a work must keep to: after a statement fails, PostgreSQL has undone the work's
// writes so far, so every later statement of that work fails too; a work ends on a StoreError it gets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

struct PostgresOptions {
    std::string Uri;  // postgresql://... as libpq reads it
    int MaxBatch = 512;
    // Times a work is run when other transactions keep colliding with it.
    int Attempts = 12;
};

class PostgresStore final : public Store {
public:
    // Connects and migrates (nodes starting together take turns); throws StoreError naming the redacted
    // address and the fault.
    explicit PostgresStore(PostgresOptions options);
    ~PostgresStore() override;

    void Submit(Work work, Done done) override;
    void Stop() override;
    std::string Describe() const override;
    uint64_t Commits() const override;

    struct Counters {
        uint64_t Commits = 0;
        uint64_t Works = 0;
        uint64_t Retries = 0;  // transactions run again after a serialization failure or deadlock
    };
    Counters Stats() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Server
