#include "planning/night_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/result.h"
#include "planning/dates.h"
#include "planning/moon_phase.h"
#include "planning/sky_samples.h"
#include "planning/usable_interval.h"
#include "planning/visibility_pass.h"

namespace zelvaro {
namespace {

using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::sys_days;

const Instant FIRST_INSTANT = sys_days(std::chrono::year(1) / 1 / 1);
const Instant END_INSTANT = sys_days(std::chrono::year(10000) / 1 / 1);

[[noreturn]] void out_of_range(std::chrono::year_month_day day) {
    throw Failure("Die Nacht vom " + german_date(day) +
                  " liegt außerhalb des berechenbaren Zeitraums: Alle Zeitpunkte der Nacht müssen "
                  "zwischen dem 01.01.0001 und dem 31.12.9999 (UTC) liegen.",
                  ErrorKind::outside_computable_period);
}

}  // namespace

Instant night_start(std::chrono::year_month_day day, double utc_offset) {
    if (!day.ok()) out_of_range(day);
    double shift = (12.0 - utc_offset) * 3600.0 * 1e6;
    if (!std::isfinite(shift) || std::fabs(shift) > 1e18) out_of_range(day);
    Instant start = sys_days(day) + microseconds(static_cast<long long>(std::nearbyint(shift)));
    Instant last = start + minutes((SAMPLE_COUNT - 1) * SAMPLE_STEP);
    if (start < FIRST_INSTANT || last >= END_INSTANT) out_of_range(day);
    return start;
}

NightPlanner::NightPlanner(const Catalog& catalog, const Site& site)
    : site_(site), objects_(prepare_objects(catalog, site.latitude)) {
    for (const SkyObject& o : objects_) numbers_.push_back(messier_number(o.entry->id));
}

std::vector<ObjectRow> NightPlanner::plan(std::chrono::year_month_day day, const Limits& limits,
                                          NightDarkness* darkness) const {
    return std::move(plan_skies(day, {limits}, darkness).front());
}

std::vector<std::vector<ObjectRow>> NightPlanner::plan_skies(std::chrono::year_month_day day,
                                                             const std::vector<Limits>& skies,
                                                             NightDarkness* darkness) const {
    const Instant start = night_start(day, site_.utc_offset);
    const SinCos latitude = sin_cos_degrees(site_.latitude);
    std::vector<SkySample> sky;
    sky.reserve(SAMPLE_COUNT);
    for (int m = 0; m < SAMPLE_COUNT * SAMPLE_STEP; m += SAMPLE_STEP)
        sky.push_back(sky_sample(start + minutes(m), m, site_.longitude, latitude));
    std::vector<std::vector<ObjectRow>> rows;
    for (size_t s = 0; s < skies.size(); ++s) rows.push_back(rows_of(sky, start, skies[s], s == 0 ? darkness : nullptr));
    return rows;
}

std::vector<ObjectRow> NightPlanner::rows_of(const std::vector<SkySample>& sky, Instant start, const Limits& limits,
                                             NightDarkness* darkness) const {
    VisibilityPass pass(objects_, visibility_rules(site_, limits, start), site_.longitude);
    const SinCos latitude = pass.rules().latitude;
    // A list of its own for each sky: the rows of a sky are told apart by it.
    auto samples = std::make_shared<std::vector<ScaleSample>>();
    samples->reserve(SAMPLE_COUNT);
    for (const SkySample& sample : sky) samples->push_back({sample.minute, sample.sun_alt, sample.moon_alt});
    if (darkness) *darkness = night_darkness(sky, pass.rules());
    UsableSamples usable;
    std::vector<Track> tracks = pass.tracks(sky, usable);
    const DarkRuns runs = dark_runs(usable);

    std::vector<size_t> visible;
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].first_sample >= 0) visible.push_back(i);
    auto best_minute = [&](size_t i) { return sky[size_t(tracks[i].best_sample)].minute; };
    std::stable_sort(visible.begin(), visible.end(), [&](size_t a, size_t b) {
        if (best_minute(a) != best_minute(b)) return best_minute(a) < best_minute(b);
        return numbers_[a] < numbers_[b];
    });
    std::vector<ObjectRow> rows;
    rows.reserve(visible.size());
    ScaleSamples shared = std::move(samples);
    UsableIntervals usable_intervals(objects_, pass.rules(), sky, start, site_.longitude);
    for (size_t i : visible) {
        const Track& t = tracks[i];
        const SkyObject& o = objects_[i];
        const SkySample& best = sky[size_t(t.best_sample)];
        double best_altitude = t.best_altitude_known ? t.best_altitude : exact_altitude(o, best, latitude);
        const WindowSamples window = window_in_dark_run(t, runs);
        rows.push_back({*o.entry,
                        Visibility{best_altitude, exact_moon_distance(o, best), best.minute,
                                   sky[size_t(window.first_sample)].minute,
                                   sky[size_t(window.last_sample)].minute + SAMPLE_STEP, shared,
                                   usable_intervals.of(i, t), t.visible_samples},
                        std::nullopt});
    }
    return rows;
}

std::vector<ObjectRow> night_plan(const Catalog& catalog, std::chrono::year_month_day day, const Site& site,
                                  const Limits& limits, NightDarkness* darkness) {
    return NightPlanner(catalog, site).plan(day, limits, darkness);
}

}  // namespace zelvaro
