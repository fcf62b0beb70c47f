#include "planning/usable_interval.h"

#include <algorithm>
#include <chrono>

namespace zelvaro {
namespace {

bool visible_sample(const Track& track, int index) {
    return index >= 0 && index < SAMPLE_COUNT &&
           (track.visible_samples[std::size_t(index) / 64] >> (index % 64) & 1) != 0;
}

}  // namespace

WindowSamples visible_run(const Track& track) {
    int first = track.best_sample, last = track.best_sample;
    while (visible_sample(track, first - 1)) --first;
    while (visible_sample(track, last + 1)) ++last;
    return {first, last};
}

UsableIntervals::UsableIntervals(const std::vector<SkyObject>& objects, const VisibilityRules& rules, Instant start,
                                 double longitude)
    : objects_(objects), rules_(rules), start_(start), longitude_(longitude), slot_of_minute_(NIGHT_MINUTES, -1) {}

bool UsableIntervals::visible_at(std::size_t object, int minute) {
    short& slot = slot_of_minute_[std::size_t(minute)];
    if (slot < 0) {
        slot = short(samples_.size());
        samples_.push_back({sidereal_sample(start_ + std::chrono::minutes(minute), minute, longitude_)});
    }
    MinuteSample& at = samples_[std::size_t(slot)];
    SampleView view(at.sample, minute / SAMPLE_STEP, rules_.latitude, at.sun_known, at.moon_known);
    const bool visible = rules_.admits(objects_, object, view);
    at.sun_known = view.sun_known();
    at.moon_known = view.moon_known();
    return visible;
}

MinuteSpan UsableIntervals::of(std::size_t object, const Track& track) {
    const WindowSamples run = visible_run(track);
    const int last = run.last_sample * SAMPLE_STEP;
    int end = std::min(last + SAMPLE_STEP, NIGHT_MINUTES);
    for (int minute = last + 1; minute < end; ++minute)
        if (!visible_at(object, minute)) {
            end = minute;
            break;
        }
    return {run.first_sample * SAMPLE_STEP, end};
}

}  // namespace zelvaro
