/*
 * Runs posted jobs on a fixed set of threads. Post queues a job under the mutex and wakes one
 * thread; Loop takes the oldest job and runs it with the mutex released, so a job may itself call
 * Post.
 */
#include "server/backend/core/worker_pool.h"

#include <algorithm>
#include <exception>

#include "platform/base/log.h"

namespace Server {

std::size_t WorkerPool::DefaultThreads() {
    // The core count can be reported as 0, which becomes 1 here so that the subtraction below
    // cannot wrap. Three cores give 2 threads, eight give 4.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(cores - 1, 1, 4);
}

WorkerPool::WorkerPool(std::size_t threads) {
    threads = std::max<std::size_t>(threads, 1);
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // An exception leaving a thread's function would end the whole process.
        try {
            job();
        } catch (const std::exception& e) {
            Base::Log::Error("worker pool: a job threw: {}", e.what());
        } catch (...) {
            Base::Log::Error("worker pool: a job threw");
        }
    }
}

}  // namespace Server
