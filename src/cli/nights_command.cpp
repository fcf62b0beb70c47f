/*
 * Ranks the nights of a year and writes the best ones as a table. The options are those of a night
 * plan's criteria with a year in place of the date. A run reads the form, turns it into a year
 * request, adds the object kinds and hands it to the analysis with a worker pool. The table goes
 * to the chosen output, the summary to standard error, so a pipe receives the table alone.
 */
#include <iostream>

#include "base/quoted_excerpt.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "session/export_bytes.h"
#include "session/exposure_plan_text.h"
#include "session/plan_night.h"
#include "cli/utf8_console.h"
#include "zones/zone_offsets.h"

namespace zelvaro::cli {

std::vector<OptionSpec> nights_options() {
    std::vector<OptionSpec> specs = criteria_options();
    // Relies on criteria_options putting the date first; another order there would drop a
    // different option.
    specs.erase(specs.begin());  // the year replaces the date
    specs.insert(specs.begin(), {"jahr", "JJJJ", "Das zu analysierende Jahr (Standard: das laufende)"});
    specs.insert(specs.end() - 1, {
        {"filter", FILTER_SYNTAX, filter_help("im Aufnahmeprogramm") +
                                      "; eine Nacht zählt die Objekte, die einer der Himmel der Filter zeigt"},
        limit_option(LimitKey::narrowband_moon_distance),
        limit_option(LimitKey::narrowband_phase_days),
        limit_option(LimitKey::narrowband_sun_limit),
        {"ohne-abdeckung", "", "Nur nach der Zahl sichtbarer Objekte wählen, nicht nach neuen Objekten"},
        type_option(),
        {"format", "json|csv|daten|txt", "Ausgabeformat; csv, daten und txt wie „Tabelle exportieren“ als „CSV“, "
                                          "„CSV (Daten)“ und „Text“ (Standard: json)"},
        {"ausgabe", "DATEI", "In diese Datei schreiben (ganz oder gar nicht); „-“: Standardausgabe"},
    });
    return specs;
}

int run_nights(const Arguments& args) {
    // Checked first, so a mistyped format is reported before the year is computed.
    auto format = output_format(args);
    if (!format) return fail(format.message());
    auto read = form_from(args);
    if (!read) return fail(read.message());
    // A copy, because --jahr replaces its date: "2026" becomes "2026-01-01". Without --jahr the
    // date from form_from stays.
    PlanForm form = *read;
    // The year stands for the date of the form, whose year the analysis takes.
    if (auto year = args.get("jahr")) form.date = *year + "-01-01";
    auto request = read_zoned_year_request(form);
    if (!request) {
        // A date fault can only come from the year here; the message names the option.
        if (args.has("jahr") && request.kind() == ErrorKind::invalid_date)
            return fail(quoted_excerpt(*args.get("jahr")) + " ist kein Jahr zwischen 0001 und 9999 (vierstellig, z. B. 2026).");
        return fail(request.message());
    }
    Result<ObjectKinds> kinds = object_kinds(args);
    if (!kinds) return fail(kinds.message());
    YearRequest year = *request;
    year.kinds = *kinds;
    // Declared before the options that point to it and alive until the function returns, so the
    // pointer holds for the whole analysis.
    WorkerPool pool(WorkerPool::default_workers());
    BestNightsOptions options;
    options.coverage_first = !args.has("ohne-abdeckung");
    options.pool = &pool;
    auto best = analyse_year(load_catalog(args), year, options);
    if (!best) return fail(best.message());
    // export_bytes takes plain rows, so the rows of the result are copied into a vector of Row.
    int status = write_output(args, export_bytes(std::vector<Row>(best->rows.begin(), best->rows.end()), *format));
    // After a failed write only the error is reported, not a summary of a table that was not
    // delivered.
    if (status == 0) {
        std::cerr << year_summary(request->year, best->coverage) << console_lines("\n");
        if (std::optional<std::string> note = coverage_note(*best, options)) std::cerr << console_lines(*note + "\n");
    }
    return status;
}

}  // namespace zelvaro::cli
