/*
 * Checks how horizon profiles are read from text, looked up by azimuth and applied to plans. The
 * reader's tests feed short texts to read_horizon and compare points, counters and messages; the
 * lookup tests compare altitudes, segments and sines with values worked out in the test itself.
 * The later tests put a profile into Limits and hold the night plan, the year analysis and the
 * chart against one another, so a rule changed in one and not in the others fails here. They share
 * the garden profile, with or without a roof, held as a shared pointer to const.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <latch>
#include <sstream>
#include <thread>

#include "catalogue/catalog.h"
#include "exports/json.h"
#include "exports/record_json.h"
#include "planning/altitude_chart.h"
#include "planning/ephemeris.h"
#include "planning/horizon.h"
#include "planning/night_plan.h"
#include "planning/sky_samples.h"
#include "planning/year_candidates.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// Binary mode hands line ends and bytes to the reader as they are on disk. A file that cannot be
// opened gives an empty text, which read_horizon refuses for having fewer than two points.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Result is unwrapped without a check, so the text must hold a valid profile; texts that
// should fail go to read_horizon directly. The shared pointer is the form in which Limits takes a
// horizon.
std::shared_ptr<const Horizon> horizon_of(std::string_view text, std::string_view name = "h.txt") {
    return std::make_shared<const Horizon>(read_horizon(text, name).value().horizon);
}

std::shared_ptr<const Horizon> garden() {
    // The static is filled on the first call, so the tests that use the garden read the file once
    // and share one immutable profile.
    static const std::shared_ptr<const Horizon> h =
        horizon_of(read_file(ZELVARO_TEST_DATA "/horizon/garden.txt"), "garden.txt");
    return h;
}

// The garden with a balcony roof at 50° over the south.
std::shared_ptr<const Horizon> roofed_garden() {
    std::string text = read_file(ZELVARO_TEST_DATA "/horizon/garden.txt");
    // The lines go at the end because the last line of a repeated azimuth wins: a garden point at
    // one of these degrees gets the floor 10 and the roof 50. Points without a roof count as 90,
    // so the roof slopes down to 50 from the neighbouring points on either side.
    for (int azimuth = 150; azimuth <= 210; ++azimuth) text += std::to_string(azimuth) + " 10 50\n";
    static const std::shared_ptr<const Horizon> h = horizon_of(text);
    return h;
}

HorizonPoint at(double azimuth, double altitude, std::optional<double> upper = std::nullopt) {
    return {azimuth, altitude, upper};
}

// Writing the whole plan as JSON lets one string comparison cover every exported value of two
// plans.
std::string plan_json(year_month_day day, const Site& site, const Limits& limits) {
    return write_json(to_json(night_plan(raw_catalog(), day, site, limits)));
}

}  // namespace

// "90,5 25" is most likely azimuth 90.5 and altitude 25 with a German decimal comma. N.I.N.A.
// splits it into three columns and leaves the line out; so does the reader, and it says so with
// the line, as it names the first lines of the other kinds it leaves out.
TEST(HorizonFile, ALineWithADecimalCommaIsLeftOutAsNinaLeavesItOut) {
    Result<HorizonFile> file = read_horizon("0 10\n90,5 25\n# Kommentar\n180 30\n7S 20\n12,5\t40\n9 9 9 9\n", "h.txt");
    ASSERT_TRUE(file) << file.message();
    // The point at 360° is not in the text: the reader closes the circle by repeating the one at
    // 0°.
    EXPECT_EQ(file->horizon.points(), (std::vector<HorizonPoint>{at(0, 10), at(180, 30), at(360, 10)}));
    EXPECT_EQ(file->decimal_comma_lines, 2);
    EXPECT_EQ(file->decimal_comma_line_numbers, (std::vector<int>{2, 6}));
    EXPECT_EQ(file->first_decimal_comma_line, "90,5 25");
    EXPECT_EQ(file->skipped_lines, 2);
    EXPECT_EQ(file->skipped_line_numbers, (std::vector<int>{5, 7}));
    // A file of nothing else names the line that has it.
    EXPECT_EQ(read_horizon("90,5 25\n", "h.txt").message(),
              "Die Horizontdatei „h.txt“ hat in Zeile 1 ein Dezimalkomma (Dezimalzahlen bitte mit Punkt).");
}

TEST(HorizonFile, ReadsWhatImagersKeep) {
    struct Case {
        const char* what;
        const char* name;
        const char* text;
        std::vector<HorizonPoint> points;  // after sorting and filling the seam
        int skipped = 0;
        int out_of_range = 0;
    };
    // In the third case the four skipped lines are the heading, "1 2 3 4", "5" and "10 1e1x"; the
    // three out of range are those with 400, 1e400 and -91. "12,5 30" is a decimal comma line and
    // so raises neither number.
    const Case cases[] = {
        {"blanks, tabs, commas and semicolons in any mix", "h.txt", "0 10\n90\t20\n180,30\n270 ;, \t40\n",
         {at(0, 10), at(90, 20), at(180, 30), at(270, 40), at(360, 10)}},
        {"comments, blank lines, CRLF and a byte order mark", "h.csv",
         "\xEF\xBB\xBF# Garten\r\n\r\n  # eingerückt\r\n0 10\r\n   \r\n180 30\r\n",
         {at(0, 10), at(180, 30), at(360, 10)}},
        {"lines with other than two numbers are counted, and those out of range apart", "h.txt",
         "Azimut Höhe\n0 10\n1 2 3 4\n5\n90 20\n12,5 30\n10 1e1x\n400 10\n10 1e400\n20 5 -91\n",
         {at(0, 10), at(90, 20), at(360, 10)}, 4, 3},
        {"commas alone separate: three numbers are a roof", "h.txt", "0,10\n90,5,25\n",
         {at(0, 10), at(90, 5, 25), at(360, 10)}},
        {"a repeated azimuth: the last wins", "h.txt", "0 10\n90 20\n180 15\n90 25\n",
         {at(0, 10), at(90, 25), at(180, 15), at(360, 10)}},
        {"0° missing takes 360°", "h.txt", "90 20\n360 15\n", {at(0, 15), at(90, 20), at(360, 15)}},
        {"360° missing takes 0°", "h.txt", "180 30\n0 12\n", {at(0, 12), at(180, 30), at(360, 12)}},
        {"both missing: the point nearest the seam, here at 355°", "h.txt", "10 11\n180 30\n355 14\n",
         {at(0, 14), at(10, 11), at(180, 30), at(355, 14), at(360, 14)}},
        {"both missing: the point nearest the seam, here at 3°", "h.txt", "3 11\n180 30\n350 14\n",
         {at(0, 11), at(3, 11), at(180, 30), at(350, 14), at(360, 11)}},
        {"a third number is a roof", "h.txt", "0 5 40\n180 0 60\n",
         {at(0, 5, 40), at(180, 0, 60), at(360, 5, 40)}},
        {".hpts: [altitude, azimuth] pairs", "balkon.hpts", "[[10, 0], [20, 90.5],\n [15, 270]]",
         {at(0, 10), at(90.5, 20), at(270, 15), at(360, 10)}},
        {".hpts in capitals, blank array members spread over lines", "BALKON.HPTS", "[\n  [ 0 , 180 ] ,\n  [45,360]\n]\n",
         {at(0, 45), at(180, 0), at(360, 45)}},
    };
    for (const Case& c : cases) {
        // The ending of the name picks the format, in capitals or not: .hpts has the altitude
        // first, the other texts have the azimuth first. A case with the wrong name would swap its
        // two numbers.
        Result<HorizonFile> file = read_horizon(c.text, c.name);
        // ASSERT leaves the test at the first case that cannot be read, because the checks below
        // need a file to look into.
        ASSERT_TRUE(file.ok()) << c.what << ": " << file.message();
        EXPECT_EQ(file->horizon.points(), c.points) << c.what;
        EXPECT_EQ(file->skipped_lines, c.skipped) << c.what;
        EXPECT_EQ(file->out_of_range_lines, c.out_of_range) << c.what;
        // What the settings keep reads back as the same profile.
        EXPECT_EQ(Horizon::from_points(file->horizon.points(), c.name)->points(), c.points) << c.what;
    }
}

TEST(HorizonFile, RefusesWhatGivesNoProfileAndSaysWhere) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // The message depends on what was left after reading. With no point at all it names the first
    // bad line; with one point it says that two are needed and adds the bad line, if there is one.
    // "90 10" and "90 20" share an azimuth and so make one point. An .hpts file is stricter: text
    // after two good pairs refuses it, and its altitudes start at 0° instead of −90°.
    const Case cases[] = {
        {"h.txt", "# nur Text\n\nAzimut Höhe\n0 10 20 30\n", "Die Horizontdatei „h.txt“ hat in Zeile 3 keine zwei Zahlen."},
        {"h.txt", "0 10\n", "Die Horizontdatei „h.txt“ enthält weniger als zwei Punkte."},
        {"h.txt", "90 10\n90 20\nfoo\n", "Die Horizontdatei „h.txt“ enthält weniger als zwei Punkte; Zeile 3 hat keine zwei "
                                       "Zahlen."},
        {"h.txt", "0 10\n180 nan\n", "Die Horizontdatei „h.txt“ enthält weniger als zwei Punkte; Zeile 2 hat keine zwei "
                                     "Zahlen."},
        {"h.txt", "# Garten\n400 10\n0 10\n", "Die Horizontdatei „h.txt“ enthält weniger als zwei Punkte; Zeile 2 hat eine "
                                             "Zahl außerhalb des Bereichs (Azimut 0° bis 360°, Höhe −90° bis 90°)."},
        {"h.txt", "400 10\n180 1e400\n", "Die Horizontdatei „h.txt“ hat in Zeile 1 eine Zahl außerhalb des Bereichs (Azimut "
                                         "0° bis 360°, Höhe −90° bis 90°)."},
        {"h.txt", "", "Die Horizontdatei „h.txt“ enthält weniger als zwei Punkte."},
        {"b.hpts", "[]", "Die Horizontdatei „b.hpts“ enthält weniger als zwei Punkte."},
        {"b.hpts", "[\n [10, 0],\n [95, 90]\n]", "Die Horizontdatei „b.hpts“ hat in Zeile 3 eine Zahl außerhalb des "
                                                 "Bereichs (Höhe 0° bis 90°, Azimut 0° bis 360°)."},
        {"b.hpts", "[\n [10, 0],\n [1e3000000, 90]\n]", "Die Horizontdatei „b.hpts“ hat in Zeile 3 eine Zahl außerhalb "
                                                       "des Bereichs (Höhe 0° bis 90°, Azimut 0° bis 360°)."},
        {"b.hpts", "[[10, -1], [20, 90]]", "Die Horizontdatei „b.hpts“ hat in Zeile 1 eine Zahl außerhalb des "
                                           "Bereichs (Höhe 0° bis 90°, Azimut 0° bis 360°)."},
        {"b.hpts", "[\n [10, 0],\n [20 90]\n]", "Die Horizontdatei „b.hpts“ ist in Zeile 3 keine Liste von [Höhe, "
                                                "Azimut]-Paaren."},
        {"b.hpts", "[[10, 0], [20, 90]]\n\n{}", "Die Horizontdatei „b.hpts“ ist in Zeile 3 keine Liste von [Höhe, "
                                                "Azimut]-Paaren."},
        {"b.hpts", "0 10\n90 20\n", "Die Horizontdatei „b.hpts“ ist in Zeile 1 keine Liste von [Höhe, Azimut]-Paaren."},
    };
    for (const Case& c : cases) {
        Result<HorizonFile> file = read_horizon(c.text, c.name);
        // A text that is accepted has no error to look at, so the test stops here before asking
        // for kind and message.
        ASSERT_FALSE(file.ok()) << c.text;
        EXPECT_EQ(file.kind(), ErrorKind::invalid_horizon) << c.text;
        EXPECT_EQ(file.message(), c.message) << c.text;
    }
}

TEST(HorizonFile, TheGardenOfTheBenchmarks) {
    Result<HorizonFile> file = read_horizon(read_file(ZELVARO_TEST_DATA "/horizon/garden.txt"), "garden.txt");
    ASSERT_TRUE(file.ok()) << file.message();
    // This counts the points in the file, so the one added at 360° is not in it, while the size
    // below includes it.
    EXPECT_EQ(file->points_read, 360);
    EXPECT_EQ(file->horizon.points().size(), 361u);  // and 360° from 0°
    EXPECT_EQ(file->skipped_lines, 0);
    // The chart test further down relies on these two bounds when it checks the horizon under its
    // curves.
    EXPECT_EQ(file->horizon.lowest(), 10.0);
    EXPECT_EQ(file->horizon.highest(), 35.0);
}

TEST(Horizon, IsLinearInAzimuthModulo360) {
    // The point at 90° has no roof and counts as 90 there, so the roof is a line through 40, 90,
    // 60 and, at the seam, 40 again.
    std::shared_ptr<const Horizon> h = horizon_of("0 10 40\n90 30\n270 20 60\n");
    struct Case {
        double azimuth, altitude, upper;
    };
    // At 45°, halfway from 0° to 90°, the floor is (10 + 30) / 2 = 20 and the roof (40 + 90) / 2 =
    // 65. Azimuths outside the circle are wrapped first: −45 is 315, 405 is 45, and 719.5 is
    // 359.5, half a degree before the seam on the 90° long segment from 270° to 360°.
    for (Case c : {Case{0, 10, 40}, Case{45, 20, 65}, Case{90, 30, 90}, Case{180, 25, 75}, Case{315, 15, 50},
                   Case{360, 10, 40}, Case{-45, 15, 50}, Case{405, 20, 65}, Case{719.5, 10 + 0.5 * 10 / 90, 40 + 0.5 * 20 / 90}}) {
        EXPECT_NEAR(h->altitude_at(c.azimuth), c.altitude, 1e-12) << c.azimuth;
        EXPECT_NEAR(h->upper_at(c.azimuth), c.upper, 1e-12) << c.azimuth;
    }
    EXPECT_EQ(h->altitude_at(90), 30.0);  // a point's own value exactly
    EXPECT_TRUE(h->has_upper());
    EXPECT_EQ(h->highest(), 30.0);
    EXPECT_EQ(h->lowest(), 10.0);
    // The lowest roof is the 40 at the seam; the missing roof at 90° does not lower it.
    EXPECT_EQ(h->lowest_upper(), 40.0);
    // The garden's own points come back exactly, and between them lies the line.
    for (const HorizonPoint& p : garden()->points()) EXPECT_EQ(garden()->altitude_at(p.azimuth), p.altitude);
    EXPECT_NEAR(garden()->altitude_at(0.5), (garden()->points()[0].altitude + garden()->points()[1].altitude) / 2, 1e-12);
}

// The segment each azimuth falls in, and the bounds the visibility test takes from it, for
// points at whole and broken degrees, a roof, and points given out of order.
TEST(Horizon, EachAzimuthFindsItsSegmentAndItsBounds) {
    const std::vector<std::vector<HorizonPoint>> profiles = {
        {{0, 10}, {90, 25}, {180, 5}, {270, 15}, {360, 10}},
        {{0.5, 3}, {10.25, 40}, {10.75, 2}, {200, -5}, {359.5, 12}},
        {{0, 5, 40.0}, {45.5, 20}, {180, 0, 60.0}, {359.9, 5, 35.0}},
        {{180, 30}, {0, 12}, {90, 8}, {90, 18}, {300.5, 4}},  // out of order, 90° twice
    };
    auto sine = [](double degrees) { return std::sin(radians(degrees)); };
    for (const std::vector<HorizonPoint>& given : profiles) {
        const Horizon h = Horizon::from_points(given, "h.txt").value();
        const std::vector<HorizonPoint>& p = h.points();
        // Steps of 1/8 degree are exact in binary, so the sum does not drift and azimuths such as
        // 10.25, 45.5 and 300.5 are hit exactly. Those are the places where one segment gives way
        // to the next.
        for (double azimuth = 0; azimuth < 360; azimuth += 0.125) {
            // A plain walk gives the segment to compare with: the last point at or before the
            // azimuth starts it, so in the first profile 90° belongs to segment 1 and 89.875° to
            // segment 0. The walk ends because the last point is at 360°, above every azimuth
            // asked.
            std::size_t expected = 0;
            while (p[expected + 1].azimuth <= azimuth) ++expected;
            ASSERT_EQ(h.segment_of(azimuth), expected) << azimuth;
            ASSERT_EQ(h.segment_of(azimuth + 360), expected) << azimuth;
            const HorizonPoint& a = p[expected];
            const HorizonPoint& b = p[expected + 1];
            // The bounds are sines of altitudes, not degrees. The sine rises all the way from −90°
            // to 90°, so an object whose sine is below low is under the whole segment and one at
            // or above high clears it; between the two the exact line decides.
            const Horizon::SegmentSines& bounds = h.sines_at(azimuth);
            EXPECT_EQ(bounds.low, sine(std::min(a.altitude, b.altitude))) << azimuth;
            EXPECT_EQ(bounds.high, sine(std::max(a.altitude, b.altitude))) << azimuth;
            // A point without a roof counts as 90° here too, so a segment with no roof at either
            // end has both upper bounds at the sine of 90°.
            EXPECT_EQ(bounds.upper_low, sine(std::min(a.upper.value_or(90), b.upper.value_or(90)))) << azimuth;
            EXPECT_EQ(bounds.upper_high, sine(std::max(a.upper.value_or(90), b.upper.value_or(90)))) << azimuth;
        }
    }
}

// The lookup tables are built on first use; the night plan's workers may all ask at once, on
// the horizon and on copies of it, and each must find the tables whole.
TEST(Horizon, ThreadsThatUseAFreshHorizonAtOnceFindTheSameSegments) {
    const std::vector<HorizonPoint> given = {{0, 5, 40.0}, {45.5, 20}, {180, 0, 60.0}, {359.9, 5, 35.0}};
    const Horizon built = Horizon::from_points(given, "h.txt").value();
    std::vector<std::size_t> expected;
    // The expected segments come from a horizon that this thread alone has asked, before any
    // worker exists.
    for (double azimuth = 0; azimuth < 360; azimuth += 0.25) expected.push_back(built.segment_of(azimuth));
    for (int round = 0; round < 20; ++round) {
        // A horizon can be asked for the first time only once, so each round needs a new one to
        // bring the threads together at that moment.
        const Horizon fresh = Horizon::from_points(given, "h.txt").value();
        // The copy is taken before any lookup, so the original has no tables yet that it could
        // pass on.
        const Horizon copy = fresh;
        // The eight lists exist before the threads start and each worker writes to its own, so
        // they need no lock.
        std::vector<std::vector<std::size_t>> found(8);
        std::vector<std::thread> workers;
        // The count must equal the number of workers: with fewer arrivals than the latch expects,
        // all of them would wait for good.
        std::latch start(std::ptrdiff_t(found.size()));
        for (std::size_t w = 0; w < found.size(); ++w)
            workers.emplace_back([&, w] {
                start.arrive_and_wait();  // all ask at the same moment
                const Horizon& h = w % 2 ? copy : fresh;
                for (double azimuth = 0; azimuth < 360; azimuth += 0.25) {
                    found[w].push_back(h.segment_of(azimuth));
                    // The profile has the segments 0 to 3, so 999 matches no expected value. A
                    // wrong sine thus shows up in the comparison after the join, and the workers
                    // need no test macros of their own.
                    if (h.sines_at(azimuth).low != built.sines_at(azimuth).low) found[w].back() = 999;
                }
            });
        for (std::thread& t : workers) t.join();
        for (const std::vector<std::size_t>& segments : found) ASSERT_EQ(segments, expected);
    }
}

TEST(Horizon, AzimuthCountsFromNorthThroughEast) {
    // An object on the celestial equator seen from the equator: rising due east, setting due west.
    CatalogEntry equator{};
    equator.ra = 0, equator.dec = 0;
    SinCos on_equator = sin_cos_degrees(0);
    // The object is prepared for one latitude, and azimuth_of must get the sine and cosine of that
    // same latitude.
    SkyObject o = prepare_object(equator, on_equator);
    struct Case {
        double lst, azimuth;
    };
    // The hour angle is the sidereal time less the right ascension. With the latter at 0, −90 is a
    // quarter turn before culmination, due east at 90°, and 90 is a quarter turn after it, due
    // west at 270°.
    for (Case c : {Case{-90, 90}, Case{90, 270}}) {
        SinCos lst = sin_cos_degrees(c.lst);
        EXPECT_NEAR(azimuth_of(o, lst.cos, lst.sin, on_equator), c.azimuth, 1e-9) << c.lst;
    }
    // From Berlin, M13 culminates in the south and a pole star stands in the north.
    SinCos berlin = sin_cos_degrees(52.52);
    // The catalogue is in the order of the Messier numbers from M1 on, so M13 stands at position
    // 12.
    CatalogEntry m13 = raw_catalog().at(12), polar{};
    polar.ra = 37.95, polar.dec = 89.26;
    // Sidereal time equal to the right ascension means an hour angle of 0, the moment of
    // culmination.
    SinCos culmination = sin_cos_degrees(m13.ra);
    EXPECT_NEAR(azimuth_of(prepare_object(m13, berlin), culmination.cos, culmination.sin, berlin), 180.0, 1e-9);
    // The cosine 1 and sine 0 stand for sidereal time 0. The star is 0.74° from the pole, which at
    // this latitude moves its azimuth by at most about 1.2° to either side of north, so both ends
    // of the circle must be allowed.
    double pole = azimuth_of(prepare_object(polar, berlin), 1, 0, berlin);
    EXPECT_TRUE(pole < 1.5 || pole > 358.5) << pole;
}

TEST(Horizon, AFlatHorizonAtHIsTheMinimumAltitudeH) {
    WorkerPool pool(3);
    for (double h : {25.0, 12.5, 40.0}) {
        // The minimum altitude is 0 so that the horizon alone does the limiting. Two points of
        // equal height make it flat all round, as the seam repeats the one at 0°.
        Limits flat{.min_altitude = 0, .horizon = horizon_of("0 " + std::to_string(h) + "\n180 " + std::to_string(h))};
        Limits limit{.min_altitude = h};
        for (year_month_day day : {year(2026) / 8 / 2, year(2026) / 12 / 21, year(2027) / 3 / 20})
            EXPECT_EQ(plan_json(day, Site{}, flat), plan_json(day, Site{}, limit)) << h << " " << int(unsigned(day.day()));
        std::vector<NightCandidate> a = year_candidates(raw_catalog(), 2026, Site{}, flat, pool, 4);
        std::vector<NightCandidate> b = year_candidates(raw_catalog(), 2026, Site{}, limit, pool, 4);
        // The catalogue positions of each night must agree, not just their number, since two
        // different sets can be equally large.
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].objects.positions(), b[i].objects.positions()) << h << " " << i;
    }
}

TEST(Horizon, EveryVisibleSampleClearsTheHorizonAndStaysUnderTheRoof) {
    // The garden with a roof over the south: no planned best time may break either limit.
    const Site site;
    // The added strip has its floor at 10°, below the minimum altitude of 15°, so in the south
    // both limits apply at once.
    const Limits c{.min_altitude = 15, .horizon = roofed_garden()};
    size_t rows = 0;
    for (year_month_day day : {year(2026) / 1 / 15, year(2026) / 4 / 15, year(2026) / 8 / 2, year(2026) / 10 / 15}) {
        SinCos latitude = sin_cos_degrees(site.latitude);
        for (const ObjectRow& row : night_plan(raw_catalog(), day, site, c)) {
            const Visibility& v = *row.visibility;
            // The samples are SAMPLE_STEP minutes apart from the start of the night, so the
            // division turns a minute into its index: with steps of 20, minute 640 is sample 32.
            const ScaleSample& best = (*v.scale_samples)[size_t(v.best_minute / SAMPLE_STEP)];
            Instant when = night_start(day, site.utc_offset) + minutes(best.minute);
            SinCos turn = sin_cos_degrees(lst_degrees(julian_day(when), site.longitude));
            // The azimuth is worked out anew from the instant and the site, so the check does not
            // lean on one the plan may have used. The latitude must be the one the object is
            // prepared with.
            double azimuth = azimuth_of(prepare_object(row.entry, latitude), turn.cos, turn.sin, latitude);
            EXPECT_GE(v.best_altitude, c.horizon->altitude_at(azimuth)) << row.entry.id;
            EXPECT_LE(v.best_altitude, c.horizon->upper_at(azimuth)) << row.entry.id;
            ++rows;
        }
    }
    // Without a least number of rows, empty plans would pass the loop unchecked.
    EXPECT_GT(rows, 40u);
}

TEST(Horizon, TheYearAnalysisIsTheNightPlansNightByNight) {
    WorkerPool pool(4);
    struct Case {
        Site site;
        Limits limits;
    };
    // The third case moves to the southern hemisphere and another offset from UTC and adds the
    // Moon rule by phase, so the two calculations must agree on more than the horizon.
    const Case cases[] = {
        {{}, {.horizon = garden()}},
        {{}, {.min_altitude = 5, .horizon = roofed_garden()}},
        {{.latitude = -33.87, .longitude = 151.21, .utc_offset = 10},
         {.min_altitude = 0, .horizon = garden(), .moon_phase_width = 7.0}},
    };
    for (const Case& c : cases) {
        std::vector<NightCandidate> year = year_candidates(raw_catalog(), 2028, c.site, c.limits, pool, 5);
        // 2028 is a leap year, so 29 February must be among the nights.
        ASSERT_EQ(year.size(), 366u);
        size_t fewer = 0;
        for (const NightCandidate& night : year) {
            std::vector<size_t> planned;
            for (const ObjectRow& row : night_plan(raw_catalog(), night.day, c.site, c.limits))
                planned.push_back(size_t(messier_number(row.entry.id) - 1));
            // The plan's rows are not in catalogue order, so their positions are sorted before
            // they are compared with the year's.
            std::sort(planned.begin(), planned.end());
            ASSERT_EQ(night.objects.positions(), planned) << int(unsigned(night.day.day())) << "."
                                                          << unsigned(night.day.month());
            Limits flat = c.limits;
            // Only this copy of the limits lets go of the horizon; the case keeps its own pointer
            // for the following nights.
            flat.horizon.reset();
            // The comparison adds 1 for a night on which the same plan without the horizon shows
            // more objects.
            fewer += night_plan(raw_catalog(), night.day, c.site, flat).size() > planned.size();
        }
        EXPECT_GT(fewer, 50u);  // the horizon does hide objects
    }
}

TEST(Horizon, TheChartDrawsItUnderEachCurveAndTheBestTimesClearIt) {
    const year_month_day day = year(2026) / 8 / 2;
    const Limits c{.horizon = garden()};
    std::vector<ObjectRow> rows = night_plan(raw_catalog(), day, Site{}, c);
    // There must be enough rows to fill the chart, because the number of curves is compared with
    // the chart's maximum below.
    ASSERT_GE(rows.size(), 8u);
    std::vector<const ObjectRow*> shown;
    // These pointers lead into rows, so that vector must stay unchanged while the charts are made.
    for (const ObjectRow& row : rows) shown.push_back(&row);
    // The step of the plan's own samples puts a chart point at each best minute. With a coarser
    // step the check inside the loop could pass over it and never run.
    AltitudeChart chart = altitude_chart(shown, day, Site{}, c, SAMPLE_STEP);
    EXPECT_TRUE(chart.has_horizon);
    ASSERT_EQ(chart.curves.size(), MAX_CHART_OBJECTS);
    for (const ChartCurve& curve : chart.curves) {
        ASSERT_EQ(curve.horizon.size(), curve.points.size()) << curve.id;
        for (size_t k = 0; k < curve.points.size(); ++k) {
            EXPECT_GE(curve.horizon[k], 10.0);
            EXPECT_LE(curve.horizon[k], 35.0);
            // The plan's best time is a visible sample: there the curve stands above its band.
            if (curve.points[k].minute == curve.best.minute) {
                EXPECT_EQ(curve.points[k].altitude, curve.best.altitude) << curve.id;
                EXPECT_GE(curve.points[k].altitude, curve.horizon[k]) << curve.id;
            }
        }
    }
    // Without a horizon the chart has none.
    AltitudeChart flat = altitude_chart(shown, day, Site{}, Limits{}, SAMPLE_STEP);
    EXPECT_FALSE(flat.has_horizon);
    for (const ChartCurve& curve : flat.curves) EXPECT_TRUE(curve.horizon.empty());
}
