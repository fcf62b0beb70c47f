/*
 * Runs a loop's indices on the calling thread and on long-lived workers that sleep between loops.
 * for_each_index publishes the loop under mutex_, then caller and helpers draw indices from next_
 * until count_ is reached. It returns only when busy_ is zero, so no worker still uses the
 * caller's task.
 */
#include "planning/worker_pool.h"

#include <algorithm>

namespace zelvaro {

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(std::max(1u, std::thread::hardware_concurrency()) - 1);
    return pool;
}

WorkerPool::WorkerPool(unsigned workers) {
    workers_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::take_indices() {
    // Relaxed order is enough: next_ only hands out distinct indices, while task_ and count_ were
    // published under mutex_.
    for (std::size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) (*task_)(i);
}

void WorkerPool::work() {
    std::uint64_t joined = 0;  // the last loop this worker took part in
    std::unique_lock lock(mutex_);
    for (;;) {
        // Without the comparison with joined, a fast worker could enter the same loop twice and
        // take another's place.
        wake_.wait(lock, [&] { return stopping_ || (wanted_ > 0 && loop_ != joined); });
        if (stopping_) return;
        joined = loop_;
        --wanted_;
        ++busy_;
        lock.unlock();
        take_indices();  // task_ and count_ stay fixed while a worker is busy
        lock.lock();
        if (--busy_ == 0) done_.notify_all();
    }
}

void WorkerPool::for_each_index(std::size_t count, unsigned threads,
                                const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    std::lock_guard loop(loop_mutex_);
    // For 8 threads, 7 workers and 3 indices this gives min(7, 7, 2) = 2 helpers.
    std::size_t helpers = std::min({std::size_t{std::max(threads, 1u)} - 1, workers_.size(), count - 1});
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        wanted_ = static_cast<unsigned>(helpers);
        ++loop_;
    }
    if (helpers > 0) wake_.notify_all();
    take_indices();
    std::unique_lock lock(mutex_);
    wanted_ = 0;  // a worker that has not woken yet stays out of a loop that is over
    done_.wait(lock, [&] { return busy_ == 0; });
}

}  // namespace zelvaro
