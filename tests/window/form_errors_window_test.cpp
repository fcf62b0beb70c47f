// What the form accepts as users type and what it says when it cannot read a field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QAction>
#include <functional>

#include "test_window.h"
#include "session/plan_form.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

// A window whose form starts from a fixed night, so that expected texts and counts do not hang on
// the day the test runs.
struct FormWindow : TestWindow {
    FormWindow() {
        // With this entry chosen the UTC field itself supplies the offset, which the cases that
        // type into that field rely on.
        c().time_zone->setCurrentText(FIXED_OFFSET_ZONE);
        c().date->setText("2026-08-02");
    }
    // Searches from the newest message back and skips other kinds. With no error recorded it
    // returns a null QString, which compares equal to "", so tests can expect "" for success.
    QString last_error() const {
        for (auto m = desktop.messages.rbegin(); m != desktop.messages.rend(); ++m)
            if (m->kind == MessageKind::Error) return m->text;
        return {};
    }
    int rows() const { return app->model()->rowCount(); }
};

using Typing = std::function<void(const Controls&, const QString&)>;

// Turns a member pointer into a setter that is applied later. The case tables are built before
// their windows exist, and each case gets a fresh window, so a case can name a field but not hold
// a widget.
Typing into(QLineEdit* Controls::*field) {
    return [field](const Controls& c, const QString& text) { (c.*field)->setText(text); };
}
// The same for spin boxes, chosen by the member's type. It hands over raw text, so that something
// like "35°" reaches the form unread.
Typing into(LooseSpinBox* Controls::*field) {
    return [field](const Controls& c, const QString& text) { (c.*field)->set_text_value(text); };
}

// The first line shared by the six fields of place and criteria; setup time and frame length are
// refused with a single line of their own.
const QString NUMBERS = "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\n";

}  // namespace

// Each refusal names the field and quotes what it holds, for both plan commands.
TEST(FormErrors, TheMessageNamesTheField) {
    struct Case {
        const char* caption;
        Typing type;
        QString text;
        QString message;
    };
    // The texts miss being numbers in different ways: a trailing letter, nothing at all, a word,
    // point and comma together, a unit sign, a typographic minus instead of a hyphen, and two
    // commas. The message must repeat each one unchanged.
    const Case cases[] = {
        {"Breite", into(&Controls::latitude), "52,52x", NUMBERS + "Breite: „52,52x“"},
        {"Länge", into(&Controls::longitude), "", NUMBERS + "Länge: „“"},
        {"UTC", into(&Controls::utc_offset), "zwei", NUMBERS + "UTC: „zwei“"},
        {"Mindesthöhe", into(&Controls::min_altitude), "1.000,5", NUMBERS + "Mindesthöhe °: „1.000,5“"},
        {"Mondabstand", into(&Controls::min_moon_distance), "35°", NUMBERS + "Mondabstand °: „35°“"},
        {"Sonne unter", into(&Controls::sun_limit), "−18", NUMBERS + "Sonne unter °: „−18“"},
        {"Einstellzeit", into(&Controls::setup_minutes), "eins", "Einstellzeit min: „eins“ ist keine gültige Zahl."},
        {"Einzelbel.", into(&Controls::frame_seconds), "1,2,3", "Einzelbel. s: „1,2,3“ ist keine gültige Zahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FormWindow w;
        c.type(w.c(), c.text);
        w.c().make_plan->click();
        EXPECT_EQ(w.last_error(), c.message);
        EXPECT_EQ(w.rows(), 110) << "the catalogue stays";
        // "Einstellzeit" and "Einzelbel." are the two captions that start with "Ein"; the other
        // six cases go on to the year search.
        const bool year_reads_it = !QString(c.caption).startsWith("Ein");  // the year needs no schedule
        if (year_reads_it) {
            // Without this, last_error() could still find the plan's message, which has the same
            // text.
            w.desktop.messages.clear();
            w.c().best_nights->click();
            EXPECT_EQ(w.last_error(), c.message);
        }
    }
}

// Numbers with a German decimal comma and German dates plan the same night as the forms
// with a point and the ISO date.
TEST(FormErrors, CommaAndGermanDatesAreRead) {
    FormWindow reference;
    reference.c().make_plan->click();
    const QString summary = reference.app->status();
    // Guards the comparison below: if the reference plan failed as well, equal status texts would
    // prove nothing.
    ASSERT_TRUE(summary.startsWith("33 ")) << summary.toStdString();
    struct Case {
        const char* what;
        Typing type;
        QString text;
    };
    // Each case retypes one field and leaves the others at their starting values. The blanks
    // around 13,405 must be ignored, and 60,9 must give the same summary as the reference.
    const Case cases[] = {
        {"Breite", into(&Controls::latitude), "52,52"},
        {"Länge", into(&Controls::longitude), " 13,405 "},
        {"UTC", into(&Controls::utc_offset), "2,0"},
        {"Mindesthöhe", into(&Controls::min_altitude), "25,0"},
        {"Sonne unter", into(&Controls::sun_limit), "-18,0"},
        {"Einzelbel.", into(&Controls::frame_seconds), "60,9"},
        {"Datum", into(&Controls::date), "02.08.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormWindow w;
        c.type(w.c(), c.text);
        w.c().make_plan->click();
        EXPECT_EQ(w.last_error(), "");
        EXPECT_EQ(w.app->status(), summary);
    }
}

// With a fixed offset, only offsets a place on Earth can have plan a night or a year.
TEST(FormErrors, TheOffsetStaysWithinFourteenHours) {
    // 14,5 and -14.01 lie just outside the range, one in each decimal form, so the limit must hold
    // after either is read.
    for (const char* offset : {"24", "-1000000", "1000000", "14,5", "-14.01"}) {
        SCOPED_TRACE(offset);
        FormWindow w;
        w.c().utc_offset->setText(offset);
        w.c().make_plan->click();
        EXPECT_EQ(w.last_error(), "Der UTC-Versatz muss zwischen −14 und +14 Stunden liegen.");
        EXPECT_EQ(w.rows(), 110);
        w.desktop.messages.clear();
        w.c().best_nights->click();
        EXPECT_EQ(w.last_error(), "Der UTC-Versatz muss zwischen −14 und +14 Stunden liegen.");
        // The catalogue's status still stands, so neither command replaced it.
        EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
    }
    // Both ends of the range belong to it, and fractions of an hour are allowed.
    for (const char* offset : {"14", "-14", "5.5"}) {
        FormWindow w;
        w.c().utc_offset->setText(offset);
        w.c().make_plan->click();
        EXPECT_EQ(w.last_error(), "") << offset;
    }
}

// The calendar in the date field opens on the field's day, speaks German, and writes the day
// chosen in the field's own form.
TEST(FormErrors, TheCalendarButtonPicksTheDate) {
    FormWindow w;
    w.root.show();
    w.c().calendar->trigger();
    QCalendarWidget* calendar = nullptr;
    // The calendar may open in a top-level window of its own, so the search covers the
    // application's visible windows instead of the children of root.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (auto* found = top->findChild<QCalendarWidget*>()) calendar = found;
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 8, 2));
    EXPECT_EQ(calendar->locale().language(), QLocale::German);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    // Becomes null if choosing a day deletes the calendar, so the last check can accept a deleted
    // calendar as well as a hidden one.
    QPointer<QCalendarWidget> open(calendar);
    emit calendar->clicked(QDate(2026, 12, 24));
    EXPECT_EQ(w.c().date->text(), "2026-12-24");
    QApplication::processEvents();
    EXPECT_TRUE(!open || !open->isVisible()) << "the calendar stays open";
}

// The whole date shows beside the calendar button, in either form it is typed.
TEST(FormErrors, TheDateShowsWholeBesideTheCalendarButton) {
    FormWindow w;
    w.root.show();
    QToolButton* button = w.c().date->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    for (const QString date : {"2026-08-02", "28.08.2028"}) {
        QLineEdit* field = w.c().date;
        field->setText(date);
        field->setCursorPosition(0);
        // The cursor's x at both ends of the text measures what is in view. In a field too narrow
        // for the date, moving to the end would scroll it, and the distance would fall short of
        // the text's full width.
        const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        field->setCursorPosition(int(date.size()));
        const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_EQ(end - start, field->fontMetrics().horizontalAdvance(date)) << "scrolled: " << date.toStdString();
        EXPECT_LT(end, button->geometry().left()) << date.toStdString();
    }
}
