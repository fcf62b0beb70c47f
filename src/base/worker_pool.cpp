#include "base/worker_pool.h"

#include <algorithm>

namespace zelvaro {

unsigned WorkerPool::default_workers() { return std::max(2u, std::thread::hardware_concurrency()) - 1; }

WorkerPool::WorkerPool(unsigned workers) {
    workers_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::take_indices() {
    for (std::size_t i; !stopping_.load(std::memory_order_relaxed) &&
                        (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;)
        (*task_)(i);
}

void WorkerPool::work() {
    std::uint64_t joined = 0;  // the last loop this worker took part in
    std::unique_lock lock(mutex_);
    for (;;) {
        // A loop first: its caller waits for it.
        wake_.wait(lock, [&] { return stopping_ || (wanted_ > 0 && loop_ != joined) || !jobs_.empty(); });
        if (stopping_) return;
        if (wanted_ > 0 && loop_ != joined) {
            joined = loop_;
            --wanted_;
            ++busy_;
            lock.unlock();
            take_indices();  // task_ and count_ stay fixed while a worker is busy
            lock.lock();
            if (--busy_ == 0) done_.notify_all();
            continue;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before the next wait
        lock.lock();
    }
}

bool WorkerPool::for_each_index(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    if (count == 0) return true;
    std::lock_guard loop(loop_mutex_);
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
    // An index taken is an index run: all ran when the taking reached the end.
    return next_.load(std::memory_order_relaxed) >= count_;
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

}  // namespace zelvaro
