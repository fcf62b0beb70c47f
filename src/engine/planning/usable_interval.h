#pragma once
// Where in its window an object may really be imaged: the unbroken run of visible samples
// around its best one, and after the run's last sample the minutes up to the first at which
// some rule of the plan says no, each judged with the same rules at that very minute.
#include <array>
#include <cstddef>
#include <vector>

#include "catalogue/records.h"
#include "planning/visibility_pass.h"

namespace zelvaro {

// The first and last sample index of the run of consecutive visible samples of `track` that
// holds its best sample. The track must have been visible.
WindowSamples visible_run(const Track& track);

// The stretches of a row's window in which it is hidden: the 20 minutes after each sample of
// the window at which it was not visible, and the end of its usable interval's last 20 minutes
// (to the minute). Empty for a visibility without visible samples (made by hand).
std::vector<MinuteSpan> hidden_stretches(const Visibility& visibility);

// The usable intervals of one night. The rules' bounds prove most minutes; the others are
// judged with the exact values of that minute, computed when first needed and kept for the
// other objects of the night.
class UsableIntervals {
public:
    // `objects`, `rules` and `sky` (the night's SAMPLE_COUNT full samples) as the pass of the
    // night used them; `start` is the night's noon. All must outlive this object.
    UsableIntervals(const std::vector<SkyObject>& objects, const VisibilityRules& rules,
                    const std::vector<SkySample>& sky, Instant start, double longitude);
    // The usable interval of objects[object] with its visible `track`.
    MinuteSpan of(std::size_t object, const Track& track);

private:
    struct MinuteSample {
        SkySample sample;
        bool sun_known = false;
        bool moon_known = false;
    };
    // Per sample rule, the minutes after a sample that its bounds prove usable: up to
    // `through` from the sample itself, from `from` on by the next sample.
    // Left unset until proven_known_ says it was computed: clearing them all costs more than
    // the few a night needs.
    struct Proven {
        std::array<int, VisibilityPass::MAX_RULES> through, from;
        int all_through;  // every minute after the sample up to this one is proven usable
    };
    Proven& proven_at(int index);
    MinuteSample& at_minute(int minute);
    // Whether the sample rules let `minute`, one of the 19 after sample `index`, be used; the
    // same for every object, so judged once.
    bool usable_at(int index, int minute);
    // The first minute of `from` … `to` (after sample `index`) that the sample rules refuse, or
    // to + 1. The objects whose run ends at one sample ask about the same minutes.
    int first_refused(int index, int from, int to);
    // Whether rule `r` admits objects[object] at `minute`, with the exact values there.
    bool admits_exactly(std::size_t r, std::size_t object, int minute);

    const std::vector<SkyObject>& objects_;
    const VisibilityRules& rules_;
    const std::vector<SkySample>& sky_;
    Instant start_;
    double longitude_;
    std::vector<double> certain_sines_, lowest_sines_;
    std::array<Proven, SAMPLE_COUNT> proven_;
    std::array<bool, SAMPLE_COUNT> proven_known_{};
    // Per sample, every minute after it up to this one is usable by the sample rules; set with
    // proven_known_.
    std::array<int, SAMPLE_COUNT> usable_through_;
    std::array<signed char, NIGHT_MINUTES> usable_minute_{};  // 1 usable, −1 not, 0 not yet judged
    std::vector<short> slot_of_minute_;                // into samples_, −1 while not computed
    std::vector<MinuteSample> samples_;
};

}  // namespace zelvaro
