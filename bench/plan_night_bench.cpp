#include <benchmark/benchmark.h>

#include "session/plan_night.h"
#include "support/real_catalog.h"

using namespace zelvaro;

namespace {

const Catalog& catalog() { return zelvaro::testing::real_catalog(); }

// "Nachtplan erstellen" for Berlin on 2 August 2026: night plan, darkness, scheduler.
void plan_august(benchmark::State& state, const char* frame_seconds, TargetChoice choice) {
    PlanForm form;
    form.date = "2026-08-02";
    form.frame_seconds = frame_seconds;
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
