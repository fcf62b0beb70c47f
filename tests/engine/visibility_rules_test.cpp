#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/catalog.h"
#include "planning/dates.h"
#include "planning/night_plan.h"
#include "planning/visibility_pass.h"
#include "support/plan_case.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// Rules the program does not have, each leaning on another part of the kernel: a rule
// without bounds, a sample-wide verdict that holds for many samples, and a bound above the
// altitude limit that sets objects aside.
class RisingOnly final : public EachObjectRule<RisingOnly> {
public:
    bool admits(const SkyObject& o, const SkySample& s, double, const SampleVerdict&) const {
        return std::sin(radians(s.lst - o.entry->ra)) < 0;  // east of the meridian
    }
};

class BeforeMinute final : public EachObjectRule<BeforeMinute> {
public:
    explicit BeforeMinute(int minute) : minute_(minute) {}
    SampleVerdict at_sample(SampleView& s) const override {
        int last_before = (minute_ - 1) / SAMPLE_STEP;
        if (s.values().minute < minute_) return {SampleVerdict::all, last_before};
        return {SampleVerdict::none, LAST_SAMPLE};
    }
    bool admits(const SkyObject&, const SkySample&, double, const SampleVerdict&) const { return false; }

private:
    int minute_;
};

class HigherFloor final : public EachObjectRule<HigherFloor> {
public:
    HigherFloor(double degrees, double latitude) : degrees_(degrees), latitude_(sin_cos_degrees(latitude)) {}
    double lowest_sine() const override { return std::sin(radians(degrees_)) - DECISION_BAND; }
    bool admits(const SkyObject& o, const SkySample& s, double, const SampleVerdict&) const {
        return exact_altitude(o, s, latitude_) >= degrees_;
    }

private:
    double degrees_;
    SinCos latitude_;
};

struct Case {
    std::string name;
    year_month_day day;
    PlanCase criteria;
    std::vector<std::shared_ptr<const ObjectRule>> extra;
    std::vector<std::shared_ptr<const SampleRule>> extra_sample_rules = {};
};

std::vector<SkySample> full_night(year_month_day day, const PlanCase& c) {
    Instant start = night_start(day, c.utc_offset);
    std::vector<SkySample> sky;
    for (int m = 0; m < SAMPLE_COUNT * SAMPLE_STEP; m += SAMPLE_STEP)
        sky.push_back(sky_sample(start + minutes(m), m, c.longitude, sin_cos_degrees(c.latitude)));
    return sky;
}

}  // namespace

// The kernel with its bounds against the rules asked one by one at every sample.
TEST(VisibilityRules, AnAddedRuleHoldsInThePlanAndTheYearAnalysisAlike) {
    const std::vector<Case> cases = {
        {"Berlin, rising only", year(2026) / 8 / 2, PlanCase{}, {std::make_shared<RisingOnly>()}},
        {"Berlin in winter, before 03:00", year(2026) / 12 / 21, PlanCase{}, {std::make_shared<BeforeMinute>(900)}},
        {"Berlin, 50° floor", year(2026) / 8 / 2, PlanCase{}, {std::make_shared<HigherFloor>(50, 52.52)}},
        {"Polar night, all three", year(2026) / 12 / 21, PlanCase{.latitude = 78.22, .longitude = 15.65, .utc_offset = 1},
         {std::make_shared<HigherFloor>(30, 78.22), std::make_shared<RisingOnly>(), std::make_shared<BeforeMinute>(1000)}},
        {"Equator, Moon close", year(2026) / 3 / 3, PlanCase{.latitude = 0, .longitude = -78.47, .utc_offset = -5,
                                                             .min_moon_distance = 60},
         {std::make_shared<HigherFloor>(40, 0)}},
        // A crescent Moon sets soon after darkness falls.
        {"Berlin, Moon down, rising only", year(2026) / 9 / 17, PlanCase{}, {std::make_shared<RisingOnly>()},
         {std::make_shared<MoonDownRule>(sin_cos_degrees(52.52))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SkyObject> objects = prepare_objects(raw_catalog(), c.criteria.latitude);
        VisibilityRules rules = visibility_rules(c.criteria.site(), c.criteria.limits());
        rules.object_rules.insert(rules.object_rules.end(), c.extra.begin(), c.extra.end());
        rules.sample_rules.insert(rules.sample_rules.end(), c.extra_sample_rules.begin(), c.extra_sample_rules.end());
        const VisibilityPass pass(objects, rules, c.criteria.longitude);
        const std::vector<SkySample> sky = full_night(c.day, c.criteria);
        UsableSamples usable;
        const std::vector<Track> tracks = pass.tracks(sky, usable);
        const ObjectSet seen = pass.visible_set(night_start(c.day, c.criteria.utc_offset));

        int visible_objects = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            int first = -1, last = -1, best = -1;
            double best_altitude = 0;
            for (int k = 0; k < SAMPLE_COUNT; ++k) {
                SkySample values = sky[std::size_t(k)];
                SampleView sample(values, k, rules.latitude, true, true);
                if (!rules.admits(objects, i, sample)) continue;
                double h = exact_altitude(objects[i], sky[std::size_t(k)], rules.latitude);
                if (first < 0 || h > best_altitude) best = k, best_altitude = h;
                if (first < 0) first = k;
                last = k;
            }
            const std::string& id = objects[i].entry->id;
            EXPECT_EQ(tracks[i].first_sample, first) << id;
            EXPECT_EQ(tracks[i].last_sample, last) << id;
            if (first >= 0) {
                EXPECT_EQ(tracks[i].best_sample, best) << id;
            }
            EXPECT_EQ(seen.contains(i), first >= 0) << id;
            visible_objects += first >= 0;
        }
        // Each case keeps some objects and drops others, so that both sides are looked at.
        EXPECT_GT(visible_objects, 0);
        EXPECT_LT(visible_objects, int(objects.size()));
    }
}

// The Sun's and the Moon's bounds are proofs: while a verdict says it holds, the body stays on
// its side of the limit. Limits every 0.37° give crossings at every phase of the step; the
// latitudes run from the equator, where the sky turns fastest, to the pole, where the body's
// own motion is nearly all there is.
TEST(VisibilityRules, TheSunAndTheMoonStayOnTheirSideWhileTheirVerdictHolds) {
    int sun_verdicts = 0, moon_verdicts = 0, moon_down_verdicts = 0;
    for (double latitude : {0.0, -23.4, 35.0, 52.52, 66.6, -78.22, 89.0, 89.99}) {
        const SinCos at = sin_cos_degrees(latitude);
        const MoonDistanceRule moon_rule(35.0, at);
        for (year_month_day day : {year(2026) / 3 / 3, year(2026) / 3 / 20, year(2026) / 6 / 21, year(2026) / 9 / 10,
                                   year(2026) / 12 / 21, year(2027) / 1 / 18}) {
            const PlanCase place{.latitude = latitude, .longitude = 13.4, .utc_offset = 1.37};
            const std::vector<SkySample> sky = full_night(day, place);
            const std::string night = std::to_string(latitude) + "° " + iso_date(day);
            for (double limit = -30; limit <= 30; limit += 0.37) {
                const DarknessRule rule(limit, at);
                for (int k = 0; k < SAMPLE_COUNT; ++k) {
                    SkySample values = sky[std::size_t(k)];
                    SampleView view(values, k, at, true, true);
                    const SampleRule::Verdict verdict = rule.judge(view);
                    for (int j = k + 1; j <= std::min(verdict.until, LAST_SAMPLE); ++j, ++sun_verdicts)
                        ASSERT_EQ(!(sky[std::size_t(j)].sun_alt > limit), verdict.usable)
                            << night << ", Sun limit " << limit << ", sample " << k << " to " << j;
                }
            }
            for (int k = 0; k < SAMPLE_COUNT; ++k) {
                SkySample values = sky[std::size_t(k)];
                SampleView view(values, k, at, true, true);
                const SampleVerdict verdict = moon_rule.at_sample(view);
                if (verdict.kind != SampleVerdict::all) continue;
                for (int j = k + 1; j <= std::min(verdict.until, LAST_SAMPLE); ++j, ++moon_verdicts)
                    ASSERT_LT(sky[std::size_t(j)].moon_alt, 0) << night << ", sample " << k << " to " << j;
            }
            const MoonDownRule moon_down(at);
            for (int k = 0; k < SAMPLE_COUNT; ++k) {
                SkySample values = sky[std::size_t(k)];
                SampleView view(values, k, at, true, true);
                const SampleRule::Verdict verdict = moon_down.judge(view);
                for (int j = k; j <= std::min(verdict.until, LAST_SAMPLE); ++j, ++moon_down_verdicts)
                    ASSERT_EQ(sky[std::size_t(j)].moon_alt < 0, verdict.usable)
                        << night << ", Moon down, sample " << k << " to " << j;
            }
        }
    }
    EXPECT_GT(moon_down_verdicts, 10000);
    // The verdicts reach ahead, so that the bounds are tried at all.
    EXPECT_GT(sun_verdicts, 100000);
    EXPECT_GT(moon_verdicts, 1000);
}

// The darkness between two samples: where the two samples and the Sun's curvature decide a
// minute, the Sun's exact altitude at that minute agrees. Limits just beside the exact value
// try the bound where it is tightest; the latitudes run from the equator to the pole.
TEST(VisibilityRules, TheSunBetweenTwoSamplesIsWhereItsCurvatureAllows) {
    int decided = 0, undecided = 0;
    for (double latitude : {0.0, -23.4, 35.0, 52.52, 66.6, -78.22, 89.0, 89.99}) {
        const SinCos at = sin_cos_degrees(latitude);
        for (year_month_day day : {year(2026) / 3 / 20, year(2026) / 6 / 21, year(2026) / 8 / 2, year(2026) / 12 / 21}) {
            const PlanCase place{.latitude = latitude, .longitude = 13.4, .utc_offset = 1.37};
            const std::vector<SkySample> sky = full_night(day, place);
            const Instant start = night_start(day, place.utc_offset);
            for (int i = 0; i + 1 < SAMPLE_COUNT; i += 3)
                for (int k = 1; k < SAMPLE_STEP; ++k) {
                    const int minute = i * SAMPLE_STEP + k;
                    SkySample exact = sidereal_sample(start + minutes(minute), minute, place.longitude);
                    add_sun(exact, at);
                    for (double off : {-0.3, -0.05, -0.01, -1e-3, -1e-5, 0.0, 1e-5, 1e-3, 0.01, 0.05, 0.3}) {
                        const double limit = exact.sun_alt + off;
                        const std::optional<bool> verdict =
                            DarknessRule(limit, at).usable_between(sky[std::size_t(i)], sky[std::size_t(i) + 1], k);
                        if (!verdict) {
                            ++undecided;
                            continue;
                        }
                        ++decided;
                        ASSERT_EQ(*verdict, !(exact.sun_alt > limit))
                            << latitude << "° " << iso_date(day) << ", minute " << minute << ", limit " << limit;
                    }
                }
        }
    }
    // The bound decides at all, so that it is tried.
    EXPECT_GT(decided, 50000);
    EXPECT_GT(undecided, 0);
}
