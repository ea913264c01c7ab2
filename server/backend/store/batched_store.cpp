/*
 * Passes work to the queue and runs the thread that drains it in batches through the derived
 * store's RunBatch.
 */
#include "server/backend/store/batched_store.h"

#include <algorithm>
#include <utility>

namespace Server {

void BatchedStore::Submit(Work work, Done done) { queue_.Submit(std::move(work), std::move(done)); }

void BatchedStore::Stop() { queue_.Stop(thread_); }

BatchedStore::Counters BatchedStore::Stats() const { return {commits_.load(), works_.load(), retries_.load()}; }

void BatchedStore::Start(int maxBatch) {
    // A limit of 0 or less becomes 1; a negative number cast to size_t would be huge.
    const auto most = static_cast<std::size_t>(std::max(1, maxBatch));
    thread_ = std::thread([this, most] {
        for (;;) {
            std::vector<WorkQueue::Item> batch = queue_.Take(most);
            if (batch.empty()) return;
            RunBatch(batch);
        }
    });
}

}  // namespace Server
