#pragma once
// The form's texts as the user typed them (the window's fields, the command line's options),
// and the checks the plan commands run on them, in the order in which they report the first
// fault.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/result.h"
#include "catalogue/object_kinds.h"
#include "planning/best_objects.h"
#include "planning/exposure_plan.h"
#include "planning/night_plan.h"
#include "planning/wall_clock.h"
#include "session/limit_table.h"

namespace zelvaro {

inline constexpr const char* INVALID_NUMBERS_MESSAGE = "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.";
inline constexpr const char* COORDINATE_RANGE_MESSAGE =
    "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen.";
inline constexpr const char* OFFSET_RANGE_MESSAGE = "Der UTC-Versatz muss zwischen −14 und +14 Stunden liegen.";
inline constexpr const char* NEGATIVE_SETUP_MESSAGE = "Die Einstellzeit darf nicht negativ sein.";
inline constexpr const char* PHASE_WIDTH_MESSAGE = "Die Breite für „Mondabstand nach Phase“ muss größer als 0 Tage sein.";
inline constexpr const char* TARGET_COUNT_MESSAGE = "Die Anzahl der besten Objekte muss eine ganze Zahl von 1 bis 110 sein.";
inline constexpr const char* LEAST_MINUTES_MESSAGE = "Die Mindestzeit je Ziel muss zwischen 0 und 600 Minuten liegen.";
// "Zusatzzeit je Bild s": 0 … 120 whole seconds.
inline constexpr double MAX_EXTRA_SECONDS = 120;
inline constexpr const char* EXTRA_SECONDS_MESSAGE =
    "Die Zusatzzeit je Bild muss eine ganze Zahl von 0 bis 120 Sekunden sein.";
// "Anzahl" and "Mind. je Ziel min": the most targets of "Nur beste Objekte", the least light per target.
inline constexpr int MAX_TARGET_COUNT = 110;
inline constexpr double MAX_LEAST_MINUTES = 600;
// The zone entry that means "take utc_offset as typed".
inline constexpr const char* FIXED_OFFSET_ZONE = "Fester Versatz";

// The schedule's defaults besides those of Site and Limits.
inline constexpr int DEFAULT_SETUP_MINUTES = 1;
inline constexpr int DEFAULT_FRAME_SECONDS = 60;
inline constexpr int DEFAULT_TARGET_COUNT = BEST_OBJECT_LIMIT;  // "Anzahl"
inline constexpr double DEFAULT_LEAST_MINUTES = 0;              // "Mind. je Ziel min": one frame at least

// The fields hold the defaults of Site and of the limit table written as the window shows
// them ("52.52", "25.0"); the window, the command line and the tests start from them.
struct PlanForm {
    std::string date;  // the evening's date, YYYY-MM-DD
    std::string latitude = shortest_text(Site{}.latitude);
    std::string longitude = shortest_text(Site{}.longitude);
    std::string utc_offset = shortest_text(Site{}.utc_offset);
    // An IANA zone id, whose evening offset replaces utc_offset (zones/zone_offsets.h), or
    // FIXED_OFFSET_ZONE. The checks here always read utc_offset.
    std::string zone = FIXED_OFFSET_ZONE;
    std::string min_altitude = form_default(LimitKey::min_altitude);
    std::string min_moon_distance = form_default(LimitKey::min_moon_distance);  // the limit, not a measured distance
    std::string sun_limit = form_default(LimitKey::sun_limit);
    std::string setup_minutes = form_default(LimitKey::setup_minutes);
    std::string frame_seconds = form_default(LimitKey::frame_seconds);
    std::string target_count = form_default(LimitKey::target_count);  // with "Nur beste Objekte"
    std::string least_minutes = form_default(LimitKey::least_minutes);
    std::string extra_seconds = form_default(LimitKey::extra_seconds);  // "Zusatzzeit je Bild s"
    // The filters, each NAME[:SEKUNDEN[:ANTEIL[:HIMMEL]]] (session/exposure_plan_text.h).
    std::vector<std::string> filters = {"L"};
    // The sky of the narrowband filters, read only when the plan has one.
    std::string narrowband_moon_distance = form_default(LimitKey::narrowband_moon_distance);
    std::string narrowband_phase_days = form_default(LimitKey::narrowband_phase_days);
    std::string narrowband_sun_limit = form_default(LimitKey::narrowband_sun_limit);
    // The place's horizon, read from its file or the saved place; none: a flat horizon.
    std::shared_ptr<const Horizon> horizon = nullptr;
    // "Mondabstand nach Phase" with its "Breite Tage"; off: the fixed distance.
    bool moon_by_phase = false;
    std::string moon_phase_days = form_default(LimitKey::moon_phase_days);
};

struct PlanRequest {
    std::chrono::year_month_day day;
    Site site;
    Limits limits;
    int setup_minutes = DEFAULT_SETUP_MINUTES;  // cut toward zero; never negative
    int frame_seconds = DEFAULT_FRAME_SECONDS;  // cut toward zero
    int target_count = DEFAULT_TARGET_COUNT;        // 1 … MAX_TARGET_COUNT
    double least_minutes = DEFAULT_LEAST_MINUTES;   // 0 … MAX_LEAST_MINUTES
    // The filters; none: one "L" of frame_seconds in the dark sky (exposure_of).
    ExposurePlan exposure = {};
    NarrowbandLimits narrowband = {};
    // "Zusatzzeit je Bild s": what a frame costs beyond its exposure, 0 … 120; a block of n
    // frames then lasts ceil(n × (exposure + it) ÷ 60) minutes.
    int extra_seconds = 0;
    // The zone's clock changes during the plan's 24 hours (none for "Fester Versatz"); the
    // plan's own times stay on site.utc_offset.
    std::vector<ClockChange> clock_changes = {};
};

// The filters of `request`, one "L" of its frame length when it names none.
inline ExposurePlan exposure_of(const PlanRequest& request) {
    return request.exposure.filters.empty() ? single_filter_plan("L", request.frame_seconds) : request.exposure;
}

// The zone's clock of the night of `request`.
inline WallClock wall_clock(const PlanRequest& request) {
    return WallClock{request.site.utc_offset, request.clock_changes};
}

// The UTC offset in hours of the evening of a date, when a time zone rather than the form's
// UTC field gives it.
using ZoneOffset = std::function<double(std::chrono::year_month_day)>;

struct SiteAndLimits {
    Site site;
    Limits limits;
};
// The six numbers, the UTC offset `zone_offset` instead of the UTC field when one is given,
// then the horizon and the width of the Moon distance by phase when it is on; for whichever
// field fails first one message, followed by that field's caption and text ("Breite: „52,52x“"),
// and PHASE_WIDTH_MESSAGE for a width not above 0.
Result<SiteAndLimits> read_site_and_limits(const PlanForm& form, std::optional<double> zone_offset = std::nullopt);
// Latitude −90 … 90 and longitude −180 … 180, both ends included.
bool coordinates_in_range(const Site& site);

// "Nachtplan erstellen": date, the six numbers, coordinate ranges, UTC offset −14 … +14, setup
// time (whole minutes, not negative), frame length, the number of best objects, the least
// minutes per target, then the filters and, with a narrowband filter among them, its sky's
// three numbers. With `zone`, the night's offset is the zone's on the date.
Result<PlanRequest> read_plan_request(const PlanForm& form, const ZoneOffset& zone = {});
// The three numbers of the narrowband sky, checked as read_plan_request checks them.
Result<NarrowbandLimits> read_narrowband(const PlanForm& form);

struct YearRequest {
    int year = 0;
    Site site;
    Limits limits;
    // The UTC offset of each night from 1 January on, or empty: site.utc_offset for all.
    std::vector<double> night_offsets;
    // The object types counted; every object unless types are chosen.
    ObjectKinds kinds = {};
    // The limits of each sky of the form's filters, the first sky's first; empty: `limits` alone.
    // An object counts in a night when any of them shows it.
    std::vector<Limits> skies = {};
};
// "10 beste Nächte suchen": the six numbers, coordinate and offset ranges, then the date (for
// its year), then the filters and, with a narrowband filter among them, its sky's limits. With `zone`, site.utc_offset is the zone's on the date, when the date reads.
Result<YearRequest> read_year_request(const PlanForm& form, const ZoneOffset& zone = {});

}  // namespace zelvaro
