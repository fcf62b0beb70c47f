// The Ekos schedule as files: the scheduler list and its sequences, read back with a strict
// XML reader and held against the plan they come from.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

#include "catalogue/catalog.h"
#include "files/file_set.h"
#include "session/ekos_save.h"
#include "session/export_bytes.h"
#include "session/plan_night.h"
#include "zones/zone_offsets.h"

using namespace zelvaro;

namespace {

// One job of the list: its elements by name ("Name", "J2000RA", "Constraint:MinimumAltitude",
// "StartupCondition:At", …) with their text or value attribute.
using Job = std::map<QString, QString>;

// The jobs keep the order they have in the file, because the test below checks that order as well
// as the contents.
struct SchedulerList {
    QString version;
    std::vector<Job> jobs;
};

// A file that cannot be opened fails the test but does not stop it: the caller gets empty bytes,
// and the XML checks that follow then fail too.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Fails the test on any XML fault, an unknown layout or an element met twice in one job.
SchedulerList read_list(const QByteArray& bytes) {
    // readNextStartElement() returns false at the closing tag of the current element, so each
    // nested loop ends with its own parent. It also returns false on a fault, which is why the
    // error is asked for once at the end.
    SchedulerList list;
    QXmlStreamReader xml(bytes);
    EXPECT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name().toString(), "SchedulerList");
    list.version = xml.attributes().value("version").toString();
    QString section;
    while (xml.readNextStartElement()) {
        // An element that is not a job must be skipped whole. Otherwise the next call would step
        // into its children and take them for elements of the list.
        if (xml.name() != QLatin1String("Job")) {
            xml.skipCurrentElement();
            continue;
        }
        Job job;
        while (xml.readNextStartElement()) {
            section = xml.name().toString();
            if (section == "Coordinates" || section == "StartupCondition" || section == "Constraints" ||
                section == "CompletionCondition" || section == "Steps") {
                // The value attribute has to be taken before readElementText(), which moves the
                // reader on to the closing tag, where there are no attributes. The name is still
                // there, so Coordinates can use it as the key. In the other sections the text is
                // the key and the attribute the value: a child of Constraints with the text
                // MinimumAltitude and value="29" becomes "Constraints:MinimumAltitude" = "29".
                while (xml.readNextStartElement()) {
                    QString value = xml.attributes().value("value").toString();
                    QString text = xml.readElementText();
                    QString key = section == "Coordinates" ? text : section + ":" + text;
                    if (section == "Coordinates") key = xml.name().toString(), value = text;
                    EXPECT_FALSE(job.count(key)) << key.toStdString();
                    job[key] = value;
                }
            } else {
                // readElementText() raises an error when it meets a child element, so a nested
                // section that is not in the list above ends in the hasError() check instead of
                // being read as plain text.
                QString text = xml.readElementText();
                EXPECT_FALSE(job.count(section)) << section.toStdString();
                job[section] = text;
            }
        }
        list.jobs.push_back(std::move(job));
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return list;
}

// Collects the four capture fields the test compares, from the jobs of one sequence file. Were
// there several jobs, the last one's values would stand. A field that is absent stays out of the
// map and reads as empty text, or 0 as a number.
std::map<QString, QString> read_sequence(const QString& path) {
    std::map<QString, QString> fields;
    QXmlStreamReader xml(file_bytes(path));
    EXPECT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name().toString(), "SequenceQueue");
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Job")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            QString name = xml.name().toString();
            if (name == "Exposure" || name == "Filter" || name == "Type" || name == "Count")
                fields[name] = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return fields;
}

// What both front-ends do: the files of the list at `path`, written in their order.
Result<void> save_ekos(const QString& path, const std::vector<const ObjectRow*>& targets,
                       const EkosOptions& options) {
    // The path is made absolute first, since the jobs must name their sequences by absolute paths.
    // The files planned as foreign are not looked at here, so a caller who cares about them has to
    // ask beforehand.
    Result<EkosSave> save = ekos_save(QFileInfo(path).absoluteFilePath().toStdString(), targets, options,
                                      regular_file_bytes);
    if (!save) return Result<void>::failure(save.error());
    return save_file_set(file_set(save->sequences, save->list, save->obsolete));
}

PlannedNight plan(const char* zone, const char* date, const char* latitude, const char* longitude) {
    PlanForm form;
    form.zone = zone;
    form.date = date;
    form.latitude = latitude;
    form.longitude = longitude;
    Result<PlanRequest> request = read_zoned_plan_request(form);
    EXPECT_TRUE(request) << request.message();
    return plan_night(raw_catalog(), *request, ObjectScope::all_visible).value();
}

// Minute indexes count from noon of the evening's date on the plan's fixed offset, which is given
// in hours: 2.0 becomes 7200 seconds. Index 900 is therefore 03:00 on the following day, whatever
// the zone's own clock does in between.
QDateTime at_minute(const PlannedNight& night, int minute_index) {
    QDateTime noon(QDate(int(night.day.year()), int(unsigned(night.day.month())), int(unsigned(night.day.day()))),
                   QTime(12, 0), QTimeZone(int(night.clock.plan_offset * 3600)));
    return noon.addSecs(minute_index * 60LL);
}

}  // namespace

TEST(EkosFiles, EveryJobReadsBackWithItsPositionTimesConstraintsAndSequence) {
    struct Night { const char* zone; const char* date; const char* latitude; const char* longitude; };
    // On both nights the zone's clock is set back, so the plan's offset and the wall clock differ
    // after the change. In Berlin index 960 is 04:00 in the plan's UTC+2 but 03:00 on the wall.
    const Night nights[] = {{"Europe/Berlin", "2026-10-24", "52.52", "13.405"},
                            {"Australia/Sydney", "2026-04-04", "-33.87", "151.21"}};
    for (const Night& n : nights) {
        SCOPED_TRACE(n.zone);
        QTemporaryDir dir;
        PlannedNight night = plan(n.zone, n.date, n.latitude, n.longitude);
        auto targets = sequence_targets(night.rows);
        ASSERT_TRUE(targets);
        NinaOptions form;
        form.filter_name = "Ha";
        form.end_with_block = true;  // no fixed end in Ekos all the same
        form.clock = night.clock;
        const QString path = dir.filePath("nacht.esl");
        Result<void> saved = save_ekos(path, *targets, ekos_options(night.day, night.site, night.limits, night.skies, form));
        ASSERT_TRUE(saved) << saved.message();

        SchedulerList list = read_list(file_bytes(path));
        EXPECT_EQ(list.version, "1.5");
        // This has to stop the test on a mismatch, because the loop indexes the jobs by the number
        // of targets.
        ASSERT_EQ(list.jobs.size(), targets->size());
        const QTimeZone zone(n.zone);
        // Targets come in the order of the night and jobs in reverse: with three targets, target 0
        // is held against job 2.
        for (size_t i = 0; i < targets->size(); ++i) {
            const ObjectRow& row = *(*targets)[i];
            const Block& block = *row.schedule->block;
            // Latest block first: KStars' scheduler would run only the last of a run of short blocks.
            Job& job = list.jobs[targets->size() - 1 - i];
            EXPECT_EQ(job["Name"].toStdString(), row.entry.id);
            // Every digit of the catalogue's position: KStars keeps a hundredth of an arcsecond.
            EXPECT_EQ(job["J2000RA"].toDouble(), row.entry.ra / 15) << i;
            // Declination stays in degrees, while right ascension is written in hours, so the
            // row's degrees are divided by 15 (90 becomes 6). Both are compared exactly, so the
            // text must carry enough digits to give the same double again.
            EXPECT_EQ(job["J2000DE"].toDouble(), row.entry.dec) << i;
            // A decimal comma could slip in from the system's language; the number must have a
            // point in every locale.
            EXPECT_FALSE(job["J2000RA"].contains(',')) << i;
            // The zone's wall clock at the planned instants, as KStars reads them.
            QString start = at_minute(night, block.start_minute).toTimeZone(zone).toString("yyyy-MM-ddTHH:mm:ss");
            // Only the seconds change: a start at 2026-10-25T00:00:00 is expected in the file as
            // 2026-10-25T00:00:30.
            if (start.endsWith("T00:00:00")) start.replace(start.size() - 2, 2, "30");  // KStars' midnight
            EXPECT_EQ(job["StartupCondition:At"], start) << i;
            // count() asks without touching the map. Reading a missing key with job[...] would
            // insert it with empty text and so change the size compared below.
            EXPECT_TRUE(job.count("CompletionCondition:Sequence")) << i;
            EXPECT_FALSE(job.count("CompletionCondition:At")) << i;
            // The constraint must lie at least one degree under the plan's own limit, so a limit
            // of 30 allows 29 or less, but it may not fall below -15.
            EXPECT_LE(job["Constraints:MinimumAltitude"].toDouble(), night.limits.min_altitude - 1.0) << i;
            EXPECT_GE(job["Constraints:MinimumAltitude"].toDouble(), -15.0) << i;
            EXPECT_LE(job["Constraints:MoonSeparation"].toDouble(), night.limits.min_moon_distance - 1.0) << i;
            EXPECT_GE(job["Constraints:MoonSeparation"].toDouble(), 0.0) << i;
            EXPECT_FALSE(job.count("Constraints:EnforceTwilight")) << i;
            // The same elements in every job: KStars fills a missing one from the job before.
            EXPECT_EQ(job.size(), list.jobs[0].size()) << i;
            QFileInfo sequence(job["Sequence"]);
            ASSERT_TRUE(sequence.isAbsolute()) << job["Sequence"].toStdString();
            ASSERT_TRUE(sequence.isFile()) << job["Sequence"].toStdString();
            std::map<QString, QString> capture = read_sequence(sequence.filePath());
            // The sequence carries the block itself: as many exposures as it has frames, each as
            // long as one frame.
            EXPECT_EQ(capture["Count"].toInt(), block.frames) << i;
            EXPECT_EQ(capture["Exposure"].toInt(), block.frame_seconds) << i;
            EXPECT_EQ(capture["Filter"], "Ha");
            EXPECT_EQ(capture["Type"], "Light");
        }
    }
}

TEST(EkosFiles, AFolderInTheWayOfASequenceIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    PlannedNight night = plan("Europe/Berlin", "2026-08-02", "52.52", "13.405");
    auto targets = sequence_targets(night.rows);
    ASSERT_TRUE(targets);
    // A folder where the first sequence file would go: that save fails, and the list is not written.
    std::vector<int> counts;
    // Sequence files are named after the frame count and exposure, and the one with the fewest
    // frames is expected to go first. If that is 20, the folder in the way is called
    // nacht_20x60s.esq.
    for (const ObjectRow* row : *targets) counts.push_back(row->schedule->block->frames);
    const int lowest = *std::min_element(counts.begin(), counts.end());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString("nacht_%1x60s.esq").arg(lowest)));
    Result<void> saved =
        save_ekos(dir.filePath("nacht.esl"), *targets, ekos_options(night.day, night.site, night.limits, night.skies, {}));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.kind(), ErrorKind::io);
    // The message opens with the bare name of the file that failed, so the user learns which one
    // of the set it was.
    EXPECT_TRUE(saved.message().starts_with("nacht_" + std::to_string(lowest) + "x60s.esq: ")) << saved.message();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nacht.esl")));
    // QDir::Files leaves out the folder made above, so nothing at all may be listed; Hidden brings
    // in temporary files whose names begin with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}
