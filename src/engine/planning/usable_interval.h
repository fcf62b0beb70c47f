#pragma once
// Where in its window an object may really be imaged: the unbroken run of visible samples
// around its best one, and after the run's last sample the minutes up to the first at which
// some rule of the plan says no, each judged with the same rules at that very minute.
#include <cstddef>
#include <vector>

#include "catalogue/records.h"
#include "planning/visibility_pass.h"

namespace zelvaro {

// The first and last sample index of the run of consecutive visible samples of `track` that
// holds its best sample. The track must have been visible.
WindowSamples visible_run(const Track& track);

// The usable intervals of one night. Samples between whole minutes are computed when a rule
// first needs them and kept for the other objects of the night.
class UsableIntervals {
public:
    // `objects` and `rules` as the pass of the night used them; `start` is the night's noon.
    UsableIntervals(const std::vector<SkyObject>& objects, const VisibilityRules& rules, Instant start,
                    double longitude);
    // The usable interval of objects[object] with its visible `track`.
    MinuteSpan of(std::size_t object, const Track& track);

private:
    struct MinuteSample {
        SkySample sample;
        bool sun_known = false;
        bool moon_known = false;
    };
    bool visible_at(std::size_t object, int minute);

    const std::vector<SkyObject>& objects_;
    const VisibilityRules& rules_;
    Instant start_;
    double longitude_;
    std::vector<short> slot_of_minute_;  // into samples_, −1 while not computed
    std::vector<MinuteSample> samples_;
};

}  // namespace zelvaro
