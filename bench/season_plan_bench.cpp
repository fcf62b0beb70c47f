// A project's season on one core: 90 nights and 10 targets with LRGB and narrowband goals
// (goal: under 1 s).
#include <benchmark/benchmark.h>

#include "catalogue/enrichment.h"
#include "core_of_its_own.h"
#include "season/season_plan.h"

using namespace zelvaro;
using namespace std::chrono;

static Project autumn_project() {
    Project project;
    project.name = "Herbst";
    project.first_night = year(2026) / 9 / 1;
    // The sum goes through sys_days because year_month_day has no arithmetic in days. Both ends
    // count, so 1 September plus 89 days is 29 November, the 90th night.
    project.last_night = year_month_day(sys_days(project.first_night) + days(89));
    project.clear_percent = 40;
    const char* ids[] = {"M31", "M33", "M45", "M27", "M57", "M13", "M42", "M1", "M81", "M74"};
    for (int i = 0; i < 10; ++i) {
        // The second value cycles through 1, 2, 3, so i = 3 gets 1 again. The parity of i picks
        // the filters: M31 (i = 0) gets LRGB, M33 (i = 1) narrowband.
        ProjectTarget target{ids[i], 1 + i % 3, {}};
        if (i % 2 == 0)
            for (const char* f : {"L", "R", "G", "B"}) target.filters.push_back({f, 180, 1, FilterSky::dark, 4});
        else
            for (const char* f : {"Ha", "OIII", "SII"}) target.filters.push_back({f, 600, 1, FilterSky::narrowband, 6});
        project.targets.push_back(target);
    }
    return project;
}

static void BM_SeasonPlan(benchmark::State& state) {
    // Static, because each repetition calls this function anew and would otherwise enrich the
    // catalogue again.
    static const Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    const Project project = autumn_project();
    bench::OnCpuInTurn pinned;
    for (auto _ : state) benchmark::DoNotOptimize(plan_season(catalog, project, SeasonRequest{Site{}, Limits{}, 2, {}}));
}
BENCHMARK(BM_SeasonPlan)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::fastest_of<20>);
