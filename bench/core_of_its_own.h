#pragma once
// The machine is a virtual one: its CPUs share physical cores with work the guest cannot see (the
// host's other hardware thread of a core), and the host's clock moves with its load. A loop bound by
// the core's throughput, like the bare arithmetic of the visibility test, runs up to twice as slowly
// while the other thread is busy; a process mostly stays on the CPU it started on, so one process
// reports the fast figure and the next the slow one, and a mean over a second does not hold still.
// Benchmarks that must hold still time single passes, ten on each CPU of the process's set in turn
// (the first after a move pays for cold caches), and report the fastest: the work on a core it has
// to itself, at the best clock of the run. Their figure is the "_min" line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace zelvaro::bench {

// While alive, the calling thread runs on one CPU of the set the process was given, moving on to
// the next one every PASSES_PER_CPU objects; the thread's own set comes back at the end.
class OnCpuInTurn {
public:
    static constexpr int PASSES_PER_CPU = 10;

    OnCpuInTurn() {
#ifdef __linux__
        static const std::vector<int> cpus = allowed_cpus();
        static std::size_t made = 0;
        if (cpus.empty() || sched_getaffinity(0, sizeof(saved_), &saved_) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus[made++ / PASSES_PER_CPU % cpus.size()], &one);
        pinned_ = sched_setaffinity(0, sizeof(one), &one) == 0;
#endif
    }
    ~OnCpuInTurn() {
#ifdef __linux__
        if (pinned_) sched_setaffinity(0, sizeof(saved_), &saved_);
#endif
    }
    OnCpuInTurn(const OnCpuInTurn&) = delete;
    OnCpuInTurn& operator=(const OnCpuInTurn&) = delete;

private:
#ifdef __linux__
    static std::vector<int> allowed_cpus() {
        cpu_set_t set;
        std::vector<int> cpus;
        if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
        return cpus;
    }
    cpu_set_t saved_{};
    bool pinned_ = false;
#endif
};

// `passes` single passes (repetitions of one iteration, each under an OnCpuInTurn), reported as
// aggregates only, among them "min".
template <int passes>
void fastest_of(benchmark::internal::Benchmark* b) {
    b->Iterations(1)
        ->Repetitions(passes)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

}  // namespace zelvaro::bench
