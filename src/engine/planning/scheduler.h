#pragma once
// One conflict-free imaging block per object that fits into the night, with the spare dark time
// handed out as whole frames weighted by brightness. Blocks lie only in each row's usable
// interval (Visibility::usable); a row whose block does not fit there is left out, never the
// whole plan.
#include <algorithm>
#include <optional>
#include <string>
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

// How many minutes a block of n frames takes in the schedule: n × frame_minutes, or, with
// extra seconds per frame (download, dithering, saving), ceil(n × (frame length + extra) / 60).
// Every length the scheduler works with comes from here.
struct BlockTiming {
    long long frame_minutes = 1;
    long long frame_length = 0;   // seconds; read only with extra seconds
    long long extra_seconds = 0;  // 0 … 120
    long long minutes(long long frames) const {
        if (extra_seconds <= 0) return frames * frame_minutes;
        return std::max(1LL, (frames * (frame_length + extra_seconds) + 59) / 60);
    }
};

// The frames, the setup time and the timing of one scheduling.
struct ScheduleOptions {
    int setup_minutes = 0;  // whole minutes between two blocks; negative ones let blocks overlap
    int frame_seconds = 60;
    int least_frames = 1;   // frames every block starts with (at least 1)
    int extra_seconds = 0;  // what a frame costs beyond its exposure, 0 … 120
    // The timing of frame_seconds; a caller may lengthen blocks by replacing it.
    std::optional<BlockTiming> timing = std::nullopt;

    int length() const;          // frame_length(frame_seconds)
    BlockTiming block_timing() const;
};

// A row the first pass left out, and by how many minutes its block missed its usable end.
struct LeftOut {
    std::string id;
    long long lacking_minutes = 0;
};

// Feasibility pass for given frame counts (parallel to `records`, each at least 1): places
// the rows earliest usable end first, each block `setup_minutes` after the previous one and
// not before its usable start. Yields the spans parallel to `records`, or nothing when some
// block would end after its usable end. Every row must be in planned form.
std::optional<std::vector<MinuteSpan>> build_schedule(const std::vector<ObjectRow>& records,
                                                      const std::vector<int>& frame_counts,
                                                      long long setup_minutes, long long frame_minutes);

// The first pass with `options.least_frames` each: the rows (planned form) whose block would
// end after their usable end, in the pass's order. The cursor does not move for them, so the
// other rows are placed as if they were not there.
std::vector<LeftOut> rows_left_out(const std::vector<ObjectRow>& records, const ScheduleOptions& options);

// The blocks schedule_observations gives, parallel to `records` (planned rows, which stay as
// they are): none for a row left out.
struct PlannedBlocks {
    std::vector<std::optional<Block>> blocks;
    std::vector<LeftOut> left_out;  // as rows_left_out
};
PlannedBlocks schedule_blocks(const std::vector<const ObjectRow*>& records, const ScheduleOptions& options);

// Leaves out the rows of rows_left_out, then gives every other row one block of the least
// frames and as many further frames as fit, fainter objects first (weights from the rows that
// fit alone). Sets `schedule` in every row (no block for the rows left out), reorders
// `records` with sort_in_planned_order and returns the rows left out.
std::vector<LeftOut> schedule_observations(std::vector<ObjectRow>& records, const ScheduleOptions& options);
// The same with the options spelled out.
std::vector<LeftOut> schedule_observations(std::vector<ObjectRow>& records, int setup_minutes,
                                           int frame_seconds = 60, int least = 1);

// Scheduled rows first, by block start, then all by usable end; stable. Rows without a
// schedule count as unscheduled.
void sort_in_planned_order(std::vector<ObjectRow>& records);

}  // namespace zelvaro
