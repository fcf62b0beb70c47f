#include <benchmark/benchmark.h>

#include <cmath>

#include "catalogue/enrichment.h"
#include "core_of_its_own.h"
#include "planning/exposure_plan.h"
#include "planning/night_plan.h"
#include "sites.h"

using namespace zelvaro;
using namespace std::chrono;

static const Catalog& catalog() {
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

static void BM_NightPlan(benchmark::State& state, year_month_day day) {
    for (auto _ : state) benchmark::DoNotOptimize(night_plan(catalog(), day, Site{}, Limits{}));
}
BENCHMARK_CAPTURE(BM_NightPlan, berlin_summer, year(2026) / 8 / 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NightPlan, berlin_winter, year(2026) / 12 / 21)->Unit(benchmark::kMicrosecond);

// The dark sky alone and with the narrowband sky beside it, from one set of samples.
static void BM_NightPlanSkies(benchmark::State& state) {
    const NightPlanner planner(catalog(), Site{});
    std::vector<Limits> skies = {Limits{}};
    if (state.range(0) == 2) skies.push_back(sky_limits(Limits{}, NarrowbandLimits{}, FilterSky::narrowband));
    for (auto _ : state) benchmark::DoNotOptimize(planner.plan_skies(year(2026) / 8 / 2, skies));
}
BENCHMARK(BM_NightPlanSkies)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A year of nights with one or two skies: the goal is at most 1.8 times one sky.
static void BM_NightPlanYearSkies(benchmark::State& state) {
    std::vector<Limits> skies = {Limits{}};
    if (state.range(0) == 2) skies.push_back(sky_limits(Limits{}, NarrowbandLimits{}, FilterSky::narrowband));
    for (auto _ : state) {
        NightPlanner planner(catalog(), Site{});
        sys_days day = sys_days(year(2026) / 1 / 1);
        for (int i = 0; i < 366; ++i, day += days(1)) benchmark::DoNotOptimize(planner.plan_skies(year_month_day(day), skies));
    }
}
BENCHMARK(BM_NightPlanYearSkies)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 366 consecutive nights from 2026-01-01, one thread, through one planner.
static void BM_NightPlanYear(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the timed loop, so a pass pays for the planner's construction as well as for
        // its nights.
        NightPlanner planner(catalog(), Site{});
        sys_days day = sys_days(year(2026) / 1 / 1);
        // 2026 has 365 days, so the last of the 366 nights is that of 1 January 2027.
        for (int i = 0; i < 366; ++i, day += days(1))
            benchmark::DoNotOptimize(planner.plan(year_month_day(day), Limits{}));
    }
}
BENCHMARK(BM_NightPlanYear)->Unit(benchmark::kMillisecond);

// The Sun and Moon samples alone: 366 × 72 ephemeris evaluations.
static void BM_SkySamplesYear(benchmark::State& state) {
    Site berlin;
    SinCos latitude = sin_cos_degrees(berlin.latitude);
    for (auto _ : state) {
        sys_days day = sys_days(year(2026) / 1 / 1);
        for (int i = 0; i < 366; ++i, day += days(1)) {
            Instant start = night_start(year_month_day(day), berlin.utc_offset);
            // m runs from 0 to 1420, which gives 72 samples a night.
            for (int m = 0; m < 1440; m += 20)
                benchmark::DoNotOptimize(sky_sample(start + minutes(m), m, berlin.longitude, latitude));
        }
    }
}
BENCHMARK(BM_SkySamplesYear)->Unit(benchmark::kMillisecond);

// The floor of the visibility pass: only the arithmetic of the test over the same pairs
// (every dark sample of the year 2026 × 110 objects), no bookkeeping.
struct DarkYear {
    std::vector<SkySample> dark;
    std::vector<SkyObject> objects;
};

static DarkYear dark_year(const Site& site, const Limits& limits) {
    SinCos latitude = sin_cos_degrees(site.latitude);
    DarkYear pairs{{}, prepare_objects(catalog(), site.latitude)};
    sys_days day = sys_days(year(2026) / 1 / 1);
    for (int i = 0; i < 366; ++i, day += days(1)) {
        Instant start = night_start(year_month_day(day), site.utc_offset);
        for (int m = 0; m < 1440; m += 20) {
            SkySample s = sky_sample(start + minutes(m), m, site.longitude, latitude);
            // A Sun exactly at the limit still counts as dark. At most 366 × 72 = 26 352 samples
            // pass, so 110 objects give at most 2 898 720 pairs.
            if (s.sun_alt <= limits.sun_limit) pairs.dark.push_back(s);
        }
    }
    return pairs;
}

// One pass per call: the samples are made once per site, not once per pass.
template <const Site& site>
static void visibility_floor_year(benchmark::State& state) {
    const Limits limits;
    // Each site is its own instantiation with its own static, filled on the first call before the
    // loop starts; later repetitions reuse it.
    static const DarkYear pairs = dark_year(site, limits);
    // Comparing sines and cosines spares an inverse function per pair. The sine rises with
    // altitude, so a minimum of 30° becomes sin_alt >= 0.5; the cosine falls with distance, so a
    // minimum of 60° becomes c <= 0.5.
    const double sin_min_altitude = std::sin(radians(limits.min_altitude));
    const double cos_moon_distance = std::cos(radians(limits.min_moon_distance));
    state.counters["pairs"] = double(pairs.dark.size() * pairs.objects.size());
    bench::OnCpuInTurn pinned;
    for (auto _ : state) {
        long visible = 0;
        for (const SkySample& s : pairs.dark)
            for (const SkyObject& o : pairs.objects) {
                double sin_alt = o.a + o.b * s.cos_lst + o.c * s.sin_lst;
                double c = o.x * s.moon_x + o.y * s.moon_y + o.z * s.moon_z;
                // A Moon below the horizon waives the distance test. The bitwise operators
                // evaluate both sides without short-circuiting, and the result adds 0 or 1.
                visible += (sin_alt >= sin_min_altitude) & ((s.moon_alt < 0) | (c <= cos_moon_distance));
            }
        // Without this use of the sum the compiler could drop both loops.
        benchmark::DoNotOptimize(visible);
    }
}

// Berlin with the form's defaults: the yardstick of the year analysis' goals.
static constexpr Site BERLIN{};
BENCHMARK(visibility_floor_year<BERLIN>)
    ->Name("BM_VisibilityFloorYear")
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fastest_of<1000>);

// The sites of the other year analysis benchmarks.
BENCHMARK(visibility_floor_year<bench::POLAR_78>)
    ->Name("BM_VisibilityFloorYear/polar_78")
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fastest_of<1000>);
BENCHMARK(visibility_floor_year<bench::EQUATOR>)
    ->Name("BM_VisibilityFloorYear/equator")
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fastest_of<1000>);
