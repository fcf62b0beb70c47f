#pragma once
// Which Messier objects are visible in the dark part of one night, and when.
#include <chrono>
#include <memory>
#include <vector>

#include "catalogue/catalog.h"
#include "base/result.h"
#include "catalogue/records.h"
#include "planning/site_and_limits.h"
#include "planning/ephemeris.h"
#include "planning/night_darkness.h"
#include "planning/sky_samples.h"

namespace zelvaro {

// 12:00 local time on `day` as a UTC instant. Throws Failure when a sample of that night
// falls outside the years 1 to 9999 or the offset is not a finite number.
Instant night_start(std::chrono::year_month_day day, double utc_offset);

// Plans nights for one catalogue and site; keeps the per-object sines and cosines so that a
// run over many days computes them once. A planner made for the same catalogue entries at the
// same latitude as the one before it on its thread shares that one's (a plan per click then
// prepares them once). The catalogue must outlive the planner.
class NightPlanner {
public:
    NightPlanner(const Catalog& catalog, const Site& site);
    // As night_plan at the planner's site.
    std::vector<ObjectRow> plan(std::chrono::year_month_day day, const Limits& limits,
                                NightDarkness* darkness = nullptr) const;
    // The rows of each of `skies` (the limits of each sky of an exposure plan, at least one),
    // from one set of Sun and Moon samples; each sky's rows share a sample list of their own.
    // `darkness` is the first sky's.
    std::vector<std::vector<ObjectRow>> plan_skies(std::chrono::year_month_day day, const std::vector<Limits>& skies,
                                                   NightDarkness* darkness = nullptr) const;

private:
    std::vector<ObjectRow> rows_of(const std::vector<SkySample>& sky, Instant start, const Limits& limits,
                                   NightDarkness* darkness) const;

    struct Prepared;
    static std::shared_ptr<const Prepared> prepare(const Catalog& catalog, double latitude);

    Site site_;
    std::shared_ptr<const Prepared> prepared_;  // the objects and their Messier numbers
};

// The planned rows of the night, sorted by best time and then Messier number; all rows share
// one list of 72 Sun and Moon samples. With `darkness`, also how dark the night gets, from the
// same samples (night_darkness). Throws Failure as night_start does.
std::vector<ObjectRow> night_plan(const Catalog& catalog, std::chrono::year_month_day day, const Site& site,
                                  const Limits& limits, NightDarkness* darkness = nullptr);

}  // namespace zelvaro
