#pragma once
// The form's texts as the user typed them (the window's fields, the command line's options),
// and the checks the plan commands run on them, in the order in which they report the first
// fault.
#include <chrono>
#include <string>
#include <vector>

#include "base/result.h"
#include "planning/best_objects.h"
#include "planning/night_plan.h"
#include "planning/wall_clock.h"

namespace zelvaro {

inline constexpr const char* INVALID_NUMBERS_MESSAGE = "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.";
inline constexpr const char* COORDINATE_RANGE_MESSAGE =
    "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen.";
inline constexpr const char* OFFSET_RANGE_MESSAGE = "Der UTC-Versatz muss zwischen −14 und +14 Stunden liegen.";
inline constexpr const char* NEGATIVE_SETUP_MESSAGE = "Die Einstellzeit darf nicht negativ sein.";
inline constexpr const char* TARGET_COUNT_MESSAGE = "Die Anzahl der besten Objekte muss eine ganze Zahl von 1 bis 110 sein.";
inline constexpr const char* LEAST_MINUTES_MESSAGE = "Die Mindestzeit je Ziel muss zwischen 0 und 600 Minuten liegen.";
// "Anzahl" and "Mind. je Ziel min": the most targets of "Nur beste Objekte", the least light per target.
inline constexpr int MAX_TARGET_COUNT = 110;
inline constexpr double MAX_LEAST_MINUTES = 600;
// The zone entry that means "take utc_offset as typed".
inline constexpr const char* FIXED_OFFSET_ZONE = "Fester Versatz";

struct PlanForm {
    std::string date;  // the evening's date, YYYY-MM-DD
    std::string latitude = "52.52";
    std::string longitude = "13.405";
    std::string utc_offset = "2.0";
    // An IANA zone id, whose evening offset replaces utc_offset (zones/zone_offsets.h), or
    // FIXED_OFFSET_ZONE. The checks here always read utc_offset.
    std::string zone = FIXED_OFFSET_ZONE;
    std::string min_altitude = "25.0";
    std::string min_moon_distance = "35.0";  // the criterion, not a measured distance
    std::string sun_limit = "-18.0";
    std::string setup_minutes = "1.0";
    std::string frame_seconds = "60.0";
    std::string target_count = std::to_string(BEST_OBJECT_LIMIT);  // with "Nur beste Objekte"
    std::string least_minutes = "0";   // 0: one frame per target at least
};

struct PlanRequest {
    std::chrono::year_month_day day;
    Criteria criteria;
    int setup_minutes = 1;   // cut toward zero; never negative
    int frame_seconds = 60;  // cut toward zero
    int target_count = BEST_OBJECT_LIMIT;  // 1 … MAX_TARGET_COUNT
    double least_minutes = 0;  // 0 … MAX_LEAST_MINUTES
    // The zone's clock changes during the plan's 24 hours (none for "Fester Versatz"); the
    // plan's own times stay on criteria.utc_offset.
    std::vector<ClockChange> clock_changes = {};
};

// The zone's clock of the night of `request`.
inline WallClock wall_clock(const PlanRequest& request) {
    return WallClock{request.criteria.utc_offset, request.clock_changes};
}

// The six criteria; for whichever field fails first one message, followed by that field's
// caption and text ("Breite: „52,52x“").
Result<Criteria> read_criteria(const PlanForm& form);
// Latitude −90 … 90 and longitude −180 … 180, both ends included.
bool coordinates_in_range(const Criteria& criteria);

// "Nachtplan erstellen": date, criteria, coordinate ranges, UTC offset −14 … +14, setup time
// (whole minutes, not negative), frame length, then the number of best objects and the least
// minutes per target.
Result<PlanRequest> read_plan_request(const PlanForm& form);

struct YearRequest {
    int year = 0;
    Criteria criteria;
    // The UTC offset of each night from 1 January on, or empty: criteria.utc_offset for all.
    std::vector<double> night_offsets;
};
// "10 beste Nächte suchen": criteria, coordinate and offset ranges, then the date (for its year).
Result<YearRequest> read_year_request(const PlanForm& form);

}  // namespace zelvaro
