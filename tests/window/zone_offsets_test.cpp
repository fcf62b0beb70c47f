// The form's time zone: evening offsets over the clock changes, the zoned requests and the
// year analysis with each night's own offset.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "planning/best_nights.h"
#include "planning/dates.h"
#include "planning/night_plan.h"
#include "session/plan_night.h"
#include "base/number_text.h"
#include "zones/zone_offsets.h"
#include "platform_zones.h"
#ifndef _WIN32
#include "support/guarded_fifo.h"
#endif
#include <QFile>
#include <QTemporaryDir>

using namespace zelvaro;
using namespace std::chrono;

namespace {

const Catalog& catalog() { return raw_catalog(); }

// The nights are shared on it, as on the program's pool.
WorkerPool& pool() {
    static WorkerPool workers(6);
    return workers;
}

PlanForm zoned_form(std::string zone, std::string date) {
    PlanForm form;
    form.zone = std::move(zone);
    form.date = std::move(date);
    form.utc_offset = "7.0";  // never the answer: the zone decides
    return form;
}

// Catalogue positions of the objects the night plan finds visible.
std::vector<std::size_t> visible_positions(const std::vector<ObjectRow>& rows) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < catalog().size(); ++i)
        for (const ObjectRow& row : rows)
            if (row.entry.id == catalog().at(i).id) positions.push_back(i);
    return positions;
}

}  // namespace

// The offset of 18:00 local time: a night with a clock change keeps its evening's offset.
TEST(ZoneOffsets, TheEveningsOffsetOverTheClockChanges) {
    struct Case { const char* zone; year_month_day day; double hours; };
    const Case cases[] = {
        {"Europe/Berlin", 2026y / March / 27, 1.0},     {"Europe/Berlin", 2026y / March / 28, 1.0},
        {"Europe/Berlin", 2026y / March / 29, 2.0},     {"Europe/Berlin", 2026y / October / 23, 2.0},
        {"Europe/Berlin", 2026y / October / 24, 2.0},   {"Europe/Berlin", 2026y / October / 25, 1.0},
        {"Australia/Sydney", 2026y / June / 21, 10.0},  {"Australia/Sydney", 2026y / December / 20, 11.0},
        {"Asia/Kolkata", 2026y / June / 21, 5.5},       {"Asia/Kolkata", 2026y / December / 20, 5.5},
        {"America/St_Johns", 2026y / January / 15, -3.5},
    };
    for (const Case& c : cases) {
        if (!zelvaro::testing::zone_known_here(c.zone)) continue;
        EXPECT_EQ(evening_offset(c.zone, c.day), c.hours) << c.zone << " " << iso_date(c.day);
        EXPECT_EQ(with_zone_offset(zoned_form(c.zone, iso_date(c.day)))->utc_offset, shortest_text(c.hours))
            << c.zone << " " << iso_date(c.day);
    }
    EXPECT_EQ(evening_offset("Mars/Olympus", 2026y / June / 21), std::nullopt);
}

TEST(ZoneOffsets, TheZonedFormAndItsFaults) {
    // "Fester Versatz" keeps what is typed, also when it is no number (the checks say so later).
    for (const char* typed : {"3.5", "zwei"}) {
        PlanForm fixed = zoned_form(FIXED_OFFSET_ZONE, "2026-12-20");
        fixed.utc_offset = typed;
        EXPECT_EQ(with_zone_offset(fixed)->utc_offset, typed);
    }
    Result<PlanForm> unknown = with_zone_offset(zoned_form("Mars/Olympus", "2026-12-20"));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.message(), "Unbekannte Zeitzone: „Mars/Olympus“.");
    EXPECT_EQ(unknown.kind(), ErrorKind::unknown_zone);
    // The zone is checked before the date; the night and the year say so alike.
    Result<PlanRequest> night = read_zoned_plan_request(zoned_form("Mars/Olympus", "2026-13-01"));
    EXPECT_EQ(night.message(), "Unbekannte Zeitzone: „Mars/Olympus“.");
    EXPECT_EQ(night.kind(), ErrorKind::unknown_zone);
    Result<YearRequest> year = read_zoned_year_request(zoned_form("Mars/Olympus", "2026-13-01"));
    EXPECT_EQ(year.message(), "Unbekannte Zeitzone: „Mars/Olympus“.");
    EXPECT_EQ(year.kind(), ErrorKind::unknown_zone);
    EXPECT_EQ(read_zoned_plan_request(zoned_form("", "2026-12-20")).message(), "Unbekannte Zeitzone: „“.");
    // A date that does not read is the date check's fault, as without a zone.
    PlanForm bad_date = zoned_form("Europe/Berlin", "2026-02-30");
    EXPECT_EQ(read_zoned_plan_request(bad_date).message(), read_plan_request(bad_date).message());
    EXPECT_EQ(read_zoned_plan_request(zoned_form("Europe/Berlin", "2026-12-20"))->site.utc_offset, 1.0);
    EXPECT_EQ(utc_offset_label(10.0), "UTC+10.0");
    EXPECT_EQ(utc_offset_label(5.5), "UTC+5.5");
    EXPECT_EQ(utc_offset_label(-3.5), "UTC−3.5");
    EXPECT_EQ(utc_offset_label(0.0), "UTC+0.0");
}

TEST(ZoneOffsets, TheYearRequestHoldsEveryNightsOffset) {
    Result<YearRequest> leap = read_zoned_year_request(zoned_form("Europe/Berlin", "2028-07-01"));
    ASSERT_TRUE(leap);
    ASSERT_EQ(leap->night_offsets.size(), 366u);
    EXPECT_EQ(leap->night_offsets.front(), 1.0);
    EXPECT_EQ(leap->night_offsets[181], 2.0);  // 1 July
    EXPECT_EQ(leap->night_offsets.back(), 1.0);
    EXPECT_TRUE(read_zoned_year_request(zoned_form(FIXED_OFFSET_ZONE, "2026-07-01"))->night_offsets.empty());
}

// With a zone the year is, night by night, the plans made with each night's offset; the ten
// picks carry their offsets. Berlin's whole-hour change shifts the night's grid by whole
// samples; Lord Howe Island's half hour moves the grid itself.
TEST(ZoneOffsets, TheYearOfAZoneIsTheNightPlansWithEachNightsOffset) {
    struct Case { const char* zone; const char* latitude; const char* longitude; double standard; int summer_nights; };
    for (const Case& c : {Case{"Europe/Berlin", "52.52", "13.405", 1.0, 210},  // 29 March … 24 October
                          Case{"Australia/Lord_Howe", "-31.55", "159.08", 10.5, 183}}) {
        SCOPED_TRACE(c.zone);
        PlanForm form = zoned_form(c.zone, "2026-08-02");
        form.latitude = c.latitude;
        form.longitude = c.longitude;
        Result<YearRequest> request = read_zoned_year_request(form);
        ASSERT_TRUE(request);
        const std::vector<NightCandidate> nights =
            year_candidates(catalog(), 2026, request->site, request->limits, pool(), 4, request->night_offsets);
        ASSERT_EQ(nights.size(), 365u);
        int summer = 0;
        for (std::size_t i = 0; i < nights.size(); ++i) {
            Site site = request->site;
            site.utc_offset = *evening_offset(c.zone, nights[i].day);
            summer += site.utc_offset != c.standard;
            EXPECT_EQ(nights[i].utc_offset, site.utc_offset);
            EXPECT_EQ(nights[i].objects.positions(),
                      visible_positions(night_plan(catalog(), nights[i].day, site, request->limits)))
                << iso_date(nights[i].day);
        }
        EXPECT_EQ(summer, c.summer_nights);
        Result<BestNights> best = analyse_year(catalog(), *request, {});
        ASSERT_TRUE(best);
        for (const NightRow& row : best->rows)
            EXPECT_EQ(row.utc_offset_hours, evening_offset(c.zone, row.night)) << iso_date(row.night);
    }
}

// "Fester Versatz" is the year analysis of one offset, exactly as before.
TEST(ZoneOffsets, TheFixedOffsetYearIsTheOneOffsetYear) {
    PlanForm form = zoned_form(FIXED_OFFSET_ZONE, "2026-08-02");
    form.utc_offset = "2.0";
    for (bool coverage_first : {true, false}) {
        BestNightsOptions options;
        options.coverage_first = coverage_first;
        Result<BestNights> zoned = analyse_year(catalog(), *read_zoned_year_request(form), options);
        BestNights plain = select_best_nights(catalog(), 2026, Site{}, Limits{}, options);
        ASSERT_TRUE(zoned);
        EXPECT_EQ(zoned->coverage, plain.coverage);
        ASSERT_EQ(zoned->rows.size(), plain.rows.size());
        for (std::size_t i = 0; i < plain.rows.size(); ++i) {
            EXPECT_EQ(zoned->rows[i].night, plain.rows[i].night);
            EXPECT_EQ(zoned->rows[i].visible_count, plain.rows[i].visible_count);
            EXPECT_EQ(zoned->rows[i].coverage, plain.rows[i].coverage);
            EXPECT_EQ(zoned->rows[i].utc_offset_hours, 2.0);
        }
    }
}

TEST(ZoneOffsets, TheZoneTableOfTheSystemElseTheShippedCopy) {
    const std::string assets = ZELVARO_SOURCE_DIR "/assets";
    for (const std::vector<ZoneLocation>& table :
         {load_zone_table("/nonexistent"), load_zone_table(assets, "/nonexistent/zone1970.tab")}) {
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(nearest_zone(table, 38.88, -6.97, "es"), "Europe/Madrid");
        EXPECT_EQ(nearest_zone(table, 38.88, -6.97, ""), "Europe/Lisbon");
        EXPECT_EQ(nearest_zone(table, -33.87, 151.21, "au"), "Australia/Sydney");
    }
    EXPECT_TRUE(load_zone_table("/nonexistent", "/nonexistent/zone1970.tab").empty());
}

// A table of 35 MB took 485 MB, /dev/zero all memory: what is over 1 MB or no regular file
// is not read, and the shipped copy serves instead.
TEST(ZoneOffsets, AnOverlongTableOrNoFileIsNotRead) {
    const std::string assets = ZELVARO_SOURCE_DIR "/assets";
    QTemporaryDir dir;
    QFile shipped(QString::fromStdString(assets + "/zone1970.tab"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray table = shipped.readAll();
    // Rows for a Madrid in Lisbon's place; within the limit they are read.
    const QByteArray moved = "ES\t+3843-00908\tEurope/Madrid\n";
    for (const auto& [size, read] : {std::pair{qint64(1000 * 1000), true}, {qint64(1000 * 1000 + 1), false}}) {
        QFile file(dir.filePath("zone1970.tab"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray rows = moved.repeated(int(size / moved.size()) + 1).left(size - 1) + "\n";
        file.write(rows.left(rows.lastIndexOf('\n', size - 2) + 1).leftJustified(int(size), '\n'));
        file.close();
        ASSERT_EQ(QFileInfo(file).size(), size);
        const auto loaded = load_zone_table(assets, file.fileName().toStdString());
        EXPECT_EQ(nearest_zone(loaded, 38.72, -9.14, "pt"), read ? "Europe/Madrid" : "Europe/Lisbon") << size;
    }
#ifndef _WIN32
    for (const char* device : {"/dev/zero", "/dev/null"})
        EXPECT_EQ(nearest_zone(load_zone_table(assets, device), 38.72, -9.14, "pt"), "Europe/Lisbon") << device;
    zelvaro::testing::GuardedFifo fifo(dir.filePath("zone.fifo").toStdString(), moved.toStdString());
    ASSERT_TRUE(fifo.made());
    EXPECT_EQ(nearest_zone(load_zone_table(assets, fifo.path().string()), 38.72, -9.14, "pt"), "Europe/Lisbon");
    EXPECT_FALSE(fifo.was_opened());
#endif
}
