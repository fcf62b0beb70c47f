#pragma once
// The fields of an object row as the table reads them, with the fallbacks for absent keys:
// the catalogue form has no visibility and no schedule, the planned form no schedule.
#include <optional>
#include <string>
#include <string_view>

#include "base/clock_text.h"
#include "catalogue/records.h"

namespace zelvaro {

// Class name of the row's type code, the code itself when the type table lacks it.
std::string_view class_name(const ObjectRow& row);

// Size and brightness texts; none before enrichment.
std::optional<std::string_view> size_text(const ObjectRow& row);
std::optional<std::string_view> brightness_text(const ObjectRow& row);
// Discoverer and year, "Unbekannt" and "—" before enrichment.
std::string_view discoverer(const ObjectRow& row);
std::string_view discovery_year(const ObjectRow& row);

// Best time: its clock text, or the empty text of the catalogue form.
std::string best_time_text(const ObjectRow& row);
// Block start and end: a clock text, "—" when the scheduler fitted nothing, or the empty
// text when the row was never scheduled.
std::string start_text(const ObjectRow& row);
std::string end_text(const ObjectRow& row);

// Frames × frame length in seconds; 0 when unscheduled or never scheduled.
long long total_exposure_seconds(const ObjectRow& row);

}  // namespace zelvaro
