#include <iostream>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include "planning/best_nights.h"
#include "planning/form_input.h"

namespace zelvaro::cli {

std::vector<OptionSpec> nights_options() {
    std::vector<OptionSpec> specs = criteria_options();
    specs.erase(specs.begin());  // the year replaces the date
    specs.insert(specs.begin(), {"jahr", "JJJJ", "Das zu analysierende Jahr (Standard: das laufende)"});
    specs.insert(specs.end() - 1, {
        {"ohne-abdeckung", "", "Nur nach der Zahl sichtbarer Objekte wählen, nicht nach neuen Objekten"},
        {"format", "json|csv|txt", "Ausgabeformat; csv und txt wie „Tabelle exportieren“ (Standard: json)"},
        {"ausgabe", "DATEI", "In diese Datei schreiben statt auf die Standardausgabe"},
    });
    return specs;
}

int run_nights(const Arguments& args) {
    std::string format = args.get("format").value_or("json");
    if (format != "json" && format != "csv" && format != "txt")
        return fail("Unbekanntes Format „" + format + "“: erlaubt sind json, csv und txt.");
    PlanForm form = form_from(args);
    // The year stands for the date of the form, whose year the analysis takes.
    if (auto year = args.get("jahr")) form.datum = *year + "-01-01";
    auto request = read_year_request(form);
    if (!request) {
        if (args.has("jahr") && request.message() != INVALID_NUMBERS_MESSAGE &&
            request.message() != COORDINATE_RANGE_MESSAGE)
            return fail("„" + *args.get("jahr") + "“ ist kein Jahr zwischen 0001 und 9999 (vierstellig, z. B. 2026).");
        return fail(request.message());
    }
    BestNightsOptions options;
    options.coverage_first = !args.has("ohne-abdeckung");
    Catalog catalog = load_catalog(args);
    try {
        BestNights best = select_best_nights(catalog, request->year, request->criteria, options);
        int status = write_output(args, table_bytes(std::vector<Row>(best.rows.begin(), best.rows.end()), format));
        std::cerr << "Top 10 für " << request->year << ": " << best.coverage
                  << " verschiedene Messier-Objekte abgedeckt." << console_lines("\n");
        return status;
    } catch (const Failure& failure) {
        return fail(failure.what());
    }
}

}  // namespace zelvaro::cli
