#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/worker_pool.h"

using namespace zelvaro;

// Every index once per loop, whatever the thread count asks for (none, fewer or more than the
// pool has), over many short loops in a row: a worker that wakes late must not run into the
// next loop, nor an index run twice.
TEST(WorkerPool, EveryIndexExactlyOncePerLoop) {
    WorkerPool pool(3);
    for (unsigned threads : {0u, 1u, 2u, 4u, 16u})
        for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{300}})
            for (int loop = 0; loop < 20; ++loop) {
                std::vector<std::atomic<int>> calls(count);
                pool.for_each_index(count, threads, [&](std::size_t i) { calls[i].fetch_add(1); });
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_EQ(calls[i].load(), 1) << threads << " threads, " << count << " indices, index " << i;
            }
}

TEST(WorkerPool, LoopsFromSeveralCallersRunOneAfterTheOther) {
    WorkerPool pool(2);
    std::atomic<int> inside{0}, most{0}, total{0};
    auto caller = [&] {
        for (int loop = 0; loop < 50; ++loop)
            pool.for_each_index(1, 1, [&](std::size_t) {
                int now = inside.fetch_add(1) + 1;
                for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {}
                total.fetch_add(1);
                inside.fetch_sub(1);
            });
    };
    {
        std::jthread a(caller), b(caller), c(caller);
    }
    EXPECT_EQ(total.load(), 150);
    EXPECT_EQ(most.load(), 1);
}

// However many jobs are posted, at most the pool's workers run them at once, never the
// caller's thread, and every one runs; a job may run a loop on the same pool.
TEST(WorkerPool, JobsRunOnTheWorkersOnlyAndAtMostThatManyAtOnce) {
    WorkerPool pool(3);
    std::atomic<int> inside{0}, most{0}, ran{0}, on_caller{0}, looped{0};
    const std::thread::id caller = std::this_thread::get_id();
    for (int job = 0; job < 110; ++job)
        pool.post([&] {
            int now = inside.fetch_add(1) + 1;
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {}
            on_caller.fetch_add(std::this_thread::get_id() == caller);
            std::this_thread::yield();
            inside.fetch_sub(1);
            ran.fetch_add(1);
        });
    pool.post([&] { pool.for_each_index(40, 4, [&](std::size_t) { looped.fetch_add(1); }); });
    while (ran.load() < 110 || looped.load() < 40) std::this_thread::yield();
    EXPECT_LE(most.load(), 3);
    EXPECT_EQ(on_caller.load(), 0);
}

// The pool's end drops the jobs not started, waits for the running ones, and cuts a running
// loop short, which then says so. One worker, so the jobs surely wait behind the loop.
TEST(WorkerPool, ItsEndDropsWaitingJobsAndCutsALoopShort) {
    std::atomic<bool> loop_started{false};
    std::atomic<int> started{0};
    std::optional<bool> complete;
    auto pool = std::make_unique<WorkerPool>(1);
    pool->post([&] {
        complete = pool->for_each_index(1000000, 2, [&](std::size_t) {
            loop_started = true;
            std::this_thread::yield();
        });
    });
    for (int job = 0; job < 50; ++job) pool->post([&] { started.fetch_add(1); });
    while (!loop_started) std::this_thread::yield();
    pool.reset();
    ASSERT_TRUE(complete.has_value());
    EXPECT_FALSE(*complete);
    EXPECT_EQ(started.load(), 0);
}
