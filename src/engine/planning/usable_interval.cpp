#include "planning/usable_interval.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

namespace zelvaro {
namespace {

// The sky turns by this much in a minute (the linear term of the sidereal time).
constexpr double SIDEREAL_DEGREES_PER_MINUTE = 360.98564736629 / 1440.0;

// cos and sin of k minutes of turn, k = 0 … 20: the sidereal angle of the minutes after a
// sample, by rotation, for the fast sine. It differs from the one the exact formulas take
// through the Julian day by rounding only, far less than MINUTE_BAND.
struct Turns {
    std::array<SinCos, SAMPLE_STEP + 1> by_minute;
    Turns() {
        for (int k = 0; k <= SAMPLE_STEP; ++k) by_minute[std::size_t(k)] = sin_cos_degrees(k * SIDEREAL_DEGREES_PER_MINUTE);
    }
};
const Turns TURNS;

// Around a rule's bounds, minutes whose fast sine (by rotation) lies this close are judged
// exactly: the Julian day's rounding moves the exact sidereal angle by up to 2e-7°.
constexpr double MINUTE_BAND = 1e-7;

}  // namespace

WindowSamples visible_run(const Track& track) {
    // A word at a time: the hidden samples as set bits, the nearest one on each side found by
    // counting zeros. The bits past the last sample are clear, so a run ends there at the latest.
    const auto& bits = track.visible_samples;
    int first = 0, last = SAMPLE_COUNT - 1;
    for (int k = track.best_sample - 1; k >= 0; k = k / 64 * 64 - 1) {
        const std::uint64_t hidden = ~bits[std::size_t(k / 64)] << (63 - k % 64);  // bit 63: sample k
        if (hidden) {
            first = k - std::countl_zero(hidden) + 1;
            break;
        }
    }
    for (int k = track.best_sample + 1; k < SAMPLE_COUNT; k = k / 64 * 64 + 64) {
        const std::uint64_t hidden = ~bits[std::size_t(k / 64)] >> (k % 64);  // bit 0: sample k
        if (hidden) {
            last = std::min(k + std::countr_zero(hidden), SAMPLE_COUNT) - 1;
            break;
        }
    }
    return {first, last};
}

std::vector<MinuteSpan> hidden_stretches(const Visibility& v) {
    std::vector<MinuteSpan> hidden;
    if (v.visible_samples[0] == 0 && v.visible_samples[1] == 0) return hidden;
    auto add = [&](int start, int end) {
        if (start >= end) return;
        if (!hidden.empty() && hidden.back().end >= start) hidden.back().end = std::max(hidden.back().end, end);
        else hidden.push_back({start, end});
    };
    for (int minute = v.window_start_minute; minute < v.window_end_minute; minute += SAMPLE_STEP) {
        const int index = minute / SAMPLE_STEP;
        const bool seen = index < SAMPLE_COUNT && (v.visible_samples[std::size_t(index) / 64] >> (index % 64) & 1) != 0;
        // The usable run's last sample is visible only up to the usable end.
        if (seen && minute < v.usable.end && minute + SAMPLE_STEP > v.usable.end)
            add(v.usable.end, std::min(minute + SAMPLE_STEP, v.window_end_minute));
        if (!seen) add(minute, std::min(minute + SAMPLE_STEP, v.window_end_minute));
    }
    return hidden;
}

UsableIntervals::UsableIntervals(const std::vector<SkyObject>& objects, const VisibilityRules& rules,
                                 const std::vector<SkySample>& sky, Instant start, double longitude)
    : objects_(objects), rules_(rules), sky_(sky), start_(start), longitude_(longitude) {
    for (const auto& rule : rules_.object_rules) {
        certain_sines_.push_back(rule->certain_sine() + MINUTE_BAND);
        lowest_sines_.push_back(rule->lowest_sine() - MINUTE_BAND);
    }
}

UsableIntervals::MinuteSample& UsableIntervals::at_minute(int minute) {
    if (slot_of_minute_.empty()) slot_of_minute_.assign(NIGHT_MINUTES, -1);
    short& slot = slot_of_minute_[std::size_t(minute)];
    if (slot < 0) {
        slot = short(samples_.size());
        samples_.push_back({sidereal_sample(start_ + std::chrono::minutes(minute), minute, longitude_)});
    }
    return samples_[std::size_t(slot)];
}

UsableIntervals::Proven& UsableIntervals::proven_at(int index) {
    Proven& proven = proven_[std::size_t(index)];
    const std::size_t rules = rules_.sample_rules.size();
    if (!proven_known_[std::size_t(index)]) {
        // The bounds hold both ways in time: the next sample proves the minutes before it.
        const int first = index * SAMPLE_STEP;
        for (std::size_t r = 0; r < rules; ++r) {
            const SampleRule& rule = *rules_.sample_rules[r];
            proven.through[r] = first + rule.usable_minutes_after(sky_[std::size_t(index)]);
            proven.from[r] = index + 1 < SAMPLE_COUNT
                                 ? first + SAMPLE_STEP - rule.usable_minutes_after(sky_[std::size_t(index) + 1])
                                 : NIGHT_MINUTES;
        }
        // The minutes all rules prove usable without a gap, from the sample on.
        proven.all_through = NIGHT_MINUTES;
        for (std::size_t r = 0; r < rules; ++r)
            proven.all_through = std::min(proven.all_through, proven.from[r] <= proven.through[r] + 1 ? NIGHT_MINUTES
                                                                                                     : proven.through[r]);
        usable_through_[std::size_t(index)] = proven.all_through;
        proven_known_[std::size_t(index)] = true;
    }
    return proven;
}

int UsableIntervals::first_refused(int index, int from, int to) {
    proven_at(index);
    int& through = usable_through_[std::size_t(index)];
    for (int minute = std::max(from, through + 1); minute <= to; ++minute) {
        if (!usable_at(index, minute)) return minute;
        if (minute == through + 1) through = minute;
    }
    return to + 1;
}

bool UsableIntervals::usable_at(int index, int minute) {
    // Many objects ask for the same minutes (all those whose run ends at one sample).
    signed char& known = usable_minute_[std::size_t(minute)];
    if (known != 0) return known > 0;
    const Proven& proven = proven_at(index);
    const std::size_t rules = rules_.sample_rules.size();
    bool sure = true;
    for (std::size_t r = 0; r < rules && sure; ++r) sure = minute <= proven.through[r] || minute >= proven.from[r];
    if (sure) {
        known = 1;
        return true;
    }
    if (index + 1 < SAMPLE_COUNT) {
        // Both neighbouring samples together often decide the minute.
        bool all = true, none = false;
        for (std::size_t r = 0; r < rules && !none; ++r) {
            const std::optional<bool> between = rules_.sample_rules[r]->usable_between(
                sky_[std::size_t(index)], sky_[std::size_t(index) + 1], minute - index * SAMPLE_STEP);
            all = all && between == true;
            none = between == false;
        }
        if (all || none) known = all ? 1 : -1;
    }
    if (known == 0) {
        MinuteSample& m = at_minute(minute);
        SampleView view(m.sample, index, rules_.latitude, m.sun_known, m.moon_known);
        bool usable = true;
        for (std::size_t r = 0; r < rules && usable; ++r) usable = rules_.sample_rules[r]->judge(view).usable;
        m.sun_known = view.sun_known(), m.moon_known = view.moon_known();
        known = usable ? 1 : -1;
    }
    return known > 0;
}

bool UsableIntervals::admits_exactly(std::size_t r, std::size_t object, int minute) {
    MinuteSample& m = at_minute(minute);
    SampleView view(m.sample, minute / SAMPLE_STEP, rules_.latitude, m.sun_known, m.moon_known);
    const ObjectRule& rule = *rules_.object_rules[r];
    const SampleVerdict verdict = rule.at_sample(view);
    bool admitted = verdict.kind == SampleVerdict::all;
    if (verdict.kind == SampleVerdict::each) {
        Candidate candidate{object, fast_sin_altitude(objects_[object], view.values())};
        admitted = rule.admitted_first({&candidate, 1}, objects_, view, verdict) == 1;
    }
    m.sun_known = view.sun_known(), m.moon_known = view.moon_known();
    return admitted;
}

MinuteSpan UsableIntervals::of(std::size_t object, const Track& track) {
    const WindowSamples run = visible_run(track);
    const int first = run.first_sample * SAMPLE_STEP, last = run.last_sample * SAMPLE_STEP;
    const int end = std::min(last + SAMPLE_STEP, NIGHT_MINUTES);
    const SkySample& at = sky_[std::size_t(run.last_sample)];
    const SkyObject& o = objects_[object];
    const std::size_t rules = rules_.object_rules.size();
    // Per rule, the last minute up to which it surely admits the object.
    // Per rule, the last minute up to which it surely admits the object: its own bound, or a
    // fast sine far enough above the rule's certain one for the sine's step bound.
    const double step = o.sine_step / SAMPLE_STEP;
    auto by_sine = [&](std::size_t r, double sin_alt, int minute) {
        const double margin = sin_alt - certain_sines_[r];
        return margin >= 0 ? minute + std::min(SAMPLE_STEP, samples_surely_within(margin, step)) : minute - 1;
    };
    const double sin_at = fast_sin_altitude(o, at);
    std::array<int, VisibilityPass::MAX_RULES> sure;  // only the first `rules` are used
    int next = end;  // the first minute some rule does not surely admit
    for (std::size_t r = 0; r < rules; ++r) {
        sure[r] = std::max(last + rules_.object_rules[r]->admitted_minutes_after(o, at), by_sine(r, sin_at, last));
        next = std::min(next, sure[r] + 1);
    }
    next = std::min(next, proven_at(run.last_sample).all_through + 1);
    // The lowest of `sure`: up to it, only the sample rules can refuse a minute.
    auto all_sure = [&] {
        int through = end;
        for (std::size_t r = 0; r < rules; ++r) through = std::min(through, sure[r]);
        return through;
    };
    int sure_through = all_sure();
    std::array<std::size_t, VisibilityPass::MAX_RULES> exact;
    for (int minute = std::max(next, last + 1); minute < end; ++minute) {
        if (minute <= sure_through) {
            // Up to there only the sample rules can refuse a minute of the run's last 20.
            const int to = std::min(sure_through, end - 1);
            const int refused = first_refused(run.last_sample, minute, to);
            if (refused <= to) return {first, refused};
            minute = to;
            continue;
        }
        const SinCos turn = TURNS.by_minute[std::size_t(minute - last)];
        const double cos_lst = at.cos_lst * turn.cos - at.sin_lst * turn.sin;
        const double sin_lst = at.sin_lst * turn.cos + at.cos_lst * turn.sin;
        const double sin_alt = fast_sin_altitude(o, cos_lst, sin_lst);
        // The bounds first: a minute they refuse needs no Sun and no Moon.
        std::size_t asked = 0;
        for (std::size_t r = 0; r < rules; ++r) {
            if (minute <= sure[r]) continue;
            if (sin_alt >= certain_sines_[r]) {
                sure[r] = by_sine(r, sin_alt, minute);
                continue;
            }
            if (sin_alt < lowest_sines_[r]) return {first, minute};
            exact[asked++] = r;
        }
        sure_through = all_sure();
        if (first_refused(run.last_sample, minute, minute) == minute) return {first, minute};
        for (std::size_t k = 0; k < asked; ++k)
            if (!admits_exactly(exact[k], object, minute)) return {first, minute};
    }
    return {first, end};
}

}  // namespace zelvaro
