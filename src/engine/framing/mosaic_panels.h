#pragma once
// Where the panels of a mosaic point: offsets on the sky around the object's centre, laid out
// on the tangent plane and projected back (gnomonic), so that they stay one frame apart at
// every declination, also beside the pole, where steps in right ascension would not.
#include <optional>
#include <vector>

#include "catalogue/records.h"
#include "framing/equipment.h"

namespace zelvaro {

struct SkyPoint {
    double ra = 0;   // degrees, 0 … 360
    double dec = 0;  // degrees
};

// The point `east` and `north` arc minutes from `centre` on the tangent plane there.
SkyPoint offset_on_sky(SkyPoint centre, double east_arcmin, double north_arcmin);

// Great-circle distance in degrees.
double sky_separation(SkyPoint a, SkyPoint b);

// The frame's orientation for an object: its long side along the object's long axis where the
// catalogue gives the position angle, else east–west (90°). Degrees east of north.
double frame_position_angle(const std::optional<double>& object_position_angle);

// A panel's centre on the tangent plane, arc minutes from the object's centre along the frame's
// long side and along its short side.
struct PanelOffset {
    double along_long = 0;
    double along_short = 0;
    int column = 0;
    int row = 0;
};
// The fit's columns × rows panels, row by row; a side minus PANEL_OVERLAP apart.
std::vector<PanelOffset> panel_offsets(const Extent& field, const FrameFit& fit);

struct Panel {
    SkyPoint centre;
    int column = 0;  // along the frame's long side, 0 …
    int row = 0;     // along its short side
};

// The fit's columns × rows panels around `centre`, row by row, for frames of `field` (arc
// minutes) whose long side lies at `position_angle` (degrees east of north); neighbours are a
// side minus PANEL_OVERLAP apart. One panel at the centre for a fit without a mosaic.
std::vector<Panel> mosaic_panels(SkyPoint centre, const Extent& field, const FrameFit& fit, double position_angle);

}  // namespace zelvaro
