#include "cli/common.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include <QCoreApplication>
#include <memory>

#include "catalogue/enrichment.h"
#include "exports/table_export.h"
#include "online/catalog_download.h"
#include "online/service_urls.h"
#include "planning/best_objects.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "cli/utf8_console.h"

namespace zelvaro::cli {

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

std::vector<OptionSpec> criteria_options() {
    return {
        {"datum", "JJJJ-MM-TT", "Datum des Abends, an dem die Nacht beginnt (Standard: heute)"},
        {"breite", "GRAD", "Geografische Breite, Nord positiv, −90 bis 90 (Standard: 52.52)"},
        {"laenge", "GRAD", "Geografische Länge, Ost positiv, −180 bis 180 (Standard: 13.405)"},
        {"utc", "STUNDEN", "Versatz der Ortszeit gegenüber UTC (Standard: 2.0)"},
        {"mindesthoehe", "GRAD", "Mindesthöhe über dem Horizont (Standard: 25)"},
        {"mondabstand", "GRAD", "Mindestabstand zum Mond, solange er über dem Horizont steht (Standard: 35)"},
        {"sonne", "GRAD", "Sonnenhöhe, ab der geplant wird, z. B. -18 (Standard: -18)"},
        {"ohne-katalogdaten", "", "Den OpenNGC-Katalog nicht laden: Größe und Helligkeit bleiben „—“"},
    };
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

Catalog load_catalog(const Arguments& args) {
    if (args.has("ohne-katalogdaten")) return enrich_catalog(raw_catalog(), std::nullopt);
    // The download needs an event loop; the command line has no other use for one.
    static char name[] = "zelvaro-cli";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    return enrich_catalog(raw_catalog(), fetch_catalog_details(ServiceUrls::from_environment()));
}

Result<std::vector<ObjectRow>> scheduled_plan(const Arguments& args) {
    using Rows = Result<std::vector<ObjectRow>>;
    auto request = read_plan_request(form_from(args));
    if (!request) return Rows::failure(request.message());
    Catalog catalog = load_catalog(args);
    try {
        auto rows = night_plan(catalog, request->day, request->criteria);
        if (args.has("nur-beste")) rows = choose_best_objects(rows);
        schedule_observations(rows, request->setup_minutes, request->frame_seconds);
        return rows;
    } catch (const Failure& failure) {
        return Rows::failure(failure.what());
    }
}

std::string table_bytes(const std::vector<Row>& rows, const std::string& format) {
    if (format == "json") return json_export(rows);
    std::vector<CellTexts> items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.push_back(row_cells(row));
    return format == "csv" ? csv_export(items) : text_export(items);
}

int fail(const std::string& message, int status) {
    std::cerr << console_lines(message + "\n");
    return status;
}

int write_output(const Arguments& args, const std::string& bytes) {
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

}  // namespace zelvaro::cli
