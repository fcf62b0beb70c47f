#pragma once
// The night bar's scale and sky colours: plain arithmetic, shared by the row picture and the
// scale tip, so the drawn bar and its hover help read the same samples the same way.
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

// The bar box in row-picture pixels, both edges included.
inline constexpr int BAR_LEFT = 105;
inline constexpr int BAR_RIGHT = 390;
inline constexpr int BAR_TOP = 28;
inline constexpr int BAR_BOTTOM = 78;
inline constexpr int BAR_WIDTH = BAR_RIGHT - BAR_LEFT;  // 285

// The samples with the Sun at or below the horizon, in list order; empty for a null list.
std::vector<ScaleSample> night_samples(const ScaleSamples& samples);

// Minute indices of the first night sample and the span to the last one (at least 1).
struct NightScale {
    int first = 0;
    int span = 1;
};
// `night` must not be empty.
NightScale night_scale(const std::vector<ScaleSample>& night);

// x of a minute index: BAR_LEFT + trunc((minute − first) / span × 285) in double precision,
// truncated toward zero and not clamped, so minutes outside the night land outside the box.
int bar_position(const NightScale& scale, double minute);

// Minute of tick k (0 … 3): first + span × k / 3.
double tick_minute(const NightScale& scale, int k);

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Twilight blue while the Sun is above −18°, else the night grey brightened by the Moon.
Rgb sky_colour(const ScaleSample& sample);

}  // namespace zelvaro
