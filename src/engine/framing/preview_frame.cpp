/*
 * Works out the size and scale of a preview picture and maps frame offsets to its pixels.
 * preview_frame fixes the picture's aspect, measures the box of the turned mosaic and derives the
 * field of view and the pixel scale from it. frame_point then needs that filled PreviewFrame,
 * since it reads the angle, size and scale stored there.
 */
#include "framing/preview_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvaro {
namespace {

constexpr double RADIAN = std::numbers::pi / 180.0;
// Beyond a hemisphere a tangent-plane picture is no picture; a camera lens stays far below.
constexpr double MOST_FOV_DEGREES = 60;

}  // namespace

double screen_angle(double position_angle) {
    const double a = position_angle * RADIAN;
    // Both components are negated because east is left and pixel y grows downwards.
    return std::atan2(-std::cos(a), -std::sin(a)) / RADIAN;
}

PreviewFrame preview_frame(const Equipment& equipment, const std::optional<ObjectSize>& object, const FrameFit& fit) {
    PreviewFrame f;
    f.field = field_of_view(equipment);
    f.object = object;
    f.frame_angle = frame_position_angle(object ? object->position_angle : std::nullopt);
    f.panels = panel_offsets(f.field, fit);
    const bool landscape = f.field.width >= f.field.height;
    const double aspect = std::min(f.field.width, f.field.height) / std::max(f.field.width, f.field.height);
    // A very narrow field could round to zero pixels, and the height or width is a divisor below.
    const int short_side = std::max(1, int(std::lround(PREVIEW_LONG_SIDE * aspect)));
    f.width = landscape ? PREVIEW_LONG_SIDE : short_side;
    f.height = landscape ? short_side : PREVIEW_LONG_SIDE;
    // The mosaic's extent, and the box it takes turned to its angle on the screen.
    const double long_side = std::max(f.field.width, f.field.height), short_field = std::min(f.field.width, f.field.height);
    const int columns = std::max(1, fit.columns), rows = std::max(1, fit.rows);
    // Overlaps are counted once per seam: 3 columns span 3 − 2 × 0.10 = 2.8 long sides.
    const double along = long_side * (columns - (columns - 1) * PANEL_OVERLAP);
    const double across = short_field * (rows - (rows - 1) * PANEL_OVERLAP);
    const double a = f.frame_angle * RADIAN;
    const double box_x = along * std::fabs(std::sin(a)) + across * std::fabs(std::cos(a));
    const double box_y = along * std::fabs(std::cos(a)) + across * std::fabs(std::sin(a));
    // The tighter direction decides. A 100′ × 50′ field gives 500 × 250 pixels; with its long side
    // at 90° both ratios are 0.2, but at 0° the height needs 100 / 250 = 0.4, so the scale halves
    // from 4 to 2 pixels per arc minute.
    double arcmin_per_pixel = PREVIEW_MARGIN * std::max(box_x / f.width, box_y / f.height);
    f.fov_degrees = std::min(MOST_FOV_DEGREES, arcmin_per_pixel * PREVIEW_LONG_SIDE / 60.0);
    // Derived from the capped field of view, so drawn offsets still match the picture when the cap
    // applies, though the mosaic may then reach past its edge.
    f.pixels_per_arcmin = PREVIEW_LONG_SIDE / (f.fov_degrees * 60.0);
    return f;
}

PreviewPoint frame_point(const PreviewFrame& f, double along_long, double along_short) {
    // Sky directions on the screen: east is left, north up.
    const double a = f.frame_angle * RADIAN;
    // The same axes as in mosaic_panels with east and north negated for the screen; changing one
    // without the other would draw panels where they do not point.
    const double long_x = -std::sin(a), long_y = -std::cos(a);
    const double short_x = -std::cos(a), short_y = std::sin(a);
    const double k = f.pixels_per_arcmin;
    return {f.width / 2.0 + k * (along_long * long_x + along_short * short_x),
            f.height / 2.0 + k * (along_long * long_y + along_short * short_y)};
}

}  // namespace zelvaro
