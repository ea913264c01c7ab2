// The queue between the sessions and a store's one thread, which both stores share: works wait here in their
// order, the store's thread takes them a batch at a time, and Stop lets it finish what is queued.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "server/backend/store/store.h"

namespace Server {

class WorkQueue {
public:
    using Item = std::pair<Store::Work, Store::Done>;

    // Queues the work; once stopped, tells its done Stopped at once, on the caller's thread.
    void Submit(Store::Work work, Store::Done done);
    // The store's thread: waits for works and gives up to `most` of them, in their order; empty once stopped
    // and drained, which ends the thread's loop.
    std::vector<Item> Take(std::size_t most);
    // Works of a batch that did not run go back first, in their order.
    void PutBack(std::vector<Item>::iterator from, std::vector<Item>::iterator to);
    // Refuses more works and joins the store's thread once it has drained the queue.
    void Stop(std::thread& storeThread);

    // Runs a done callback; one that throws is logged, never passed on to the store's thread.
    static void Report(const Store::Done& done, std::exception_ptr fault);

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    bool stopping_ = false;
};

}  // namespace Server
