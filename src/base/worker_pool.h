#pragma once
// Threads started once and kept while their owner lives: for parallel loops that should not
// pay for starting threads on every call, and for jobs that must not run on the caller's
// thread. The program makes one and hands it to whatever needs it.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelvaro {

class WorkerPool {
public:
    // One worker less than the hardware has threads (a loop's caller is the last), and at
    // least one for the jobs.
    static unsigned default_workers();

    explicit WorkerPool(unsigned workers);
    // Jobs not started yet never run; running jobs and loops are asked to end (a loop takes no
    // further index) and waited for.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned workers() const { return unsigned(workers_.size()); }

    // Calls task(i) once for every i in 0 … count − 1 on at most `threads` threads, the
    // caller's among them (0 counts as 1), and returns when all calls have returned: true,
    // or false when the pool began to stop before every index ran. `task` must not throw.
    // Loops from several callers run one after the other; a job may run one.
    bool for_each_index(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

    // Runs `job` on one of the workers, never on the caller's thread: at most `workers()` jobs
    // at once, in the order posted (a pool without workers runs none). `job` must not throw.
    void post(std::function<void()> job);

private:
    void work();
    void take_indices();

    std::mutex loop_mutex_;  // one loop at a time
    std::mutex mutex_;       // guards everything below except next_ and stopping_
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    unsigned wanted_ = 0;  // workers still welcome in the current loop
    unsigned busy_ = 0;    // workers inside it
    std::uint64_t loop_ = 0;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace zelvaro
