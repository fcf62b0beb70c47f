#include <benchmark/benchmark.h>

#include "session/plan_night.h"
#include "support/real_catalog.h"

using namespace zelvaro;

namespace {

const Catalog& catalog() { return zelvaro::testing::real_catalog(); }

// "Nachtplan erstellen" for Berlin on 2 August 2026: night plan, darkness, scheduler.
void plan_august(benchmark::State& state, const char* frame_seconds, TargetChoice choice,
                 std::vector<std::string> filters = {"L"}) {
    PlanForm form;
    form.date = "2026-08-02";
    form.frame_seconds = frame_seconds;
    form.filters = std::move(filters);
    const PlanRequest request = read_plan_request(form).value();
    int scheduled = 0;
    for (auto _ : state) {
        Result<PlannedNight> night = plan_night(catalog(), request, choice);
        scheduled = night->scheduled;
        benchmark::DoNotOptimize(night);
    }
    state.counters["scheduled"] = scheduled;
}

}  // namespace

// The ordinary plan with the form's defaults, the yardstick of the two below.
BENCHMARK_CAPTURE(plan_august, ordinary, "60.0", TargetChoice{})->Name("BM_PlanNight/ordinary")->Unit(benchmark::kMicrosecond);
// 300 s frames: the targets that do not fit are left out in the first pass.
BENCHMARK_CAPTURE(plan_august, frames_300s, "300", TargetChoice{})->Name("BM_PlanNight/300s")->Unit(benchmark::kMicrosecond);
// The 15 best with 300 s frames: left-out targets make room for the next candidates.
BENCHMARK_CAPTURE(plan_august, best_300s, "300", TargetChoice{ObjectScope::best_only})
    ->Name("BM_PlanNight/300s_best")
    ->Unit(benchmark::kMicrosecond);
// LRGB in the dark sky: the ordinary plan, each block shared out among four filters.
BENCHMARK_CAPTURE(plan_august, lrgb, "60.0", TargetChoice{}, {"L::2", "R", "G", "B"})
    ->Name("BM_PlanNight/lrgb")
    ->Unit(benchmark::kMicrosecond);
// Two skies, L dark and Ha narrowband: the kernel once per sky, one schedule of both; the goal
// is at most 1.8 times the ordinary plan.
BENCHMARK_CAPTURE(plan_august, two_skies, "60.0", TargetChoice{}, {"L", "Ha:::schmalband"})
    ->Name("BM_PlanNight/two_skies")
    ->Unit(benchmark::kMicrosecond);
