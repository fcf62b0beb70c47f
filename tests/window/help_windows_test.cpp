/*
 * Opens the help and info windows from a shown main window, by button or through show_help() and
 * show_info(), and checks their text, look, link and closing. The opened windows are found again
 * as children of root, so a test needs no pointer from the call that opened them. Clicks on the
 * info link are read back from the list of URLs kept by the desktop object. Closing is checked in
 * two steps: the close itself, then the deferred deletions, which the tests send by hand and after
 * which a QPointer to the window must be null.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTextFrame>

#include "test_window.h"
#include "window/help_controls.h"
#include "window/help_window.h"
#include "window/info_window.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

// The help text, line by line; the typographic characters written as escapes so that a
// look-alike (hyphen for minus, straight quotes) cannot pass.
const QStringList HELP_LINES = {
    "Zelvaro \u2013 Beobachtung planen",
    "",
    "1. Beobachtungsort und Nacht",
    "Geben Sie einen Ortsnamen ein und w\u00e4hlen Sie \u201eOrt suchen\u201c, oder tragen Sie Breite, L\u00e4nge und "
    "UTC-Versatz direkt ein. Das Datum ist der Abend, an dem die Beobachtungsnacht beginnt.",
    "",
    "2. Sichtbarkeitskriterien",
    "Mindesth\u00f6he blendet tiefe Ziele aus. Mondabstand vermeidet mondnahe Ziele. \u201eSonne unter\u201c bestimmt "
    "den Beginn der Planung: \u221218\u00b0 steht f\u00fcr astronomisch dunkle Nacht, 0\u00b0 f\u00fcr "
    "Sonnenuntergang. Alle Uhrzeiten des Plans sind Ortszeit im UTC-Versatz des Abends (Feld \u201eUTC\u201c), "
    "auch nach einer Zeitumstellung in der Nacht; die Startzeiten der N.I.N.A.-Sequenz und des Ekos-Zeitplans folgen der Uhr der "
    "Zeitzone.",
    "",
    "3. Beobachtungsplan",
    "\u201eAlle Objekte beobachten\u201c plant zuerst jedes erreichbare Ziel mit mindestens einem Bild ein. Erst die "
    "restliche Zeit wird helligkeitsnormalisiert als weitere Frames verteilt. \u201eNur beste Objekte\u201c "
    "beschr\u00e4nkt bewusst auf die st\u00e4rksten Kandidaten. Start und Ende sind konfliktfreie "
    "Beobachtungsbl\u00f6cke; die Einstellzeit liegt zwischen ihnen.",
    "",
    "4. Nachtbalken",
    "Der farbige Balken zeigt f\u00fcr dieselbe Nachtachse D\u00e4mmerung, dunklen Himmel und Mond-Sichtbarkeit. "
    "T\u00fcrkis markiert ein Sichtbarkeitsfenster, Gelb den eingeplanten Block und Wei\u00df die g\u00fcnstigste Zeit "
    "beziehungsweise die sichtbare Mondphase. Hover erkl\u00e4rt die jeweilige Farbe; ein Hover \u00fcber das "
    "Vorschaubild zeigt die gro\u00dfe Aufnahme.",
    "",
    "5. Belichtung und N.I.N.A.",
    "\u201eEinzelbel. s\u201c ist die feste Dauer jedes einzelnen Frames. Die Anzahl der Frames \u00e4ndert sich je "
    "Ziel. Die N.I.N.A.-Sequenz speichert eine native Advanced-Sequencer-Datei und \u00f6ffnet sie ohne "
    "automatischen Start. Pr\u00fcfen Sie vor der Ausf\u00fchrung Ger\u00e4teprofil, Filterbezeichnung, "
    "Sicherheitsgrenzen, Horizont und Wetter.",
    "",
    "6. Jahresanalyse und Export",
    "\u201e10 beste N\u00e4chte suchen\u201c bewertet alle N\u00e4chte des gew\u00e4hlten Jahres. Mit "
    "Abdeckungspriorit\u00e4t werden unterschiedliche Messier-Objekte bevorzugt. Tabelle und N.I.N.A.-Sequenz "
    "lassen sich speichern; Tabellen\u00fcberschriften sind sortierbar und per Hover erkl\u00e4rt.",
    "",
    "Hinweis zur Sicherheit",
    "Der Plan ist eine astronomische Planungshilfe. Lokaler Horizont, Wetter, D\u00e4mmerung, Montierungsgrenzen "
    "und die tats\u00e4chliche Ger\u00e4teverbindung m\u00fcssen vor einer Beobachtung zus\u00e4tzlich gepr\u00fcft "
    "werden.",
};

// Shows the main window on construction, so that the closing tests can tell a root that stayed
// open from one that was closed. Both lists are searched afresh on each call: a window drops out
// of them once it is destroyed, not when it is merely closed or hidden.
struct Window : TestWindow {
    Window() { root.show(); }
    QList<HelpWindow*> help_windows() const { return root.findChildren<HelpWindow*>(); }
    QList<InfoWindow*> info_windows() const { return root.findChildren<InfoWindow*>(); }
};

// A window counts as fixed in either of two ways: its minimum and maximum size are equal, or it
// carries the fixed-size dialog hint. The hint alone says nothing about the size limits, so the
// info window test also compares its minimum size with its actual size.
bool resizable(const QWidget* window) {
    return window->minimumSize() != window->maximumSize() && !window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace

// Two presses must give two separate windows; bringing the first one to the front again would
// leave the list at one. Both are non-modal, so the main window stays usable, and the second press
// can reach the button while the first help window is open.
TEST(HelpWindows, EachPressOfHilfeOpensOneMoreHelpWindow) {
    Window w;
    QTest::mouseClick(w.app->controls().help, Qt::LeftButton);
    QTest::mouseClick(w.app->controls().help, Qt::LeftButton);
    ASSERT_EQ(w.help_windows().size(), 2);
    for (HelpWindow* help : w.help_windows()) {
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->isWindow());
        EXPECT_EQ(help->windowModality(), Qt::NonModal);
        EXPECT_EQ(help->windowTitle(), "Zelvaro \u2013 Ausf\u00fchrliche Hilfe");
        EXPECT_EQ(help->size(), QSize(760, 620));
        EXPECT_TRUE(resizable(help));
    }
}

TEST(HelpWindows, TheHelpReadsAsWrittenAndCannotBeChanged) {
    Window w;
    w.app->show_help();
    ASSERT_EQ(w.help_windows().size(), 1);
    QTextEdit* text = w.help_windows()[0]->text_area();
    // The constant is compared on its own before the text area, because toPlainText() turns
    // non-breaking spaces into ordinary ones and would hide such a difference.
    EXPECT_EQ(QString::fromUtf8(HELP_TEXT), HELP_LINES.join('\n'));
    // The fixed text, an empty line, then the controls added since, one line each.
    const QString shown = HELP_LINES.join('\n') + "\n\n" + QString::fromStdString(help_controls_section());
    EXPECT_EQ(text->toPlainText(), shown);
    // One block per line: the 22 entries of HELP_LINES (empty ones included), the empty line after
    // them, the heading of the added section, and one line per control. With 10 controls that
    // makes 34. A control whose description contained a line break would upset this count.
    EXPECT_EQ(text->document()->blockCount(), 22 + 2 + int(help_controls().size()));
    // The window has to open at its beginning. Both values are read before any key is sent, since
    // keys could move the cursor or the view.
    EXPECT_EQ(text->textCursor().position(), 0);
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);

    EXPECT_TRUE(text->isReadOnly());
    // With the cursor at position 0, an editable text would gain "xyz", lose the "z" to Backspace
    // and its own first letter to Delete, so the final comparison would fail. The three steps do
    // not cancel each other out.
    text->setFocus();
    QTest::keyClicks(text, "xyz");
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), shown);

    EXPECT_EQ(text->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(text->wordWrapMode(), QTextOption::WordWrap);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->font().family(), "Segoe UI");
    EXPECT_EQ(text->font().pointSize(), 10);
    EXPECT_EQ(text->font().styleHint(), QFont::SansSerif);
    // The margins belong to the document's root frame and not to the widget. That is why the text
    // can stand 18 and 14 pixels from the edge although the text area itself reaches the window's
    // border, as the geometry check below demands.
    const QTextFrameFormat margins = text->document()->rootFrame()->frameFormat();
    EXPECT_EQ(margins.leftMargin(), 18);
    EXPECT_EQ(margins.rightMargin(), 18);
    EXPECT_EQ(margins.topMargin(), 14);
    EXPECT_EQ(margins.bottomMargin(), 14);

    // The text area fills the window and grows with it.
    w.help_windows()[0]->resize(900, 700);
    EXPECT_EQ(text->geometry(), w.help_windows()[0]->rect());
}

// The last section names controls the window really has, by their captions.
TEST(HelpWindows, TheAddedControlsAreThoseOfTheWindow) {
    // Captions are gathered through the generic "text" property, which covers labels, buttons and
    // other widgets without a cast; a widget lacking the property yields an invalid QVariant and
    // is passed over. Actions are no widgets, so their texts are collected separately.
    Window w;
    QStringList captions;
    for (QWidget* widget : w.root.findChildren<QWidget*>())
        if (QVariant text = widget->property("text"); text.isValid()) captions << text.toString();
    for (QAction* action : w.root.findChildren<QAction*>()) captions << action->text();
    QStringList named;
    for (const HelpControl& control : help_controls()) named << QString::fromUtf8(control.name);
    // Each caption must match exactly on both sides, in the window and in the help. Renaming a
    // control therefore means changing its caption, its help entry and this list together.
    for (const char* caption : {"Zeitzone", "Kalender", "Startzeiten abwarten", "Mind. je Ziel min", "Anzahl",
                                "Blockende einhalten", "Meridian-Flip",
                                "Ekos-Zeitplan speichern unter …"}) {
        EXPECT_TRUE(captions.contains(caption)) << caption;
        EXPECT_TRUE(named.contains(caption)) << caption;
    }
    // These are keys, gestures and a view rather than captions looked up in the window, so only
    // the help is asked for them.
    for (const char* key : {"Höhenverlauf", "Doppelklick auf eine Nacht", "Strg+C", "Enter und Escape"}) EXPECT_TRUE(named.contains(key)) << key;
}

// As with the help, two presses give two windows; the details are then read from the first one
// only.
TEST(HelpWindows, EachPressOfInfoOpensOneMoreFixedInfoWindow) {
    Window w;
    QTest::mouseClick(w.app->controls().info, Qt::LeftButton);
    QTest::mouseClick(w.app->controls().info, Qt::LeftButton);
    ASSERT_EQ(w.info_windows().size(), 2);
    InfoWindow* info = w.info_windows()[0];
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowModality(), Qt::NonModal);
    EXPECT_EQ(info->windowTitle(), "Info");
    EXPECT_FALSE(resizable(info));
    EXPECT_EQ(info->minimumSize(), info->size());

    EXPECT_EQ(info->title_label()->text(), "Zelvaro 1.0.0");
    EXPECT_TRUE(info->title_label()->font().bold());
    EXPECT_EQ(info->title_label()->font().pointSize(), 13);
    EXPECT_EQ(info->title_label()->font().family(), QApplication::font().family());
    EXPECT_EQ(info->link_label()->text(), "Kontakt: kontakt@zelvaro.example.org\nWebseite: https://zelvaro.example.org");
    EXPECT_EQ(info->link_label()->palette().color(QPalette::WindowText), QColor("#0563c1"));
    EXPECT_EQ(info->link_label()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(info->credits_label()->text(),
              "Gr\u00f6\u00dfen und Helligkeiten: OpenNGC (Mattia Verga, CC BY-SA 4.0)\n"
              "Himmelsbilder: DSS2 in Farbe \u00fcber hips2fits (CDS, Stra\u00dfburg)\n"
              "Ortssuche: Nominatim, Daten \u00a9 OpenStreetMap-Mitwirkende (ODbL)");
    EXPECT_EQ(info->credits_label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(info->close_button()->text(), "Schlie\u00dfen");

    // The subtitle and the picture are looked for among all labels of the window. Text labels have
    // a null pixmap and are left out, so the comparison also fails if a second picture appears or
    // the only one has another size.
    QStringList texts;
    QList<QSize> pictures;
    for (QLabel* label : info->findChildren<QLabel*>()) {
        texts << label->text();
        if (!label->pixmap().isNull()) pictures << label->pixmap().size();
    }
    EXPECT_TRUE(texts.contains("Visuelle Messier-Beobachtungsplanung"));
    EXPECT_EQ(pictures, QList<QSize>{QSize(96, 96)});
}

TEST(HelpWindows, EitherLineOfTheInfoLinkOpensTheWebsite) {
    Window w;
    w.app->show_info();
    ASSERT_EQ(w.info_windows().size(), 1);
    QLabel* link = w.info_windows()[0]->link_label();
    const QRect text = link->contentsRect();
    const int line = link->fontMetrics().height();
    // The label holds two lines, so its vertical centre is the boundary between them, and half a
    // line height up or down lands in the middle of one. With a line height of 16 and the centre
    // at y = 20, the clicks go to y = 12 and y = 28.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(text.center().x(), text.center().y() - line / 2));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(text.center().x(), text.center().y() + line / 2));
    // The right button must open nothing: the list below has two entries for three clicks. The
    // contact line leads to the website as well, not to a mail program.
    QTest::mouseClick(link, Qt::RightButton, {}, text.center());
    EXPECT_EQ(w.desktop.urls, (std::vector<QUrl>{QUrl("https://zelvaro.example.org"), QUrl("https://zelvaro.example.org")}));
}

TEST(HelpWindows, SchliessenClosesOnlyItsInfoWindow) {
    Window w;
    w.app->show_info();
    w.app->show_info();
    QPointer<InfoWindow> first = w.info_windows()[0];
    QTest::mouseClick(first->close_button(), Qt::LeftButton);
    // Deferred deletions are normally carried out by the event loop, which is not running here.
    // Without this call the closed window could still exist, and both checks below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(w.info_windows().size(), 1);
}

TEST(HelpWindows, ClosingTheMainWindowClosesThemAll) {
    Window w;
    w.app->show_help();
    w.app->show_help();
    w.app->show_info();
    // QPointers are kept because the windows are about to be destroyed: they turn null then, where
    // plain pointers would dangle.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : w.help_windows()) windows.emplace_back(window);
    for (QWidget* window : w.info_windows()) windows.emplace_back(window);
    ASSERT_EQ(windows.size(), 3u);
    w.root.close();
    // Visibility is checked before the deferred deletions are sent, so this shows that the windows
    // were closed, not just destroyed. The test for null comes first because a window may already
    // be gone.
    for (const QPointer<QWidget>& window : windows) EXPECT_FALSE(window && window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : windows) EXPECT_TRUE(window.isNull());
}

// Escape closes the window it is pressed in, from the text or the button that has the focus.
TEST(HelpWindows, EscapeClosesTheHelpAndTheInfoWindow) {
    Window w;
    w.app->show_help();
    w.app->show_info();
    w.app->show_info();
    QPointer<HelpWindow> help = w.help_windows()[0];
    QPointer<InfoWindow> info = w.info_windows()[0];
    // The key goes to the child widget, not to the window, so the test would also fail if the text
    // area or the button swallowed Escape.
    QTest::keyClick(help->text_area(), Qt::Key_Escape);
    QTest::keyClick(info->close_button(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
    EXPECT_TRUE(info.isNull());
    EXPECT_EQ(w.info_windows().size(), 1);  // the other one stays
    EXPECT_TRUE(w.root.isVisible());
}
