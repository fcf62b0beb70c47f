/*
 * Holds the altitude curves to the night plan they are drawn beside. The first test plans a night,
 * hands the planned entries and the same site to the curve code and compares both results number
 * by number. The span and illumination tests use made-up samples instead, in which only the Sun's
 * altitude varies, so the expected minutes can be worked out by hand. The last test compares the
 * Moon's lit share with reference percentages.
 */
#include <gtest/gtest.h>

#include "catalogue/enrichment.h"
#include "planning/altitude_curves.h"
#include "planning/night_plan.h"
#include "support/plan_case.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// Built on first use and kept for the whole run, so the cases share one enrichment. Passing
// nullopt enriches without a data file.
const Catalog& catalog() {
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

// The pointers lead into `rows`, which must outlive them and must not grow meanwhile. The order is
// kept, so `curves.objects[r]` belongs to `rows[r]`.
std::vector<const CatalogEntry*> entries_of(const std::vector<ObjectRow>& rows) {
    std::vector<const CatalogEntry*> entries;
    for (const ObjectRow& row : rows) entries.push_back(&row.entry);
    return entries;
}

}  // namespace

// At the plan's samples the curves are the plan's numbers exactly: the Sun and Moon samples
// of the bar (also as scale_samples gives them) and every row's best altitude and Moon distance. Places with a fractional
// offset and the southern sky included.
TEST(AltitudeCurves, GridPointsEqualThePlanBitForBit) {
    struct Case {
        PlanCase criteria;
        year_month_day day;
    };
    const Case cases[] = {
        {PlanCase{}, year(2026) / 8 / 2},
        {PlanCase{-33.87, 151.21, 10.0, 20.0, 30.0, -12.0}, year(2026) / 6 / 21},
        {PlanCase{19.07, 72.88, 5.5, 30.0, 40.0, -18.0}, year(2027) / 1 / 15},
    };
    for (const Case& c : cases) {
        std::vector<ObjectRow> rows = night_plan(catalog(), c.day, c.criteria);
        ASSERT_FALSE(rows.empty());
        const std::vector<ScaleSample>& samples = *rows.front().visibility->scale_samples;
        // The whole day in 5-minute steps holds every 20-minute sample.
        AltitudeCurves curves = altitude_curves(c.day, c.criteria.site(), CurveSpan{}, DEFAULT_CURVE_STEP,
                                                entries_of(rows), 0);
        const std::vector<ScaleSample> own = scale_samples(c.day, c.criteria.site());
        // Fatal on purpose, because the loop below indexes both lists with one counter.
        ASSERT_EQ(own.size(), samples.size());
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(own[i].minute, samples[i].minute);
            // Exact equality of doubles, with no tolerance: a mere reordering of the arithmetic on
            // one side can already fail here.
            EXPECT_EQ(own[i].sun_altitude, samples[i].sun_altitude);
            EXPECT_EQ(own[i].moon_altitude, samples[i].moon_altitude);
        }
        for (const ScaleSample& s : samples) {
            // A minute becomes an index by dividing by the step, which works only because the span
            // starts at minute 0: minute 400 at step 5 is index 80. The assertion below proves the
            // mapping before values are compared.
            const size_t i = size_t(s.minute / DEFAULT_CURVE_STEP);
            ASSERT_EQ(curves.minutes[i], s.minute);
            EXPECT_EQ(curves.sun[i], s.sun_altitude) << s.minute;
            EXPECT_EQ(curves.moon[i], s.moon_altitude) << s.minute;
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            const Visibility& v = *rows[r].visibility;
            const size_t i = size_t(v.best_minute / DEFAULT_CURVE_STEP);
            EXPECT_EQ(curves.objects[r].altitude[i], v.best_altitude) << rows[r].entry.id;
            EXPECT_EQ(curves.objects[r].moon_distance[i], v.moon_distance) << rows[r].entry.id;
            // A third way to the same number, computed for a single minute without a curve.
            EXPECT_EQ(altitude_at_minute(c.day, c.criteria.site(), rows[r].entry, v.best_minute), v.best_altitude);
        }
    }
}

// From 400 in steps of 7, the 82nd step reaches 974; the next would be 981, past the end, so 980
// is added as a shorter last step.
TEST(AltitudeCurves, StepsCoverTheSpanAndEndOnItsLastMinute) {
    const CurveSpan span{400, 980};
    AltitudeCurves curves = altitude_curves(year(2026) / 8 / 2, Site{}, span, 7, {}, 0);
    EXPECT_EQ(curves.minutes.front(), 400);
    EXPECT_EQ(curves.minutes[1], 407);
    EXPECT_EQ(curves.minutes.back(), 980);
    EXPECT_EQ(curves.minutes[curves.minutes.size() - 2], 974);
    EXPECT_EQ(curves.sun.size(), curves.minutes.size());
}

TEST(AltitudeCurves, SpanIsTheNightBarsOrTheWholeDay) {
    std::vector<ScaleSample> samples;
    for (int m = 0; m < 1440; m += 20) samples.push_back({m, m >= 400 && m <= 980 ? -5.0 : 5.0, 0});
    EXPECT_EQ(curve_span(samples).first_minute, 400);
    EXPECT_EQ(curve_span(samples).last_minute, 980);
    // With the Sun up in every sample there is no night to find, and the span falls back to the
    // first and last sample. That ends at 1420, not at 1439.
    for (ScaleSample& s : samples) s.sun_altitude = 1;
    EXPECT_EQ(curve_span(samples).first_minute, 0);
    EXPECT_EQ(curve_span(samples).last_minute, 1420);
}

TEST(AltitudeCurves, IlluminationIsReadInTheMiddleOfTheDarkOrTheNight) {
    std::vector<ScaleSample> samples;
    for (int m = 0; m < 1440; m += 20) {
        // Day before 300 and after 1100, dark from 500 to 900, twilight between.
        double sun = m < 300 || m > 1100 ? 10.0 : m >= 500 && m <= 900 ? -20.0 : -5.0;
        samples.push_back({m, sun, 0});
    }
    EXPECT_EQ(illumination_minute(samples, -18), 700);
    // No sample is as low as −25, so the middle of the whole night counts instead of the dark
    // part. With no night at all, the last check expects the middle of all samples, (0 + 1420) / 2
    // = 710.
    EXPECT_EQ(illumination_minute(samples, -25), (300 + 1100) / 2.0);
    for (ScaleSample& s : samples) s.sun_altitude = 10;
    EXPECT_EQ(illumination_minute(samples, -18), 710);
}

// Reference values of a full ephemeris; the low-precision Moon stays within 2.5 points.
TEST(MoonIllumination, ReferenceValues) {
    struct Case {
        sys_seconds when;
        double percent;
    };
    const Case cases[] = {
        {sys_days(year(2026) / 1 / 3) + hours(22), 99.5},
        {sys_days(year(2026) / 3 / 19) + hours(1), 0.0},
        {sys_days(year(2026) / 8 / 2) + hours(22), 82.1},
        {sys_days(year(2026) / 12 / 24) + hours(20), 99.0},
        {sys_days(year(2027) / 6 / 10) + hours(23), 44.6},
    };
    for (const Case& c : cases) {
        const double jd = julian_day(time_point_cast<microseconds>(c.when));
        EXPECT_NEAR(100 * moon_illumination(jd), c.percent, 2.5) << c.percent;
    }
}
