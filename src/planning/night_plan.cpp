/*
 * Samples one night every 20 minutes from local noon and finds when each object is visible and
 * when it stands highest. Sky values are computed once per sample and object values once per plan,
 * which leaves mostly products and comparisons for the nested loop. One Track per object, matched
 * by index, collects the results. Objects without a visible sample drop out; the others are sorted
 * and become rows.
 */
#include "planning/night_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/result.h"
#include "planning/dates.h"
#include "planning/sky_samples.h"

namespace zelvaro {
namespace {

using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::sys_days;

const Instant FIRST_INSTANT = sys_days(std::chrono::year(1) / 1 / 1);
// The first instant past the range; night_start therefore compares with >= here but with < at the
// lower end.
const Instant END_INSTANT = sys_days(std::chrono::year(10000) / 1 / 1);

[[noreturn]] void out_of_range(std::chrono::year_month_day day) {
    throw Failure("Die Nacht vom " + german_date(day) +
                  " liegt außerhalb des berechenbaren Zeitraums: Alle Zeitpunkte der Nacht müssen "
                  "zwischen dem 01.01.0001 und dem 31.12.9999 (UTC) liegen.");
}

// Best sample so far of one object; `best_sin` is the fast sine, used only to skip
// samples that are clearly lower.
struct Track {
    // -1 marks an object that has not been visible yet; the other fields mean nothing until this
    // is set.
    int first = -1;
    int last = -1;
    int best_minute = 0;
    double best_sin = 0;
    double hoehe = 0;
    double mondabstand = 0;
};

}  // namespace

Instant night_start(std::chrono::year_month_day day, double utc_offset) {
    if (!day.ok()) out_of_range(day);
    // Local noon in microseconds after UTC midnight: an offset of 2.0 gives 10 hours, or
    // 36,000,000,000.
    double shift = (12.0 - utc_offset) * 3600.0 * 1e6;
    // Must come before the cast: NaN, infinity or a huge offset has no valid 64-bit value.
    if (!std::isfinite(shift) || std::fabs(shift) > 1e18) out_of_range(day);
    Instant start = sys_days(day) + microseconds(static_cast<long long>(std::nearbyint(shift)));
    // The last sample lies 71 * 20 = 1420 minutes after the start, so a night can begin inside the
    // range and still leave it.
    Instant last = start + minutes((SAMPLE_COUNT - 1) * SAMPLE_STEP);
    if (start < FIRST_INSTANT || last >= END_INSTANT) out_of_range(day);
    return start;
}

std::vector<ObjectRow> night_plan(const Catalog& catalog, std::chrono::year_month_day day,
                                  const Criteria& criteria) {
    Instant start = night_start(day, criteria.utc_offset);
    std::vector<SkySample> sky;
    sky.reserve(SAMPLE_COUNT);
    auto samples = std::make_shared<std::vector<ScaleSample>>();
    samples->reserve(SAMPLE_COUNT);
    for (int m = 0; m < SAMPLE_COUNT * SAMPLE_STEP; m += SAMPLE_STEP) {
        sky.push_back(sky_sample(start + minutes(m), m, criteria.longitude, criteria.latitude, true));
        samples->push_back({m, sky.back().sun_alt, sky.back().moon_alt});
    }

    std::vector<SkyObject> objects = prepare_objects(catalog, criteria.latitude);
    VisibilityTest test(criteria);
    std::vector<Track> tracks(objects.size());
    for (const SkySample& s : sky) {
        if (s.sun_alt > criteria.sun_limit) continue;
        for (size_t i = 0; i < objects.size(); ++i) {
            const SkyObject& o = objects[i];
            double sin_alt = VisibilityTest::sin_altitude(o, s);
            if (!test.altitude_ok(o, s, sin_alt) || !test.moon_ok(o, s)) continue;
            Track& t = tracks[i];
            // Read before t.first is set, since the first visible sample has no earlier best to
            // compare with.
            bool first = t.first < 0;
            if (first) t.first = s.minute;
            t.last = s.minute;
            // Skips the costlier exact altitude when the fast sine is clearly below the best.
            // Samples within the band are compared exactly, and on equal altitude the earlier one
            // stays.
            if (!first && sin_alt <= t.best_sin - DECISION_BAND) continue;
            double h = altitude_at_lst(o.entry->ra, o.entry->dec, criteria.latitude, s.lst);
            if (first || h > t.hoehe) {
                t.hoehe = h;
                t.best_sin = sin_alt;
                t.best_minute = s.minute;
                t.mondabstand = angular_distance(o.entry->ra, o.entry->dec, s.moon.ra, s.moon.dec);
            }
        }
    }

    std::vector<size_t> visible;
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].first >= 0) visible.push_back(i);
    std::stable_sort(visible.begin(), visible.end(), [&](size_t a, size_t b) {
        if (tracks[a].best_minute != tracks[b].best_minute) return tracks[a].best_minute < tracks[b].best_minute;
        return messier_number(objects[a].entry->id) < messier_number(objects[b].entry->id);
    });
    std::vector<ObjectRow> rows;
    rows.reserve(visible.size());
    ScaleSamples shared = std::move(samples);
    for (size_t i : visible) {
        const Track& t = tracks[i];
        // A sample stands for the 20 minutes that follow it, so the end is one step past the last:
        // visible only at minute 600 means 600 to 620.
        rows.push_back({*objects[i].entry,
                        Visibility{t.hoehe, t.mondabstand, t.best_minute, t.first, t.last + SAMPLE_STEP, shared},
                        std::nullopt});
    }
    return rows;
}

}  // namespace zelvaro
