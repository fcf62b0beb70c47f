#include "planning/visible_objects.h"

#include <cmath>

namespace zelvaro {
namespace {

// Most the Sun's altitude can change from one sample to the next: the sky turns 5.014° in
// 20 minutes and the Sun moves less than 0.02° against it; the rest is room to spare.
constexpr double SUN_STEP_BOUND = 5.25;

// How many samples after one with the Sun `above` degrees over the limit are surely light:
// sample j stays above while j × SUN_STEP_BOUND < above.
int samples_surely_light(double above) {
    double steps = above / SUN_STEP_BOUND;
    if (!(steps < SAMPLE_COUNT)) return SAMPLE_COUNT;
    return static_cast<int>(std::ceil(steps)) - 1;
}

// How many samples after a dark one with the Sun `below` degrees under the limit are surely
// dark: j × SUN_STEP_BOUND ≤ below. A NaN limit makes every sample dark, and so does this.
int samples_surely_dark(double below) {
    double steps = below / SUN_STEP_BOUND;
    if (!(steps < SAMPLE_COUNT)) return SAMPLE_COUNT;
    return static_cast<int>(std::floor(steps));
}

// The highest sin(altitude) the fast form can give for the object at this latitude.
double highest_sin_altitude(const SkyObject& o) { return o.a + std::sqrt(o.b * o.b + o.c * o.c); }

// Objects that can reach the altitude limit somewhere in the sky. The test only consults the
// exact formula within DECISION_BAND of the limit, so an object whose highest fast sine stays
// below the band (with room for rounding) fails the altitude test at every sample.
std::vector<std::size_t> reachable_objects(const std::vector<SkyObject>& objects, const VisibilityTest& test) {
    std::vector<std::size_t> reachable;
    if (test.altitude_never) return reachable;
    reachable.reserve(objects.size());
    double lowest = test.sin_min_alt - 2 * DECISION_BAND;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (test.altitude_always || !(highest_sin_altitude(objects[i]) < lowest)) reachable.push_back(i);
    return reachable;
}

}  // namespace

ObjectSet visible_object_set(const std::vector<SkyObject>& objects, std::chrono::year_month_day day,
                             const Criteria& criteria) {
    Instant start = night_start(day, criteria.utc_offset);
    VisibilityTest test(criteria);
    std::vector<std::size_t> pending = reachable_objects(objects, test);
    ObjectSet visible;
    int surely_dark_until = -1;  // minute index up to which the Sun is known to stay dark
    for (int m = 0; m < SAMPLE_COUNT * SAMPLE_STEP && !pending.empty(); m += SAMPLE_STEP) {
        Instant when = start + std::chrono::minutes(m);
        // A sample proven dark gets its Moon at once; any other only when an object passes the
        // altitude test. moon_ok never looks at the Moon when any distance will do.
        bool eager_moon = !test.moon_always_far && m <= surely_dark_until;
        bool moon_known = test.moon_always_far || eager_moon;
        SkySample s = sky_sample(when, m, criteria.longitude, criteria.latitude, eager_moon);
        if (s.sun_alt > criteria.sun_limit) {
            m += samples_surely_light(s.sun_alt - criteria.sun_limit) * SAMPLE_STEP;
            continue;
        }
        surely_dark_until = m + samples_surely_dark(criteria.sun_limit - s.sun_alt) * SAMPLE_STEP;
        std::size_t kept = 0;
        for (std::size_t i : pending) {
            const SkyObject& o = objects[i];
            bool seen = test.altitude_ok(o, s, VisibilityTest::sin_altitude(o, s));
            if (seen && !moon_known) {
                s = sky_sample(when, m, criteria.longitude, criteria.latitude, true);
                moon_known = true;
            }
            if (seen && test.moon_ok(o, s))
                visible.insert(i);
            else
                pending[kept++] = i;
        }
        pending.resize(kept);
    }
    return visible;
}

}  // namespace zelvaro
