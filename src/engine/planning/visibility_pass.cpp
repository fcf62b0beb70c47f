#include "planning/visibility_pass.h"

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "planning/moon_phase.h"

namespace zelvaro {
namespace {

// Most the Sun's altitude can change from one sample to the next: the sky turns 5.014° in
// 20 minutes and the Sun moves less than 0.02° against it; the rest is room to spare.
constexpr double SUN_STEP_BOUND = 5.25;
// The same for the Moon, which moves at most 0.21° in 20 minutes against the stars.
constexpr double MOON_STEP_BOUND = 5.5;

// How many samples after one with a body `margin` degrees beyond a limit surely stay beyond
// it (strictly): sample j does while j × bound < margin.
int samples_surely_beyond(double margin, double bound) {
    double steps = margin / bound;
    if (!(steps < SAMPLE_COUNT)) return SAMPLE_COUNT;
    return static_cast<int>(std::ceil(steps)) - 1;
}

// How many samples after one with a body `margin` degrees within a limit surely stay within
// it (the limit included): j × bound ≤ margin. A NaN margin counts as every sample.
int samples_surely_within(double margin, double bound) {
    double steps = margin / bound;
    if (!(steps < SAMPLE_COUNT)) return SAMPLE_COUNT;
    return static_cast<int>(std::floor(steps));
}

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// The highest sin(altitude) the fast form can give for the object at this latitude.
double highest_sin_altitude(const SkyObject& o) { return o.a + o.swing; }

// The night plan's samples, all computed in advance for its scale.
struct FullNight {
    const std::vector<SkySample>& sky;
    double sun_limit;

    const SkySample* dark_sample(int& index) const {
        const SkySample& s = sky[static_cast<std::size_t>(index)];
        return s.sun_alt > sun_limit ? nullptr : &s;
    }
    bool moon_surely_down(int) const { return false; }
    const SkySample& with_moon(int index) const { return sky[static_cast<std::size_t>(index)]; }
};

// The year analysis' samples, computed one at a time: no Sun where the bound proves the
// sample dark, no light sample the bound proves light, the Moon only when an object asks
// and the bound does not prove it below the horizon.
class LazyNight {
public:
    LazyNight(Instant start, double longitude, SinCos latitude, double sun_limit)
        : start_(start), longitude_(longitude), latitude_(latitude), sun_limit_(sun_limit) {}

    // The sample at `index` if it is dark; for a light one nullptr, with `index` moved to the
    // last sample the bound proves light.
    const SkySample* dark_sample(int& index) {
        int minute = index * SAMPLE_STEP;
        sample_ = sidereal_sample(start_ + std::chrono::minutes(minute), minute, longitude_);
        moon_known_ = false;
        if (index > surely_dark_until_) {
            add_sun(sample_, latitude_);
            if (sample_.sun_alt > sun_limit_) {
                index += samples_surely_beyond(sample_.sun_alt - sun_limit_, SUN_STEP_BOUND);
                return nullptr;
            }
            surely_dark_until_ = index + samples_surely_within(sun_limit_ - sample_.sun_alt, SUN_STEP_BOUND);
        }
        return &sample_;
    }
    bool moon_surely_down(int index) const { return index <= moon_down_until_; }
    const SkySample& with_moon(int index) {
        if (moon_known_) return sample_;
        add_moon(sample_, latitude_);
        moon_known_ = true;
        if (sample_.moon_alt < 0)
            moon_down_until_ = index + samples_surely_beyond(-sample_.moon_alt, MOON_STEP_BOUND);
        return sample_;
    }

private:
    Instant start_;
    double longitude_;
    SinCos latitude_;
    double sun_limit_;
    int surely_dark_until_ = -1;  // sample index up to which the Sun is known to stay dark
    int moon_down_until_ = -1;    // … and the Moon below the horizon
    SkySample sample_;
    bool moon_known_ = false;
};

// Window and best sample; every object stays in the pass to the end of the night.
struct TrackAll {
    const std::vector<SkyObject>& objects;
    const std::vector<SkySample>& sky;
    const VisibilityTest& test;
    std::vector<Track> tracks;

    bool keep_after_visible(std::size_t i, int index, double sin_alt) {
        const SkySample& s = sky[static_cast<std::size_t>(index)];
        Track& t = tracks[i];
        if (t.first < 0) {
            t = {s.minute, s.minute, index, sin_alt, 0, false};
            return true;
        }
        t.last = s.minute;
        if (sin_alt > t.best_sin + DECISION_BAND) {
            t.best = index, t.best_sin = sin_alt, t.best_altitude_known = false;
        } else if (sin_alt >= t.best_sin - DECISION_BAND) {
            const SkyObject& o = objects[i];
            if (!t.best_altitude_known) t.best_altitude = test.exact_altitude(o, sky[static_cast<std::size_t>(t.best)]);
            t.best_altitude_known = true;
            double h = test.exact_altitude(o, s);
            if (h > t.best_altitude) t.best = index, t.best_sin = sin_alt, t.best_altitude = h;
        }
        return true;
    }
};

// Visible at least once: an object leaves the pass when first seen.
struct SeenOnce {
    ObjectSet visible;

    bool keep_after_visible(std::size_t i, int, double) {
        visible.insert(i);
        return false;
    }
};

}  // namespace

VisibilityPass::VisibilityPass(const std::vector<SkyObject>& objects, const Criteria& criteria)
    : objects_(objects),
      longitude_(criteria.longitude),
      sun_limit_(criteria.sun_limit),
      moon_phase_width_(criteria.moon_phase_width),
      test_(criteria) {
    // The test consults the exact formula only within DECISION_BAND of the limit, so an object
    // whose highest fast sine stays below the band (with room for rounding) fails it at every sample.
    if (test_.altitude_never) return;
    reachable_.reserve(objects.size());
    double lowest = test_.sin_min_altitude - 2 * DECISION_BAND;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (test_.altitude_always || !(highest_sin_altitude(objects[i]) < lowest)) reachable_.push_back(i);
}

template <typename Night, typename Reduction>
void VisibilityPass::run(const VisibilityTest& test, Night& night, Reduction& reduction) const {
    // altitude_ok's first verdict, taken before anything else is looked at: most pairs end here.
    const double surely_low = test.altitude_always ? -std::numeric_limits<double>::infinity()
                                                   : test.sin_min_altitude - DECISION_BAND;
    std::vector<std::size_t> pending = reachable_;
    // Objects the altitude bound keeps below the limit for some samples wait aside, in one
    // list per sample index at which they may pass again (linked through `next_waiting`).
    std::array<std::size_t, SAMPLE_COUNT> waiting_at;
    waiting_at.fill(NONE);
    std::vector<std::size_t> next_waiting(objects_.size(), NONE);
    std::size_t waiting = 0;
    int woken_until = 0;  // the lists of all indices below this are back in `pending`
    for (int index = 0; index < SAMPLE_COUNT && (!pending.empty() || waiting > 0); ++index) {
        const SkySample* s = night.dark_sample(index);
        if (!s) continue;
        for (; woken_until <= index; ++woken_until)
            for (std::size_t i = waiting_at[static_cast<std::size_t>(woken_until)]; i != NONE; i = next_waiting[i]) {
                pending.push_back(i);
                --waiting;
            }
        std::size_t kept = 0;
        for (std::size_t i : pending) {
            const SkyObject& o = objects_[i];
            double sin_alt = VisibilityTest::sin_altitude(o, *s);
            if (sin_alt < surely_low) {
                int chance = index + 1 + samples_surely_beyond(surely_low - sin_alt, o.sine_step);
                if (chance == index + 1) {
                    pending[kept++] = i;
                } else if (chance < SAMPLE_COUNT) {
                    next_waiting[i] = std::exchange(waiting_at[static_cast<std::size_t>(chance)], i);
                    ++waiting;
                }
                continue;
            }
            // A Moon below the horizon or a limit any distance meets needs no Moon position.
            bool visible = test.altitude_ok(o, *s, sin_alt) && test.horizon_ok(o, *s, sin_alt) &&
                           (test.moon_always_far || night.moon_surely_down(index) ||
                            test.moon_ok(o, night.with_moon(index)));
            if (!visible || reduction.keep_after_visible(i, index, sin_alt)) pending[kept++] = i;
        }
        pending.resize(kept);
    }
}

std::vector<Track> VisibilityPass::tracks(const std::vector<SkySample>& sky) const {
    FullNight night{sky, sun_limit_};
    TrackAll reduction{objects_, sky, test_, std::vector<Track>(objects_.size())};
    run(test_, night, reduction);
    return std::move(reduction.tracks);
}

ObjectSet VisibilityPass::visible_set(Instant start) const {
    LazyNight night(start, longitude_, test_.latitude, sun_limit_);
    SeenOnce reduction;
    if (!moon_phase_width_) {
        run(test_, night, reduction);
    } else {
        VisibilityTest tonight = test_;
        tonight.set_moon_distance(phase_distance(start, test_.min_moon_distance, *moon_phase_width_).distance);
        run(tonight, night, reduction);
    }
    return std::move(reduction.visible);
}

}  // namespace zelvaro
