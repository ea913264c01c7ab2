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
#include <vector>

#include "server/backend/store/batched_store.h"

namespace Server {

struct PostgresOptions {
    std::string Uri;  // postgresql://... as libpq reads it
    int MaxBatch = 512;
    // Times a work is run when other transactions keep colliding with it.
    int Attempts = 12;
};

class PostgresStore final : public BatchedStore {
public:
    // Connects and migrates (nodes starting together take turns); throws StoreError naming the redacted
    // address and the fault.
    explicit PostgresStore(PostgresOptions options);
    ~PostgresStore() override;

private:
    struct State;
    void RunBatch(std::vector<WorkQueue::Item>& batch) override;

    std::unique_ptr<State> state_;
};

}  // namespace Server
