/*
 * Keeps the German help texts for the plan table's object view and night view, and joins one of
 * them with a cell's own text. Both arrays are indexed by the numeric value of Column, which
 * column_tip does after choosing the array by table kind, so an entry's position is what ties it
 * to its heading.
 */
#include "window/header_tips.h"

namespace zelvaro {

// Entries are matched to columns by position alone. Neighbouring literals without a comma form one
// entry, so a comma lost between two entries would still compile, but shift the later texts by one
// column and leave the last one empty.
const std::array<std::string_view, DATA_COLUMN_COUNT + 2> HEADER_TIPS = {
    "Links: 80 × 80 Pixel großes Messierbild mit 5-Pixel-Rahmen. Rechts: 50 Pixel hoher Nachtbalken. "
    "Hover über dem Bild öffnet die große Vorschau.",
    "Messier-Kennung oder empfohlenes Beobachtungsdatum.",
    "Astronomische Objektklasse. Ein Klick auf diese Zelle öffnet den passenden Wikipedia-Artikel.",
    "Kurze Einordnung des Messier-Objekts.",
    "Rektaszension in Stunden (J2000).",
    "Deklination in Grad (J2000).",
    "Winkelausdehnung am Himmel in Bogenminuten (OpenNGC).",
    "Integrierte scheinbare Helligkeit in Magnituden. Kleinere Zahlen bedeuten heller.",
    "Aufnahmefolge mit der oben gewählten, für alle Ziele identischen Einzelbelichtungszeit. "
    "Die Anzahl der Frames verteilt die verfügbare Nacht helligkeitsnormalisiert.",
    "Beginn der konkret eingeplanten Beobachtungszeit.",
    "Optimale lokale Beobachtungszeit, typischerweise nahe der größten Höhe.",
    "Ende der konkret eingeplanten Beobachtungszeit.",
    "Höchste berechnete Höhe über dem Horizont.",
    "Winkelabstand zum Mond zur besten Beobachtungszeit.",
    "Wie das Objekt das Bildfeld der gewählten Ausrüstung füllt: seine lange Achse in Prozent der langen "
    "Bildseite, oder die Felder (Spalten × Zeilen, 10 % Überlappung), die ein Mosaik braucht. „—“: Größe unbekannt.",
};

// Filled by column, not by position: whatever is not assigned here stays an empty view, which is
// how a column goes without help.
const std::array<std::string_view, DATA_COLUMN_COUNT + 2> NIGHT_TIPS = [] {
    std::array<std::string_view, DATA_COLUMN_COUNT + 2> tips{};
    tips[static_cast<int>(Column::picture)] =
        "Die Dunkelheit und der Mond dieser Nacht. Doppelklick oder Enter plant die Nacht.";
    tips[static_cast<int>(NIGHT_DATE_COLUMN)] =
        "Datum des Abends, an dem die Nacht beginnt. Doppelklick oder Enter plant diese Nacht.";
    tips[static_cast<int>(VISIBLE_COUNT_COLUMN)] = "Messier-Objekte, die in dieser Nacht unter den gewählten "
                                                   "Kriterien sichtbar sind.";
    tips[static_cast<int>(NEW_OBJECTS_VIEW_COLUMN)] =
        "Objekte dieser Nacht, die keine zuvor ausgewählte Nacht zeigt (in der Reihenfolge der Auswahl).";
    tips[static_cast<int>(COVERAGE_VIEW_COLUMN)] =
        "Verschiedene Objekte aller Nächte bis einschließlich dieser, in der Reihenfolge der Auswahl.";
    return tips;
}();

// Takes column_tip's default table kind, so the help comes from HEADER_TIPS; the help of a night
// cell has to go through the overload below.
std::string cell_tip(Column column, std::string_view cell_text) { return cell_tip(column_tip(column), cell_text); }

std::string cell_tip(std::string_view help, std::string_view cell_text) {
    std::string tip(help);
    tip += "\n\nDieser Eintrag: ";
    tip += cell_text;
    return tip;
}

}  // namespace zelvaro
