#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "planning/worker_pool.h"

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
