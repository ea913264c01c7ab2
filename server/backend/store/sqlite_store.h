// The store in one SQLite file: WAL journal, full sync, so a commit that returned is on the disk. One store
// thread owns the connection; work queued by many sessions is run in batches, each work under a savepoint of
// one transaction with one commit, so a burst of writes costs one disk flush rather than one a request. A work
// that throws rolls back to its savepoint and is told so at once, alone; a commit that fails fails every other
// work of its batch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/backend/store/batched_store.h"

namespace Server {

struct SqliteOptions {
    std::string Path;
    // Most works under one commit.
    int MaxBatch = 512;
    // How long a statement waits for another program's lock before the work fails as Locked.
    int BusyTimeoutMs = 2000;
};

class SqliteStore final : public BatchedStore {
public:
    // Opens (making the file if needed) and migrates; throws StoreError naming the file and the fault.
    explicit SqliteStore(SqliteOptions options);
    ~SqliteStore() override;

private:
    struct State;
    void RunBatch(std::vector<WorkQueue::Item>& batch) override;

    std::unique_ptr<State> state_;
};

}  // namespace Server
