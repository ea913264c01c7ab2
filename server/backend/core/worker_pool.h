// A few threads for work that is slow and needs no store: password hashing above all, which would hold up
// every other request if it ran on the store's one thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Server {

class WorkerPool {
public:
    // Threads for the machine: one fewer than its cores, 1 to 4.
    static std::size_t DefaultThreads();

    explicit WorkerPool(std::size_t threads = DefaultThreads());
    // Finishes the job under way on each thread; jobs still queued are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs the job on one of the threads. A job that throws is logged; it must answer its own caller.
    void Post(std::function<void()> job);
    std::size_t Threads() const { return threads_.size(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Server
