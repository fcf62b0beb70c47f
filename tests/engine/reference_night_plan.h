/*
 * Works out one night by evaluating sun, moon and object positions at 20-minute samples for each
 * catalogue entry. night_plan first fills the samples, then gathers per entry the visible ones and
 * the highest among them, and from these derives the window and the usable interval. Both of these
 * start from the best minute, so they can be found only after the sample loop has seen the whole
 * night. Minutes count from night_start, and the ends of intervals are exclusive.
 */
#pragma once
// The night plan written the plain way, formula by formula: the yardstick for the fast one.
#include <algorithm>
#include <chrono>
#include <vector>

#include "catalogue/catalog.h"
#include "planning/ephemeris.h"
#include "planning/night_plan.h"
#include "support/plan_case.h"

namespace zelvaro::reference {

struct Sample {
    int minute;
    double sun_alt;
    double moon_alt;
};

// best_altitude, moon_distance and best_minute describe the same sample and change together. The
// first six fields are filled by position in night_plan, so their order matters; the usable
// interval is set in a later pass.
struct PlannedRow {
    std::string id;
    double best_altitude;
    double moon_distance;
    int best_minute;
    int first;
    int last_plus_20;
    int usable_start = 0;
    int usable_end = 0;
};

struct Plan {
    std::vector<Sample> samples;
    std::vector<PlannedRow> rows;
};

inline Plan night_plan(const Catalog& catalog, std::chrono::year_month_day day, const PlanCase& c) {
    using namespace std::chrono;
    Instant start = night_start(day, c.utc_offset);
    Plan plan;
    std::vector<Equatorial> moons;
    std::vector<double> jds;
    // 72 samples, 0 to 1420; minute / 20 is the index of a sample, which the dark check relies on.
    for (int m = 0; m <= 1420; m += 20) {
        double jd = julian_day(start + minutes(m));
        Equatorial sun = sun_position(jd);
        Equatorial moon = moon_position(jd);
        Site site{c.latitude, c.longitude};
        plan.samples.push_back({m, altitude(sun, site, jd), altitude(moon, site, jd)});
        moons.push_back(moon);
        jds.push_back(jd);
    }
    // Whether the entry is visible at whole minute m of the night, every formula at that minute.
    auto visible_at = [&](const CatalogEntry& e, int m) {
        double jd = julian_day(start + minutes(m));
        Site site{c.latitude, c.longitude};
        if (altitude(sun_position(jd), site, jd) > c.sun_limit) return false;
        Equatorial moon = moon_position(jd);
        double h = altitude({e.ra, e.dec}, site, jd);
        // The distance to the moon counts only while the moon is at or above the horizon.
        return h >= c.min_altitude && (altitude(moon, site, jd) < 0 || angular_distance({e.ra, e.dec}, moon) >= c.min_moon_distance);
    };
    std::vector<PlannedRow> rows;
    // Rows are appended in the order in which entries first become visible, so this maps a
    // catalogue index to its row, with -1 for an entry not seen yet.
    std::vector<int> row_of(catalog.size(), -1);
    std::vector<std::vector<int>> visible(catalog.size());  // minutes of the visible samples
    for (size_t s = 0; s < plan.samples.size(); ++s) {
        const Sample& sample = plan.samples[s];
        if (sample.sun_alt > c.sun_limit) continue;
        for (size_t i = 0; i < catalog.size(); ++i) {
            const CatalogEntry& e = catalog[i];
            double h = altitude({e.ra, e.dec}, {c.latitude, c.longitude}, jds[s]);
            double d = angular_distance({e.ra, e.dec}, moons[s]);
            if (!(h >= c.min_altitude && (sample.moon_alt < 0 || d >= c.min_moon_distance))) continue;
            visible[i].push_back(sample.minute);
            if (row_of[i] < 0) {
                row_of[i] = int(rows.size());
                rows.push_back({e.id, h, d, sample.minute, sample.minute, sample.minute + 20});
                continue;
            }
            PlannedRow& row = rows[size_t(row_of[i])];
            row.last_plus_20 = sample.minute + 20;
            // Strictly higher, so of two equal altitudes the earlier sample stays the best.
            if (h > row.best_altitude) {
                row.best_altitude = h;
                row.moon_distance = d;
                row.best_minute = sample.minute;
            }
        }
    }
    // The window: first to last visible sample within the run of dark samples around the best.
    auto dark = [&](int minute) { return minute >= 0 && minute <= 1420 && !(plan.samples[size_t(minute / 20)].sun_alt > c.sun_limit); };
    for (size_t i = 0; i < catalog.size(); ++i) {
        if (row_of[i] < 0) continue;
        PlannedRow& row = rows[size_t(row_of[i])];
        int low = row.best_minute, high = row.best_minute;
        while (dark(low - 20)) low -= 20;
        while (dark(high + 20)) high += 20;
        // An inverted start for min and max; the best sample itself lies in the run, so both get
        // replaced. Visible samples beyond a gap still widen the window as long as the sky stayed
        // dark in between.
        row.first = 1440, row.last_plus_20 = -1;
        for (int minute : visible[i])
            if (minute >= low && minute <= high) {
                row.first = std::min(row.first, minute);
                row.last_plus_20 = std::max(row.last_plus_20, minute + 20);
            }
        // The usable interval: the unbroken run of visible samples around the best one, then
        // minute by minute up to the first at which the entry is not visible.
        auto seen = [&](int minute) { return std::find(visible[i].begin(), visible[i].end(), minute) != visible[i].end(); };
        int run_first = row.best_minute, run_last = row.best_minute;
        while (seen(run_first - 20)) run_first -= 20;
        while (seen(run_last + 20)) run_last += 20;
        row.usable_start = run_first;
        // The last visible sample stands for its 20 minutes unless the scan below finds otherwise:
        // with run_last 600 the end is 620, or 607 if the entry is first hidden at minute 607.
        row.usable_end = std::min(run_last + 20, 1440);
        for (int minute = run_last + 1; minute < std::min(run_last + 20, 1440); ++minute)
            if (!visible_at(catalog[i], minute)) {
                row.usable_end = minute;
                break;
            }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PlannedRow& a, const PlannedRow& b) {
        if (a.best_minute != b.best_minute) return a.best_minute < b.best_minute;
        return messier_number(a.id) < messier_number(b.id);
    });
    plan.rows = std::move(rows);
    return plan;
}

}  // namespace zelvaro::reference
