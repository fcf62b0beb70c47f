#pragma once
// The form's time zone: the UTC offset a zone has on an evening, and the plan and year
// requests of a form with a zone. Qt Core's QTimeZone knows the rules; the engine below
// sees only plain offsets.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/clock_text.h"
#include "base/result.h"
#include "session/plan_form.h"
#include "session/zone_table.h"

namespace zelvaro {

// The zone the window and the command line start with: that of the default place.
inline constexpr const char* DEFAULT_ZONE = "Europe/Berlin";

// The IANA ids Qt knows, in its order.
std::vector<std::string> known_zones();
bool is_known_zone(const std::string& zone);
// "Unbekannte Zeitzone: „Mars/Olympus“."
std::string unknown_zone_message(const std::string& zone);

// The zone's offset in hours in force at 18:00 local time on `day`: the evening a night
// begins, whose offset the whole night keeps. None for a zone Qt does not know.
std::optional<double> evening_offset(const std::string& zone, std::chrono::year_month_day day);

// The form with the offset of its zone on its date written into `utc_offset`, as the window's
// UTC field shows it (the requests below take the offset as a number) ("1.0", "5.5"). Unchanged for "Fester Versatz" and for a date that does not
// read (the date check reports that later); a failure for an unknown zone.
Result<PlanForm> with_zone_offset(PlanForm form);

// read_plan_request and read_year_request of a form with a zone. The year request carries the
// evening offset of every night of the year when a zone is chosen.
Result<PlanRequest> read_zoned_plan_request(const PlanForm& form);
Result<YearRequest> read_zoned_year_request(const PlanForm& form);

// The tz table of the system (Debian's tzdata), else the copy in `assets_folder` (Windows has
// none); empty when neither reads. A file over 1 MB or not a regular file is not read.
inline constexpr const char* SYSTEM_ZONE_TABLE = "/usr/share/zoneinfo/zone1970.tab";
std::vector<ZoneLocation> load_zone_table(const std::string& assets_folder,
                                          const std::string& system_table = SYSTEM_ZONE_TABLE);

}  // namespace zelvaro
