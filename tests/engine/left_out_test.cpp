// Blocks only where their object is visible, to the minute, and plans that leave out what does
// not fit instead of coming out empty; with "Nur beste Objekte" the next candidates take the
// places of those left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "planning/best_objects.h"
#include "planning/best_objects_schedule.h"
#include "planning/moon_phase.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "planning/usable_interval.h"
#include "session/plan_night.h"
#include "support/literal_scheduler.h"
#include "support/plan_case.h"
#include "support/real_catalog.h"

using namespace zelvaro;
using std::chrono::year;

namespace {

const Catalog& catalog() { return zelvaro::testing::real_catalog(); }

// id, frames, block start, block end; unscheduled rows give 0, -1, -1.
using Outcome = std::tuple<std::string, int, int, int>;

std::vector<Outcome> outcomes(const std::vector<ObjectRow>& rows) {
    std::vector<Outcome> out;
    for (const ObjectRow& r : rows) {
        const auto& b = r.schedule.value().block;
        out.emplace_back(r.entry.id, b ? b->frames : 0, block_start_minute(r), block_end_minute(r));
    }
    return out;
}
std::vector<Outcome> outcomes(const std::vector<Row>& rows) {
    std::vector<ObjectRow> objects;
    for (const Row& row : rows) objects.push_back(std::get<ObjectRow>(row));
    return outcomes(objects);
}

ObjectRow planned(std::string id, double best_altitude, int best, MinuteSpan usable) {
    ObjectRow row;
    row.entry.id = std::move(id);
    row.entry.details = CatalogDetails{"—", "9", "Unbekannt", "—"};
    row.visibility = Visibility{best_altitude, 90.0, best, usable.start, usable.end, nullptr, usable};
    return row;
}

std::shared_ptr<const Horizon> horizon(std::vector<HorizonPoint> points) {
    return std::make_shared<const Horizon>(Horizon::from_points(std::move(points), "test").value());
}

PlanRequest request(std::chrono::year_month_day day, Site site, Limits limits = {}, int frame_seconds = 60) {
    PlanRequest r;
    r.day = day;
    r.site = site;
    r.limits = std::move(limits);
    r.frame_seconds = frame_seconds;
    return r;
}

double plain_azimuth(const CatalogEntry& e, const Site& site, double jd) {
    const double h = radians(lst_degrees(jd, site.longitude) - e.ra), d = radians(e.dec), p = radians(site.latitude);
    return floor_mod(degrees(std::atan2(-std::sin(h) * std::cos(d),
                                        std::sin(d) * std::cos(p) - std::cos(d) * std::sin(p) * std::cos(h))),
                     360.0);
}

// Whether `e` is visible at whole minute `m` of the night of `r`, every rule the plain way.
bool visible_at(const CatalogEntry& e, const PlanRequest& r, int m) {
    const Instant start = night_start(r.day, r.site.utc_offset);
    const double jd = julian_day(start + std::chrono::minutes(m));
    if (altitude(sun_position(jd), r.site, jd) > r.limits.sun_limit) return false;
    const double h = altitude({e.ra, e.dec}, r.site, jd);
    if (!(h >= r.limits.min_altitude)) return false;
    if (const Horizon* profile = r.limits.horizon.get()) {
        const double az = plain_azimuth(e, r.site, jd);
        if (!(h >= profile->altitude_at(az))) return false;
        if (profile->has_upper() && !(h <= profile->upper_at(az))) return false;
    }
    const Equatorial moon = moon_position(jd);
    double distance = r.limits.min_moon_distance;
    if (r.limits.moon_phase_width) distance = phase_distance(start, distance, *r.limits.moon_phase_width).distance;
    return altitude(moon, r.site, jd) < 0 || angular_distance({e.ra, e.dec}, moon) >= distance;
}

const Site BERLIN{};
const Site SYDNEY{-33.87, 151.21, 10.0};

Limits with_horizon(std::shared_ptr<const Horizon> profile) {
    Limits limits;
    limits.horizon = std::move(profile);
    return limits;
}
Limits by_phase() {
    Limits limits;
    limits.moon_phase_width = 7;
    return limits;
}
Limits polar() {
    Limits limits;
    limits.min_altitude = 10;
    return limits;
}

struct Night {
    const char* name;
    PlanRequest request;
};

std::vector<Night> nights() {
    return {
        {"ordinary: Berlin 2026-08-02", request(year(2026) / 8 / 2, BERLIN)},
        {"dawn-bounded: Berlin 2026-10-24", request(year(2026) / 10 / 24, BERLIN)},
        {"dawn-bounded: Sydney 2026-04-04", request(year(2026) / 4 / 4, SYDNEY)},
        {"Moon gap: Berlin 2026-12-15", request(year(2026) / 12 / 15, BERLIN)},
        {"Moon by phase: Berlin 2026-12-15", request(year(2026) / 12 / 15, BERLIN, by_phase())},
        {"wall of 60° from 150° to 210°: Berlin 2026-08-02",
         request(year(2026) / 8 / 2, BERLIN,
                 with_horizon(horizon({{0, 0}, {149.9, 0}, {150, 60}, {210, 60}, {210.1, 0}, {360, 0}})))},
        {"floor 20°, roof 55°: Sydney 2026-06-20",
         request(year(2026) / 6 / 20, SYDNEY, with_horizon(horizon({{0, 20, 55.0}, {360, 20, 55.0}})))},
        {"polar night at 89° N", request(year(2026) / 12 / 21, Site{89, 0, 0}, polar())},
        {"five-minute frames: Berlin 2026-12-15", request(year(2026) / 12 / 15, BERLIN, {}, 300)},
    };
}

}  // namespace

// Every minute of every block, at every night of the table, passes every rule of its plan,
// each computed the plain way at that minute; and each block lies in its row's window.
TEST(UsableInterval, EveryMinuteOfEveryBlockIsVisible) {
    for (const Night& n : nights()) {
        SCOPED_TRACE(n.name);
        Result<PlannedNight> night = plan_night(catalog(), n.request, {});
        ASSERT_TRUE(night);
        ASSERT_GT(night->scheduled, 0);
        int minutes = 0;
        for (const Row& r : night->rows) {
            const ObjectRow& row = std::get<ObjectRow>(r);
            const Visibility& v = *row.visibility;
            EXPECT_LE(v.window_start_minute, v.usable.start) << row.entry.id;
            EXPECT_LE(v.usable.end, v.window_end_minute) << row.entry.id;
            if (!is_scheduled(row)) continue;
            EXPECT_GE(block_start_minute(row), v.usable.start) << row.entry.id;
            EXPECT_LE(block_end_minute(row), v.usable.end) << row.entry.id;
            for (int m = block_start_minute(row); m < block_end_minute(row); ++m, ++minutes)
                EXPECT_TRUE(visible_at(row.entry, n.request, m)) << row.entry.id << " at minute " << m;
        }
        EXPECT_GT(minutes, 0);
    }
}

// The usable interval ends at the first minute after the run at which the object is hidden:
// the minute before is visible, that one is not (unless the interval runs to the run's last
// sample + 20 or the end of the span).
TEST(UsableInterval, EndsAtTheFirstHiddenMinute) {
    for (const Night& n : nights()) {
        SCOPED_TRACE(n.name);
        std::vector<ObjectRow> rows = night_plan(catalog(), n.request.day, n.request.site, n.request.limits);
        int cut = 0;
        for (const ObjectRow& row : rows) {
            const MinuteSpan u = row.visibility->usable;
            EXPECT_TRUE(visible_at(row.entry, n.request, u.start)) << row.entry.id;
            EXPECT_TRUE(visible_at(row.entry, n.request, u.end - 1)) << row.entry.id;
            if (u.end % SAMPLE_STEP != 0) {
                EXPECT_FALSE(visible_at(row.entry, n.request, u.end)) << row.entry.id;
                ++cut;
            }
        }
        EXPECT_GT(cut, 0);
    }
}

TEST(LeastFrames, CoverTheMinutesWithWholeFrames) {
    struct Case { double minutes; int frame_length; int frames; };
    for (const Case& c : {Case{0, 60, 1}, Case{60, 300, 12}, Case{61, 300, 13}, Case{0.5, 60, 1}, Case{1, 61, 1},
                          Case{10, 600, 1}, Case{600, 1, 36000}, Case{59.99, 60, 60}, Case{20, 1800, 1}})
        EXPECT_EQ(least_frames(c.minutes, c.frame_length), c.frames) << c.minutes << " min, " << c.frame_length << " s";
}

// Real nights as imagers set them up, the whole plan against the literal scheduler.
TEST(LeavingOut, ImagingNightsAgreeWithTheLiteralScheduler) {
    struct Setup {
        const char* name;
        int best = 0;  // "Nur beste Objekte" with this many; 0: all visible
        int frame_seconds = 60;
        double least_minutes = 0;
    };
    const Setup setups[] = {
        {"300 s, every visible object", 0, 300, 0},  {"600 s, the 15 best", 15, 600, 0},
        {"the 3 best, 60 s", 3, 60, 0},              {"at least 60 min each, 300 s", 0, 300, 60},
        {"at least 20 min each, the 5 best", 5, 120, 20}, {"the 3 best, at least 560 min, 300 s", 3, 300, 560},
    };
    for (const Night& n : nights())
        for (const Setup& s : setups) {
            SCOPED_TRACE(std::string(n.name) + ", " + s.name);
            PlanRequest r = n.request;
            r.frame_seconds = s.frame_seconds;
            r.least_minutes = s.least_minutes;
            if (s.best) r.target_count = s.best;
            const int least = least_frames(s.least_minutes, frame_length(s.frame_seconds));
            std::vector<ObjectRow> literal = night_plan(catalog(), r.day, r.site, r.limits);
            if (s.best)
                literal = literal::schedule_best(literal, literal::score_ranking(literal), s.best, r.setup_minutes,
                                                 s.frame_seconds, least);
            else
                literal::schedule_observations(literal, r.setup_minutes, s.frame_seconds, least);
            Result<PlannedNight> night =
                plan_night(catalog(), r, {s.best ? ObjectScope::best_only : ObjectScope::all_visible});
            ASSERT_TRUE(night);
            EXPECT_EQ(outcomes(night->rows), outcomes(literal));
        }
}

// Nights whose default plan came out empty because one object did not fit.
TEST(LeavingOut, OneObjectThatDoesNotFitNoLongerEmptiesThePlan) {
    struct Case { std::chrono::year_month_day day; int visible; };
    for (const Case& c : {Case{year(2027) / 1 / 3, 68}, Case{year(2027) / 3 / 1, 70}}) {
        Result<PlannedNight> night = plan_night(catalog(), request(c.day, BERLIN), {});
        ASSERT_TRUE(night);
        EXPECT_EQ(night->figures.visible, c.visible);
        EXPECT_GT(night->scheduled, c.visible / 2);
        EXPECT_EQ(size_t(night->others), night->figures.left_out.size());
        EXPECT_FALSE(night->figures.left_out.empty());
        for (const LeftOut& out : night->figures.left_out) EXPECT_GT(out.lacking_minutes, 0) << out.id;
    }
}

// "Nur beste Objekte": a left-out target's place goes to the next candidate, as often as it
// takes; a target once left out stays out, and the plan shows every target ever chosen.
TEST(LeavingOut, TheNextCandidatesTakeThePlacesOfThoseLeftOut) {
    // Ranking A, B, C, D (by altitude, all brightness 9), 20 minutes at least. A's interval
    // 0–30 and B's 10–30 cannot both hold 20 minutes: B is left out and C takes its place; C's
    // 0–35 cannot follow A either, so D takes C's place, and D (100–200) fits.
    const std::vector<ObjectRow> rows = {planned("A", 80, 0, {0, 30}), planned("B", 70, 20, {10, 30}),
                                         planned("C", 60, 20, {0, 35}), planned("D", 50, 120, {100, 200})};
    const ScheduleOptions twenty{0, 60, 20};
    BestSchedule best = schedule_best_objects(rows, score_ranking(rows), 2, twenty);
    EXPECT_EQ(outcomes(best.rows), (std::vector<Outcome>{{"A", 30, 0, 30}, {"D", 100, 100, 200},
                                                         {"B", 0, -1, -1}, {"C", 0, -1, -1}}));
    ASSERT_EQ(best.left_out.size(), 2u);
    EXPECT_EQ(best.left_out[0].id, "B");
    EXPECT_EQ(best.left_out[0].lacking_minutes, 10);
    EXPECT_EQ(best.left_out[1].id, "C");
    EXPECT_EQ(best.left_out[1].lacking_minutes, 5);
    std::vector<std::string> ranking = {"A", "B", "C", "D"};
    EXPECT_EQ(outcomes(best.rows), outcomes(literal::schedule_best(rows, ranking, 2, 0, 60, 20)));
    // With nothing left to take their places, those left out stay out and the rest is planned.
    BestSchedule three = schedule_best_objects(rows, score_ranking(rows), 4, twenty);
    EXPECT_EQ(outcomes(three.rows), outcomes(best.rows));
}

// The night bar's dark stretches: the samples of the window at which the object was hidden,
// and the end of the usable run's last 20 minutes; nothing for a visibility made by hand.
TEST(UsableInterval, HiddenStretchesAreWhatTheWindowHoldsBesideTheVisibleMinutes) {
    Visibility v;
    v.window_start_minute = 600, v.window_end_minute = 720;
    EXPECT_TRUE(hidden_stretches(v).empty());
    for (int minute : {600, 620, 680, 700}) v.visible_samples[0] |= std::uint64_t{1} << (minute / 20);
    v.usable = {680, 707};
    auto pairs = [](const std::vector<MinuteSpan>& spans) {
        std::vector<std::pair<int, int>> out;
        for (const MinuteSpan& s : spans) out.emplace_back(s.start, s.end);
        return out;
    };
    EXPECT_EQ(pairs(hidden_stretches(v)), (std::vector<std::pair<int, int>>{{640, 680}, {707, 720}}));
    // On a real night every block lies outside them.
    Result<PlannedNight> night = plan_night(catalog(), request(year(2026) / 12 / 15, BERLIN), {});
    ASSERT_TRUE(night);
    int with_hidden = 0;
    for (const Row& r : night->rows) {
        const ObjectRow& row = std::get<ObjectRow>(r);
        const std::vector<MinuteSpan> hidden = hidden_stretches(*row.visibility);
        with_hidden += !hidden.empty();
        for (const MinuteSpan& h : hidden)
            EXPECT_TRUE(block_end_minute(row) <= h.start || block_start_minute(row) >= h.end) << row.entry.id;
    }
    EXPECT_GT(with_hidden, 0);
}

// The run of visible samples around the best one, found a word of bits at a time: against the
// walk from sample to sample, over random patterns with runs across the words' border.
TEST(UsableInterval, TheVisibleRunIsTheUnbrokenRunAroundTheBestSample) {
    std::mt19937_64 random(20260104);
    for (int trial = 0; trial < 5000; ++trial) {
        Track t;
        const int density = trial % 8;  // from a few visible samples to nearly all
        for (int k = 0; k < SAMPLE_COUNT; ++k)
            if (int(random() % 8) <= density) t.visible_samples[std::size_t(k / 64)] |= std::uint64_t{1} << (k % 64);
        t.best_sample = trial % 3 == 0 ? 60 + int(random() % 8) : int(random() % SAMPLE_COUNT);
        t.visible_samples[std::size_t(t.best_sample / 64)] |= std::uint64_t{1} << (t.best_sample % 64);
        auto seen = [&](int k) { return k >= 0 && k < SAMPLE_COUNT && (t.visible_samples[std::size_t(k / 64)] >> (k % 64) & 1); };
        int first = t.best_sample, last = t.best_sample;
        while (seen(first - 1)) --first;
        while (seen(last + 1)) ++last;
        const WindowSamples run = visible_run(t);
        ASSERT_EQ(std::pair(run.first_sample, run.last_sample), std::pair(first, last)) << trial;
    }
}
