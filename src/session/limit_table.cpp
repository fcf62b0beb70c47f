/*
 * Keeps the defaults, ranges and texts of the limits in one static table and derives from its rows
 * the default text a form starts with and the help of a command-line option. rows() owns the
 * table; limit_rows hands out the whole of it and limit_row picks the row of a key. form_default
 * goes through limit_row and formats the default in the form's style, while option_help takes a
 * row and uses help_number for its range and default. PlanForm's initialisers call form_default,
 * so making a form also builds the table if nothing did so before.
 */
#include "session/limit_table.h"

#include <algorithm>
#include <iterator>

#include "base/number_text.h"
#include "planning/best_objects.h"
#include "planning/moon_phase.h"
#include "planning/site_and_limits.h"
#include "session/plan_form.h"

namespace zelvaro {
namespace {

// Built on first use: a form made during another file's static start-up still finds it.
std::span<const LimitRow> rows() {
    // The default-made Limits and NarrowbandLimits supply default values for the rows, so a change
    // there reaches the form and the help without an edit here. Both objects must stand before
    // ROWS, whose initialisers read them.
    static const Limits LIMITS;
    static const NarrowbandLimits NARROWBAND;
    // Rows are filled by position in the order of LimitRow's members: neighbouring texts or flags
    // that trade places still compile but change their meaning. In the first row {10, 60, 5} lets
    // the arrows go from 10 to 60 in steps of 5, and the {} after the width 7 sets no checked
    // bound. Both phase-width rows must keep a `least`, because read_phase_width dereferences it.
    // The upper ends taken from MAX_ constants are also written out in the messages of
    // session/plan_form.h, so the two have to change together.
    static const LimitRow ROWS[] = {
    {LimitKey::min_altitude, "Mindesthöhe °", "mindesthoehe", "GRAD", LIMITS.min_altitude, false, {10, 60, 5}, 7, {}, "°",
     "Objekte darunter werden nicht eingeplant. 25° ist ein guter Standard.", "Mindesthöhe über dem Horizont in Grad.",
     "Mindesthöhe über dem Horizont", true, "Höhe", true, false, &PlanForm::min_altitude},
    {LimitKey::min_moon_distance, "Mondabstand °", "mondabstand", "GRAD", LIMITS.min_moon_distance, false, {0, 90, 5}, 7,
     {}, "°", "Mindestabstand zum Mond, solange dieser über dem Horizont steht.",
     "Größere Werte vermeiden stärker vom Mond aufgehellte Bereiche.",
     "Mindestabstand zum Mond, solange er über dem Horizont steht", true, "Mondabstand", true, true,
     &PlanForm::min_moon_distance},
    {LimitKey::sun_limit, "Sonne unter °", "sonne", "GRAD", LIMITS.sun_limit, false, {-18, 0, 1}, 6, {}, "°",
     "Ab dieser Sonnenhöhe wird geplant. −18° bedeutet astronomisch dunkel, 0° beginnt ab Sonnenuntergang.",
     "Planungsgrenze für die Sonnenhöhe. Werte näher an 0° beginnen früher in der Dämmerung.",
     "Sonnenhöhe, ab der geplant wird, z. B. -18", true, "„Sonne unter“", true, true, &PlanForm::sun_limit},
    {LimitKey::moon_phase_days, "Breite Tage", "mondphase", "TAGE", DEFAULT_PHASE_WIDTH_DAYS, true, {1, 30, 1}, 4,
     {.least = 0, .least_excluded = true}, " Tage",
     "Tage vor oder nach Vollmond, an denen der halbe Mondabstand verlangt wird.",
     "Tage vor oder nach Vollmond, an denen der halbe Mondabstand verlangt wird.",
     "Mondabstand nach Phase: voller Abstand bei Vollmond, halber nach TAGE Tagen", false, "", true, true,
     &PlanForm::moon_phase_days},
    {LimitKey::setup_minutes, "Einstellzeit min", "einstellzeit", "MINUTEN", DEFAULT_SETUP_MINUTES, false, {0, 60, 1}, 6,
     {.least = 0}, " min", "Vorgesehene Zwischenzeit zum Einstellen und Aufsuchen des nächsten Objekts.",
     "Minuten zwischen zwei Beobachtungszielen. Der Wert wird im Nachtplan pro Zeile gezeigt.",
     "Minuten zwischen zwei Zielen, zur Null hin ganzzahlig", true, "Einstellzeit", false, false,
     &PlanForm::setup_minutes},
    {LimitKey::frame_seconds, "Einzelbel. s", "einzelbelichtung", "SEKUNDEN", DEFAULT_FRAME_SECONDS, false, {1, 1800, 10},
     6, {}, " s",
     "Einheitliche Dauer eines einzelnen Frames in Sekunden. Die Anzahl der Frames wird je Ziel angepasst.",
     "Alle Ziele erhalten genau diese Einzelbelichtungszeit; nur die Anzahl der Bilder variiert.",
     "Dauer eines Einzelbilds, zur Null hin ganzzahlig", true, "", false, false, &PlanForm::frame_seconds},
    {LimitKey::extra_seconds, "Zusatzzeit je Bild s", "zusatzzeit", "SEKUNDEN", 0, true, {0, MAX_EXTRA_SECONDS, 5}, 6,
     {.least = 0, .most = MAX_EXTRA_SECONDS}, " s", "Download, Dithern und Speichern je Einzelbild",
     "Download, Dithern und Speichern je Einzelbild",
     "Zeit je Einzelbild über die Belichtung hinaus (Download, Dithern, Speichern); ein Block aus n Bildern "
     "dauert dann n × (Belichtung + Zusatzzeit) ÷ 60 Minuten, aufgerundet",
     true, "", false, false, &PlanForm::extra_seconds},
    {LimitKey::target_count, "Anzahl", "ziele", "N", DEFAULT_TARGET_COUNT, true, {1, double(MAX_TARGET_COUNT), 1}, 4,
     {.least = 1, .most = double(MAX_TARGET_COUNT)}, "", "Wie viele der besten Objekte geplant werden.",
     "Wie viele der besten Objekte geplant werden.", "Mit --nur-beste: so viele der stärksten Kandidaten", true,
     "„Anzahl“", false, false, &PlanForm::target_count},
    {LimitKey::least_minutes, "Mind. je Ziel min", "mindestens", "MINUTEN", DEFAULT_LEAST_MINUTES, false,
     {0, MAX_LEAST_MINUTES, 10}, 6, {.least = 0, .most = MAX_LEAST_MINUTES}, " min",
     "Belichtungszeit, die jedes eingeplante Ziel mindestens erhält; 0 heißt mindestens ein Frame.",
     "Jedes Ziel erhält zuerst so viele Frames, dass diese Minuten erreicht sind; erst dann wird die übrige Zeit nach "
     "Helligkeit verteilt.",
     "Belichtungszeit, die jedes Ziel mindestens erhält", true, "", false, false, &PlanForm::least_minutes},
    {LimitKey::narrowband_moon_distance, "Schmalband: Mondabstand °", "schmalband-mondabstand", "GRAD",
     NARROWBAND.moon_distance, false, {0, 90, 5}, 7, {}, "°",
     "Mondabstand der Schmalbandfilter bei Vollmond; er schrumpft mit der Mondphase.",
     "Mondabstand der Schmalbandfilter bei Vollmond in Grad.",
     "Mondabstand der Schmalbandfilter bei Vollmond, nach Phase kleiner", true, "Mondabstand", true, true,
     &PlanForm::narrowband_moon_distance},
    {LimitKey::narrowband_phase_days, "Schmalband: Breite Tage", "schmalband-mondphase", "TAGE", NARROWBAND.phase_width,
     true, {1, 30, 1}, 4, {.least = 0, .least_excluded = true}, " Tage",
     "Tage vor oder nach Vollmond, an denen Schmalbandfilter den halben Mondabstand verlangen.",
     "Tage vor oder nach Vollmond, an denen Schmalbandfilter den halben Mondabstand verlangen.",
     "Schmalband: halber Mondabstand nach TAGE Tagen von Vollmond", true, "", true, true,
     &PlanForm::narrowband_phase_days},
    {LimitKey::narrowband_sun_limit, "Schmalband: Sonne unter °", "schmalband-sonne", "GRAD", NARROWBAND.sun_limit, false,
     {-18, 0, 1}, 6, {}, "°", "Ab dieser Sonnenhöhe belichten die Schmalbandfilter, z. B. in der nautischen Dämmerung.",
     "Planungsgrenze der Schmalbandfilter für die Sonnenhöhe.", "Sonnenhöhe, ab der Schmalbandfilter belichten", true,
     "„Sonne unter“", true, true, &PlanForm::narrowband_sun_limit},
    };
    // The span views a static array, so the span and references to its rows stay valid after the
    // call.
    return ROWS;
}

}  // namespace

std::span<const LimitRow> limit_rows() { return rows(); }

// Searches by key instead of indexing by the enum's value, so rows can be reordered for the help
// without touching callers. The result of find_if is dereferenced untested: a key without a row
// would read past the table, so a new LimitKey needs its row in the same change.
const LimitRow& limit_row(LimitKey key) {
    const std::span<const LimitRow> all = rows();
    return *std::find_if(all.begin(), all.end(), [&](const LimitRow& row) { return row.key == key; });
}

std::string help_number(double value) {
    std::string text = shortest_text(value);
    // Cuts just a final ".0": 25 arrives as "25.0" and leaves as "25", while 52.52 keeps its
    // digits.
    return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

std::string form_default(LimitKey key) {
    const LimitRow& row = limit_row(key);
    // The setup time has whole_text off, so its default 1 becomes "1.0"; the extra time has it on,
    // so 0 becomes "0". Either style can be read back, since read_truncated_int turns "1.0" into
    // 1.
    return row.whole_text ? help_number(row.default_value) : shortest_text(row.default_value);
}

std::string option_help(const LimitRow& row) {
    std::string text(row.help);
    // A range with one end adds nothing, so the setup time's lower bound of 0 does not show.
    // least_minutes has both ends, and its help grows by ", 0 bis 600".
    if (row.range.least && row.range.most) text += ", " + help_number(*row.range.least) + " bis " + help_number(*row.range.most);
    // With a default of 0, least_minutes then ends in " (Standard: 0)". moon_phase_days has the
    // flag off and no upper bound, so its help stays the bare text.
    if (row.help_names_default) text += " (Standard: " + help_number(row.default_value) + ")";
    return text;
}

}  // namespace zelvaro
