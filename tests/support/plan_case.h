/*
 * Lets a test state one flat case and splits it back into the Site and Limits that the planning
 * calls take. The overloads at the end do that split through site() and limits() and hand every
 * other argument on unchanged, so a test through them exercises the engine's own functions.
 */
#pragma once
// A site and its limits in one flat record, for tests whose cases vary both on one line
// ({.latitude = 78, .min_altitude = 10}), and the engine's calls that take the two.
#include <chrono>
#include <limits>
#include <span>
#include <vector>

#include "planning/best_nights.h"
#include "planning/night_plan.h"
#include "planning/visible_objects.h"
#include "planning/year_candidates.h"

namespace zelvaro {

struct PlanCase {
    // Read from a default-built Site or Limits, so a changed default there reaches the tests
    // without an edit here.
    double latitude = Site{}.latitude;
    double longitude = Site{}.longitude;
    double utc_offset = Site{}.utc_offset;
    double min_altitude = Limits{}.min_altitude;
    double min_moon_distance = Limits{}.min_moon_distance;
    double sun_limit = Limits{}.sun_limit;

    static PlanCase of(const Site& s, const Limits& l) {
        // Filled by position: all six members are doubles, so reordering them would still compile
        // but swap values silently.
        return {s.latitude, s.longitude, s.utc_offset, l.min_altitude, l.min_moon_distance, l.sun_limit};
    }
    Site site() const { return {latitude, longitude, utc_offset}; }
    Limits limits() const { return {min_altitude, min_moon_distance, sun_limit}; }
};

// Each limit at and beyond its ends, and not a number, the others at their defaults.
inline std::vector<PlanCase> limits_at_their_edges() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<PlanCase> cases;
    // NaN compares false with everything, so a check such as x < -90 || x > 90 does not catch it.
    for (double min_altitude : {-90.0, -95.0, 90.0, 95.0, nan}) cases.push_back({.min_altitude = min_altitude});
    for (double moon : {0.0, -5.0, 180.0, 181.0, nan}) cases.push_back({.min_moon_distance = moon});
    for (double sun : {90.0, -90.0, inf, -inf, nan}) cases.push_back({.sun_limit = sun});
    return cases;
}

inline std::vector<ObjectRow> night_plan(const Catalog& catalog, std::chrono::year_month_day day, const PlanCase& c) {
    // Four arguments instead of three select the engine's overload, so this does not call itself.
    return night_plan(catalog, day, c.site(), c.limits());
}
inline ObjectSet visible_object_set(const std::vector<SkyObject>& objects, std::chrono::year_month_day day,
                                    const PlanCase& c) {
    return visible_object_set(objects, day, c.site(), c.limits());
}
inline std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const PlanCase& c, WorkerPool& pool,
                                                   unsigned threads, std::span<const double> night_offsets = {}) {
    // The span only views the caller's offsets, which must outlive the call.
    return year_candidates(catalog, year, c.site(), c.limits(), pool, threads, night_offsets);
}
inline BestNights select_best_nights(const Catalog& catalog, int year, const PlanCase& c,
                                     const BestNightsOptions& options = {}) {
    return select_best_nights(catalog, year, c.site(), c.limits(), options);
}

}  // namespace zelvaro
