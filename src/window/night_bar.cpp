/*
 * Turns the Sun and Moon samples of one night into bar positions and colours. A caller filters the
 * list with night_samples, builds the scale from the result once it is known not to be empty, then
 * places minutes with bar_position and colours each sample with sky_colour. No state is kept
 * between calls.
 */
#include "window/night_bar.h"

#include <algorithm>
#include <cmath>

namespace zelvaro {
namespace {

constexpr Rgb TWILIGHT_BRIGHT{65, 145, 220};
constexpr Rgb TWILIGHT_DARK{9, 15, 30};

int mix(int bright, int dark, double t) {
    return static_cast<int>(std::trunc(bright * (1 - t) + dark * t));
}

}  // namespace

std::vector<ScaleSample> night_samples(const ScaleSamples& samples) {
    std::vector<ScaleSample> night;
    if (!samples) return night;
    std::copy_if(samples->begin(), samples->end(), std::back_inserter(night),
                 [](const ScaleSample& s) { return s.sun_altitude <= 0; });
    return night;
}

NightScale night_scale(const std::vector<ScaleSample>& night) {
    // First and last are taken by position, so the samples must be in ascending minute order. A
    // single sample gives a span of 1, which keeps bar_position from dividing by zero.
    const int first = night.front().minute;
    return {first, std::max(1, night.back().minute - first)};
}

int bar_position(const NightScale& scale, double minute) {
    const double offset = (minute - scale.first) / scale.span * BAR_WIDTH;
    return BAR_LEFT + static_cast<int>(std::trunc(offset));
}

double tick_minute(const NightScale& scale, int k) {
    return scale.first + static_cast<double>(scale.span * k) / 3;
}

Rgb sky_colour(const ScaleSample& sample) {
    // With the Sun at −9°, t is 0.5 and the colour is (37, 80, 125).
    if (sample.sun_altitude > -18) {
        const double t = std::clamp(-sample.sun_altitude / 18, 0.0, 1.0);
        return {mix(TWILIGHT_BRIGHT.red, TWILIGHT_DARK.red, t),
                mix(TWILIGHT_BRIGHT.green, TWILIGHT_DARK.green, t),
                mix(TWILIGHT_BRIGHT.blue, TWILIGHT_DARK.blue, t)};
    }
    // A Moon below the horizon counts as 0 and gives (8, 14, 26); at 35° f is 0.5 and the colour
    // is (69, 75, 87).
    const double f = std::clamp(sample.moon_altitude / 70, 0.0, 1.0);
    const int level = static_cast<int>(std::trunc(8 + 122 * f));
    return {level, level + 6, level + 18};
}

}  // namespace zelvaro
