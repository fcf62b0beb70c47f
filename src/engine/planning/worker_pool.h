#pragma once
// Threads started once and kept for the life of the program, so that a parallel loop does
// not pay for starting them on every call.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelvaro {

class WorkerPool {
public:
    // The program's pool: one worker less than the hardware has threads (the caller is the last).
    static WorkerPool& shared();

    explicit WorkerPool(unsigned workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls task(i) once for every i in 0 … count − 1 on at most `threads` threads, the
    // caller's among them (0 counts as 1), and returns when all calls have returned. `task`
    // must not throw. Loops from several callers run one after the other.
    void for_each_index(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

private:
    void work();
    void take_indices();

    std::mutex loop_mutex_;  // one loop at a time
    std::mutex mutex_;       // guards everything below except next_
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    unsigned wanted_ = 0;  // workers still welcome in the current loop
    unsigned busy_ = 0;    // workers inside it
    std::uint64_t loop_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace zelvaro
