/*
 * Turns a date, a site and observing limits into sorted rows of visible objects. Creating a
 * planner prepares the catalogue for the site's latitude, or takes over what the thread prepared
 * last. Planning then fixes the night's start in UTC, samples Sun and Moon once across the night,
 * and runs each set of limits over those same samples. Objects, their Messier numbers and their
 * tracks are separate lists joined by position, so their order must stay in step. The prepared
 * objects point into the catalogue, which therefore has to stay in place while a planner is used.
 */
#include "planning/night_plan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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

// The range is half-open: the first instant is allowed, while midnight at the start of year 10000
// is already refused.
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
    // Must come before the conversion to sys_days, which would turn an invalid date such as 31
    // April into 1 May instead of failing.
    if (!day.ok()) out_of_range(day);
    // Microseconds from 00:00 UTC to local noon: an offset of +2 gives 10 hours, so the night
    // starts at 10:00 UTC.
    double shift = (12.0 - utc_offset) * 3600.0 * 1e6;
    // Checked before the cast, because converting a NaN or a value too large for long long is
    // undefined; 1e18 also leaves room to add the date without overflow.
    if (!std::isfinite(shift) || std::fabs(shift) > 1e18) out_of_range(day);
    Instant start = sys_days(day) + microseconds(static_cast<long long>(std::nearbyint(shift)));
    // The last sample's instant, not the end of its step: the samples themselves must lie inside
    // the range.
    Instant last = start + minutes((SAMPLE_COUNT - 1) * SAMPLE_STEP);
    if (start < FIRST_INSTANT || last >= END_INSTANT) out_of_range(day);
    return start;
}

struct NightPlanner::Prepared {
    std::vector<SkyObject> objects;
    std::vector<int> numbers;  // Messier numbers, the tie-break of the row order
};

namespace {

// What preparing an entry reads of it, bit for bit: equal values prepare equal objects.
struct EntryRead {
    // Kept as bit patterns, so a NaN equals itself and an unchanged entry still matches, while 0.0
    // and -0.0 count as different.
    std::uint64_t ra, dec;
    std::string id;
    explicit EntryRead(const CatalogEntry& e)
        : ra(std::bit_cast<std::uint64_t>(e.ra)), dec(std::bit_cast<std::uint64_t>(e.dec)), id(e.id) {}
    bool operator==(const CatalogEntry& e) const {
        return ra == std::bit_cast<std::uint64_t>(e.ra) && dec == std::bit_cast<std::uint64_t>(e.dec) && id == e.id;
    }
};

}  // namespace

std::shared_ptr<const NightPlanner::Prepared> NightPlanner::prepare(const Catalog& catalog, double latitude) {
    // The objects the last planner of this thread prepared. They point into the catalogue, so
    // they are shared only with a catalogue at the same address whose entries still read the
    // same: one changed or replaced in place is prepared anew.
    struct Last {
        const CatalogEntry* entries = nullptr;
        std::uint64_t latitude = 0;
        std::vector<EntryRead> read;
        std::shared_ptr<const Prepared> prepared;
    };
    // One per thread, so no lock is needed; it keeps the last prepared set alive even after its
    // planner is gone.
    thread_local Last last;
    const std::uint64_t latitude_bits = std::bit_cast<std::uint64_t>(latitude);
    // The sizes are compared before std::equal, which takes the catalogue's length on trust and
    // would otherwise read past its end.
    if (last.prepared && catalog.data() == last.entries && catalog.size() == last.read.size() &&
        latitude_bits == last.latitude && std::equal(last.read.begin(), last.read.end(), catalog.begin()))
        return last.prepared;
    auto prepared = std::make_shared<Prepared>();
    prepared->objects = prepare_objects(catalog, latitude);
    for (const SkyObject& o : prepared->objects) prepared->numbers.push_back(messier_number(o.entry->id));
    last.entries = catalog.data();
    last.latitude = latitude_bits;
    last.read.clear();
    for (const CatalogEntry& entry : catalog) last.read.emplace_back(entry);
    // Replacing the pointer leaves earlier planners untouched, since they share ownership of the
    // set they were given.
    last.prepared = prepared;
    return prepared;
}

NightPlanner::NightPlanner(const Catalog& catalog, const Site& site)
    : site_(site), prepared_(prepare(catalog, site.latitude)) {}

std::vector<ObjectRow> NightPlanner::plan(std::chrono::year_month_day day, const Limits& limits,
                                          NightDarkness* darkness) const {
    // front() yields an lvalue, so without the move the whole list of rows would be copied.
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
    // With no skies the result is empty and `darkness` stays unwritten.
    for (size_t s = 0; s < skies.size(); ++s) rows.push_back(rows_of(sky, start, skies[s], s == 0 ? darkness : nullptr));
    return rows;
}

std::vector<ObjectRow> NightPlanner::rows_of(const std::vector<SkySample>& sky, Instant start, const Limits& limits,
                                             NightDarkness* darkness) const {
    const std::vector<SkyObject>& objects = prepared_->objects;
    VisibilityPass pass(objects, visibility_rules(site_, limits, start), site_.longitude);
    const SinCos latitude = pass.rules().latitude;
    // A list of its own for each sky: the rows of a sky are told apart by it.
    auto samples = std::make_shared<std::vector<ScaleSample>>();
    samples->reserve(SAMPLE_COUNT);
    for (const SkySample& sample : sky) samples->push_back({sample.minute, sample.sun_alt, sample.moon_alt});
    if (darkness) *darkness = night_darkness(sky, pass.rules());
    UsableSamples usable;
    // Also fills `usable`, so it has to run before dark_runs reads it.
    std::vector<Track> tracks = pass.tracks(sky, usable);
    const DarkRuns runs = dark_runs(usable);

    // By best sample, then Messier number, then catalogue position: keys of their own, so any
    // sort gives the one order.
    struct Key {
        // For example, sample 30 with number 42 comes before sample 30 with number 57, and both
        // before sample 31 with number 1.
        int best_sample, number;
        std::size_t object;
        bool operator<(const Key& k) const {
            if (best_sample != k.best_sample) return best_sample < k.best_sample;
            if (number != k.number) return number < k.number;
            return object < k.object;
        }
    };
    std::vector<Key> visible;
    visible.reserve(tracks.size());
    // A negative first sample marks an object without a visible sample, which gets no row.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].first_sample >= 0) visible.push_back({tracks[i].best_sample, prepared_->numbers[i], i});
    std::sort(visible.begin(), visible.end());
    std::vector<ObjectRow> rows;
    rows.reserve(visible.size());
    ScaleSamples shared = std::move(samples);
    UsableIntervals usable_intervals(objects, pass.rules(), sky, start, site_.longitude);
    for (const Key& key : visible) {
        const std::size_t i = key.object;
        const Track& t = tracks[i];
        const SkyObject& o = objects[i];
        const SkySample& best = sky[size_t(t.best_sample)];
        // The exact altitude is worked out here just for tracks whose pass did not already settle
        // it.
        double best_altitude = t.best_altitude_known ? t.best_altitude : exact_altitude(o, best, latitude);
        const WindowSamples window = window_in_dark_run(t, runs);
        // Made in place: a row is large, and moving one costs as much as filling it.
        ObjectRow& row = rows.emplace_back();
        row.entry = *o.entry;
        // The window's end is the last sample's minute plus one step, so a window of a single
        // sample still lasts SAMPLE_STEP minutes instead of none.
        row.visibility.emplace(Visibility{best_altitude, exact_moon_distance(o, best), best.minute,
                                          sky[size_t(window.first_sample)].minute,
                                          sky[size_t(window.last_sample)].minute + SAMPLE_STEP, shared,
                                          usable_intervals.of(i, t), t.visible_samples});
    }
    return rows;
}

std::vector<ObjectRow> night_plan(const Catalog& catalog, std::chrono::year_month_day day, const Site& site,
                                  const Limits& limits, NightDarkness* darkness) {
    // The planner is temporary, yet repeated calls on one thread with an unchanged catalogue and
    // latitude still reuse the prepared objects.
    return NightPlanner(catalog, site).plan(day, limits, darkness);
}

}  // namespace zelvaro
