#pragma once
// How an object fits the camera's frame: its long axis over the frame's long side, and the
// mosaic panels it needs with the long axis laid along the frame's long side.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/records.h"
#include "framing/equipment.h"

namespace zelvaro {

// Neighbouring panels of a mosaic share this part of a frame's side.
inline constexpr double PANEL_OVERLAP = 0.10;

// An object's size on the sky in arc minutes, and the position angle of its long axis
// (degrees east of north) where the catalogue gives one.
struct ObjectSize {
    double major = 0;
    double minor = 0;
    std::optional<double> position_angle;
};

// The two axes of a size text ("8.00 × 4.00′", "110′ × 110′", "14.10 × —′") in arc minutes;
// none for an axis that is no number.
std::pair<std::optional<double>, std::optional<double>> size_axes(std::optional<std::string_view> text);

// The entry's size; a missing short axis counts as round (the catalogue gives clusters only
// their diameter). None without a long axis.
std::optional<ObjectSize> object_size(const CatalogEntry& entry);

// Panels that cover `extent` with frames of side `side` overlapping by PANEL_OVERLAP; at least 1.
int panels_along(double extent, double side);

// The fit of an object of `size` (none: no size) in a frame of `field` (arc minutes).
FrameFit frame_fit(const std::optional<ObjectSize>& size, const Extent& field);

// "35 %", "2 × 1 Mosaik", "—" without a size.
std::string frame_fit_text(const FrameFit& fit);

// The objects that fill between `least` and `most` % of the frame without a mosaic.
struct FillRange {
    double least = 15;
    double most = 100;
};
bool fits_range(const FrameFit& fit, const FillRange& range);
// "15-100", "15–100" or "20 - 80" (percent, least not above most); none for anything else.
std::optional<FillRange> read_fill_range(std::string_view text);

// Every object row of `rows` with its fit in the frame of `equipment`; without equipment the
// fits are taken away again.
void frame_rows(std::vector<Row>& rows, const std::optional<Equipment>& equipment);
void frame_rows(std::vector<ObjectRow>& rows, const std::optional<Equipment>& equipment);

}  // namespace zelvaro
