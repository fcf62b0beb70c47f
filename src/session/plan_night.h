#pragma once
// The commands of a planning session that both front-ends run: the night of a form, planned
// and scheduled as "Nachtplan erstellen" does it, and the ten best nights of a year.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "catalogue/catalog.h"
#include "catalogue/object_kinds.h"
#include "catalogue/records.h"
#include "framing/equipment.h"
#include "framing/frame_fit.h"
#include "planning/best_nights.h"
#include "planning/best_objects.h"
#include "planning/moon_phase.h"
#include "session/plan_form.h"
#include "session/plan_reason.h"

namespace zelvaro {

// Which of the visible objects a night plan schedules.
enum class ObjectScope {
    all_visible,  // every visible object ("Alle Objekte beobachten")
    best_only,    // the strongest by altitude and brightness ("Nur beste Objekte", "Anzahl")
};

// Every plan leaves out the targets that do not fit; with best_only their places go to the
// next candidates.
struct TargetChoice {
    TargetChoice(ObjectScope scope = ObjectScope::all_visible, BestChoice best = BestChoice::height_and_brightness,
                 ObjectKinds kinds = {})
        : scope(scope), best(best), kinds(kinds) {}
    ObjectScope scope;
    BestChoice best;    // "Auswahl", with best_only
    ObjectKinds kinds;  // the object types the plan takes
    // The camera the rows are framed for ("Bildfeld"); none: no row carries a fit.
    std::optional<Equipment> equipment = std::nullopt;
    // With equipment and best_only: only objects that fill this much of the frame without a
    // mosaic are candidates ("Passend zum Bildfeld").
    std::optional<FillRange> fill_range = std::nullopt;
};

// The capture program a sequence is written for.
enum class SequenceProgram { nina, ekos };

struct PlannedNight {
    std::chrono::year_month_day day;
    std::vector<Row> rows;  // object rows in running order, the scheduled ones with their block
    int scheduled = 0;      // rows with a block
    int others = 0;         // visible rows without one
    Site site;              // where and on which offset the night was planned
    Limits limits;          // and with which limits
    ExposurePlan exposure;  // and filters
    std::vector<Limits> skies;  // the limits of each sky of the filters, by Block::sky
    WallClock clock;        // the zone's clock of the night, for the sequences' start times
    // Said once when the zone's clock changes between sunset and sunrise.
    std::optional<std::string> clock_notice;
    std::optional<std::string> ekos_clock_notice;  // the same for the Ekos schedule
    // Said when the UTC offset cannot be the place's (offset_notice).
    std::optional<std::string> offset_notice;
    PlanFigures figures;    // what explains an empty or cut plan
    // The Moon distance the night required, when it follows the phase.
    std::optional<PhaseDistance> moon_by_phase;
    // Visible objects the fill range kept from the choice.
    int outside_fill_range = 0;
    std::optional<FillRange> fill_range;
};

// The limits of each sky of the filters of `request`, in the order of Block::sky.
std::vector<Limits> sky_limit_list(const PlanRequest& request);

// Plans the night of `request` for the targets of `choice` and schedules it. Fails with the
// planner's message (outside_computable_period) for a night beyond the ephemeris.
Result<PlannedNight> plan_night(const Catalog& catalog, const PlanRequest& request, TargetChoice choice);

// "In dieser Nacht wird um 03:00 auf 02:00 zurückgestellt; die Zeiten des Plans gelten in
// UTC+2.0, die Startzeiten der N.I.N.A.-Sequenz in Ortszeit." (and "vorgestellt" in spring),
// when the zone's clock changes while the Sun is below the horizon; none otherwise. For Ekos
// it names "die Startzeiten des Ekos-Zeitplans".
std::optional<std::string> clock_change_notice(const PlanRequest& request,
                                               SequenceProgram program = SequenceProgram::nina);

// "Der UTC-Versatz +2.0 passt nicht zur Länge 151.21°; bitte Zeitzone prüfen." when the
// offset lies more than 6 hours from the longitude's solar offset (longitude / 15, taken
// around the clock: +14 at −157° is 0.5 hours off); none otherwise.
std::optional<std::string> offset_notice(const Site& site);

// "12 konfliktfrei eingeplante, 3 sichtbare weitere Messier-Objekte für 02.08.2026.", followed
// by the sentence of plan_reason when the plan is empty or cut, and by the Moon distance by
// phase when the night followed the phase.
std::string plan_summary(const PlannedNight& night);
// "Passend zum Bildfeld (15–100 %): 41 sichtbare Objekte nicht in der Auswahl."
std::string fill_range_text(const PlannedNight& night);
// The distance the Moon rule by phase requires in the night of `request`; none without that rule.
std::optional<PhaseDistance> phase_distance_of(const PlanRequest& request);
// "Mondabstand nach Phase: 12° bei 9 % beleuchtetem Mond."
std::string phase_distance_text(const PhaseDistance& phase);

// The year analysis of `request`; fails (outside_computable_period) for a year beyond the
// ephemeris. Safe to run off the UI thread: it reads only its arguments.
Result<BestNights> analyse_year(const Catalog& catalog, const YearRequest& request, const BestNightsOptions& options);

// Each night's Sun and Moon samples at `site`, on the night's own offset, for the window's bar.
void add_night_skies(std::vector<NightRow>& nights, const Site& site);

// "Top 10 für 2026: 87 verschiedene Messier-Objekte abgedeckt."
std::string year_summary(int year, int coverage);

// When coverage first has shown every object of the year before the last pick: "Schon 2 Nächte
// zeigen alle 76 Objekte, die in diesem Jahr sichtbar sind; …". Nothing otherwise.
std::optional<std::string> coverage_note(const BestNights& best, const BestNightsOptions& options);

}  // namespace zelvaro
