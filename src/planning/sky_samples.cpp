/*
 * Prepares objects and sky samples so that visibility can be decided with a few multiplications,
 * and makes that decision. Work that depends on one side only, the object or the instant, is done
 * up front; the tests then combine the two. Results close to a limit are recomputed with the exact
 * degree formulas, so rounding in the fast form does not change the answer.
 */
#include "planning/sky_samples.h"

#include <cmath>

namespace zelvaro {

std::vector<SkyObject> prepare_objects(const Catalog& catalog, double latitude) {
    double sin_lat = std::sin(radians(latitude)), cos_lat = std::cos(radians(latitude));
    std::vector<SkyObject> objects;
    objects.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) {
        double cos_dec = std::cos(radians(entry.dec)), sin_dec = std::sin(radians(entry.dec));
        double cos_ra = std::cos(radians(entry.ra)), sin_ra = std::sin(radians(entry.ra));
        // Expanding cos(lst - ra) in the altitude formula splits it into a constant, a cosine and
        // a sine factor. The stored entry pointer refers into the catalogue, which must outlive
        // the objects.
        objects.push_back({&entry, sin_lat * sin_dec, cos_lat * cos_dec * cos_ra, cos_lat * cos_dec * sin_ra,
                           cos_dec * cos_ra, cos_dec * sin_ra, sin_dec});
    }
    return objects;
}

SkySample sky_sample(Instant when, int minute, double longitude, double latitude, bool with_moon) {
    SkySample s;
    s.minute = minute;
    double jd = julian_day(when);
    s.lst = lst_degrees(jd, longitude);
    s.cos_lst = std::cos(radians(s.lst));
    s.sin_lst = std::sin(radians(s.lst));
    Equatorial sun = sun_position(jd);
    s.sun_alt = altitude_at_lst(sun.ra, sun.dec, latitude, s.lst);
    // Without the Moon its altitude stays 0, which moon_ok takes as risen, so such a sample is not
    // fit for that test.
    if (with_moon) {
        s.moon = moon_position(jd);
        s.moon_alt = altitude_at_lst(s.moon.ra, s.moon.dec, latitude, s.lst);
        double cos_dec = std::cos(radians(s.moon.dec));
        s.moon_x = cos_dec * std::cos(radians(s.moon.ra));
        s.moon_y = cos_dec * std::sin(radians(s.moon.ra));
        s.moon_z = std::sin(radians(s.moon.dec));
    }
    return s;
}

// Keeps a reference to the criteria, so they must outlive the test. The flags cover limits whose
// sine or cosine would mislead: 100 degrees has the same sine as 80.
VisibilityTest::VisibilityTest(const Criteria& c) : criteria(c) {
    // Written so that NaN limits behave like the plain comparisons: never satisfied.
    altitude_never = !(c.min_alt <= 90.0);
    altitude_always = c.min_alt <= -90.0;
    sin_min_alt = std::sin(radians(c.min_alt));
    moon_always_far = c.moon_distance <= 0.0;
    moon_never_far = !(c.moon_distance <= 180.0);
    cos_moon_distance = std::cos(radians(c.moon_distance));
}

bool VisibilityTest::altitude_ok(const SkyObject& o, const SkySample& s, double sin_alt) const {
    if (altitude_never) return false;
    if (altitude_always) return true;
    if (sin_alt > sin_min_alt + DECISION_BAND) return true;
    if (sin_alt < sin_min_alt - DECISION_BAND) return false;
    return altitude_at_lst(o.entry->ra, o.entry->dec, criteria.latitude, s.lst) >= criteria.min_alt;
}

bool VisibilityTest::moon_ok(const SkyObject& o, const SkySample& s) const {
    // Comes before the distance flags, so a Moon below the horizon passes whatever the limit is.
    if (s.moon_alt < 0) return true;
    if (moon_always_far) return true;
    if (moon_never_far) return false;
    // The dot product of two unit vectors is the cosine of their distance. It falls as the
    // distance grows, so smaller passes: for a limit of 35 degrees (about 0.819), 0.5 means 60
    // degrees and is far enough.
    double c = o.x * s.moon_x + o.y * s.moon_y + o.z * s.moon_z;
    if (c < cos_moon_distance - DECISION_BAND) return true;
    if (c > cos_moon_distance + DECISION_BAND) return false;
    return angular_distance(o.entry->ra, o.entry->dec, s.moon.ra, s.moon.dec) >= criteria.moon_distance;
}

}  // namespace zelvaro
