#pragma once
// Which Messier objects are visible in the dark part of one night, and when.
#include <chrono>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/result.h"
#include "catalogue/records.h"
#include "planning/ephemeris.h"

namespace zelvaro {

// The six criteria of a plan, in the order the form lists them.
struct Criteria {
    double latitude = 52.52;     // degrees, north positive, −90 … 90
    double longitude = 13.405;   // degrees, east positive, −180 … 180
    double utc_offset = 2.0;     // hours; local clock = UTC + offset, one value for the night
    double min_alt = 25.0;       // degrees; an object exactly at this altitude is visible
    double moon_distance = 35.0; // degrees; applies while the Moon is at or above the horizon
    double sun_limit = -18.0;    // degrees; a sample is dark while the Sun is not above it
};

inline constexpr int SAMPLE_STEP = 20;     // minutes between samples
inline constexpr int SAMPLE_COUNT = 72;    // 12:00 to 11:40 local time
inline constexpr int NIGHT_MINUTES = 1440;

// 12:00 local time on `day` as a UTC instant. Throws Failure when a sample of that night
// falls outside the years 1 to 9999 or the offset is not a finite number.
Instant night_start(std::chrono::year_month_day day, double utc_offset);

// The planned rows of the night, sorted by best time and then Messier number; all rows share
// one list of 72 Sun and Moon samples. Throws Failure as night_start does.
std::vector<ObjectRow> night_plan(const Catalog& catalog, std::chrono::year_month_day day,
                                  const Criteria& criteria);

}  // namespace zelvaro
