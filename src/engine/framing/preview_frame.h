#pragma once
// The large sky preview of a framed object: the cut-out to ask hips2fits for (in the sensor's
// aspect, wide enough for the frame or the whole mosaic with a margin), and where the frame,
// the panels and the object's size ellipse lie in it. The cut-out is a tangent-plane picture,
// north up and east left, so offsets on the tangent plane are straight pixel offsets.
#include <optional>
#include <vector>

#include "catalogue/records.h"
#include "framing/equipment.h"
#include "framing/frame_fit.h"
#include "framing/mosaic_panels.h"

namespace zelvaro {

// The preview's long side in pixels, as the unframed preview's.
inline constexpr int PREVIEW_LONG_SIDE = 500;
// The picture is this much wider than the mosaic (or the frame) it shows.
inline constexpr double PREVIEW_MARGIN = 1.25;

struct PreviewPoint {
    double x = 0;  // pixels from the picture's left edge
    double y = 0;  // from its top
};

struct PreviewFrame {
    int width = 0;                // pixels to ask for, in the sensor's aspect
    int height = 0;
    double fov_degrees = 0;       // the picture's long side on the sky, as hips2fits takes it
    double pixels_per_arcmin = 0;
    Extent field;                 // the camera's field, arc minutes
    double frame_angle = 90;      // position angle of the frame's long side, degrees east of north
    std::vector<PanelOffset> panels;  // one for a single frame
    std::optional<ObjectSize> object;
};

PreviewFrame preview_frame(const Equipment& equipment, const std::optional<ObjectSize>& object, const FrameFit& fit);

// The picture position of a point `along_long` and `along_short` arc minutes from the centre
// along the frame's sides.
PreviewPoint frame_point(const PreviewFrame& frame, double along_long, double along_short);

// The on-screen angle, in degrees clockwise from the picture's x axis, of a direction at
// `position_angle` on the sky (north up, east left): north (0°) is −90°, east (90°) 180°.
double screen_angle(double position_angle);

}  // namespace zelvaro
