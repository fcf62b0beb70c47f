#pragma once
// The rules that decide whether an object may be observed at a sample of the night. The one
// visibility kernel (visibility_pass.h) evaluates a list of them; the night plan and the year
// analysis build the same list, so they never disagree, and VisibilityRules::admits answers
// for any other instant (a chart's curve) with the same rules. The altitude chart and the Ekos
// constraints read their limits from that list too (VisibilityRules::limits).
//
// Adding a rule, say an airmass limit, is a new small type and no edit of the kernel:
//
//     class AirmassLimit final : public EachObjectRule<AirmassLimit> {
//     public:
//         AirmassLimit(double most, SinCos latitude) : most_(most), latitude_(latitude) {}
//         // Below this fast sine no object can pass: the kernel sets such objects aside.
//         double lowest_sine() const override { return 1 / most_ - DECISION_BAND; }
//         bool admits(const SkyObject& o, const SkySample& s, double, const SampleVerdict&) const {
//             return 1 / std::sin(radians(exact_altitude(o, s, latitude_))) <= most_;
//         }
//     private:
//         double most_;
//         SinCos latitude_;
//     };
//
// and one line where visibility_rules() builds the list. A rule about the sample alone (the
// darkness test) is a SampleRule instead. Every bound a rule offers must be a proof: the
// kernel then skips work, never a different answer.
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "planning/site_and_limits.h"
#include "planning/sky_samples.h"

namespace zelvaro {

// One sample as the rules read it: the sidereal angle always; the Sun and the Moon computed
// when the first rule asks (the night plan has them all in advance).
class SampleView {
public:
    // `sample` (which the view fills in) at `index` (0 … SAMPLE_COUNT − 1), with its Sun and
    // Moon already there as the flags say.
    SampleView(SkySample& sample, int index, SinCos latitude, bool sun_known, bool moon_known)
        : sample_(sample), index_(index), latitude_(latitude), sun_known_(sun_known), moon_known_(moon_known) {}

    int index() const { return index_; }
    bool sun_known() const { return sun_known_; }
    bool moon_known() const { return moon_known_; }
    // The values computed so far: the sidereal angle always, the Sun and the Moon once asked for.
    const SkySample& values() const { return sample_; }
    const SkySample& with_sun() {
        if (!sun_known_) add_sun(sample_, latitude_), sun_known_ = true;
        return sample_;
    }
    const SkySample& with_moon() {
        if (!moon_known_) add_moon(sample_, latitude_), moon_known_ = true;
        return sample_;
    }

private:
    SkySample& sample_;
    int index_;
    SinCos latitude_;
    bool sun_known_;
    bool moon_known_;
};

inline constexpr int LAST_SAMPLE = SAMPLE_COUNT - 1;

// For the bounds: how many samples after one whose value lies `margin` beyond a limit surely
// stay beyond it (strictly) when the value changes by at most `bound` per sample: sample j
// does while j × bound < margin. And how many surely stay within it (the limit included):
// j × bound ≤ margin; a NaN margin counts as every sample.
// Both take ceil and floor from the truncation, which on plain x86-64 is one instruction
// where std::ceil and std::floor are a dozen; the kernel asks once per object and sample.
inline int samples_surely_beyond(double margin, double bound) {
    double steps = margin / bound;
    if (!(steps < SAMPLE_COUNT)) return SAMPLE_COUNT;
    const int whole = static_cast<int>(steps);  // ceil(steps) − 1: one less where nothing was cut off
    return whole - (whole >= steps);
}
inline int samples_surely_within(double margin, double bound) {
    double steps = margin / bound;
    if (!(steps < SAMPLE_COUNT)) return SAMPLE_COUNT;
    const int whole = static_cast<int>(steps);  // floor(steps)
    return whole - (whole > steps);
}

// The limits a list of rules sets, for those who draw or hand them on rather than evaluate
// them (the chart's lines, an export's constraints): each rule narrows its own.
struct RuleLimits {
    double sun_limit = 90;         // degrees: the Sun stays at or below it
    double min_altitude = -90;     // degrees
    double min_moon_distance = 0;  // degrees, while the Moon is up; by phase, the night's
    bool moon_down = false;        // the Moon must be below the horizon
    std::shared_ptr<const Horizon> horizon = nullptr;
};

// What a rule says about a whole sample, and up to which sample index that surely stays so.
struct SampleVerdict {
    enum Kind {
        none,  // no object passes
        all,   // every object passes
        each,  // ask admits() per object
    };
    Kind kind = each;
    int until = LAST_SAMPLE;  // the verdict holds for the samples from this one up to `until`
    double value = 0;         // a figure the rule worked out for this sample, handed to admits()
};

// A rule about the sample alone: whether this part of the night can be used at all.
class SampleRule {
public:
    virtual ~SampleRule() = default;
    // true: the sample may be used, false: it is skipped for every object; `until` as above.
    struct Verdict {
        bool usable = true;
        int until = LAST_SAMPLE;
    };
    virtual Verdict judge(SampleView& sample) const = 0;
    // Bound: after a usable instant with these values (the Sun and the Moon computed), how many
    // whole minutes (0 … 20) the rule surely stays usable. The default, 0, asks at every minute.
    virtual int usable_minutes_after(const SkySample&) const { return 0; }
    // Bound: whether the minute `k` (1 … 19) minutes after the sample `from` surely is, or surely
    // is not, usable, from that sample and the next one, `to` (both with the Sun and the Moon
    // computed); none when only that minute's own values can tell.
    virtual std::optional<bool> usable_between(const SkySample&, const SkySample&, int) const { return std::nullopt; }
    // Narrows `limits` by this rule's own; a rule without a figure to hand on leaves them.
    virtual void narrow(RuleLimits&) const {}
};

// An object the kernel asks the object rules about, with its fast sine of altitude.
struct Candidate {
    std::size_t object = 0;  // position in the kernel's objects
    double sin_alt = 0;
};

// A rule per object and sample. Most rules derive from EachObjectRule and write admits().
class ObjectRule {
public:
    virtual ~ObjectRule() = default;
    // Bound: no object whose fast sine of altitude (fast_sin_altitude) lies below this value
    // passes. The kernel then leaves such objects aside while the sine's step bound proves
    // they stay below.
    virtual double lowest_sine() const { return -std::numeric_limits<double>::infinity(); }
    // Bound: every object whose fast sine lies at or above this value passes. When all the
    // candidates of a sample do, the kernel does not ask the rule at that sample.
    virtual double certain_sine() const { return std::numeric_limits<double>::infinity(); }
    // Bound: a verdict for every object at this sample (the Moon below the horizon lets all pass).
    // Asked at most once per sample, and only when some object reaches this rule. A rule that
    // reads the Sun or the Moon asks the view for them here and returns an `each` verdict that
    // holds for this sample only; the default holds all night and needs neither.
    virtual SampleVerdict at_sample(SampleView&) const { return {}; }
    // For a sample whose verdict is `each`: reorders `candidates` so that the objects the rule
    // admits come first, and returns their count. One call per sample keeps the loop inside the rule.
    virtual std::size_t admitted_first(std::span<Candidate> candidates, const std::vector<SkyObject>& objects,
                                       SampleView& sample, const SampleVerdict& verdict) const = 0;
    // Bound: after an instant with these values (the Sun and the Moon computed) at which `object`
    // passed, how many whole minutes (0 … 20) it surely keeps passing. The default, 0, leaves it
    // to certain_sine() and to asking at every minute.
    virtual int admitted_minutes_after(const SkyObject&, const SkySample&) const { return 0; }
    // Narrows `limits` by this rule's own; a rule without a figure to hand on leaves them.
    virtual void narrow(RuleLimits&) const {}
};

// The usual shape of a rule: `Rule` has
//     bool admits(const SkyObject&, const SkySample&, double sin_alt, const SampleVerdict&) const;
// which reads the sample's values as at_sample() left them.
template <typename Rule>
class EachObjectRule : public ObjectRule {
public:
    std::size_t admitted_first(std::span<Candidate> candidates, const std::vector<SkyObject>& objects,
                               SampleView& sample, const SampleVerdict& verdict) const final {
        const Rule& rule = static_cast<const Rule&>(*this);
        const SkySample values = sample.values();  // a copy the candidates' writes cannot touch
        std::size_t admitted = 0;
        for (std::size_t k = 0; k < candidates.size(); ++k)
            if (rule.admits(objects[candidates[k].object], values, candidates[k].sin_alt, verdict)) {
                if (k != admitted) std::swap(candidates[k], candidates[admitted]);
                ++admitted;
            }
        return admitted;
    }
};

// The rules of one plan, in the order they are asked: the sample rules first, then the
// object rules (the cheapest and most selective first).
struct VisibilityRules {
    std::vector<std::shared_ptr<const SampleRule>> sample_rules;
    std::vector<std::shared_ptr<const ObjectRule>> object_rules;
    SinCos latitude{};  // of the site the rules were made for

    // The highest lowest_sine() of the object rules.
    double lowest_sine() const;
    // Whether objects[position] may be observed at this sample, every rule asked afresh.
    bool admits(const std::vector<SkyObject>& objects, std::size_t position, SampleView& sample) const;
    // The limits every rule together sets.
    RuleLimits limits() const;
};

// The darkness test: a sample counts while the Sun is not above `sun_limit` (degrees).
class DarknessRule final : public SampleRule {
public:
    DarknessRule(double sun_limit, SinCos latitude);
    Verdict judge(SampleView& sample) const override;
    int usable_minutes_after(const SkySample& sample) const override;
    std::optional<bool> usable_between(const SkySample& from, const SkySample& to, int k) const override;
    void narrow(RuleLimits& limits) const override { limits.sun_limit = std::fmin(limits.sun_limit, sun_limit_); }

private:
    double sun_limit_;
    double sin_sun_limit_;
    double step_bound_;          // most the Sun's altitude changes from one sample to the next
    double sun_sine_curvature_;  // most the second derivative of the Sun's sine of altitude, per minute²
};

// "Mond unter dem Horizont": a sample counts while the Moon stands below the horizon.
class MoonDownRule final : public SampleRule {
public:
    explicit MoonDownRule(SinCos latitude);
    Verdict judge(SampleView& sample) const override;
    int usable_minutes_after(const SkySample& sample) const override;
    void narrow(RuleLimits& limits) const override { limits.moon_down = true; }

private:
    double step_bound_;  // most the Moon's altitude changes from one sample to the next
};

// The minimum altitude: an object exactly at it passes.
class AltitudeRule final : public EachObjectRule<AltitudeRule> {
public:
    AltitudeRule(double min_altitude, SinCos latitude);
    double lowest_sine() const override { return lowest_sine_; }
    double certain_sine() const override { return certain_sine_; }
    bool admits(const SkyObject& object, const SkySample& sample, double sin_alt, const SampleVerdict&) const;
    void narrow(RuleLimits& limits) const override { limits.min_altitude = std::fmax(limits.min_altitude, min_altitude_); }

private:
    double min_altitude_;
    SinCos latitude_;
    double certain_sine_;
    double sin_min_altitude_;
    double lowest_sine_;
    bool always_ = false;
};

// The Moon distance: at least `min_moon_distance` degrees while the Moon is at or above the
// horizon; a Moon below it lets every object pass.
class MoonDistanceRule final : public EachObjectRule<MoonDistanceRule> {
public:
    MoonDistanceRule(double min_moon_distance, SinCos latitude);
    SampleVerdict at_sample(SampleView& sample) const override;
    bool admits(const SkyObject& object, const SkySample& sample, double sin_alt, const SampleVerdict&) const;
    // While the Moon surely stays below the horizon, or surely stays far enough.
    int admitted_minutes_after(const SkyObject& object, const SkySample& sample) const override;
    void narrow(RuleLimits& limits) const override {
        limits.min_moon_distance = std::fmax(limits.min_moon_distance, min_moon_distance_);
    }

private:
    double min_moon_distance_;
    double cos_moon_distance_;
    double step_bound_;  // most the Moon's altitude changes from one sample to the next
    bool always_far_ = false;
    bool never_far_ = false;
};

// The local horizon: an object passes where it stands at least as high as the horizon at its
// azimuth and, under a roof (upper limits), at most as high as the roof. The azimuth is needed
// only where the fast sine lies below the horizon's highest point or above the roof's lowest;
// there an estimate without atan2 finds the segment, whose lowest and highest points decide
// most samples, and only the rest pays for atan2 and the exact altitude.
class HorizonRule final : public EachObjectRule<HorizonRule> {
public:
    HorizonRule(std::shared_ptr<const Horizon> horizon, SinCos latitude);
    double lowest_sine() const override { return lowest_sine_; }
    double certain_sine() const override { return certain_sine_; }
    bool admits(const SkyObject& object, const SkySample& sample, double sin_alt, const SampleVerdict&) const;
    void narrow(RuleLimits& limits) const override { limits.horizon = horizon_; }

private:
    // The verdict of one segment's bounds, none when the exact altitude must decide.
    std::optional<bool> by_bounds(const Horizon::SegmentSines& bounds, double sin_alt) const;

    std::shared_ptr<const Horizon> horizon_;
    SinCos latitude_;
    double lowest_sine_;   // sin(lowest point) − band
    double clear_below_;   // sin(highest point) + band: from here up the horizon is cleared
    double clear_above_;   // sin(lowest roof) − band: up to here the roof is kept; +∞ without one
    double certain_sine_;
};

// The rules of `limits` at `site`: darkness (and the Moon below the horizon with
// limits.moon_down), the altitude limit, the horizon when there is one and the Moon distance. A Moon distance by phase takes the distance of the night that begins
// at `night_start`; without one it is limits.min_moon_distance.
VisibilityRules visibility_rules(const Site& site, const Limits& limits,
                                 std::optional<Instant> night_start = std::nullopt);

}  // namespace zelvaro
