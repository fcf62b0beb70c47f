/*
 * Turns a fit's panel counts into pointings: panel_offsets spaces the centres evenly about zero in
 * the frame's own axes, mosaic_panels turns them into east and north by the position angle, and
 * offset_on_sky projects the result to right ascension and declination. No state is kept between
 * calls. Offsets are arc minutes, angles degrees outside and radians inside.
 */
#include "framing/mosaic_panels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framing/frame_fit.h"

namespace zelvaro {
namespace {

constexpr double RADIAN = std::numbers::pi / 180.0;

}  // namespace

SkyPoint offset_on_sky(SkyPoint centre, double east_arcmin, double north_arcmin) {
    const double xi = east_arcmin / 60.0 * RADIAN, eta = north_arcmin / 60.0 * RADIAN;
    const double dec0 = centre.dec * RADIAN;
    // Negative once the offset passes the pole, and atan2 then swings the right ascension half
    // round: from dec 89.5°, 60′ north gives about −0.0087 and lands near 89.5° on the opposite
    // meridian.
    const double denominator = std::cos(dec0) - eta * std::sin(dec0);
    const double ra = centre.ra * RADIAN + std::atan2(xi, denominator);
    const double dec = std::atan2(std::sin(dec0) + eta * std::cos(dec0), std::hypot(xi, denominator));
    double ra_degrees = std::fmod(ra / RADIAN, 360.0);
    // fmod keeps the sign of its argument, so a point just west of 0° comes out negative.
    if (ra_degrees < 0) ra_degrees += 360.0;
    return {ra_degrees, dec / RADIAN};
}

double sky_separation(SkyPoint a, SkyPoint b) {
    const double d_dec = (b.dec - a.dec) * RADIAN, d_ra = (b.ra - a.ra) * RADIAN;
    const double h = std::pow(std::sin(d_dec / 2), 2) +
                     std::cos(a.dec * RADIAN) * std::cos(b.dec * RADIAN) * std::pow(std::sin(d_ra / 2), 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would give NaN.
    return 2 * std::asin(std::min(1.0, std::sqrt(h))) / RADIAN;
}

double frame_position_angle(const std::optional<double>& object_position_angle) {
    return object_position_angle.value_or(90.0);
}

std::vector<PanelOffset> panel_offsets(const Extent& field, const FrameFit& fit) {
    const int columns = std::max(1, fit.columns), rows = std::max(1, fit.rows);
    const double long_step = std::max(field.width, field.height) * (1 - PANEL_OVERLAP);
    const double short_step = std::min(field.width, field.height) * (1 - PANEL_OVERLAP);
    std::vector<PanelOffset> offsets;
    // Centred on zero: a 100′ × 60′ field with 2 × 1 panels gets −45′ and +45′ along the long
    // side.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            offsets.push_back({(c - (columns - 1) / 2.0) * long_step, (r - (rows - 1) / 2.0) * short_step, c, r});
    return offsets;
}

std::vector<Panel> mosaic_panels(SkyPoint centre, const Extent& field, const FrameFit& fit, double position_angle) {
    // Unit steps on the sky, east and north: along the long side, and a quarter turn on.
    const double angle = position_angle * RADIAN;
    const double long_east = std::sin(angle), long_north = std::cos(angle);
    // At 90° the short axis points south, so row 0 is the northernmost.
    const double short_east = std::cos(angle), short_north = -std::sin(angle);
    std::vector<Panel> panels;
    for (const PanelOffset& p : panel_offsets(field, fit)) {
        const double u = p.along_long, v = p.along_short;
        panels.push_back({offset_on_sky(centre, u * long_east + v * short_east, u * long_north + v * short_north), p.column, p.row});
    }
    return panels;
}

}  // namespace zelvaro
