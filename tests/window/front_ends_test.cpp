// The window and zelvaro-cli are two faces of one planning session: for the same form they
// write the same bytes, table exports and N.I.N.A. sequences alike.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "test_window.h"
#include "window/loose_spin_box.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::FakeDesktop;
using zelvaro::testing::TestWindow;
using zelvaro::testing::wait_until;

namespace {

// The values stay text, so that the form and the command line receive the same characters and
// neither side gets a number already rounded or reformatted.
struct Case {
    const char* name;
    QString date, latitude, longitude, min_altitude, setup_minutes, frame_seconds, filter;
    bool best_only;
    bool autofocus_and_verification;
};

// The second case turns on what the first leaves off, and its negative coordinates must also pass
// as option values on the command line.
const Case CASES[] = {
    {"BerlinSummerEveryObject", "2026-08-02", "52.52", "13.405", "25.0", "1.0", "60.0", "L", false, false},
    {"SouthernWinterBestOnly", "2026-06-20", "-30.2", "-70.7", "30", "4", "180", "Ha", true, true},
};

// An unreadable file gives a marker text, so that it cannot be mistaken for an empty one.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

// zelvaro-cli with `arguments`, which end in "--ausgabe <path>"; the written file.
QByteArray cli_bytes(QStringList arguments, const QString& path) {
    // The arguments came by value, so appending to them leaves the caller's list alone. A failed
    // run returns the program's error output in place of the file, which puts the reason into the
    // failed comparison.
    QProcess cli;
    cli.start(ZELVARO_CLI_PATH, arguments << "--ohne-katalogdaten" << "--ausgabe" << path);
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) return "(zelvaro-cli: " + cli.readAllStandardError() + ")";
    return file_bytes(path);
}

}  // namespace

TEST(FrontEnds, TheSamePlanGivesTheSameExportsAndSequences) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        auto path = [&](const QString& name) { return QDir(dir.path()).filePath(name); };
        TestWindow w;
        FakeDesktop& desktop = w.desktop;
        const Controls& form = w.c();
        form.date->setText(c.date);
        form.latitude->setText(c.latitude);
        form.longitude->setText(c.longitude);
        form.min_altitude->set_text_value(c.min_altitude);
        form.setup_minutes->set_text_value(c.setup_minutes);
        form.frame_seconds->set_text_value(c.frame_seconds);
        form.filter_name->setText(c.filter);
        form.best_only->setChecked(c.best_only);
        form.autofocus->setChecked(c.autofocus_and_verification);
        form.verify_position->setChecked(c.autofocus_and_verification);
        form.make_plan->click();
        // The streamed text is evaluated when the assertion fails, and then at least one message
        // exists to read.
        ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text.toStdString();

        // Shared by the table and sequence commands; the filter name is added for the sequence
        // alone.
        QStringList plan = {"--datum", c.date, "--breite", c.latitude, "--laenge", c.longitude,
                            "--mindesthoehe", c.min_altitude, "--einstellzeit", c.setup_minutes,
                            "--einzelbelichtung", c.frame_seconds};
        if (c.best_only) plan << "--nur-beste";
        for (const char* format : {"csv", "txt", "json"}) {
            SCOPED_TRACE(format);
            const QString window_file = path(QString("fenster.") + format);
            // The answer must be queued before the click, because the fake desktop takes it as the
            // dialog opens and cancels when none is left. It reports the first file type every
            // time, so the format has to follow from the file name's ending.
            desktop.save_answers.push_back(window_file);
            form.export_table->click();
            EXPECT_EQ(file_bytes(window_file),
                      cli_bytes(QStringList{"nachtplan"} << plan << "--format" << format, path(QString("cli.") + format)));
        }

        desktop.save_answers.push_back(path("fenster.sequence.json"));
        form.save_nina->click();
        QStringList nina = QStringList{"nina"} << plan << "--filter" << c.filter;
        if (c.autofocus_and_verification) nina << "--scharfstellung" << "--position-pruefen";
        EXPECT_EQ(file_bytes(path("fenster.sequence.json")), cli_bytes(nina, path("cli.sequence.json")));

        // The ten best nights of the year of the date, as the window shows them after its worker.
        form.best_nights->click();
        // The search finishes in the background. Exporting earlier would write the table that was
        // there before, since the same button serves both.
        ASSERT_TRUE(wait_until([&] { return w.app->status().startsWith("Top 10"); }));
        desktop.save_answers.push_back(path("naechte.json"));
        form.export_table->click();
        EXPECT_EQ(file_bytes(path("naechte.json")),
                  cli_bytes({"naechte", "--jahr", c.date.left(4), "--breite", c.latitude, "--laenge", c.longitude,
                             "--mindesthoehe", c.min_altitude, "--format", "json"},
                            path("cli-naechte.json")));
        EXPECT_TRUE(desktop.messages.empty());
    }
}
