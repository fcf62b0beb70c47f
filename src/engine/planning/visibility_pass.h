#pragma once
// The one visibility pass over the samples of a night, with its two reductions: the window
// and best sample of every object (the night plan) and the set of objects visible at least
// once (the year analysis). Both see the same pre-filter, the same test and the same values.
#include <cstddef>
#include <vector>

#include "planning/criteria.h"
#include "planning/object_set.h"
#include "planning/sky_samples.h"

namespace zelvaro {

// First, last and best visible sample of one object. The best is chosen on the fast sine;
// only when two candidates lie within the decision band do the exact altitudes decide.
struct Track {
    int first = -1;  // minute index; −1 while the object has not been visible
    int last = -1;
    int best = -1;   // sample index
    double best_sin = 0;
    double best_altitude = 0;
    bool best_altitude_known = false;
};

class VisibilityPass {
public:
    // `objects` (prepare_objects at criteria.latitude) must outlive the pass.
    VisibilityPass(const std::vector<SkyObject>& objects, const Criteria& criteria);

    const VisibilityTest& test() const { return test_; }

    // One track per object over `sky`, the SAMPLE_COUNT full samples of a night.
    std::vector<Track> tracks(const std::vector<SkySample>& sky) const;
    // The positions of the objects visible at least once in the dark part of the night that
    // begins at `start`. Computes a sample's Sun and Moon only where the answer depends on them.
    // A Moon distance that follows the phase is that of this night.
    ObjectSet visible_set(Instant start) const;

private:
    template <typename Night, typename Reduction>
    void run(const VisibilityTest& test, Night& night, Reduction& reduction) const;

    const std::vector<SkyObject>& objects_;
    double longitude_;
    double sun_limit_;
    std::optional<double> moon_phase_width_;
    VisibilityTest test_;
    std::vector<std::size_t> reachable_;  // objects that can reach the altitude limit at all
};

}  // namespace zelvaro
