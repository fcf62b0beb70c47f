// Least frames per target and "Passende einplanen", held against the literal scheduler.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "planning/best_objects.h"
#include "planning/fitting_schedule.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "support/literal_scheduler.h"
#include "support/plan_case.h"
#include "support/real_catalog.h"

using namespace zelvaro;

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

ObjectRow planned(std::string id, double best_altitude, std::string brightness_text, int from, int to) {
    ObjectRow row;
    row.entry.id = std::move(id);
    row.entry.details = CatalogDetails{"—", std::move(brightness_text), "Unbekannt", "—"};
    row.visibility = Visibility{best_altitude, 90.0, from, from, to, nullptr};
    return row;
}

struct Night {
    const char* name;
    int best = 0;  // "Nur beste Objekte" with this many; 0: all visible
    int frame_seconds = 60;
    double least_minutes = 0;
    bool fit = false;
};

std::vector<ObjectRow> targets(const Night& n) {
    std::vector<ObjectRow> rows = night_plan(catalog(), std::chrono::year(2026) / 8 / 2, PlanCase{});
    return n.best ? choose_best_objects(rows, n.best) : rows;
}

}  // namespace

TEST(LeastFrames, CoverTheMinutesWithWholeFrames) {
    struct Case { double minutes; int frame_length; int frames; };
    for (const Case& c : {Case{0, 60, 1}, Case{60, 300, 12}, Case{61, 300, 13}, Case{0.5, 60, 1}, Case{1, 61, 1},
                          Case{10, 600, 1}, Case{600, 1, 36000}, Case{59.99, 60, 60}, Case{20, 1800, 1}})
        EXPECT_EQ(least_frames(c.minutes, c.frame_length), c.frames) << c.minutes << " min, " << c.frame_length << " s";
}

// The Berlin night of 2 August 2026 with the real brightness, as an imager sets it up.
TEST(FittingSchedule, ImagingNightsAgreeWithTheLiteralScheduler) {
    const Night nights[] = {
        {"300 s, every visible object, what fits", 0, 300, 0, true},
        {"600 s, the 15 best, what fits", 15, 600, 0, true},
        {"the 3 best, 60 s", 3, 60, 0, false},
        {"at least 60 min each, 300 s, what fits", 0, 300, 60, true},
        {"at least 20 min each, the 5 best", 5, 120, 20, false},
        {"300 s without leaving out: nothing fits", 0, 300, 0, false},
    };
    for (const Night& n : nights) {
        SCOPED_TRACE(n.name);
        std::vector<ObjectRow> fast = targets(n), literal = fast;
        const int least = least_frames(n.least_minutes, n.frame_seconds);
        int fast_out = 0, literal_out = 0;
        if (n.fit) {
            fast_out = schedule_what_fits(fast, 1, n.frame_seconds, least);
            literal_out = literal::schedule_what_fits(literal, 1, n.frame_seconds, least);
        } else {
            schedule_observations(fast, 1, n.frame_seconds, least);
            literal::schedule_observations(literal, 1, n.frame_seconds, least);
        }
        EXPECT_EQ(outcomes(fast), outcomes(literal));
        EXPECT_EQ(fast_out, literal_out);
        // Blocks one after the other, each inside its window, each with its least frames.
        int cursor = -1000000;
        for (const ObjectRow& row : fast) {
            if (!is_scheduled(row)) continue;
            EXPECT_GE(block_start_minute(row), cursor + 1) << row.entry.id;
            EXPECT_GE(block_start_minute(row), row.visibility->window_start_minute) << row.entry.id;
            EXPECT_LE(block_end_minute(row), row.visibility->window_end_minute) << row.entry.id;
            EXPECT_GE(row.schedule->block->frames, least) << row.entry.id;
            cursor = block_end_minute(row);
        }
    }
}

TEST(FittingSchedule, WhatTheImagingNightsLookLike) {
    // 300 s frames: 33 objects need 197 minutes of a 160-minute night; the weakest give way.
    std::vector<ObjectRow> all = targets({"", 0});
    ASSERT_EQ(all.size(), 33u);
    int left_out = schedule_what_fits(all, 1, 300, 1);
    int scheduled = int(std::count_if(all.begin(), all.end(), is_scheduled));
    EXPECT_GT(left_out, 0);
    EXPECT_EQ(scheduled + left_out, 33);
    EXPECT_TRUE(std::is_partitioned(all.begin(), all.end(), is_scheduled));
    // The kept ones are the best-scoring: every left-out row scores no higher than any kept one.
    double weakest_kept = 1e9, strongest_left_out = -1e9;
    for (const ObjectRow& row : all) {
        if (is_scheduled(row)) weakest_kept = std::min(weakest_kept, score(row));
        else strongest_left_out = std::max(strongest_left_out, score(row));
    }
    EXPECT_LE(strongest_left_out, weakest_kept);

    // Three targets share the 160 minutes: long blocks, the brightest the shortest.
    std::vector<ObjectRow> three = targets({"", 3});
    schedule_observations(three, 1, 60);
    ASSERT_EQ(three.size(), 3u);
    int minutes = 0;
    for (const ObjectRow& row : three) {
        ASSERT_TRUE(is_scheduled(row));
        EXPECT_GE(block_end_minute(row) - block_start_minute(row), 10) << row.entry.id;
        minutes += block_end_minute(row) - block_start_minute(row);
    }
    EXPECT_GE(minutes, 150);

    // At least an hour each with 300 s frames: at most two fit into 160 minutes.
    std::vector<ObjectRow> hours = targets({"", 0});
    schedule_what_fits(hours, 1, 300, least_frames(60, 300));
    EXPECT_EQ(std::count_if(hours.begin(), hours.end(), is_scheduled), 2);
}

TEST(FittingSchedule, LeavesOutTheLowestScoreAndAtEqualScoresTheLaterRow) {
    // One window of 20 minutes for all, 10-minute frames, no setup: two fit.
    std::vector<ObjectRow> rows = {planned("A", 50, "9", 0, 20), planned("B", 60, "9", 0, 20),
                                   planned("C", 50, "9", 0, 20), planned("D", 40, "9", 0, 20)};
    EXPECT_EQ(schedule_what_fits(rows, 0, 600, 1), 2);
    // D scores lowest; of A and C, equal, the later one (C) goes.
    EXPECT_EQ(outcomes(rows), (std::vector<Outcome>{{"A", 1, 0, 10}, {"B", 1, 10, 20}, {"C", 0, -1, -1},
                                                     {"D", 0, -1, -1}}));
    // Nothing fits even alone: everything is left out, nothing is scheduled.
    std::vector<ObjectRow> none = {planned("A", 50, "9", 0, 20), planned("B", 60, "9", 0, 20)};
    EXPECT_EQ(schedule_what_fits(none, 0, 1800, 1), 2);
    EXPECT_EQ(outcomes(none), (std::vector<Outcome>{{"A", 0, -1, -1}, {"B", 0, -1, -1}}));
    // When all fit, it is the plain scheduler.
    std::vector<ObjectRow> fit = {planned("A", 50, "6", 0, 60), planned("B", 60, "9", 0, 60)}, plain = fit;
    EXPECT_EQ(schedule_what_fits(fit, 1, 60, 1), 0);
    schedule_observations(plain, 1, 60);
    EXPECT_EQ(outcomes(fit), outcomes(plain));
}

TEST(FittingSchedule, RandomPlansAgreeWithTheLiteralScheduler) {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int plan = 0; plan < 300; ++plan) {
        std::vector<ObjectRow> rows;
        for (int i = 0, count = pick(1, 30); i < count; ++i) {
            int first = pick(0, 71);
            // Few altitudes and magnitudes, so that equal scores are common.
            std::string id = "M";  // not "M" + …: g++ 12 sees a false overlap in that (-Wrestrict)
            id += std::to_string(i + 1);
            rows.push_back(planned(id, 20 + 5 * pick(0, 4), std::to_string(pick(5, 8)),
                                   first * 20, pick(first + 1, 72) * 20));
        }
        const int setup = pick(0, 10), frame_seconds = pick(0, 1) ? pick(1, 120) : pick(1, 1800);
        const int least = least_frames(pick(0, 1) ? 0 : pick(1, 120), frame_seconds);
        std::vector<ObjectRow> fast = rows, literal = rows;
        const int fast_out = schedule_what_fits(fast, setup, frame_seconds, least);
        const int literal_out = literal::schedule_what_fits(literal, setup, frame_seconds, least);
        ASSERT_EQ(outcomes(fast), outcomes(literal)) << "plan " << plan;
        ASSERT_EQ(fast_out, literal_out) << "plan " << plan;
        std::vector<ObjectRow> least_fast = rows, least_literal = rows;
        schedule_observations(least_fast, setup, frame_seconds, least);
        literal::schedule_observations(least_literal, setup, frame_seconds, least);
        ASSERT_EQ(outcomes(least_fast), outcomes(least_literal)) << "plan " << plan << ", least " << least;
    }
}
