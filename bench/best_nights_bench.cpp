#include <benchmark/benchmark.h>

#include <thread>

#include "planning/best_nights.h"
#include "planning/sky_samples.h"
#include "planning/visible_objects.h"

using namespace zelvaro;
using namespace std::chrono;

// Berlin 2026 with the form's defaults; the argument is the thread count (0: all hardware threads).
static void BM_SelectBestNights(benchmark::State& state) {
    BestNightsOptions options;
    if (state.range(0) > 0) options.threads = static_cast<unsigned>(state.range(0));
    state.counters["threads"] = options.threads;
    for (auto _ : state) benchmark::DoNotOptimize(select_best_nights(raw_catalog(), 2026, Criteria{}, options));
}
BENCHMARK(BM_SelectBestNights)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same at the sites where the number of dark samples differs most: Svalbard at 78° north
// (polar day and night) and the equator (the same short night all year).
static void select_best_nights_at(benchmark::State& state, Criteria site) {
    BestNightsOptions options;
    if (state.range(0) > 0) options.threads = static_cast<unsigned>(state.range(0));
    state.counters["threads"] = options.threads;
    for (auto _ : state) benchmark::DoNotOptimize(select_best_nights(raw_catalog(), 2026, site, options));
}
BENCHMARK_CAPTURE(select_best_nights_at, polar_78, Criteria{.latitude = 78.22, .longitude = 15.65, .utc_offset = 1})
    ->Name("BM_SelectBestNights/polar_78")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(select_best_nights_at, equator, Criteria{.latitude = 0, .longitude = -78.47, .utc_offset = -5})
    ->Name("BM_SelectBestNights/equator")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_VisibleObjectSet(benchmark::State& state, year_month_day day) {
    Criteria berlin;
    std::vector<SkyObject> objects = prepare_objects(raw_catalog(), berlin.latitude);
    for (auto _ : state) benchmark::DoNotOptimize(visible_object_set(objects, day, berlin));
}
BENCHMARK_CAPTURE(BM_VisibleObjectSet, berlin_summer, year(2026) / 8 / 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VisibleObjectSet, berlin_winter, year(2026) / 12 / 21)->Unit(benchmark::kMicrosecond);
