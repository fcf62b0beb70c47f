#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "core_of_its_own.h"
#include "planning/best_nights.h"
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
// Berlin with the form's defaults.
static void BM_SelectBestNights(benchmark::State& state) { select_best_nights_at(state, Site{}); }
BENCHMARK(BM_SelectBestNights)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<200>);
BENCHMARK_CAPTURE(select_best_nights_at, polar_78, bench::POLAR_78)
    ->Name("BM_SelectBestNights/polar_78")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<200>);
BENCHMARK_CAPTURE(select_best_nights_at, equator, bench::EQUATOR)
    ->Name("BM_SelectBestNights/equator")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<200>);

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
BENCHMARK(BM_SelectBestNightsGarden)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<200>);

static void BM_VisibleObjectSet(benchmark::State& state, year_month_day day) {
    Site berlin;
    std::vector<SkyObject> objects = prepare_objects(raw_catalog(), berlin.latitude);
    for (auto _ : state) benchmark::DoNotOptimize(visible_object_set(objects, day, berlin, Limits{}));
}
BENCHMARK_CAPTURE(BM_VisibleObjectSet, berlin_summer, year(2026) / 8 / 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VisibleObjectSet, berlin_winter, year(2026) / 12 / 21)->Unit(benchmark::kMicrosecond);
