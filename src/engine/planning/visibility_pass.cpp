#include "planning/visibility_pass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zelvaro {
namespace {

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// The night plan's samples, all computed in advance for its scale.
struct FullNight {
    const std::vector<SkySample>& sky;
    SinCos latitude;
    SkySample current{};  // the view's own copy: a view may fill in its sample, though none needs to here

    SampleView at(int index) {
        current = sky[static_cast<std::size_t>(index)];
        return {current, index, latitude, true, true};
    }
};

// The year analysis' samples, computed one at a time: the sidereal angle at every sample the
// kernel looks at, the Sun and the Moon only when a rule asks.
struct LazyNight {
    Instant start;
    double longitude;
    SinCos latitude;
    SkySample current{};

    SampleView at(int index) {
        int minute = index * SAMPLE_STEP;
        current = sidereal_sample(start + std::chrono::minutes(minute), minute, longitude);
        return {current, index, latitude, false, false};
    }
};

// The samples of a night shared with other passes: each view's work is kept for the next.
struct SharedNight {
    NightSamples& samples;
    int viewed = -1;
    std::optional<SampleView> view;

    SampleView& at(int index) {
        done();
        view.emplace(samples.at(index));
        viewed = index;
        return *view;
    }
    void done() {
        if (viewed >= 0) samples.keep(viewed, *view);
    }
    ~SharedNight() { done(); }
};

// Window and best sample; every object stays in the pass to the end of the night.
struct TrackAll {
    const std::vector<SkyObject>& objects;
    const std::vector<SkySample>& sky;
    SinCos latitude;
    std::vector<Track> tracks;
    UsableSamples& usable;

    void sample_usable(int index) { usable[static_cast<std::size_t>(index)] = true; }

    bool keep_after_visible(std::size_t i, int index, double sin_alt) {
        const SkySample& s = sky[static_cast<std::size_t>(index)];
        Track& t = tracks[i];
        t.visible_samples[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64);
        if (t.first_sample < 0) {
            t.first_sample = t.last_sample = index;
            t.best_sample = index, t.best_sin = sin_alt, t.best_altitude_known = false;
            return true;
        }
        t.last_sample = index;
        if (sin_alt > t.best_sin + DECISION_BAND) {
            t.best_sample = index, t.best_sin = sin_alt, t.best_altitude_known = false;
        } else if (sin_alt >= t.best_sin - DECISION_BAND) {
            const SkyObject& o = objects[i];
            if (!t.best_altitude_known)
                t.best_altitude = exact_altitude(o, sky[static_cast<std::size_t>(t.best_sample)], latitude);
            t.best_altitude_known = true;
            double h = exact_altitude(o, s, latitude);
            if (h > t.best_altitude) t.best_sample = index, t.best_sin = sin_alt, t.best_altitude = h;
        }
        return true;
    }
};

// Visible at least once: an object leaves the pass when first seen.
struct SeenOnce {
    ObjectSet visible;

    void sample_usable(int) {}

    bool keep_after_visible(std::size_t i, int, double) {
        visible.insert(i);
        return false;
    }
};

// The verdicts of the rules on the current samples, per night; each is asked again once its
// `until` has passed. Fixed storage: a year analysis starts 366 nights.
template <typename Verdict>
struct Verdicts {
    explicit Verdicts(Verdict initial) { values.fill(initial); }
    std::array<Verdict, VisibilityPass::MAX_RULES> values;
};

}  // namespace

VisibilityPass::VisibilityPass(const std::vector<SkyObject>& objects, VisibilityRules rules, double longitude)
    : objects_(objects), rules_(std::move(rules)), longitude_(longitude), lowest_sine_(rules_.lowest_sine()) {
    if (rules_.sample_rules.size() > MAX_RULES || rules_.object_rules.size() > MAX_RULES)
        throw std::length_error("VisibilityPass: more rules than MAX_RULES");
    certain_sines_.reserve(rules_.object_rules.size());
    for (const auto& rule : rules_.object_rules) certain_sines_.push_back(rule->certain_sine());
    // Rules may consult exact formulas within DECISION_BAND of their bound, so an object whose
    // highest fast sine stays below the band (with room for rounding) fails at every sample.
    reachable_.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!(highest_sin_altitude(objects[i]) < lowest_sine_ - DECISION_BAND)) reachable_.push_back(i);
}

template <typename Night, typename Reduction>
void VisibilityPass::run(Night& night, Reduction& reduction) const {
    // Every object sits in at most one of the lists below, so none outgrows the object count:
    // plain arrays with a count, written without a capacity check.
    const std::size_t count = objects_.size();
    std::vector<std::size_t> lists(2 * count, NONE);
    std::size_t* const pending = lists.data();
    std::copy(reachable_.begin(), reachable_.end(), pending);
    std::size_t pending_count = reachable_.size();
    // Objects the altitude bound keeps below lowest_sine_ for some samples wait aside, in one
    // list per sample index at which they may pass again (linked through `next_waiting`).
    std::size_t* const next_waiting = pending + count;
    std::array<std::size_t, SAMPLE_COUNT> waiting_at;
    waiting_at.fill(NONE);
    std::size_t waiting = 0;
    int woken_until = 0;  // the lists of all indices below this are back in `pending`
    Verdicts<SampleRule::Verdict> sample_verdicts({true, -1});
    Verdicts<SampleVerdict> object_verdicts({SampleVerdict::each, -1, 0});
    std::vector<Candidate> candidate_store(count);
    Candidate* const candidates = candidate_store.data();
    for (int index = 0; index < SAMPLE_COUNT && (pending_count > 0 || waiting > 0); ++index) {
        auto&& sample = night.at(index);  // a view of its own, or the shared night's
        bool usable = true;
        for (std::size_t r = 0; r < rules_.sample_rules.size() && usable; ++r) {
            SampleRule::Verdict& v = sample_verdicts.values[r];
            if (v.until < index) v = rules_.sample_rules[r]->judge(sample);
            if (!v.usable) index = v.until, usable = false;  // the samples up to `until` are skipped
        }
        if (!usable) continue;
        reduction.sample_usable(index);
        for (; woken_until <= index; ++woken_until)
            for (std::size_t i = waiting_at[static_cast<std::size_t>(woken_until)]; i != NONE; i = next_waiting[i]) {
                pending[pending_count++] = i;
                --waiting;
            }
        // Read once: the writes below cannot then make the compiler load them again.
        const double cos_lst = sample.values().cos_lst, sin_lst = sample.values().sin_lst;
        std::size_t kept = 0, candidate_count = 0;
        double lowest_sin_alt = std::numeric_limits<double>::infinity();
        bool unordered = false;  // a NaN sine, which min() passes over
        for (std::size_t p = 0; p < pending_count; ++p) {
            const std::size_t i = pending[p];
            const SkyObject& o = objects_[i];
            const double sin_alt = fast_sin_altitude(o, cos_lst, sin_lst);
            // The first verdict, taken before any rule is asked: most pairs end here.
            if (sin_alt < lowest_sine_) {
                int chance = index + 1 + samples_surely_beyond(lowest_sine_ - sin_alt, o.sine_step);
                if (chance == index + 1) {
                    pending[kept++] = i;
                } else if (chance < SAMPLE_COUNT) {
                    next_waiting[i] = std::exchange(waiting_at[static_cast<std::size_t>(chance)], i);
                    ++waiting;
                }
                continue;
            }
            candidates[candidate_count++] = {i, sin_alt};
            lowest_sin_alt = std::min(lowest_sin_alt, sin_alt);
            unordered |= std::isnan(sin_alt);
        }
        pending_count = kept;
        if (candidate_count == 0) continue;
        // A NaN sine decides nothing: every rule is then asked.
        if (unordered) lowest_sin_alt = -std::numeric_limits<double>::infinity();
        const std::span<Candidate> asked(candidates, candidate_count);
        const std::size_t visible = visible_first(asked, lowest_sin_alt, sample, object_verdicts.values);
        for (std::size_t k = 0; k < visible; ++k)
            if (reduction.keep_after_visible(candidates[k].object, index, candidates[k].sin_alt))
                pending[pending_count++] = candidates[k].object;
        for (std::size_t k = visible; k < candidate_count; ++k) pending[pending_count++] = candidates[k].object;
    }
}

std::size_t VisibilityPass::visible_first(std::span<Candidate> candidates, double lowest_sin_alt, SampleView& sample,
                                          std::array<SampleVerdict, MAX_RULES>& verdicts) const {
    std::size_t visible = candidates.size();
    for (std::size_t r = 0; r < rules_.object_rules.size() && visible > 0; ++r) {
        if (lowest_sin_alt >= certain_sines_[r]) continue;
        const ObjectRule& rule = *rules_.object_rules[r];
        SampleVerdict& v = verdicts[r];
        if (v.until < sample.index()) v = rule.at_sample(sample);
        if (v.kind == SampleVerdict::none) return 0;
        if (v.kind == SampleVerdict::each) visible = rule.admitted_first(candidates.first(visible), objects_, sample, v);
    }
    return visible;
}

DarkRuns dark_runs(const UsableSamples& usable) {
    DarkRuns runs;
    for (int k = 0; k < SAMPLE_COUNT; ++k)
        runs.low[std::size_t(k)] = k > 0 && usable[std::size_t(k)] && usable[std::size_t(k - 1)] ? runs.low[std::size_t(k - 1)] : k;
    for (int k = SAMPLE_COUNT - 1; k >= 0; --k)
        runs.high[std::size_t(k)] =
            k < SAMPLE_COUNT - 1 && usable[std::size_t(k)] && usable[std::size_t(k + 1)] ? runs.high[std::size_t(k + 1)] : k;
    return runs;
}

WindowSamples window_in_dark_run(const Track& track, const DarkRuns& runs) {
    const int low = runs.low[std::size_t(track.best_sample)], high = runs.high[std::size_t(track.best_sample)];
    // The visible samples of the run, as bits in two words.
    std::uint64_t in_run[2];
    for (int w = 0; w < 2; ++w) {
        const int from = std::max(low, w * 64), to = std::min(high, w * 64 + 63);
        const int length = to - from + 1;
        const std::uint64_t bits = length <= 0 ? 0 : length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
        in_run[w] = length <= 0 ? 0 : track.visible_samples[std::size_t(w)] & (bits << (from - w * 64));
    }
    // The best sample itself is visible, so neither is empty.
    const int first = in_run[0] ? std::countr_zero(in_run[0]) : 64 + std::countr_zero(in_run[1]);
    const int last = in_run[1] ? 127 - std::countl_zero(in_run[1]) : 63 - std::countl_zero(in_run[0]);
    return {first, last};
}

std::vector<Track> VisibilityPass::tracks(const std::vector<SkySample>& sky, UsableSamples& usable) const {
    usable.fill(false);
    FullNight night{sky, rules_.latitude};
    TrackAll reduction{objects_, sky, rules_.latitude, std::vector<Track>(objects_.size()), usable};
    run(night, reduction);
    return std::move(reduction.tracks);
}

SampleView NightSamples::at(int index) {
    const std::size_t i = std::size_t(index);
    if (!known_[i].sidereal) {
        const int minute = index * SAMPLE_STEP;
        samples_[i] = sidereal_sample(start_ + std::chrono::minutes(minute), minute, longitude_);
        known_[i].sidereal = true;
    }
    return {samples_[i], index, latitude_, known_[i].sun, known_[i].moon};
}

ObjectSet VisibilityPass::visible_set(NightSamples& samples) const {
    SharedNight night{samples};
    SeenOnce reduction;
    run(night, reduction);
    return std::move(reduction.visible);
}

ObjectSet VisibilityPass::visible_set(Instant start) const {
    LazyNight night{start, longitude_, rules_.latitude};
    SeenOnce reduction;
    run(night, reduction);
    return std::move(reduction.visible);
}

}  // namespace zelvaro
