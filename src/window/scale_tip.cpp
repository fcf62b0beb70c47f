#include "window/scale_tip.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "planning/usable_interval.h"

namespace zelvaro {
namespace {

bool within(double minute, int start, int end) { return start <= minute && minute <= end; }

}  // namespace

double bar_minute(const NightScale& scale, int local_x) {
    const int x = std::clamp(local_x, BAR_LEFT, BAR_RIGHT);
    double minute = scale.first + static_cast<double>(x - BAR_LEFT) / BAR_WIDTH * scale.span;
    // Rounding can leave the inverse a hair before the first minute the bar draws at x, which
    // bar_position would truncate to the pixel on the left; step up to that minute.
    while (bar_position(scale, minute) < x) minute = std::nextafter(minute, scale.first + scale.span + 1.0);
    return minute;
}

const ScaleSample& nearest_sample(const std::vector<ScaleSample>& night, double minute) {
    const ScaleSample* nearest = &night.front();
    for (const ScaleSample& sample : night)
        if (std::abs(sample.minute - minute) < std::abs(nearest->minute - minute)) nearest = &sample;
    return *nearest;
}

std::optional<std::string> scale_tip_text(const ObjectRow& row, int local_x) {
    const std::vector<ScaleSample> night = night_samples(row.visibility ? row.visibility->scale_samples : nullptr);
    if (night.empty()) return std::nullopt;
    const double minute = bar_minute(night_scale(night), local_x);
    if (within(minute, block_start_minute(row), block_end_minute(row)))
        return "Gelb: konkret eingeplante Beobachtungszeit.";
    // The blocks of further skies of the exposure plan, in their colours.
    for (const Block& block : row.schedule ? row.schedule->sky_blocks : std::vector<Block>{})
        if (block.sky > 0 && within(minute, block.start_minute, block.end_minute))
            return block.sky == 1 ? "Orange: eingeplante Beobachtungszeit des zweiten Himmels der Filter."
                                  : "Rosa: eingeplante Beobachtungszeit des dritten Himmels der Filter.";
    // Night samples come only with a visibility, so the window bounds are there too.
    const Visibility& seen = *row.visibility;
    if (within(minute, seen.window_start_minute, seen.window_end_minute)) {
        for (const MinuteSpan& hidden : hidden_stretches(seen))
            if (hidden.start <= minute && minute < hidden.end)
                return "Dunkles Türkis: im Sichtfenster, doch hier nicht sichtbar (unter der Mindesthöhe, hinter dem "
                       "Horizont, zu nah am Mond oder in der Dämmerung); hier liegt kein Block.";
        return "Türkis: Objekt ist unter den gewählten Kriterien sichtbar.";
    }
    const ScaleSample& sample = nearest_sample(night, minute);
    if (sample.sun_altitude > -18) return "Blau: Dämmerung; die Sonne steht noch weniger als 18° unter dem Horizont.";
    if (sample.moon_altitude <= 0) return "Dunkel: astronomische Nacht, der Mond steht unter dem Horizont.";
    return "Mondhelle Nacht: Mondhöhe " + fixed_text(sample.moon_altitude, 0) +
           "°; die Hintergrundfläche wird entsprechend heller.";
}

}  // namespace zelvaro
