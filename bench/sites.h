#pragma once
// The sites of the year benchmarks besides Berlin (the form's defaults), all with the default limits: where the number of
// dark samples differs most from Berlin's.
#include "planning/site_and_limits.h"

namespace zelvaro::bench {

// Svalbard: polar day in summer, polar night in winter.
inline constexpr Site POLAR_78{.latitude = 78.22, .longitude = 15.65, .utc_offset = 1};
// The equator: the same short night all year.
inline constexpr Site EQUATOR{.latitude = 0, .longitude = -78.47, .utc_offset = -5};

}  // namespace zelvaro::bench
