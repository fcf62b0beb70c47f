#include "catalogue/result.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "exports/json.h"
#include "exports/record_json.h"
#include "planning/best_objects.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"

namespace zelvaro::cli {

std::vector<OptionSpec> plan_options() {
    std::vector<OptionSpec> specs = criteria_options();
    specs.insert(specs.end() - 1, {
        {"einstellzeit", "MINUTEN", "Minuten zwischen zwei Zielen, zur Null hin ganzzahlig (Standard: 1)"},
        {"einzelbelichtung", "SEKUNDEN", "Dauer eines Einzelbilds, zur Null hin ganzzahlig (Standard: 60)"},
        {"nur-beste", "", "Nur die 15 stärksten Kandidaten aus Höhe und Helligkeit planen"},
        {"format", "json|csv|txt", "Ausgabeformat (Standard: json)"},
        {"ausgabe", "DATEI", "In diese Datei schreiben statt auf die Standardausgabe"},
    });
    return specs;
}

int run_plan(const Arguments& args) {
    std::string format = args.get("format").value_or("json");
    if (format == "csv" || format == "txt")
        return fail("Das Format „" + format + "“ wird von diesem Programmstand noch nicht unterstützt.");
    if (format != "json") return fail("Unbekanntes Format „" + format + "“: erlaubt sind json, csv und txt.");
    auto request = read_plan_request(form_from(args));
    if (!request) return fail(request.message());
    Catalog catalog = load_catalog(args);
    try {
        auto rows = night_plan(catalog, request->day, request->criteria);
        if (args.has("nur-beste")) rows = choose_best_objects(rows);
        schedule_observations(rows, request->setup_minutes, request->frame_seconds);
        return write_output(args, write_json(to_json(rows)));
    } catch (const Failure& failure) {
        return fail(failure.what());
    }
}

}  // namespace zelvaro::cli
