#pragma once
// A plan's targets for the sequences with each one that the camera's frame cannot hold split
// into the panels of its mosaic: "M31 Feld 1/4" … "M31 Feld 4/4", each with its own centre on
// the sky, its camera angle and its share of the block's frames and minutes, one after the other.
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "framing/equipment.h"

namespace zelvaro {

struct MosaicTargets {
    std::vector<ObjectRow> rows;        // in the order of the targets, panels in their order
    std::vector<std::string> notices;   // panels left without a frame, one sentence each
};

// `targets` (scheduled rows) for `equipment`: a row whose object needs more than one panel
// becomes its panels, row by row of the mosaic; every other row stays as it is. Panel k of P
// gets frames ÷ P frames, the first ones one more while some are left over; a panel without a
// frame is left out and said ("M31: 3 Einzelbilder reichen nicht für 4 Felder; Feld 4/4 fehlt.").
MosaicTargets mosaic_targets(const std::vector<const ObjectRow*>& targets, const Equipment& equipment);

// "M31 Feld 2/4".
std::string panel_name(const std::string& id, int panel, int panels);

// The camera angle that puts the long side of a frame of `field` at `frame_angle` (east of
// north), as N.I.N.A. and Ekos take it: the position angle of the picture's top, east of north,
// the sensor's width across it. The long side is the width, a quarter turn from the top, unless
// the sensor is read out taller than wide. Taken in 0 … 180 (a frame turned half round is the
// same frame).
double camera_angle_of(double frame_angle, const Extent& field);

}  // namespace zelvaro
