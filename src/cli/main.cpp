// zelvaro-cli: the planning engine without a window, for scripts and quick checks.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/enrichment.h"
#include "cli/arguments.h"
#include "exports/json.h"
#include "exports/record_json.h"
#include "planning/dates.h"
#include "planning/night_plan.h"
#include "planning/plan_form.h"

namespace zelvaro::cli {
namespace {

constexpr int EXIT_BAD_INPUT = 2;

std::string today_iso() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

const std::vector<OptionSpec> PLAN_OPTIONS = {
    {"datum", "JJJJ-MM-TT", "Datum des Abends, an dem die Nacht beginnt (Standard: heute)"},
    {"breite", "GRAD", "Geografische Breite, Nord positiv, −90 bis 90 (Standard: 52.52)"},
    {"laenge", "GRAD", "Geografische Länge, Ost positiv, −180 bis 180 (Standard: 13.405)"},
    {"utc", "STUNDEN", "Versatz der Ortszeit gegenüber UTC (Standard: 2.0)"},
    {"mindesthoehe", "GRAD", "Mindesthöhe über dem Horizont (Standard: 25)"},
    {"mondabstand", "GRAD", "Mindestabstand zum Mond, solange er über dem Horizont steht (Standard: 35)"},
    {"sonne", "GRAD", "Sonnenhöhe, ab der geplant wird, z. B. -18 (Standard: -18)"},
    {"einstellzeit", "MINUTEN", "Minuten zwischen zwei Zielen (Standard: 1)"},
    {"einzelbelichtung", "SEKUNDEN", "Dauer eines Einzelbilds (Standard: 60)"},
    {"nur-beste", "", "Nur die 15 stärksten Kandidaten aus Höhe und Helligkeit planen"},
    {"format", "json|csv|txt", "Ausgabeformat (Standard: json)"},
    {"ausgabe", "DATEI", "In diese Datei schreiben statt auf die Standardausgabe"},
    {"ohne-katalogdaten", "", "Den OpenNGC-Katalog nicht laden: Größe und Helligkeit bleiben „—“"},
    {"help", "", "Diese Hilfe zeigen"},
};

// Options whose feature this build does not have yet: refused instead of ignored.
const std::vector<std::string> NOT_YET_SUPPORTED = {"einstellzeit", "einzelbelichtung", "nur-beste"};

void print_help() {
    std::cout << "Zelvaro " << VERSION
              << " – Messier-Beobachtungsplanung auf der Kommandozeile\n\n"
                 "Aufruf:\n"
                 "  zelvaro-cli nachtplan [Optionen]   Nachtplan für einen Ort und ein Datum\n"
                 "  zelvaro-cli --help                 Diese Hilfe\n\n"
                 "Optionen von nachtplan:\n"
              << options_help(PLAN_OPTIONS)
              << "\nNegative Werte folgen der Option direkt, z. B. --sonne -18 oder --laenge -70.4.\n"
                 "Fehlerhafte Eingaben enden mit einer Meldung und dem Status 2.\n";
}

int fail(const std::string& message, int status = EXIT_BAD_INPUT) {
    std::cerr << message << "\n";
    return status;
}

// Writes exactly `bytes` to the chosen file or to standard output.
int emit(const Arguments& args, const std::string& bytes) {
    if (auto path = args.get("ausgabe")) {
        std::ofstream file(*path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        file.close();
        if (!file) return fail("Die Datei „" + *path + "“ konnte nicht geschrieben werden.", 1);
        return 0;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
    return 0;
}

PlanForm form_from(const Arguments& args) {
    PlanForm form;
    form.datum = args.get("datum").value_or(today_iso());
    form.breite = args.get("breite").value_or(form.breite);
    form.laenge = args.get("laenge").value_or(form.laenge);
    form.utc = args.get("utc").value_or(form.utc);
    form.mindesthoehe = args.get("mindesthoehe").value_or(form.mindesthoehe);
    form.mondabstand = args.get("mondabstand").value_or(form.mondabstand);
    form.sonne = args.get("sonne").value_or(form.sonne);
    form.einstellzeit = args.get("einstellzeit").value_or(form.einstellzeit);
    form.einzelbelichtung = args.get("einzelbelichtung").value_or(form.einzelbelichtung);
    return form;
}

int run_plan(const std::vector<std::string>& raw) {
    auto args = parse_arguments(raw, PLAN_OPTIONS);
    if (!args) return fail(args.message());
    if (args->has("help")) {
        print_help();
        return 0;
    }
    for (const std::string& name : NOT_YET_SUPPORTED)
        if (args->has(name)) return fail("Die Option „--" + name + "“ wird von diesem Programmstand noch nicht unterstützt.");
    std::string format = args->get("format").value_or("json");
    if (format == "csv" || format == "txt")
        return fail("Das Format „" + format + "“ wird von diesem Programmstand noch nicht unterstützt.");
    if (format != "json") return fail("Unbekanntes Format „" + format + "“: erlaubt sind json, csv und txt.");

    auto request = read_plan_request(form_from(*args));
    if (!request) return fail(request.message());
    Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    try {
        auto rows = night_plan(catalog, request->day, request->criteria);
        return emit(*args, write_json(to_json(rows)));
    } catch (const Failure& failure) {
        return fail(failure.what());
    }
}

}  // namespace
}  // namespace zelvaro::cli

int main(int argc, char** argv) {
    using namespace zelvaro::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "hilfe") {
        print_help();
        return args.empty() ? EXIT_BAD_INPUT : 0;
    }
    std::string command = args[0];
    args.erase(args.begin());
    if (command == "nachtplan") return run_plan(args);
    return fail("Unbekannter Befehl „" + command + "“. Hilfe: zelvaro-cli --help");
}
