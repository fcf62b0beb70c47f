/*
 * Shows the program's help in a separate, read-only text window. The constructor does all the
 * work: it sets up how the window closes, configures the text field, fills it with the fixed text
 * and the section from help_controls_section(), and then sets the margins. After that the window
 * keeps no state besides the text field.
 */
#include "window/help_window.h"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QTextFrame>

#include "window/close_with_owner.h"
#include "window/help_controls.h"

namespace zelvaro {

// Plain text, shown as it stands: headings are ordinary lines and an empty line separates the
// sections. The last line has no line break, because the constructor adds the two that set off the
// next section. The literals are read as UTF-8.
const char* const HELP_TEXT =
    "Zelvaro – Beobachtung planen\n"
    "\n"
    "1. Beobachtungsort und Nacht\n"
    "Geben Sie einen Ortsnamen ein und wählen Sie „Ort suchen“, oder tragen Sie Breite, Länge und UTC-Versatz "
    "direkt ein. Das Datum ist der Abend, an dem die Beobachtungsnacht beginnt.\n"
    "\n"
    "2. Sichtbarkeitskriterien\n"
    "Mindesthöhe blendet tiefe Ziele aus. Mondabstand vermeidet mondnahe Ziele. „Sonne unter“ bestimmt den Beginn "
    "der Planung: −18° steht für astronomisch dunkle Nacht, 0° für Sonnenuntergang. Alle Uhrzeiten des Plans sind "
    "Ortszeit im UTC-Versatz des Abends (Feld „UTC“), auch nach einer Zeitumstellung in der Nacht; die Startzeiten "
    "der N.I.N.A.-Sequenz und des Ekos-Zeitplans folgen der Uhr der Zeitzone.\n"
    "\n"
    "3. Beobachtungsplan\n"
    "„Alle Objekte beobachten“ plant zuerst jedes erreichbare Ziel mit mindestens einem Bild ein. Erst die restliche "
    "Zeit wird helligkeitsnormalisiert als weitere Frames verteilt. „Nur beste Objekte“ beschränkt bewusst auf die "
    "stärksten Kandidaten. Start und Ende sind konfliktfreie Beobachtungsblöcke; die Einstellzeit liegt zwischen "
    "ihnen.\n"
    "\n"
    "4. Nachtbalken\n"
    "Der farbige Balken zeigt für dieselbe Nachtachse Dämmerung, dunklen Himmel und Mond-Sichtbarkeit. Türkis markiert "
    "ein Sichtbarkeitsfenster, Gelb den eingeplanten Block und Weiß die günstigste Zeit beziehungsweise die sichtbare "
    "Mondphase. Hover erklärt die jeweilige Farbe; ein Hover über das Vorschaubild zeigt die große Aufnahme.\n"
    "\n"
    "5. Belichtung und N.I.N.A.\n"
    "„Einzelbel. s“ ist die feste Dauer jedes einzelnen Frames. Die Anzahl der Frames ändert sich je Ziel. Die "
    "N.I.N.A.-Sequenz speichert eine native Advanced-Sequencer-Datei und öffnet sie ohne automatischen Start. Prüfen "
    "Sie vor der Ausführung Geräteprofil, Filterbezeichnung, Sicherheitsgrenzen, Horizont und Wetter.\n"
    "\n"
    "6. Jahresanalyse und Export\n"
    "„10 beste Nächte suchen“ bewertet alle Nächte des gewählten Jahres. Mit Abdeckungspriorität werden "
    "unterschiedliche Messier-Objekte bevorzugt. Tabelle und N.I.N.A.-Sequenz lassen sich speichern; "
    "Tabellenüberschriften sind sortierbar und per Hover erklärt.\n"
    "\n"
    "Hinweis zur Sicherheit\n"
    "Der Plan ist eine astronomische Planungshilfe. Lokaler Horizont, Wetter, Dämmerung, Montierungsgrenzen und die "
    "tatsächliche Geräteverbindung müssen vor einer Beobachtung zusätzlich geprüft werden.";

// The text field is created without a parent; adding it to the layout at the end makes the window
// its owner.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), text_(new QTextEdit) {
    // The window deletes itself on closing, so it must be created with new, and a plain pointer
    // kept elsewhere dangles once the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Does nothing when `owner` is null; the window then closes only by itself.
    close_with_owner(this, owner);
    close_on_escape(this);
    setWindowTitle("Zelvaro – Ausführliche Hilfe");
    resize(760, 620);

    QFont font("Segoe UI", 10);
    font.setStyleHint(QFont::SansSerif);  // where Segoe UI is missing, the system's sans-serif
    text_->setFont(font);
    text_->setAcceptRichText(false);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    text_->setWordWrapMode(QTextOption::WordWrap);
    // A bar that is always there keeps the text width constant, so lines do not wrap anew when the
    // text starts or stops fitting. Since lines wrap at the widget's width, the horizontal bar can
    // stay off.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed text first, then the controls added since, after one empty line.
    text_->setPlainText(QString::fromUtf8(HELP_TEXT) + "\n\n" + QString::fromStdString(help_controls_section()));

    // The margins follow the text because setPlainText() replaces the document's content, and the
    // root frame's format with it.
    QTextFrameFormat margins = text_->document()->rootFrame()->frameFormat();
    // setMargin() sets all four sides at once, so it has to come before the single sides or it
    // would overwrite them.
    margins.setMargin(0);
    margins.setLeftMargin(18);
    margins.setRightMargin(18);
    margins.setTopMargin(14);
    margins.setBottomMargin(14);
    // frameFormat() returned a copy; the margins take effect only when it is written back.
    text_->document()->rootFrame()->setFrameFormat(margins);
    text_->setReadOnly(true);

    auto* layout = new QHBoxLayout(this);
    // The text field reaches the window's border, so the scroll bar sits at the edge and the space
    // around the text comes from the frame margins alone.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
}

}  // namespace zelvaro
