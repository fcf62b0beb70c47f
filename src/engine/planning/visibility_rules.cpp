#include "planning/visibility_rules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "planning/moon_phase.h"

namespace zelvaro {
namespace {

// Most a body's altitude can change from one sample to the next. The altitude is 90° less the
// body's distance from the zenith, and the sky's turn carries the zenith along the latitude's
// circle among the stars: 5.0137° of sidereal angle in 20 minutes, an arc of at most that times
// the cosine of the latitude. The body's own motion against the stars adds to it: the Sun less
// than 0.02°, the Moon at most 0.21°; the rest is room to spare (5.25 and 5.5 at the equator).
// A latitude that is not a number takes the whole turn.
double step_bound(SinCos latitude, double own_motion) {
    return 5.0137 * std::fmin(std::fabs(latitude.cos), 1.0) + own_motion;
}
constexpr double SUN_OWN_MOTION = 0.2363;
constexpr double MOON_OWN_MOTION = 0.4863;
// Most the Moon moves against the stars in a minute, in radians: its mean elements give at
// most 14.7° a day; 18° leaves room. A star's distance from it, and that distance's cosine,
// change by no more.
constexpr double MOON_ARC_PER_MINUTE = 18.0 / 1440.0 * 3.14159265358979323846 / 180.0;

// Whole minutes (0 … 20) during which a value `margin` inside a limit surely stays inside it
// (the limit included) when it changes by at most `per_sample` in 20 minutes.
int minutes_within(double margin, double per_sample) {
    return std::min(SAMPLE_STEP, samples_surely_within(margin, per_sample / SAMPLE_STEP));
}
// … and surely stays strictly beyond it.
int minutes_beyond(double margin, double per_sample) {
    return std::min(SAMPLE_STEP, samples_surely_beyond(margin, per_sample / SAMPLE_STEP));
}

}  // namespace

double VisibilityRules::lowest_sine() const {
    double lowest = -std::numeric_limits<double>::infinity();
    for (const auto& rule : object_rules) lowest = std::max(lowest, rule->lowest_sine());
    return lowest;
}

RuleLimits VisibilityRules::limits() const {
    RuleLimits limits;
    for (const auto& rule : sample_rules) rule->narrow(limits);
    for (const auto& rule : object_rules) rule->narrow(limits);
    return limits;
}

bool VisibilityRules::admits(const std::vector<SkyObject>& objects, std::size_t position, SampleView& sample) const {
    for (const auto& rule : sample_rules)
        if (!rule->judge(sample).usable) return false;
    Candidate candidate{position, fast_sin_altitude(objects[position], sample.values())};
    for (const auto& rule : object_rules) {
        SampleVerdict verdict = rule->at_sample(sample);
        if (verdict.kind == SampleVerdict::none) return false;
        if (verdict.kind == SampleVerdict::each && rule->admitted_first({&candidate, 1}, objects, sample, verdict) == 0)
            return false;
    }
    return true;
}

SampleRule::Verdict DarknessRule::judge(SampleView& sample) const {
    const double sun = sample.with_sun().sun_alt;
    if (sun > sun_limit_) return {false, sample.index() + samples_surely_beyond(sun - sun_limit_, step_bound_)};
    return {true, sample.index() + samples_surely_within(sun_limit_ - sun, step_bound_)};
}

int DarknessRule::usable_minutes_after(const SkySample& sample) const {
    const double margin = sun_limit_ - sample.sun_alt;
    return margin >= 0 ? minutes_within(margin, step_bound_) : 0;
}

// Between two samples the sine of the Sun's altitude stays within the curvature of the rule's
// latitude of the straight line between them, times k × (20 − k) / 2 at minute k. The sine is
// sin φ sin δ + cos φ cos δ cos H: the hour angle H turns by at most the sky's turn per minute
// (4.3753e-3 rad), so the second derivative of the last term is at most cos φ times its square,
// plus far less for the Sun's own motion in δ, which the first term shares (below 1e-10 a
// minute squared); half as much again leaves room, and 1e-9 stands for the rest.
constexpr double SKY_TURN_SQUARED = 4.3753e-3 * 4.3753e-3;
double sun_sine_curvature(SinCos latitude) { return 1.5 * SKY_TURN_SQUARED * std::fmin(std::fabs(latitude.cos), 1.0) + 1e-9; }
// The exact formulas at a minute differ from the smooth motion by rounding only.
constexpr double ROUNDING_ROOM = 1e-9;

std::optional<bool> DarknessRule::usable_between(const SkySample& from, const SkySample& to, int k) const {
    const double s0 = std::sin(radians(from.sun_alt)), s1 = std::sin(radians(to.sun_alt));
    const double line = s0 + (s1 - s0) * k / SAMPLE_STEP;
    const double bend = sun_sine_curvature_ * k * (SAMPLE_STEP - k) / 2 + ROUNDING_ROOM;
    if (line + bend < sin_sun_limit_) return true;   // the Sun surely not above the limit
    if (line - bend > sin_sun_limit_) return false;  // surely above it
    return std::nullopt;
}

int MoonDownRule::usable_minutes_after(const SkySample& sample) const {
    return sample.moon_alt < 0 ? minutes_beyond(-sample.moon_alt, step_bound_) : 0;
}

int MoonDistanceRule::admitted_minutes_after(const SkyObject& o, const SkySample& s) const {
    if (always_far_) return SAMPLE_STEP;
    const int down = s.moon_alt < 0 ? minutes_beyond(-s.moon_alt, step_bound_) : 0;
    if (never_far_) return down;
    // admits() passes surely below cos − band; the cosine moves by at most the Moon's arc.
    const double margin = cos_moon_distance_ - DECISION_BAND - (o.x * s.moon_x + o.y * s.moon_y + o.z * s.moon_z);
    const int far = margin > 0 ? minutes_beyond(margin, MOON_ARC_PER_MINUTE * SAMPLE_STEP) : 0;
    return std::max(down, far);
}

MoonDownRule::MoonDownRule(SinCos latitude) : step_bound_(step_bound(latitude, MOON_OWN_MOTION)) {}

SampleRule::Verdict MoonDownRule::judge(SampleView& sample) const {
    const double moon = sample.with_moon().moon_alt;
    if (moon >= 0) return {false, sample.index() + samples_surely_within(moon, step_bound_)};
    return {true, sample.index() + samples_surely_beyond(-moon, step_bound_)};
}

// Written so that a NaN limit behaves like the plain comparison: never satisfied.
AltitudeRule::AltitudeRule(double min_altitude, SinCos latitude)
    : min_altitude_(min_altitude), latitude_(latitude), sin_min_altitude_(std::sin(radians(min_altitude))) {
    const double inf = std::numeric_limits<double>::infinity();
    always_ = min_altitude <= -90.0;
    if (!(min_altitude <= 90.0)) lowest_sine_ = inf, certain_sine_ = inf;
    else if (always_) lowest_sine_ = -inf, certain_sine_ = -inf;
    else lowest_sine_ = sin_min_altitude_ - DECISION_BAND, certain_sine_ = std::nextafter(sin_min_altitude_ + DECISION_BAND, inf);
}

bool AltitudeRule::admits(const SkyObject& o, const SkySample& s, double sin_alt, const SampleVerdict&) const {
    if (always_) return true;
    if (!(min_altitude_ <= 90.0)) return false;
    if (sin_alt > sin_min_altitude_ + DECISION_BAND) return true;
    if (sin_alt < sin_min_altitude_ - DECISION_BAND) return false;
    return exact_altitude(o, s, latitude_) >= min_altitude_;
}

DarknessRule::DarknessRule(double sun_limit, SinCos latitude)
    : sun_limit_(sun_limit), sin_sun_limit_(std::sin(radians(sun_limit))), step_bound_(step_bound(latitude, SUN_OWN_MOTION)),
      sun_sine_curvature_(sun_sine_curvature(latitude)) {}

MoonDistanceRule::MoonDistanceRule(double min_moon_distance, SinCos latitude)
    : min_moon_distance_(min_moon_distance), cos_moon_distance_(std::cos(radians(min_moon_distance))),
      step_bound_(step_bound(latitude, MOON_OWN_MOTION)) {
    always_far_ = min_moon_distance <= 0.0;
    never_far_ = !(min_moon_distance <= 180.0);
}

SampleVerdict MoonDistanceRule::at_sample(SampleView& sample) const {
    // A limit any distance meets needs no Moon position.
    if (always_far_) return {SampleVerdict::all, LAST_SAMPLE};
    const double moon = sample.with_moon().moon_alt;
    if (moon < 0) return {SampleVerdict::all, sample.index() + samples_surely_beyond(-moon, step_bound_)};
    return {never_far_ ? SampleVerdict::none : SampleVerdict::each, sample.index()};
}

bool MoonDistanceRule::admits(const SkyObject& o, const SkySample& s, double, const SampleVerdict&) const {
    double c = o.x * s.moon_x + o.y * s.moon_y + o.z * s.moon_z;
    if (c < cos_moon_distance_ - DECISION_BAND) return true;
    if (c > cos_moon_distance_ + DECISION_BAND) return false;
    return exact_moon_distance(o, s) >= min_moon_distance_;
}

HorizonRule::HorizonRule(std::shared_ptr<const Horizon> horizon, SinCos latitude)
    : horizon_(std::move(horizon)), latitude_(latitude) {
    const double inf = std::numeric_limits<double>::infinity();
    lowest_sine_ = std::sin(radians(horizon_->lowest())) - DECISION_BAND;
    clear_below_ = std::sin(radians(horizon_->highest())) + DECISION_BAND;
    clear_above_ = horizon_->has_upper() ? std::sin(radians(horizon_->lowest_upper())) - DECISION_BAND : inf;
    certain_sine_ = horizon_->has_upper() ? inf : std::nextafter(clear_below_, inf);
}

bool HorizonRule::admits(const SkyObject& o, const SkySample& s, double sin_alt, const SampleVerdict&) const {
    if (sin_alt >= clear_below_ && sin_alt <= clear_above_) return true;
    // The segment's lowest and highest points decide unless the sine lies between them. An
    // azimuth estimate finds the segment when it is clear of the segment's ends; only the
    // undecided rest pays for the exact azimuth and the exact altitude.
    const double estimate = azimuth_estimate(o, s.cos_lst, s.sin_lst, latitude_);
    if (const Horizon::SegmentSines* bounds = horizon_->sines_around(estimate, AZIMUTH_ESTIMATE_ERROR)) {
        if (std::optional<bool> verdict = by_bounds(*bounds, sin_alt)) return *verdict;
    }
    const double azimuth = azimuth_of(o, s.cos_lst, s.sin_lst, latitude_);
    if (std::optional<bool> verdict = by_bounds(horizon_->sines_at(azimuth), sin_alt)) return *verdict;
    const double altitude = exact_altitude(o, s, latitude_);
    if (!(altitude >= horizon_->altitude_at(azimuth))) return false;
    return !horizon_->has_upper() || altitude <= horizon_->upper_at(azimuth);
}

std::optional<bool> HorizonRule::by_bounds(const Horizon::SegmentSines& bounds, double sin_alt) const {
    if (sin_alt < bounds.low - DECISION_BAND) return false;
    if (!(sin_alt > bounds.high + DECISION_BAND)) return std::nullopt;
    if (!horizon_->has_upper() || sin_alt < bounds.upper_low - DECISION_BAND) return true;
    if (sin_alt > bounds.upper_high + DECISION_BAND) return false;
    return std::nullopt;
}

VisibilityRules visibility_rules(const Site& site, const Limits& limits, std::optional<Instant> night_start) {
    VisibilityRules rules;
    rules.latitude = sin_cos_degrees(site.latitude);
    rules.object_rules.reserve(3);
    rules.sample_rules.push_back(std::make_shared<DarknessRule>(limits.sun_limit, rules.latitude));
    if (limits.moon_down) rules.sample_rules.push_back(std::make_shared<MoonDownRule>(rules.latitude));
    rules.object_rules.push_back(std::make_shared<AltitudeRule>(limits.min_altitude, rules.latitude));
    if (limits.horizon) rules.object_rules.push_back(std::make_shared<HorizonRule>(limits.horizon, rules.latitude));
    double moon_distance = limits.min_moon_distance;
    if (limits.moon_phase_width) {
        if (!night_start) throw std::invalid_argument("visibility_rules: a Moon distance by phase needs its night");
        moon_distance = phase_distance(*night_start, moon_distance, *limits.moon_phase_width).distance;
    }
    rules.object_rules.push_back(std::make_shared<MoonDistanceRule>(moon_distance, rules.latitude));
    return rules;
}

}  // namespace zelvaro
