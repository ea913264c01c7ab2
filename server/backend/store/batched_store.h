// What both stores share over the Store interface: the queue the sessions submit to, the one store thread that
// takes it a batch at a time, the store's name for the log and its counters. A store opens its connection, then
// starts the thread; its destructor stops it before the connection goes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/backend/store/store.h"
#include "server/backend/store/work_queue.h"

namespace Server {

class BatchedStore : public Store {
public:
    struct Counters {
        uint64_t Commits = 0;
        uint64_t Works = 0;
        uint64_t Retries = 0;  // transactions run again after a serialization failure or deadlock
    };

    void Submit(Work work, Done done) final;
    void Stop() final;
    std::string Describe() const final { return where_; }
    uint64_t Commits() const final { return commits_.load(); }
    Counters Stats() const;

protected:
    explicit BatchedStore(std::string where) : where_(std::move(where)) {}

    // Starts the store's thread, which hands RunBatch up to `maxBatch` works at a time until the store stops
    // and its queue is drained.
    void Start(int maxBatch);
    // Runs one batch on the store's thread; every work's done is told exactly once, or its work put back.
    virtual void RunBatch(std::vector<WorkQueue::Item>& batch) = 0;

    const std::string& Where() const { return where_; }

    WorkQueue queue_;
    std::atomic<uint64_t> commits_{0}, works_{0}, retries_{0};

private:
    std::string where_;
    std::thread thread_;
};

}  // namespace Server
