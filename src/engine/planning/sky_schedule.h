#pragma once
// A plan of several filters: the frames of a block shared out among its sky's filters, and one
// block per target and sky, each sky's rows planned with its own limits.
#include <vector>

#include "catalogue/records.h"
#include "planning/exposure_plan.h"
#include "planning/scheduler.h"

namespace zelvaro {

// The frame length the schedule is made of: the longest frame of the plan, so that every block
// holds a frame of any of its filters.
int schedule_frame_seconds(const ExposurePlan& plan);

// The frames of `filters` (one sky's, in plan order) in a block of `minutes`: each frame takes
// its length's whole minutes (frame_minutes), or with `extra_seconds` its length and those
// seconds; frame counts follow the shares, and what is left goes frame by frame to the filter
// furthest behind its share that still fits. Never more time than the block has.
std::vector<FilterFrames> share_out_frames(long long minutes, const std::vector<FilterExposure>& filters,
                                           int extra_seconds = 0);

// The planned rows of one sky (night_plan with the sky's limits) and its filters.
struct SkyRows {
    std::vector<FilterExposure> filters;
    std::vector<ObjectRow> rows;
};

// Schedules one block per target and sky where that sky lets the target be seen, all blocks
// conflict-free in one night (schedule_observations over the pairs), and gives back one row per
// target: the first sky's view of it where it has one, with its blocks in `sky_blocks`, each
// block's frames shared out among its sky's filters. Rows in planned order; `left_out` gets the
// targets that got no block in any sky, each once, in the order the schedule left them out.
std::vector<ObjectRow> schedule_skies(std::vector<SkyRows> skies, const ScheduleOptions& options,
                                      std::vector<LeftOut>& left_out);

// Fills `filters` of every block of `rows` (one sky, the schedule made with one frame length)
// when the sky has more than one filter, or a single filter of another length.
void share_out_blocks(std::vector<ObjectRow>& rows, const std::vector<FilterExposure>& filters, int extra_seconds = 0);

}  // namespace zelvaro
