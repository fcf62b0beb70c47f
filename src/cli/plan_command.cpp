/*
 * Plans one night and writes its table in the chosen format. Planning and scheduling happen in
 * scheduled_plan; what remains here is reading the format, exporting the rows and passing on the
 * status. The option list and the filter help also serve other commands, which take the list as
 * their starting point and adapt it.
 */
#include "cli/commands.h"
#include "cli/common.h"
#include "session/export_bytes.h"
#include "session/exposure_plan_text.h"

namespace zelvaro::cli {

// `where` completes "genau wie … benannt", so it needs a phrase such as "im Filterrad von Ekos"
// that names the place where the filter names are defined.
std::string filter_help(const std::string& where) {
    return "Ein Filter, genau wie " + where + " benannt; dazu Einzelbelichtung, Anteil und Himmel (dunkel, "
           "schmalband oder mondunter); mehrfach für mehrere Filter (Standard: L)";
}

// The nina and ekos commands start from this list and find "filter", "projekt", "format" and
// "ausgabe" by name. Renaming one of them here fails silently there: the loops and erase_if simply
// match nothing, and the help or the option stays as it is.
std::vector<OptionSpec> plan_options() {
    std::vector<OptionSpec> specs = criteria_options();
    // Inserted in front of the last entry of criteria_options, which therefore stays last and must
    // exist.
    specs.insert(specs.end() - 1, {
        limit_option(LimitKey::setup_minutes),
        limit_option(LimitKey::frame_seconds),
        limit_option(LimitKey::extra_seconds),
        {"filter", FILTER_SYNTAX, filter_help("im Aufnahmeprogramm")},
        limit_option(LimitKey::narrowband_moon_distance),
        limit_option(LimitKey::narrowband_phase_days),
        limit_option(LimitKey::narrowband_sun_limit),
        {"nur-beste", "", "Nur die " + default_text(limit_row(LimitKey::target_count).default_value) +
                              " stärksten Kandidaten aus Höhe und Helligkeit planen"},
        limit_option(LimitKey::target_count),
        {"auswahl", "hoehe|dauer",
         "Mit --nur-beste: die besten nach Höhe und Helligkeit (hoehe, Standard) oder nach der längsten "
         "Sichtbarkeit am Stück (dauer)"},
        type_option(),
        limit_option(LimitKey::least_minutes),
        {"passende", "", "Ziele, die nicht in die Nacht passen, weglassen und den Rest planen; das tut jeder "
                         "Nachtplan, die Option bleibt erlaubt"},
        {"ausruestung", "NAME", "Eine gespeicherte Ausrüstung (Brennweite und Kamera): jedes Objekt erhält die "
                                "Spalte „Bildfeld“; ausdrücklich gegebene --brennweite und --sensor gehen vor"},
        {"brennweite", "MM", "Brennweite mit Reduzierer in mm, mit --sensor für die Spalte „Bildfeld“"},
        {"sensor", "BxH_MM", "Sensorgröße in mm, z. B. 23.5x15.6, mit --brennweite für die Spalte „Bildfeld“"},
        {"bildfeld", "VON-BIS", "Mit --nur-beste und einer Ausrüstung: nur Objekte, die so viel Prozent des "
                                "Bildfelds ohne Mosaik füllen, z. B. 15-100"},
        {"format", "json|csv|daten|txt", "Ausgabeformat; csv, daten und txt wie „Tabelle exportieren“ als „CSV“, "
                                          "„CSV (Daten)“ und „Text“ (Standard: json)"},
        {"ausgabe", "DATEI", "In diese Datei schreiben (ganz oder gar nicht); „-“: Standardausgabe"},
        {"projekt", "NAME", "Die Nacht eines Aufnahmeprojekts: seine Objekte mit den Blöcken, die der Saisonplan ihnen heute gibt"},
    });
    return specs;
}

int run_plan(const Arguments& args) {
    // Read before the night is planned, so an unknown format fails at once and without the notices
    // that planning may print.
    auto format = output_format(args);
    if (!format) return fail(format.message());
    auto night = scheduled_plan(args);
    if (!night) return fail(night.message());
    int status = write_output(args, export_bytes(night->rows, *format));
    return status;
}

}  // namespace zelvaro::cli
