#pragma once
// The one visibility kernel: it evaluates a list of rules (visibility_rules.h) over the
// samples of a night, with two reductions: the window and best sample of every object (the
// night plan) and the set of objects visible at least once (the year analysis). Both see the
// same rules, the same bounds and the same values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "planning/object_set.h"
#include "planning/sky_samples.h"
#include "planning/visibility_rules.h"

namespace zelvaro {

// The visible samples of one object. The best is chosen on the fast sine; only when two
// candidates lie within the decision band do the exact altitudes decide.
struct Track {
    // Sample indices (0 … SAMPLE_COUNT − 1); −1 while never visible.
    int first_sample = -1;  // the first visible sample
    int last_sample = -1;   // the last
    int best_sample = -1;   // the highest visible sample
    double best_sin = 0;
    double best_altitude = 0;
    bool best_altitude_known = false;
    std::array<std::uint64_t, 2> visible_samples{};  // bit k: visible at sample index k
};

// Which samples of the night the sample rules let the plan use (the dark ones).
using UsableSamples = std::array<bool, SAMPLE_COUNT>;

// The first and last visible sample (indices) of a track that was visible at all, inside the
// run of consecutive usable samples that holds its best sample: where the dark time lies at
// both ends of the span from noon to noon, the window does not reach across the day.
struct WindowSamples {
    int first_sample = 0;
    int last_sample = 0;
};
// For every sample index the first and last index of its run of usable samples.
struct DarkRuns {
    std::array<int, SAMPLE_COUNT> low{};
    std::array<int, SAMPLE_COUNT> high{};
};
DarkRuns dark_runs(const UsableSamples& usable);
WindowSamples window_in_dark_run(const Track& track, const DarkRuns& runs);

// The samples of one night as the year analysis computes them: each at most once, the Sun and
// the Moon only where a rule asks; the passes of several skies over the same night share them.
class NightSamples {
public:
    // The night that begins at `start` at `longitude` (degrees, east positive) and `latitude`.
    NightSamples(Instant start, double longitude, SinCos latitude) : start_(start), longitude_(longitude), latitude_(latitude) {}
    // The sample at `index` with the values known so far; the view fills in the rest here.
    SampleView at(int index);
    // After a view of `index` is done: what it computed counts as known.
    void keep(int index, const SampleView& view) { known_[std::size_t(index)] = {true, view.sun_known(), view.moon_known()}; }

private:
    struct Known {
        bool sidereal = false, sun = false, moon = false;
    };
    Instant start_;
    double longitude_;
    SinCos latitude_;
    std::array<SkySample, SAMPLE_COUNT> samples_{};
    std::array<Known, SAMPLE_COUNT> known_{};
};

class VisibilityPass {
public:
    // Rules of each kind a pass holds at most.
    static constexpr std::size_t MAX_RULES = 16;

    // `objects` (prepare_objects at the latitude the rules were made for) must outlive the
    // pass; `longitude` in degrees, east positive. Throws std::length_error beyond MAX_RULES.
    VisibilityPass(const std::vector<SkyObject>& objects, VisibilityRules rules, double longitude);

    const VisibilityRules& rules() const { return rules_; }

    // One track per object over `sky`, the SAMPLE_COUNT full samples of a night, and in
    // `usable` the samples the sample rules let the pass use up to its last visible sample
    // (the later ones count as not usable: no window reaches them).
    std::vector<Track> tracks(const std::vector<SkySample>& sky, UsableSamples& usable) const;
    // The positions of the objects visible at least once in the night that begins at
    // `start`. Computes a sample's Sun and Moon only where a rule needs them.
    ObjectSet visible_set(Instant start) const;
    // The same over samples another pass of the night may have computed in part already.
    ObjectSet visible_set(NightSamples& samples) const;

private:
    template <typename Night, typename Reduction>
    void run(Night& night, Reduction& reduction) const;
    // The object rules over the candidates of one sample: reorders them so that the visible
    // ones come first and returns their count. `lowest_sin_alt` is the least of their sines.
    std::size_t visible_first(std::span<Candidate> candidates, double lowest_sin_alt, SampleView& sample,
                              std::array<SampleVerdict, MAX_RULES>& verdicts) const;

    const std::vector<SkyObject>& objects_;
    VisibilityRules rules_;
    double longitude_;
    double lowest_sine_;                  // below it no object passes (the rules' bound)
    std::vector<double> certain_sines_;   // each object rule's certain_sine()
    std::vector<std::size_t> reachable_;  // objects whose altitude can reach that bound at all
};

}  // namespace zelvaro
