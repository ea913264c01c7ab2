/*
 * Hands works from many threads to one store thread through a deque guarded by a mutex. Submit
 * appends and wakes the thread, Take removes a batch from the front, and Stop closes the queue and
 * joins.
 */
#include "server/backend/store/work_queue.h"

#include <algorithm>

#include "platform/base/log.h"

namespace Server {

void WorkQueue::Submit(Store::Work work, Store::Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.emplace_back(std::move(work), std::move(done));
            wake_.notify_one();
            return;
        }
    }
    // Outside the lock, so a callback that submits again does not deadlock on the mutex.
    Report(done, std::make_exception_ptr(StoreError(StoreFault::Stopped, "the store is stopped")));
}

std::vector<WorkQueue::Item> WorkQueue::Take(std::size_t most) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // At least one work is taken even when `most` is 0; an empty batch would read as the end of
    // the queue.
    const std::size_t take = std::min(queue_.size(), std::max<std::size_t>(most, 1));
    std::vector<Item> batch;
    batch.reserve(take);
    for (std::size_t i = 0; i < take; ++i) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    return batch;
}

void WorkQueue::PutBack(std::vector<Item>::iterator from, std::vector<Item>::iterator to) {
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.begin(), std::make_move_iterator(from), std::make_move_iterator(to));
}

void WorkQueue::Stop(std::thread& storeThread) {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
    }
    if (storeThread.joinable()) storeThread.join();
}

void WorkQueue::Report(const Store::Done& done, std::exception_ptr fault) {
    try {
        done(fault);
    } catch (const std::exception& e) {
        Base::Log::Error("store: a done callback threw: {}", e.what());
    }
}

}  // namespace Server
