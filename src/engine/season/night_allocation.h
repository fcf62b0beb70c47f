#pragma once
// One night of a season: which of the project's targets get a block, where, and how many
// frames of each filter. The season plan calls it night after night with what is still missing.
#include <string>
#include <vector>

#include "planning/scheduler.h"

namespace zelvaro {

// A block shorter than this is only made when it finishes its target: a few minutes between
// two slews are not worth a target's set-up.
inline constexpr int MIN_BLOCK_MINUTES = 20;

struct FilterNeed {
    std::string name;
    int frame_seconds = 300;        // at least 1
    double goal_seconds = 0;        // the whole goal of the filter
    double missing_seconds = 0;     // what is still missing of it before this night (expected light)
};

// A target as one night sees it.
struct TargetNight {
    std::string id;
    int priority = 2;            // 1 first
    int order = 0;               // position in the project, the last tie-break
    MinuteSpan usable;           // minute indices [start, end) where it may be imaged; empty: not tonight
    int best_minute = 0;         // where it stands highest; the block is put as close around it as it can be
    int nights_left = 1;         // nights with usable time from this one to the end of the range, this one included
    int season_end = 0;          // index of the last of them
    std::vector<FilterNeed> filters;
};

// A filter's part of a target's block: `frames` frames of `frame_seconds` in minute indices
// [start_minute, end_minute).
struct FilterBlock {
    std::string id;
    std::string filter;
    int start_minute = 0;
    int end_minute = 0;
    int frames = 0;
    int frame_seconds = 0;
    double minutes() const { return end_minute - start_minute; }
};

// The expected light of a frame that is planned: its length times the share of clear nights.
double expected_seconds(int frames, int frame_seconds, double clear_percent);

// Targets with something missing take their block in order of urgency: missing seconds per
// night left, highest first; then the earlier season end, the higher priority (1), the project's
// order. Each takes the longest free stretch of its usable interval (at least `setup_minutes`
// from the blocks before it), as many frames as are still missing at `clear_percent` or fit,
// filter by filter the one furthest from its goal first, and lies as centred on its best minute
// as the stretch allows. Its filters follow one another in the target's order. The blocks come
// back by start.
std::vector<FilterBlock> allocate_night(const std::vector<TargetNight>& targets, int setup_minutes, double clear_percent);

}  // namespace zelvaro
