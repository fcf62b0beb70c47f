#include "cli/commands.h"
#include "cli/common.h"

namespace zelvaro::cli {

std::vector<OptionSpec> plan_options() {
    std::vector<OptionSpec> specs = criteria_options();
    specs.insert(specs.end() - 1, {
        {"einstellzeit", "MINUTEN", "Minuten zwischen zwei Zielen, zur Null hin ganzzahlig (Standard: 1)"},
        {"einzelbelichtung", "SEKUNDEN", "Dauer eines Einzelbilds, zur Null hin ganzzahlig (Standard: 60)"},
        {"nur-beste", "", "Nur die 15 stärksten Kandidaten aus Höhe und Helligkeit planen"},
        {"format", "json|csv|txt", "Ausgabeformat; csv und txt wie „Tabelle exportieren“ (Standard: json)"},
        {"ausgabe", "DATEI", "In diese Datei schreiben statt auf die Standardausgabe"},
    });
    return specs;
}

int run_plan(const Arguments& args) {
    std::string format = args.get("format").value_or("json");
    if (format != "json" && format != "csv" && format != "txt")
        return fail("Unbekanntes Format „" + format + "“: erlaubt sind json, csv und txt.");
    auto rows = scheduled_plan(args);
    if (!rows) return fail(rows.message());
    return write_output(args, table_bytes(std::vector<Row>(rows->begin(), rows->end()), format));
}

}  // namespace zelvaro::cli
