#pragma once
// "Passende einplanen": when not every target fits into the night with its least frames, the
// weakest by the best-objects score are left out one at a time until the rest fits.
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

// Schedules the rows that fit as schedule_observations does, after leaving out the fewest
// lowest-scoring rows (at equal scores the later row of `records` first) for which the rest
// fits with `least` frames each. Left-out rows stay unscheduled after the scheduled ones, by
// window end and then in the order of `records`. Returns how many rows were left out.
int schedule_what_fits(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds, int least);

}  // namespace zelvaro
