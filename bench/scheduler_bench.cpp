/*
 * Compares two schedulers, schedule_observations and its literal counterpart, on the same two
 * inputs: a real winter night and an artificial one with every object up all night. The inputs are
 * built once and stay constant; run() hands each pass a fresh copy and afterwards counts what the
 * last pass planned.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalogue/enrichment.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "support/literal_scheduler.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// A long winter night with loose criteria: most of the catalogue, several hundred frames.
std::vector<ObjectRow> berlin_winter_rows() {
    const Limits loose{.min_altitude = 10, .min_moon_distance = 0, .sun_limit = -12};
    return night_plan(enrich_catalog(raw_catalog(), std::nullopt), year(2026) / 12 / 21, Site{}, loose);
}

// The whole catalogue visible all night, brightness spread over 4.0 … 13.9.
std::vector<ObjectRow> whole_night_rows() {
    std::vector<ObjectRow> rows;
    for (int i = 1; i <= 110; ++i) {
        ObjectRow row;
        row.entry.id = "M";
        row.entry.id += std::to_string(i);
        // 37 and 100 share no factor, so i = 1 … 100 gives 100 different values in scattered
        // order, and 101 … 110 repeat the first ten. For i = 3, 111 % 100 = 11 makes 51 tenths,
        // written "5,1" with a decimal comma.
        int tenths = 40 + (i * 37) % 100;
        std::string brightness_text = std::to_string(tenths / 10);
        brightness_text += ',';
        brightness_text += std::to_string(tenths % 10);
        row.entry.details = CatalogDetails{"—", brightness_text, "Unbekannt", "—"};
        Visibility v;
        v.window_start_minute = 0;
        v.window_end_minute = NIGHT_MINUTES;
        row.visibility = v;
        rows.push_back(row);
    }
    return rows;
}

struct Inputs {
    std::vector<ObjectRow> rows;
    int setup_minutes;
    int frame_seconds;
};

template <typename Schedule>
void run(benchmark::State& state, const Inputs& inputs, Schedule schedule) {
    std::vector<ObjectRow> rows;
    for (auto _ : state) {
        // The schedulers work on the rows in place, so each pass needs unscheduled ones; the clock
        // stands still while they are copied.
        state.PauseTiming();
        rows = inputs.rows;
        state.ResumeTiming();
        schedule(rows, inputs.setup_minutes, inputs.frame_seconds);
        benchmark::DoNotOptimize(rows.data());
    }
    // Counted from the rows the last pass left, outside the timing; rows without a schedule or a
    // block add nothing.
    long long frames = 0;
    for (const ObjectRow& row : rows)
        if (row.schedule && row.schedule->block) frames += row.schedule->block->frames;
    state.counters["rows"] = double(rows.size());
    state.counters["frames"] = double(frames);
}

// Built on the first call, which happens while run()'s arguments are evaluated and so before its
// timed loop.
const Inputs& berlin_winter() {
    static const Inputs inputs{berlin_winter_rows(), 0, 60};
    return inputs;
}
const Inputs& whole_night() {
    static const Inputs inputs{whole_night_rows(), 0, 60};
    return inputs;
}

// These two wrappers give both schedulers the one signature run() calls.
void fast(std::vector<ObjectRow>& rows, int setup, int frame) { schedule_observations(rows, setup, frame); }
void plain(std::vector<ObjectRow>& rows, int setup, int frame) { literal::schedule_observations(rows, setup, frame); }

void BM_Schedule_BerlinWinter(benchmark::State& state) { run(state, berlin_winter(), fast); }
void BM_Schedule_WholeNight110(benchmark::State& state) { run(state, whole_night(), fast); }
void BM_LiteralSchedule_BerlinWinter(benchmark::State& state) { run(state, berlin_winter(), plain); }
void BM_LiteralSchedule_WholeNight110(benchmark::State& state) { run(state, whole_night(), plain); }

}  // namespace

BENCHMARK(BM_Schedule_BerlinWinter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Schedule_WholeNight110)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiteralSchedule_BerlinWinter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralSchedule_WholeNight110)->Unit(benchmark::kMillisecond);
