#pragma once
// One conflict-free imaging block per visible object, with the spare dark time handed out
// as whole frames weighted by brightness.
#include <optional>
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

// Brightness of a row for its weight: the entry's magnitude, 9.0 when the entry was never
// enriched or its `brightness_text` is no number.
double weighting_magnitude(const ObjectRow& row);

// Frame length in seconds as written into the rows: at least 1.
int frame_length(int frame_seconds);
// Whole minutes one frame of `frame_length` seconds occupies in the schedule (at least 1).
long long frame_minutes(int frame_length);
// Frames every block starts with so that it holds at least `least_minutes` of light:
// ceil(least_minutes × 60 / frame_length), and never fewer than 1.
int least_frames(double least_minutes, int frame_length);

// Block of one row in minute indices, covering start up to but not including end.
struct MinuteSpan {
    int start = 0;
    int end = 0;
};

// Feasibility pass for given frame counts (parallel to `records`, each at least 1): places
// the rows earliest deadline first, each block `setup_minutes` after the previous one and not
// before its window start. Yields the spans parallel to `records`, or nothing when some block
// would end after its window end. Every row must be in planned form.
std::optional<std::vector<MinuteSpan>> build_schedule(const std::vector<ObjectRow>& records,
                                                      const std::vector<int>& frame_counts,
                                                      long long setup_minutes, long long frame_minutes);

// The same pass over only the rows that `keep` marks, `least` frames each (at least 1), as if
// the others were not there: whether they all fit.
bool fits_together(const std::vector<ObjectRow>& records, const std::vector<bool>& keep, int least,
                   long long setup_minutes, long long frame_minutes);

// Gives every row (planned form) one block of `least` frames (at least 1) and as many further
// frames as fit, fainter objects first, or no row a block when `least` frames each do not fit.
// Sets `schedule` in every row and reorders `records`: scheduled rows by block start, then by
// window end; stable.
void schedule_observations(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds = 60,
                           int least = 1);

}  // namespace zelvaro
