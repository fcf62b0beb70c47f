/*
 * Stores the caption and explanation of controls and keys in one constant table and hands it out
 * in two forms: as a span over the entries themselves, and as a single text that starts with a
 * heading and gives each entry a line. Both read the same table in its order, so adding or moving
 * an entry changes both at once.
 */
#include "window/help_controls.h"

namespace zelvaro {
namespace {

// The texts are fixed literals, not built from the form's limits, so a default or range named
// here, such as 1 to 110, has to be kept in step by hand. Adjacent literals join with nothing
// between them, hence the space at the end of a broken piece. The quoted rules in numbers: a Moon
// distance of 60 with a width of 7 days gives 60 / (1 + 1) = 30 at seven days and 60 / (1 + 4) =
// 12 at fourteen; altitude 50 at magnitude 2 scores 42 and beats altitude 60 at magnitude 5, which
// scores 40.
constexpr HelpControl CONTROLS[] = {
    {"Beobachtungsort",
     "Die gespeicherten Orte; die Wahl übernimmt Breite, Länge, Zeitzone (oder festen Versatz) und Horizont. Der "
     "zuletzt gewählte Ort ist beim nächsten Start wieder gewählt."},
    {"Ort speichern …", "Speichert die Felder und den Horizont unter einem Namen; ein vorhandener Name wird ersetzt."},
    {"Ort löschen", "Löscht den gewählten gespeicherten Ort; die Felder bleiben."},
    {"Horizont …",
     "Lädt den Horizont des Orts: je Zeile Azimut (0° = Nord, 90° = Ost) und Höhe, getrennt durch Leerzeichen, "
     "Tabulator, Komma oder Semikolon, eine dritte Zahl als Obergrenze (Balkondach); oder eine .hpts-Datei. Ein "
     "Objekt gilt erst über dem Horizont und der Mindesthöhe als sichtbar, im Plan, in der Jahresanalyse und im "
     "Höhenverlauf (grauer Streifen)."},
    {"Kein Horizont", "Plant wieder mit flachem Horizont, nur mit der Mindesthöhe."},
    {"Mondabstand nach Phase",
     "Der Mondabstand gilt voll bei Vollmond und schrumpft mit den Tagen Δ bis zum Vollmond auf "
     "Abstand / (1 + (Δ / Breite)²), nach „Breite Tage“ (Standard 7) also auf die Hälfte. Die Statuszeile nennt den "
     "Abstand der Nacht."},
    {"Zeitzone",
     "Der UTC-Versatz folgt der Zeitzone des Orts und dem Datum (Sommer- und Winterzeit); die Ortssuche setzt sie "
     "mit. „Fester Versatz“ nimmt den Wert im Feld UTC, zwischen −14 und +14 Stunden."},
    {"Kalender", "Das Kalenderblatt im Datumsfeld wählt das Datum aus einem Kalender. Das Datum lässt sich auch als TT.MM.JJJJ eintippen, jede Zahl "
                 "auch mit Dezimalkomma (52,52)."},
    {"Startzeiten abwarten",
     "Die N.I.N.A.-Sequenz wartet vor jedem Ziel bis zu seiner geplanten Startzeit (Uhrzeit des N.I.N.A.-Rechners)."},
    {"Blockende einhalten",
     "Jedes Ziel endet spätestens zu seinem geplanten Blockende, auch wenn noch Einzelbilder fehlen; so schiebt ein "
     "langsames Anfahren oder Scharfstellen die späteren Ziele nicht in die Dämmerung."},
    {"Meridian-Flip", "Fügt der N.I.N.A.-Sequenz den Auslöser „Meridian Flip“ hinzu (für parallaktische Montierungen)."},
    {"Ekos-Zeitplan speichern unter …",
     "Speichert den Plan als Zeitplan (.esl) für den Ekos-Scheduler von KStars, mit den Aufnahmesequenzen (.esq) "
     "daneben; in KStars im Scheduler öffnen. Die Startzeiten gelten in der Ortszeit des KStars-Standorts."},
    {"Mind. je Ziel min",
     "Jedes eingeplante Ziel erhält zuerst so viele Frames, dass es mindestens diese Minuten belichtet wird; erst "
     "danach wird die übrige Zeit nach Helligkeit verteilt. 0 heißt: mindestens ein Frame."},
    {"Anzahl", "Wie viele der besten Objekte „Nur beste Objekte“ plant, 1 bis 110; für wenige Ziele mit langen "
               "Belichtungen zum Beispiel 3."},
    {"Auswahl",
     "Wonach „Nur beste Objekte“ wählt: „Höhe und Helligkeit“ (höchster Stand minus 4 × Helligkeit) oder "
     "„Längste Sichtbarkeit“ (die längste Zeit am Stück, in der ein Objekt unter den gewählten Kriterien sichtbar "
     "ist; bei gleicher Dauer Höhe und Helligkeit). Passt ein Ziel nicht in die Nacht, rückt das nächste nach."},
    {"Galaxien, Nebel, Sternhaufen, Andere",
     "Welche Objektarten der Nachtplan, „Nur beste Objekte“ und die 10 besten Nächte berücksichtigen; alle sind "
     "anfangs an. Nebel sind Emissions-, Reflexions- und Planetarische Nebel und der Supernova-Überrest, "
     "Sternhaufen die offenen und die Kugelsternhaufen, Andere der Doppelstern und die Sternfelder."},
    {"Höhenverlauf",
     "Ein Doppelklick auf eine Zeile des Nachtplans oder „Höhenverlauf anzeigen“ im Kontextmenü zeigt die Höhe der "
     "gewählten Objekte über die Nacht, mit Sonnenuntergang, Ende der Dämmerung, Sonnenaufgang und rechts der "
     "Luftmasse (1,0 im Zenit, 2 bei 30° Höhe); das Diagramm lässt sich als PNG speichern."},
    {"CSV (Daten)",
     "Dateityp von „Tabelle exportieren“ für Tabellenkalkulationen: schlichte Spaltennamen, Zahlen mit "
     "Dezimalkomma, Zeiten HH:MM, Daten JJJJ-MM-TT, leere Felder statt „—“."},
    {"Doppelklick auf eine Nacht",
     "In der Liste der besten Nächte setzt ein Doppelklick das Datum dieser Nacht und erstellt ihren Nachtplan."},
    {"Strg+C", "Kopiert die gewählten Tabellenzeilen, ohne Auswahl alle, tabulatorgetrennt in die Zwischenablage."},
    {"Enter und Escape",
     "Enter im Feld „Ort“ sucht den Ort, in jedem anderen Feld erstellt es den Nachtplan. Escape schließt Hilfe, "
     "Info und Höhenverlauf."},
};

}  // namespace

// The span points into the static table and copies nothing, so it and the strings behind it stay
// valid for the whole run; its length comes from the array, so no count needs updating.
std::span<const HelpControl> help_controls() { return CONTROLS; }

std::string help_controls_section() {
    std::string section = "Weitere Bedienelemente";
    // The line break goes in front of each entry, which parts the heading from the first one and
    // leaves none at the end. append reads a pointer up to its terminating zero, so every entry
    // needs both a name and a text: a text left out of the table would be a null pointer, which
    // append must not be given.
    for (const HelpControl& control : CONTROLS) section.append("\n").append(control.name).append(": ").append(control.text);
    return section;
}

}  // namespace zelvaro
