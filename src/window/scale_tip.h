#pragma once
// What the scale tip says about the point of the night bar under the pointer. Reads the
// samples on the bar's own scale (night_bar.h), so the tip names what the picture shows there.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "window/night_bar.h"

namespace zelvaro {

// Minute index under local x of the row picture: first + f × span with
// f = (x − 105) / 285 limited to 0 … 1, the inverse of bar_position over the drawn bar, taken
// up by the few units of rounding it may need so that bar_position gives x back exactly.
double bar_minute(const NightScale& scale, int local_x);

// The sample whose minute lies closest to `minute`; of two equally close, the earlier one.
// `night` must not be empty.
const ScaleSample& nearest_sample(const std::vector<ScaleSample>& night, double minute);

// The tip for local x over the row's night bar: planned block, visibility window, twilight,
// dark night or Moon-lit night, in that order. None when the row has no night samples.
std::optional<std::string> scale_tip_text(const ObjectRow& row, int local_x);

}  // namespace zelvaro
