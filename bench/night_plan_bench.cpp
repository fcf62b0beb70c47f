#include <benchmark/benchmark.h>

#include "catalogue/enrichment.h"
#include "planning/night_plan.h"

using namespace zelvaro;
using namespace std::chrono;

static const Catalog& catalog() {
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

static void BM_NightPlan(benchmark::State& state, year_month_day day) {
    Criteria berlin;
    for (auto _ : state) benchmark::DoNotOptimize(night_plan(catalog(), day, berlin));
}
BENCHMARK_CAPTURE(BM_NightPlan, berlin_summer, year(2026) / 8 / 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NightPlan, berlin_winter, year(2026) / 12 / 21)->Unit(benchmark::kMicrosecond);

// 366 consecutive nights from 2026-01-01, one thread.
static void BM_NightPlanYear(benchmark::State& state) {
    Criteria berlin;
    for (auto _ : state) {
        sys_days day = sys_days(year(2026) / 1 / 1);
        for (int i = 0; i < 366; ++i, day += days(1))
            benchmark::DoNotOptimize(night_plan(catalog(), year_month_day(day), berlin));
    }
}
BENCHMARK(BM_NightPlanYear)->Unit(benchmark::kMillisecond);
