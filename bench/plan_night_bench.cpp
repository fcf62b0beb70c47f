#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "catalogue/enrichment.h"
#include "catalogue/openngc.h"
#include "session/plan_night.h"

using namespace zelvaro;

namespace {

// The catalogue with the real brightness, so that the weights and scores are the real ones.
const Catalog& catalog() {
    static const Catalog c = [] {
        std::ifstream in(ZELVARO_TEST_DATA "/openngc/NGC.csv", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return enrich_catalog(raw_catalog(), parse_openngc(bytes.str()));
    }();
    return c;
}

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
// 300 s frames: nothing fits, one feasibility pass.
BENCHMARK_CAPTURE(plan_august, frames_300s, "300", TargetChoice{})->Name("BM_PlanNight/300s")->Unit(benchmark::kMicrosecond);
// 300 s frames with "Passende einplanen": the weakest are left out one by one.
BENCHMARK_CAPTURE(plan_august, what_fits_300s, "300", TargetChoice{ObjectScope::all_visible, true})
    ->Name("BM_PlanNight/300s_what_fits")
    ->Unit(benchmark::kMicrosecond);
