// zelvaro-cli projekt and nachtplan --projekt, run as a user runs them, on Linux and Windows:
// a project made, shown, planned, fed with frames and removed; the faults a user makes.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/fits_files.h"

namespace {

// What one finished run left behind, with both streams decoded as UTF-8 and their line ends
// reduced to "\n".
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Each test gets a fresh project folder, and each cli() call is a new process. What one call
// leaves for the next therefore passes through files in that folder, never through memory.
class ProjectCli : public ::testing::Test {
protected:
    // Blocks until the program ends or 120 s have passed. A timeout is recorded as a failure of
    // the calling test, but does not stop it.
    CliRun cli(const QStringList& arguments) {
        QProcess process;
        // Starts from the inherited environment, so the child keeps the search paths and locale it
        // needs to run; just the two variables below are set on top.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELVARO_PROJEKTORDNER", folder.path());
        // A file URL with nothing behind it, so no run can get catalogue data from this address.
        environment.insert("ZELVARO_OPENNGC_URL", "file:///nonexistent/NGC.csv");
        process.setProcessEnvironment(environment);
        process.start(ZELVARO_CLI_PATH, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        // Windows text output ends its lines in "\r\n"; with that replaced, the same expected
        // texts hold on both platforms.
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).replace("\r\n", "\n"),
                QString::fromUtf8(process.readAllStandardError()).replace("\r\n", "\n")};
    }
    // Deleted with everything in it when the fixture is destroyed, so no project outlives its
    // test.
    QTemporaryDir folder;
};

// The steps build on each other: the plan counts the hours the progress step stored, and the
// removal comes last. An ASSERT guards the results that later steps cannot do without.
TEST_F(ProjectCli, MakeShowPlanProgressRemove) {
    // A filter reads name:seconds:share, with an optional kind. Shares 2 and 1 split the 3 hours
    // of each object into 2 h of L and 1 h of Ha.
    CliRun made = cli({"projekt", "anlegen", "Herbst", "--objekt", "M31", "--objekt", "NGC 598", "--stunden", "3",
                    "--filter", "L:300:2", "--filter", "Ha:600:1:schmalband", "--von", "2026-09-01", "--bis", "2026-09-30",
                    "--prioritaet", "1"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.startsWith("Projekt „Herbst“ angelegt: 2 Objekte, 01.09.2026 bis 30.09.2026.")) << made.out.toStdString();
    EXPECT_TRUE(QFile::exists(folder.path() + "/Herbst.json"));

    CliRun shown = cli({"projekt", "zeigen", "Herbst"});
    // NGC 598 comes back under its Messier number M33, L without a stated kind counts as "dunkel",
    // and clear nights stand at 100 % because no --klar was given.
    EXPECT_EQ(shown.out, "Projekt „Herbst“: 01.09.2026 bis 30.09.2026, klare Nächte 100 %\n"
                         "  M31 (Priorität 1): L 300 s dunkel 0.0 von 2.0 h, Ha 600 s schmalband 0.0 von 1.0 h\n"
                         "  M33 (Priorität 1): L 300 s dunkel 0.0 von 2.0 h, Ha 600 s schmalband 0.0 von 1.0 h\n");
    // Without a name the action lists the projects instead of showing one.
    EXPECT_EQ(cli({"projekt", "zeigen"}).out, "Herbst\n");

    // Frames of M31 as N.I.N.A. writes them: one hour of L of the two wanted.
    QDir().mkpath(folder.path() + "/frames");
    for (int i = 0; i < 12; ++i) {
        QFile frame(folder.path() + QString("/frames/M31_L_%1.fits").arg(i));
        ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
        // The days run from 20 to 29 and then repeat: frames 0 and 10 both get 2026-08-20, frames
        // 1 and 11 both 2026-08-21. All twelve must still count, so an equal header in another
        // file is not a duplicate.
        const std::string date = "2026-08-2" + std::to_string(i % 10) + "T22:00:00.0000000";
        // The header says "M 31" with a blank, while the project knows the object as M31; the
        // count below needs the two matched.
        frame.write(QByteArray::fromStdString(zelvaro::testing::nina_header({.object = "M 31", .filter = "L", .date_obs = date})));
    }
    CliRun progress = cli({"projekt", "fortschritt", "Herbst", "--ordner", folder.path() + "/frames"});
    EXPECT_EQ(progress.status, 0) << progress.err.toStdString();
    // Twelve frames making 1.0 h means 300 s each, the length of the project's L filter.
    EXPECT_EQ(progress.out, "Fortschritt: 12 neue Bilder (1.0 h) gezählt.\n");
    // The same folder read again by a new process adds nothing, so which frames were counted has
    // to be stored with the project.
    EXPECT_EQ(cli({"projekt", "fortschritt", "Herbst", "--ordner", folder.path() + "/frames"}).out,
              "Fortschritt: 0 neue Bilder (0.0 h) gezählt; 12 schon gezählt.\n");

    CliRun plan = cli({"projekt", "plan", "Herbst", "--format", "json", "--ohne-katalogdaten"});
    ASSERT_EQ(plan.status, 0) << plan.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(plan.out.toUtf8()).object();
    const QJsonArray targets = json.value("ziele").toArray();
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[0].toObject()["objekt"].toString(), "M31");
    EXPECT_EQ(targets[0].toObject()["ziel_stunden"].toDouble(), 3);
    EXPECT_EQ(targets[0].toObject()["aufgenommen_stunden"].toDouble(), 1);
    EXPECT_EQ(targets[0].toObject()["geplant_stunden"].toDouble(), 2);  // only what is missing
    EXPECT_TRUE(targets[0].toObject()["fertig_am"].isString());
    const QJsonArray nights = json.value("naechte").toArray();
    // Both ends of the period count: 1 to 30 September gives 30 entries.
    EXPECT_EQ(nights.size(), 30);
    EXPECT_EQ(nights.first().toObject().value("nacht").toString(), "2026-09-01");
    int blocks = 0;
    for (const QJsonValue& night : nights)
        for (const QJsonValue& block : night.toObject().value("bloecke").toArray()) {
            // QJsonObject returns its keys sorted, so the expected list is alphabetical. Comparing
            // the whole list also catches an added key.
            EXPECT_EQ(block.toObject().keys(), (QStringList{"ende", "filter", "minuten", "objekt", "start"}));
            ++blocks;
        }
    // Without this, a season with no blocks would pass the loop above unchecked.
    EXPECT_GT(blocks, 0);

    // With 40 % clear nights more is planned than is missing: 3.0 h wanted less 1.0 h taken leaves
    // 2.0 h, and 2.0 / 0.4 gives the 5.0 h in the table.
    CliRun text = cli({"projekt", "plan", "Herbst", "--ohne-katalogdaten", "--klar", "40"});
    EXPECT_TRUE(text.out.startsWith("Projekt „Herbst“: 01.09.2026 bis 30.09.2026, klare Nächte 40 %\n\n"
                                    "Objekt  Ziel h  Aufgenommen h  Geplant h  Fehlt h  Fertig am\nM31        3.0            1.0        5.0"))
        << text.out.toStdString();
    CliRun data = cli({"projekt", "plan", "Herbst", "--ohne-katalogdaten", "--format", "daten"});
    EXPECT_TRUE(data.out.startsWith("\xEF\xBB\xBFNacht;Objekt;Filter;Start;Ende;Minuten;Bilder;Belichtung s\n2026-09-0"))
        << data.out.toStdString();

    CliRun tonight = cli({"nachtplan", "--projekt", "Herbst", "--datum", "2026-09-02", "--ohne-katalogdaten"});
    ASSERT_EQ(tonight.status, 0) << tonight.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(tonight.out.toUtf8()).array();
    // An empty plan would satisfy the loop below without testing that the night is limited to the
    // project's objects.
    ASSERT_FALSE(rows.isEmpty());
    for (const QJsonValue& row : rows) {
        const QString id = row.toObject().value("id").toString();
        EXPECT_TRUE(id == "M31" || id == "M33") << id.toStdString();
    }
    // The project's line goes to the error stream, which keeps standard output pure JSON for the
    // parse above.
    EXPECT_TRUE(tonight.err.startsWith("Projekt „Herbst“: ")) << tonight.err.toStdString();

    CliRun removed = cli({"projekt", "loeschen", "Herbst"});
    EXPECT_EQ(removed.out, "Projekt „Herbst“ gelöscht.\n");
    EXPECT_FALSE(QFile::exists(folder.path() + "/Herbst.json"));
}

// The (target, filter, seconds) of every filter change of a N.I.N.A. sequence, in running order.
void filter_changes(const QJsonValue& value, QString target, QList<QStringList>& out) {
    // Arrays keep their file order, and it is through them that the changes come out in running
    // order.
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) filter_changes(item, target, out);
        return;
    }
    if (!value.isObject()) return;
    const QJsonObject object = value.toObject();
    // The target is a copy for this call, so the name reaches everything nested below and never a
    // neighbouring container. It must be read before the members are visited, since "Items" sorts
    // ahead of "Target".
    if (object.contains("Target")) target = object["Target"].toObject()["TargetName"].toString();
    const QString type = object["$type"].toString();
    if (type.contains("SwitchFilter")) out.append({target, object["ComboBoxText"].toString()});
    // Only the first exposure after a switch completes its entry, from two texts to three. Later
    // exposures find three and add nothing, and one before any switch is skipped.
    if (type.contains("TakeExposure") && !out.isEmpty() && out.last().size() == 2)
        out.last().append(QString::number(object["ExposureTime"].toDouble()));
    for (auto it = object.begin(); it != object.end(); ++it) filter_changes(it.value(), target, out);
}

// The first night of the project as a sequence: per block of the calendar its target, the
// switch to its filter and frames of that filter's length, the narrowband ones included.
TEST_F(ProjectCli, SequencesOfAProjectNightSwitchToEachBlocksFilter) {
    ASSERT_EQ(cli({"projekt", "anlegen", "Herbst", "--objekt", "M31", "--objekt", "M33", "--stunden", "6", "--filter",
                   "L:300:2", "--filter", "Ha:600:1:schmalband", "--von", "2026-09-01", "--bis", "2026-09-30"})
                  .status,
              0);
    const QJsonObject season =
        QJsonDocument::fromJson(cli({"projekt", "plan", "Herbst", "--format", "json", "--ohne-katalogdaten"}).out.toUtf8()).object();
    QList<QStringList> blocks;
    // The calendar's first night is 2026-09-01, the date both exports below are asked for.
    for (const QJsonValue& block : season["naechte"].toArray().first().toObject()["bloecke"].toArray()) {
        // The project has just these two filters, so whatever is not Ha is L with its 300 s.
        const QString filter = block.toObject()["filter"].toString();
        blocks.append({block.toObject()["objekt"].toString(), filter, filter == "Ha" ? "600" : "300"});
    }
    ASSERT_FALSE(blocks.isEmpty());
    // The night has to hold a narrowband block, otherwise the comparisons would say nothing about
    // the switch to Ha.
    EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [](const QStringList& b) { return b[1] == "Ha"; }));

    const CliRun nina = cli({"nina", "--projekt", "Herbst", "--datum", "2026-09-01", "--ohne-katalogdaten"});
    ASSERT_EQ(nina.status, 0) << nina.err.toStdString();
    QList<QStringList> changes;
    filter_changes(QJsonDocument::fromJson(nina.out.toUtf8()).object(), "", changes);
    EXPECT_EQ(changes, blocks);
    EXPECT_TRUE(nina.err.contains("Projekt „Herbst“: ")) << nina.err.toStdString();

    const QString list = folder.path() + "/nacht.esl";
    const CliRun ekos = cli({"ekos", "--projekt", "Herbst", "--datum", "2026-09-01", "--ohne-katalogdaten", "--ausgabe", list});
    ASSERT_EQ(ekos.status, 0) << ekos.err.toStdString();
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The jobs run latest first in the list; each names its sequence, which holds the filter.
    QList<QStringList> jobs;
    // Name and sequence stand on different lines, so the dot must match line breaks too; the lazy
    // ".*?" stops at the nearest sequence instead of running into a later job.
    const QRegularExpression job("<Name>([^<]*)</Name>.*?<Sequence>([^<]*)</Sequence>",
                                 QRegularExpression::DotMatchesEverythingOption);
    for (auto it = job.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QFile sequence(m.captured(2));
        EXPECT_TRUE(sequence.open(QIODevice::ReadOnly)) << m.captured(2).toStdString();
        const QString bytes = QString::fromUtf8(sequence.readAll());
        const QString filter = QRegularExpression("<Filter>([^<]*)</Filter>").match(bytes).captured(1);
        const QString seconds = QRegularExpression("<Exposure>([^<]*)</Exposure>").match(bytes).captured(1);
        // The captures above take the first match alone, so a second filter in the same sequence
        // would go unnoticed without this count.
        EXPECT_EQ(bytes.count("<Filter>"), 1);
        // Prepending turns the latest-first list back into running order, the order of the
        // calendar's blocks.
        jobs.prepend({m.captured(1), filter, seconds});
    }
    EXPECT_EQ(jobs, blocks);
}

TEST_F(ProjectCli, WrongCallsEndWithTheirMessage) {
    struct Case {
        QStringList arguments;
        int status;
        QString message;
    };
    // Every call here must fail without creating a project: the last case still expects that X
    // does not exist. "Ha:7200" is a readable number outside 1 to 3600 and so gets another message
    // than "Ha:abc".
    const Case cases[] = {
        {{"projekt"}, 2, "projekt braucht eine Aktion: anlegen, zeigen, plan, fortschritt oder loeschen.\n"},
        {{"projekt", "umbenennen", "X"}, 2, "Unbekannte Aktion „umbenennen“: anlegen, zeigen, plan, fortschritt oder loeschen.\n"},
        {{"projekt", "plan"}, 2, "projekt plan braucht den Namen des Projekts.\n"},
        {{"projekt", "plan", "Nix"}, 2, "Es gibt kein Projekt „Nix“.\n"},
        {{"projekt", "anlegen", "X"}, 2, "Ein Projekt braucht mindestens ein --objekt.\n"},
        {{"projekt", "anlegen", "X", "--objekt", "M 200"}, 2, "--objekt: „M 200“ ist kein Messier-Objekt (M1 bis M110).\n"},
        {{"projekt", "anlegen", "../X", "--objekt", "M31"}, 2,
         "Ungültiger Projektname „../X“: Die Zeichen / \\ : * ? \" < > | und Steuerzeichen sind nicht erlaubt.\n"},
        {{"projekt", "anlegen", "X", "--objekt", "M31", "--prioritaet", "4"}, 2, "--prioritaet: „4“ ist keine Priorität 1, 2 oder 3.\n"},
        {{"projekt", "anlegen", "X", "--objekt", "M31", "--von", "2026-09-10", "--bis", "2026-09-01"}, 2,
         "Die letzte Nacht des Projekts liegt vor der ersten.\n"},
        {{"projekt", "anlegen", "X", "--objekt", "M31", "--filter", "Ha:abc"}, 2,
         "Filter „Ha:abc“: „abc“ ist keine gültige Zahl.\n"},
        {{"projekt", "anlegen", "X", "--objekt", "M31", "--filter", "Ha:7200"}, 2,
         "Die Belichtung des Filters „Ha“ muss 1 bis 3600 Sekunden dauern.\n"},
        {{"projekt", "anlegen", "X", "--objekt", "M31", "--klar", "0"}, 2, "--klar: „0“ liegt nicht zwischen 1 und 100 Prozent.\n"},
        {{"projekt", "fortschritt", "X"}, 2, "projekt fortschritt braucht --ordner ORDNER.\n"},
        {{"projekt", "loeschen", "X"}, 2, "Es gibt kein Projekt „X“.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        // The whole error output is compared, so an additional line would fail the case as well.
        EXPECT_EQ(run.err, c.message) << c.arguments.join(' ').toStdString();
    }
    // A damaged file is refused and stays as it was.
    QFile broken(folder.path() + "/Kaputt.json");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"zelvaro-projekt\", \"version\": 1, \"name\": ");
    // Closing flushes the truncated JSON to disk before the child process reads it.
    broken.close();
    const CliRun plan = cli({"projekt", "fortschritt", "Kaputt", "--ordner", folder.path()});
    // A damaged file ends with status 1, unlike the wrong calls above with their 2.
    EXPECT_EQ(plan.status, 1);
    EXPECT_EQ(plan.err, "Die Projektdatei „Kaputt.json“ ist kein gültiges JSON.\n");
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), "{\"format\": \"zelvaro-projekt\", \"version\": 1, \"name\": ");
    // The name stays taken even though its file cannot be read, so creating a project does not
    // overwrite the damaged one.
    const CliRun again = cli({"projekt", "anlegen", "Kaputt", "--objekt", "M31"});
    EXPECT_EQ(again.err, "Das Projekt „Kaputt“ gibt es schon.\n");
}

}  // namespace
