// The season plan against a slow reference that plans every night in full (all 110 objects)
// and hands out frames minute by minute, reducing the goals one frame at a time; and the
// cases a season meets: a target out of season, a goal already reached, cloudy nights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "planning/dates.h"
#include "planning/night_plan.h"
#include "season/project_json.h"
#include "season/season_plan.h"
#include "support/real_catalog.h"

namespace zelvaro {
namespace {

using namespace std::chrono;
using testing::real_catalog;

ProjectFilter filter(std::string name, int seconds, double hours) {
    return {std::move(name), seconds, 1, FilterSky::dark, hours};
}

// Both ends count, so the last night is nights - 1 days after the first: 30 nights from 1 October
// end on 30 October. Going through sys_days keeps the date valid across month ends.
Project project_of(year_month_day first, int nights, std::vector<ProjectTarget> targets, double clear = 100) {
    Project p;
    p.name = "Test";
    p.first_night = first;
    p.last_night = year_month_day(sys_days(first) + days(nights - 1));
    p.clear_percent = clear;
    p.targets = std::move(targets);
    return p;
}

// ---- the reference: every night in full, one minute and one frame at a time ----

struct RefBlock {
    std::string id, filter;
    int start, end, frames, seconds;
    bool operator==(const RefBlock&) const = default;
};

// Points into the project's targets, so the project must outlive it. left runs parallel to the
// target's filters and may drop below zero, since whole frames can overshoot a goal.
struct RefTarget {
    const ProjectTarget* target;
    std::vector<double> left;  // seconds still missing per filter
};

// Clamped per filter, so that an overshoot in one does not hide seconds still missing in another.
double left_total(const RefTarget& t) {
    double total = 0;
    for (double l : t.left) total += std::max(0.0, l);
    return total;
}

// Rounds up to whole minutes: one frame of 90 s gives (90 + 59) / 60 = 2, no frames give 59 / 60 =
// 0.
int minutes_of(int frames, int seconds) { return int((static_cast<long long>(frames) * seconds + 59) / 60); }

// Goes through the nights in order. Each night it queues the unfinished targets that are up by
// urgency, gives each in turn the longest free stretch of its usable interval, fills that with
// frames and blocks the minutes for the next. The missing seconds carry over in targets, so a
// night depends on the ones before it. A target has one usable interval per night for all its
// filters, which suits projects whose filters share the dark sky.
std::vector<std::vector<RefBlock>> reference_season(const Project& project, const Site& site, const Limits& limits,
                                                    int setup) {
    const std::vector<year_month_day> nights = project_nights(project);
    // Every night planned in full, as the window's plan does it.
    std::vector<std::map<std::string, ObjectRow>> plans;
    for (year_month_day day : nights) {
        std::map<std::string, ObjectRow> rows;
        for (ObjectRow& row : night_plan(real_catalog(), day, site, limits)) rows[row.entry.id] = row;
        plans.push_back(std::move(rows));
    }
    // An object with no row that night gives {0, 0}, which the callers treat as an empty interval.
    auto usable = [&](std::size_t night, const std::string& id) -> std::pair<int, int> {
        auto it = plans[night].find(id);
        if (it == plans[night].end()) return {0, 0};
        return {it->second.visibility->usable.start, it->second.visibility->usable.end};
    };
    std::vector<RefTarget> targets;
    for (const ProjectTarget& t : project.targets) {
        RefTarget r{&t, {}};
        // More captured than the goal counts as nothing missing, not as a negative rest.
        for (const ProjectFilter& f : t.filters) r.left.push_back(std::max(0.0, f.goal_hours * 3600 - captured_seconds(project, t, f)));
        targets.push_back(r);
    }
    std::vector<std::vector<RefBlock>> season;
    for (std::size_t night = 0; night < nights.size(); ++night) {
        struct Key {
            double urgency;
            int end, priority, order;
        };
        std::vector<std::pair<Key, std::size_t>> queue;
        for (std::size_t t = 0; t < targets.size(); ++t) {
            auto [s, e] = usable(night, targets[t].target->id);
            // The tolerance keeps rounding left over from repeated subtraction from asking for
            // another frame.
            if (e <= s || left_total(targets[t]) <= 1e-6) continue;
            // Counts the nights with a usable interval from tonight on. Tonight has one, so the
            // count is at least 1 and the division below never meets zero. 9 missing hours over 24
            // such nights give an urgency of 32400 / 24 = 1350 s a night.
            int left = 0, last = 0;
            for (std::size_t later = night; later < nights.size(); ++later) {
                auto [ls, le] = usable(later, targets[t].target->id);
                if (le > ls) ++left, last = int(later);
            }
            queue.push_back({{left_total(targets[t]) / left, last, targets[t].target->priority, int(t)}, t});
        }
        // The most seconds per remaining night go first; on a tie the target whose last usable
        // night comes sooner, then the smaller priority number, then the project's order, which
        // leaves no two entries equal.
        std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
            const Key& x = a.first;
            const Key& y = b.first;
            if (x.urgency != y.urgency) return x.urgency > y.urgency;
            if (x.end != y.end) return x.end < y.end;
            if (x.priority != y.priority) return x.priority < y.priority;
            return x.order < y.order;
        });
        // Longer than the night, which leaves room for setup time that runs past minute 1440.
        std::array<bool, 1440 + 200> blocked{};
        std::vector<RefBlock> blocks;
        for (const auto& [key, t] : queue) {
            RefTarget& target = targets[t];
            auto [s, e] = usable(night, target.target->id);
            int best_start = s, best_length = 0;
            // Finds the longest unblocked run in the usable interval. If everything is blocked,
            // best_length stays 0 and no frame fits. Of equal runs the earliest wins, as the
            // comparison is strict.
            for (int m = s; m < e;) {
                if (blocked[std::size_t(m)]) {
                    ++m;
                    continue;
                }
                int run = m;
                while (run < e && !blocked[std::size_t(run)]) ++run;
                if (run - m > best_length) best_start = m, best_length = run - m;
                m = run;
            }
            const auto& filters = target.target->filters;
            std::vector<int> frames(filters.size(), 0);
            // A copy: the target keeps its old rest if the block is dropped below, and takes over
            // the new one only once the blocks are placed.
            std::vector<double> left = target.left;
            // Rounds up per filter, because each filter becomes a block of its own: two filters
            // with one 90 s frame each take 4 minutes, not 3.
            auto used = [&] {
                int sum = 0;
                for (std::size_t f = 0; f < filters.size(); ++f) sum += minutes_of(frames[f], filters[f].frame_seconds);
                return sum;
            };
            for (;;) {
                int chosen = -1;
                double furthest = 0;
                for (std::size_t f = 0; f < filters.size(); ++f) {
                    if (left[f] <= 1e-6 || filters[f].goal_hours <= 0) continue;
                    // The extra frame is added on trial, measured against the free run and taken
                    // back; the chosen filter gets it after the loop.
                    ++frames[f];
                    const bool fits = used() <= best_length;
                    --frames[f];
                    if (!fits) continue;
                    // The frame goes to the filter with the largest part of its goal missing, the
                    // earlier one on a tie. Three filters with 2 hours and 240 s frames therefore
                    // take turns: after one frame at 100 % the first is at 6960 / 7200 and the
                    // second, still at 1, comes next.
                    const double fraction = left[f] / (filters[f].goal_hours * 3600);
                    if (chosen < 0 || fraction > furthest) chosen = int(f), furthest = fraction;
                }
                if (chosen < 0) break;
                ++frames[std::size_t(chosen)];
                // A frame counts by the share of clear nights: 300 s at 40 % bring 120 s towards
                // the goal.
                left[std::size_t(chosen)] -= filters[std::size_t(chosen)].frame_seconds * project.clear_percent / 100.0;
            }
            bool finishes = true;
            for (std::size_t f = 0; f < filters.size(); ++f)
                if (filters[f].goal_hours > 0 && left[f] > 1e-6) finishes = false;
            const int length = used();
            // Blocks under 20 minutes are dropped unless they finish the target; otherwise a small
            // rest could never be completed.
            if (length == 0 || (length < 20 && !finishes)) continue;
            const int best = plans[night].at(target.target->id).visibility->best_minute;
            // Centred on the best minute and pushed into the free run: with a run from 300 to 400,
            // a length of 60 and the best minute at 320, 290 becomes 300. The upper limit is not
            // below the lower one because the length never exceeds the run.
            int at = std::clamp(best - length / 2, best_start, best_start + best_length - length);
            for (std::size_t f = 0; f < filters.size(); ++f) {
                if (frames[f] == 0) continue;
                const int end = at + minutes_of(frames[f], filters[f].frame_seconds);
                blocks.push_back({target.target->id, filters[f].name, at, end, frames[f], filters[f].frame_seconds});
                // Setup time is blocked on both sides, so the next target keeps its distance
                // before as well as after. The filters of one target follow each other without it,
                // as their run was chosen before.
                for (int m = std::max(0, at - setup); m < end + setup && m < int(blocked.size()); ++m) blocked[std::size_t(m)] = true;
                at = end;
            }
            target.left = left;
        }
        std::stable_sort(blocks.begin(), blocks.end(), [](const RefBlock& a, const RefBlock& b) { return a.start < b.start; });
        season.push_back(blocks);
    }
    return season;
}

std::vector<RefBlock> as_ref(const std::vector<FilterBlock>& blocks) {
    std::vector<RefBlock> out;
    for (const FilterBlock& b : blocks) out.push_back({b.id, b.filter, b.start_minute, b.end_minute, b.frames, b.frame_seconds});
    return out;
}

struct Place {
    const char* name;
    Site site;
    year_month_day first;
};

// Three places and seasons; targets that compete for the same hours, one with two filters,
// one that needs little, at 100 % and 40 % clear nights.
TEST(SeasonPlan, MatchesTheSlowReference) {
    const Place places[] = {
        {"Berlin", {52.52, 13.405, 2}, 2026y / September / 1},
        {"Sydney", {-33.87, 151.21, 10}, 2026y / May / 10},
        {"Quito", {-0.18, -78.47, -5}, 2026y / November / 20},
    };
    // filter() makes each of these a dark-sky filter, which the reference needs with its single
    // interval per target.
    const std::vector<ProjectTarget> targets = {
        {"M31", 2, {filter("L", 300, 6), filter("Ha", 600, 4)}},
        {"M33", 1, {filter("L", 180, 3)}},
        {"M42", 3, {filter("L", 120, 1.5)}},
        {"M8", 2, {filter("Ha", 300, 5)}},
        {"M83", 2, {filter("R", 240, 2), filter("G", 240, 2), filter("B", 240, 2)}},
        {"M13", 2, {filter("L", 60, 0.5)}},
    };
    for (const Place& place : places)
        for (double clear : {100.0, 40.0}) {
            SCOPED_TRACE(std::string(place.name) + " " + std::to_string(int(clear)) + " %");
            Project project = project_of(place.first, 24, targets, clear);
            project.captured.push_back({"M31", "L", 3600, 12});
            // The setup of 2 minutes must match the one given to reference_season below.
            SeasonRequest request{place.site, Limits{}, 2, {}};
            const SeasonPlan plan = plan_season(real_catalog(), project, request);
            const auto reference = reference_season(project, place.site, Limits{}, 2);
            ASSERT_EQ(plan.nights.size(), reference.size());
            int blocks = 0;
            for (std::size_t i = 0; i < reference.size(); ++i) {
                EXPECT_EQ(as_ref(plan.nights[i].blocks), reference[i]) << iso_date(plan.nights[i].night);
                blocks += int(reference[i].size());
            }
            EXPECT_GE(blocks, 5);  // the places and targets are chosen so that the season has work
        }
}

// Blocks stay inside each target's night, apart by the setup time, and sum up to what the
// outlook says; a finished target gets nothing after the night it is done.
TEST(SeasonPlan, BlocksAreSeparatedAndAddUp) {
    const Project project = project_of(2026y / October / 1, 30,
                                       {{"M31", 2, {filter("L", 300, 8), filter("R", 300, 2)}},
                                        {"M33", 2, {filter("L", 300, 4)}},
                                        {"M45", 1, {filter("L", 60, 1)}}});
    const SeasonPlan plan = plan_season(real_catalog(), project, {{52.52, 13.405, 2}, {}, 3, {}});
    std::map<std::string, double> planned;
    for (const SeasonNight& night : plan.nights) {
        for (std::size_t i = 0; i < night.blocks.size(); ++i) {
            const FilterBlock& b = night.blocks[i];
            EXPECT_GE(b.end_minute - b.start_minute, (b.frames * b.frame_seconds + 59) / 60 );
            planned[b.id] += b.frames * b.frame_seconds / 3600.0;
            // Setup time is due when the target changes; blocks of one target may touch but not
            // overlap.
            if (i > 0 && night.blocks[i - 1].id != b.id) {
                EXPECT_GE(b.start_minute, night.blocks[i - 1].end_minute + 3);
            }
            if (i > 0) {
                EXPECT_GE(b.start_minute, night.blocks[i - 1].end_minute);
            }
        }
        for (const TargetOutlook& t : plan.targets) {
            // The finishing night itself still has blocks, so the check starts with the night
            // after.
            if (!t.done_on || sys_days(night.night) <= sys_days(*t.done_on)) continue;
            for (const FilterBlock& b : night.blocks) EXPECT_NE(b.id, t.id) << iso_date(night.night);
        }
    }
    for (const TargetOutlook& t : plan.targets) {
        EXPECT_NEAR(t.planned_hours, planned[t.id], 1e-9) << t.id;
        ASSERT_TRUE(t.done_on) << t.id;
        EXPECT_EQ(t.missing_hours, 0) << t.id;
        EXPECT_GE(t.planned_hours + 1e-9, t.goal_hours) << t.id;
        // 0.1 hours are 360 s, just above one 300 s frame. The goals here are whole numbers of
        // frames, such as 96 × 300 s for 8 hours.
        EXPECT_LT(t.planned_hours, t.goal_hours + 0.1) << t.id;  // whole frames, not more
    }
}

// Each filter is planned under its own sky: every block lies in the usable interval the night
// plan gives its target under that sky's limits, and the narrowband frames take the twilight
// and the moonlit hours the dark sky refuses.
TEST(SeasonPlan, EachFilterUnderItsOwnSky) {
    const Site berlin{52.52, 13.405, 2};
    const NarrowbandLimits narrowband{20, 3, -10};
    Project project = project_of(2026y / September / 15, 20,
                                 {{"M31", 2, {filter("L", 300, 30), {"Ha", 600, 1, FilterSky::narrowband, 30}}},
                                  {"M33", 2, {{"S II", 300, 1, FilterSky::moon_down, 30}}}});
    SeasonRequest request{berlin, Limits{}, 2, {}};
    request.narrowband = narrowband;
    const SeasonPlan plan = plan_season(real_catalog(), project, request);
    const std::map<std::string, FilterSky> sky_of = {{"L", FilterSky::dark}, {"Ha", FilterSky::narrowband},
                                                     {"S II", FilterSky::moon_down}};
    int outside_dark = 0, moon_down_blocks = 0;
    for (const SeasonNight& night : plan.nights) {
        // Plans the whole night again under the limits of one sky and picks the target's interval
        // from it; a target without a row gives a default span.
        auto usable = [&](const std::string& id, FilterSky sky) {
            for (const ObjectRow& row : night_plan(real_catalog(), night.night, berlin, sky_limits(Limits{}, narrowband, sky)))
                if (row.entry.id == id) return row.visibility->usable;
            return MinuteSpan{};
        };
        for (const FilterBlock& b : night.blocks) {
            SCOPED_TRACE(iso_date(night.night) + " " + b.id + " " + b.filter);
            const MinuteSpan own = usable(b.id, sky_of.at(b.filter));
            EXPECT_GE(b.start_minute, own.start);
            EXPECT_LE(b.end_minute, own.end);
            const MinuteSpan dark = usable(b.id, FilterSky::dark);
            // If Ha were planned under the dark limits, its blocks would stay within this interval
            // and the count would end at zero, even where the bounds above still held.
            if (b.filter == "Ha" && (b.start_minute < dark.start || b.end_minute > dark.end)) ++outside_dark;
            if (b.filter == "S II") ++moon_down_blocks;
        }
    }
    EXPECT_GT(outside_dark, 0);
    EXPECT_GT(moon_down_blocks, 0);
    EXPECT_GT(plan.targets[0].season_nights, 0);
}

TEST(SeasonPlan, TargetOutOfSeasonAndGoalAlreadyReached) {
    // Berlin in June, planned from the nautical twilight on: Orion is behind the Sun all
    // month; M13 stands high.
    Project project = project_of(2026y / June / 1, 30,
                                 {{"M42", 2, {filter("L", 300, 5)}}, {"M13", 2, {filter("L", 300, 2)}},
                                  {"M57", 2, {filter("L", 300, 1)}}});
    // 3700 s are 100 s more than the goal of one hour, so nothing is missing and no block may
    // follow, while the captured hours are reported in full.
    project.captured.push_back({"M57", "L", 3700, 12});
    project.captured.push_back({"M13", "Ha", 7200, 24});  // a filter the plan does not have: does not count
    Limits nautical;
    nautical.sun_limit = -12;
    const SeasonPlan plan = plan_season(real_catalog(), project, {{52.52, 13.405, 2}, nautical, 1, {}});
    const TargetOutlook& orion = plan.targets[0];
    EXPECT_EQ(orion.season_nights, 0);
    EXPECT_EQ(orion.planned_hours, 0);
    EXPECT_EQ(orion.missing_hours, 5);
    EXPECT_FALSE(orion.done_on);
    const TargetOutlook& ring = plan.targets[2];
    EXPECT_EQ(ring.captured_hours, 3700 / 3600.0);
    EXPECT_EQ(ring.planned_hours, 0);
    EXPECT_EQ(ring.missing_hours, 0);
    EXPECT_FALSE(ring.done_on);  // reached before the range
    EXPECT_EQ(plan.targets[1].captured_hours, 0);
    EXPECT_TRUE(plan.targets[1].done_on);
    // M42 has no usable night and M57 no missing time, which leaves M13.
    for (const SeasonNight& night : plan.nights)
        for (const FilterBlock& b : night.blocks) EXPECT_EQ(b.id, "M13");
}

// With 40 % clear nights a goal takes 2.5 times the planned hours, and finishes later.
TEST(SeasonPlan, ClearNightFactorScalesThePlannedHours) {
    const std::vector<ProjectTarget> targets = {{"M31", 2, {filter("L", 300, 10)}}};
    const Site berlin{52.52, 13.405, 2};
    const SeasonPlan clear = plan_season(real_catalog(), project_of(2026y / September / 10, 60, targets, 100), {berlin, {}, 1, {}});
    const SeasonPlan cloudy = plan_season(real_catalog(), project_of(2026y / September / 10, 60, targets, 40), {berlin, {}, 1, {}});
    EXPECT_EQ(clear.targets[0].planned_hours, 10);
    // At 40 % a 300 s frame counts as 120 s, so 36000 s take 300 frames, that is 90000 s or 25
    // hours.
    EXPECT_EQ(cloudy.targets[0].planned_hours, 25);
    ASSERT_TRUE(clear.targets[0].done_on && cloudy.targets[0].done_on);
    EXPECT_LT(sys_days(*clear.targets[0].done_on), sys_days(*cloudy.targets[0].done_on));
    // A range too short for the cloudy estimate: what is missing is said.
    const SeasonPlan short_range = plan_season(real_catalog(), project_of(2026y / September / 10, 3, targets, 40), {berlin, {}, 1, {}});
    EXPECT_FALSE(short_range.targets[0].done_on);
    // Planned hours are full exposure time, so they are multiplied by 0.4 before they are taken
    // off the goal.
    EXPECT_NEAR(short_range.targets[0].missing_hours, 10 - 0.4 * short_range.targets[0].planned_hours, 1e-9);
    EXPECT_GT(short_range.targets[0].missing_hours, 0);
}

TEST(SeasonPlan, JsonAsDocumented) {
    // Half an hour is six frames of 300 s, a block of 30 minutes that fits the first night. The
    // goal is then done, and the second night is still listed, with an empty array.
    Project project = project_of(2026y / October / 1, 2, {{"M31", 2, {filter("L", 300, 0.5)}}});
    const SeasonPlan plan = plan_season(real_catalog(), project, {{52.52, 13.405, 2}, {}, 1, {}});
    const std::string json = write_json(season_plan_json(plan), "\n");
    EXPECT_EQ(json.substr(0, 200).find("{\n  \"ziele\": [\n    {\n      \"objekt\": \"M31\",\n      \"ziel_stunden\": 0.5,"), 0u)
        << json;
    EXPECT_NE(json.find("\"fertig_am\": \"2026-10-01\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"naechte\": [\n    {\n      \"nacht\": \"2026-10-01\",\n      \"bloecke\": [\n        {\n"
                        "          \"objekt\": \"M31\",\n          \"filter\": \"L\",\n          \"start\": \""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"minuten\": 30"), std::string::npos) << json;
    EXPECT_NE(json.find("\"nacht\": \"2026-10-02\",\n      \"bloecke\": []"), std::string::npos) << json;
}

}  // namespace
}  // namespace zelvaro
