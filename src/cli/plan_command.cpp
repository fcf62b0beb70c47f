#include "cli/commands.h"
#include "cli/common.h"
#include "session/export_bytes.h"

namespace zelvaro::cli {

std::vector<OptionSpec> plan_options() {
    std::vector<OptionSpec> specs = criteria_options();
    specs.insert(specs.end() - 1, {
        {"einstellzeit", "MINUTEN",
         "Minuten zwischen zwei Zielen, zur Null hin ganzzahlig (Standard: " + default_text(DEFAULT_SETUP_MINUTES) + ")"},
        {"einzelbelichtung", "SEKUNDEN",
         "Dauer eines Einzelbilds, zur Null hin ganzzahlig (Standard: " + default_text(DEFAULT_FRAME_SECONDS) + ")"},
        {"nur-beste", "", "Nur die 15 stärksten Kandidaten aus Höhe und Helligkeit planen"},
        {"ziele", "N",
         "Mit --nur-beste: so viele der stärksten Kandidaten, 1 bis " + std::to_string(MAX_TARGET_COUNT) +
             " (Standard: " + std::to_string(DEFAULT_TARGET_COUNT) + ")"},
        {"auswahl", "hoehe|dauer",
         "Mit --nur-beste: die besten nach Höhe und Helligkeit (hoehe, Standard) oder nach der längsten "
         "Sichtbarkeit am Stück (dauer)"},
        type_option(),
        {"mindestens", "MINUTEN",
         "Belichtungszeit, die jedes Ziel mindestens erhält, 0 bis " + default_text(MAX_LEAST_MINUTES) +
             " (Standard: " + default_text(DEFAULT_LEAST_MINUTES) + ")"},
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
    auto format = output_format(args);
    if (!format) return fail(format.message());
    auto night = scheduled_plan(args);
    if (!night) return fail(night.message());
    int status = write_output(args, export_bytes(night->rows, *format));
    return status;
}

}  // namespace zelvaro::cli
