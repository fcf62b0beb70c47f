#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "core_of_its_own.h"
#include "planning/best_nights.h"
#include "planning/exposure_plan.h"
#include "planning/sky_samples.h"
#include "planning/visible_objects.h"
#include "sites.h"

using namespace zelvaro;
using namespace std::chrono;

// The year 2026 at `site`, one pass per call; the argument is the thread count (0: all hardware
// threads).
static void select_best_nights_at(benchmark::State& state, Site site, Limits limits = {}) {
    static WorkerPool pool(WorkerPool::default_workers());  // as the programs make it, once
    BestNightsOptions options;
    options.pool = &pool;
    if (state.range(0) > 0) options.threads = static_cast<unsigned>(state.range(0));
    state.counters["threads"] = options.threads;
    bench::OnCpuInTurn pinned;  // the caller's thread: on one thread it runs the whole analysis
    for (auto _ : state) benchmark::DoNotOptimize(select_best_nights(raw_catalog(), 2026, site, limits, options));
}
// On one thread (1) and on all (0): the analysis on all cores is the quicker one and takes more
// passes, for a time as long, to meet a moment when the machine's other programs leave the cores free.
static void on_one_thread(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<400>);
}
static void on_all_threads(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<1000>);
}

// Berlin with the form's defaults.
static void BM_SelectBestNights(benchmark::State& state) { select_best_nights_at(state, Site{}); }
BENCHMARK(BM_SelectBestNights)->Apply(on_one_thread);
BENCHMARK(BM_SelectBestNights)->Apply(on_all_threads);
BENCHMARK_CAPTURE(select_best_nights_at, polar_78, bench::POLAR_78)->Name("BM_SelectBestNights/polar_78")->Apply(on_one_thread);
BENCHMARK_CAPTURE(select_best_nights_at, polar_78, bench::POLAR_78)->Name("BM_SelectBestNights/polar_78")->Apply(on_all_threads);
BENCHMARK_CAPTURE(select_best_nights_at, equator, bench::EQUATOR)->Name("BM_SelectBestNights/equator")->Apply(on_one_thread);
BENCHMARK_CAPTURE(select_best_nights_at, equator, bench::EQUATOR)->Name("BM_SelectBestNights/equator")->Apply(on_all_threads);

// The year of an exposure plan with one or two skies (dark; dark and narrowband), on one
// thread: the goal is at most 1.8 times one sky.
static void BM_SelectBestNightsSkies(benchmark::State& state) {
    std::vector<Limits> skies = {Limits{}};
    if (state.range(0) == 2) skies.push_back(sky_limits(Limits{}, NarrowbandLimits{}, FilterSky::narrowband));
    BestNightsOptions options;
    options.threads = 1;
    bench::OnCpuInTurn pinned;
    for (auto _ : state) benchmark::DoNotOptimize(select_best_nights(raw_catalog(), 2026, Site{}, skies, options));
}
BENCHMARK(BM_SelectBestNightsSkies)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::fastest_of<200>);

// Berlin behind a typical garden horizon: 360 points between 10° and 35°.
static Limits behind_the_garden() {
    std::ifstream in(ZELVARO_TEST_DATA "/horizon/garden.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Limits limits;
    limits.horizon = std::make_shared<const Horizon>(read_horizon(text.str(), "garden.txt").value().horizon);
    return limits;
}
static void BM_SelectBestNightsGarden(benchmark::State& state) {
    static const Limits garden = behind_the_garden();
    select_best_nights_at(state, Site{}, garden);
}
BENCHMARK(BM_SelectBestNightsGarden)->Apply(on_one_thread);
BENCHMARK(BM_SelectBestNightsGarden)->Apply(on_all_threads);

static void BM_VisibleObjectSet(benchmark::State& state, year_month_day day) {
    Site berlin;
    std::vector<SkyObject> objects = prepare_objects(raw_catalog(), berlin.latitude);
    for (auto _ : state) benchmark::DoNotOptimize(visible_object_set(objects, day, berlin, Limits{}));
}
BENCHMARK_CAPTURE(BM_VisibleObjectSet, berlin_summer, year(2026) / 8 / 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VisibleObjectSet, berlin_winter, year(2026) / 12 / 21)->Unit(benchmark::kMicrosecond);
