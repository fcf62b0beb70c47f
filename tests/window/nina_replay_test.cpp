// The written sequences run through their nights by N.I.N.A. 3.2's timing rules
// (support/nina_replay.h) on a computer clock that follows the zone, with 30 s slews and 5 s
// downloads.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include "catalogue/catalog.h"
#include "exports/nina_sequence.h"
#include "session/export_bytes.h"
#include "session/plan_night.h"
#include "support/json_reader.h"
#include "support/nina_replay.h"
#include "zones/zone_offsets.h"
#include "platform_zones.h"

using namespace zelvaro;
using namespace zelvaro::testing;

namespace {

struct Night {
    const char* zone;
    const char* date;
    const char* latitude;
    const char* longitude;
};

const Night NIGHTS[] = {
    {"Europe/Berlin", "2026-08-02", "52.52", "13.405"},     // no change
    {"Europe/Berlin", "2026-10-24", "52.52", "13.405"},     // back, 03:00 to 02:00
    {"Europe/Berlin", "2026-03-28", "52.52", "13.405"},     // forward, 02:00 to 03:00
    {"Australia/Sydney", "2026-04-04", "-33.87", "151.21"}, // back
    {"Australia/Sydney", "2026-10-03", "-33.87", "151.21"}, // forward
};

struct Replayed {
    PlannedNight plan;
    std::vector<const ObjectRow*> targets;
    std::vector<TargetRun> runs;
    std::int64_t noon = 0;  // the plan's noon, UTC seconds
};

std::int64_t noon_of(const PlannedNight& plan) {
    const QDate date(int(plan.day.year()), int(unsigned(plan.day.month())), int(unsigned(plan.day.day())));
    return QDateTime(date, QTime(12, 0), QTimeZone(int(plan.clock.plan_offset * 3600))).toSecsSinceEpoch();
}

// The night planned with the form's defaults (and `extra`), written with `options` and run
// from ten minutes before the first block.
struct Extra {
    std::string extra_seconds = "0";
    std::string frame_seconds = "60";
    std::string least_minutes = "0";
    std::optional<std::string> best = std::nullopt;  // "Nur beste Objekte" with this many
};

Replayed replayed(const Night& night, NinaOptions options, const Extra& extra = {}) {
    PlanForm form;
    form.zone = night.zone;
    form.date = night.date;
    form.latitude = night.latitude;
    form.longitude = night.longitude;
    form.extra_seconds = extra.extra_seconds;
    form.frame_seconds = extra.frame_seconds;
    form.least_minutes = extra.least_minutes;
    if (extra.best) form.target_count = *extra.best;
    const ObjectScope scope = extra.best ? ObjectScope::best_only : ObjectScope::all_visible;
    Replayed r{plan_night(raw_catalog(), read_zoned_plan_request(form).value(), scope).value(), {}, {}, 0};
    r.targets = sequence_targets(r.plan.rows).value();
    r.noon = noon_of(r.plan);
    options.clock = r.plan.clock;
    options.setup_minutes = r.plan.figures.setup_minutes;
    const QTimeZone zone(night.zone);
    ClockOffset offset = [&zone](std::int64_t utc) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc)); };
    const std::int64_t start = r.noon + r.targets.front()->schedule->block->start_minute * 60LL - 600;
    r.runs = replay_nina(read_json(sequence_bytes(r.targets, options)), start, offset);
    return r;
}

}  // namespace

// Each wait is written on the clock it is computed on, so on a change night no target starts
// early or an hour late; the slew happens in the set-up minute before the block, and every
// first frame begins at its block's start.
TEST(NinaReplay, WaitsStartEveryTargetOnTimeOnTheZonesClock) {
    NinaOptions options;
    options.wait_for_start = true;
    options.end_with_block = true;
    for (const Night& night : NIGHTS) {
        if (!zone_known_here(night.zone)) continue;
        SCOPED_TRACE(std::string(night.zone) + " " + night.date);
        Replayed r = replayed(night, options);
        ASSERT_EQ(r.runs.size(), r.targets.size());
        for (size_t i = 0; i < r.runs.size(); ++i) {
            const Block& block = *r.targets[i]->schedule->block;
            SCOPED_TRACE(r.runs[i].name);
            EXPECT_EQ(r.runs[i].target, r.targets[i]->entry.id);
            EXPECT_EQ(r.runs[i].planned_frames, block.frames);
            const std::int64_t planned = r.noon + block.start_minute * 60LL;
            EXPECT_EQ(planned_start(r.runs[i].name, r.noon), planned);
            if (r.runs[i].first_frame) {
                EXPECT_EQ(*r.runs[i].first_frame - planned, 0) << "first frame";
            }
            // The block's end holds on both sides of the change: nothing runs past it.
            EXPECT_LE(r.runs[i].ended, r.noon + block.end_minute * 60LL + 5) << "ended";
        }
    }
}

// The replay's own rules, on a night of two literal targets: a wait computed before a change
// that lies ahead lasts as long as the clock's readings say, whatever the change does.
TEST(NinaReplay, AWaitIsComputedOnceAndAnEndIsWatchedEverySecond) {
    const char* sequence = R"({"$type": "NINA.Sequencer.Container.SequenceRootContainer, NINA.Sequencer",
      "Items": {"$values": [
        {"$type": "NINA.Sequencer.Container.DeepSkyObjectContainer, NINA.Sequencer", "Name": "A  02:30–02:40",
         "Target": {"TargetName": "A"},
         "Items": {"$values": [
           {"$type": "NINA.Sequencer.SequenceItem.Utility.WaitForTime, NINA.Sequencer", "Hours": 2, "Minutes": 30, "Seconds": 0},
           {"$type": "NINA.Sequencer.SequenceItem.Imaging.TakeManyExposures, NINA.Sequencer",
            "Conditions": {"$values": [
              {"$type": "NINA.Sequencer.Conditions.LoopCondition, NINA.Sequencer", "Iterations": 20},
              {"$type": "NINA.Sequencer.Conditions.TimeCondition, NINA.Sequencer", "Hours": 2, "Minutes": 40, "Seconds": 0}]},
            "Items": {"$values": [
              {"$type": "NINA.Sequencer.SequenceItem.Imaging.TakeExposure, NINA.Sequencer", "ExposureTime": 60.0}]}}]}}]}})";
    // A clock one hour ahead of UTC that goes to two hours at 02:00 wall time (01:00 UTC).
    const std::int64_t midnight = 1774656000;  // 2026-03-28 00:00 UTC
    const std::int64_t change = midnight + 86400 + 3600;
    ClockOffset offset = [&](std::int64_t utc) { return utc < change ? 3600 : 7200; };
    // Started at 01:50 wall time: the wait is 40 minutes of real time, so it ends at 03:30 on the
    // clock after the change, long past the block; every frame check then finds no time left.
    std::vector<TargetRun> runs = replay_nina(read_json(sequence), change - 600, offset);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].started, change - 600);
    EXPECT_EQ(runs[0].frames, 0);
    EXPECT_EQ(runs[0].ended, change + 1800);
    EXPECT_EQ(runs[0].planned_frames, 20);
    // On a fixed clock it takes its frames until the end: 60 s exposure and 5 s download each,
    // the tenth would end past 02:40.
    ClockOffset fixed = [](std::int64_t) { return 3600; };
    const std::int64_t start = midnight + 86400 + 5400 - 600;  // 02:20 wall time
    runs = replay_nina(read_json(sequence), start, fixed);
    EXPECT_EQ(runs[0].frames, 9);
    EXPECT_EQ(*runs[0].first_frame, start + 600);
    EXPECT_FALSE(runs[0].interrupted);
    // With 61 s downloads the watchdog ends the fifth frame under way at 02:40:01.
    ReplayTimes slow;
    slow.download_s = 61;
    runs = replay_nina(read_json(sequence), start, fixed, slow);
    EXPECT_TRUE(runs[0].interrupted);
    EXPECT_EQ(runs[0].ended, start + 600 + 601);
    EXPECT_EQ(runs[0].frames, 4);
}

// With "Zusatzzeit je Bild s" at the download's 5 s, waits and block ends, every target gets
// every planned frame, its first one at its block's start, on every night and on an imaging
// night of three long targets.
TEST(NinaReplay, WithTheExtraSecondsEveryTargetGetsEveryPlannedFrame) {
    NinaOptions options;
    options.wait_for_start = true;
    options.end_with_block = true;
    struct Case {
        Night night;
        Extra extra;
    };
    std::vector<Case> cases;
    for (const Night& night : NIGHTS) cases.push_back({night, Extra{"5"}});
    cases.push_back({{"Europe/Berlin", "2026-12-15", "52.52", "13.405"}, Extra{"5", "300", "120", "3"}});
    for (const Case& c : cases) {
        if (!zone_known_here(c.night.zone)) continue;
        SCOPED_TRACE(std::string(c.night.zone) + " " + c.night.date + " " + c.extra.frame_seconds + " s");
        Replayed r = replayed(c.night, options, c.extra);
        if (c.extra.best) {
            ASSERT_EQ(r.targets.size(), 3u);
            for (const ObjectRow* row : r.targets) EXPECT_GE(row->schedule->block->end_minute - row->schedule->block->start_minute, 120);
        }
        const ReplayFigures figures = replay_figures(r.runs, r.noon);
        EXPECT_EQ(figures.frames, figures.planned_frames) << figures_text(figures);
        EXPECT_EQ(figures.on_time, figures.targets) << figures_text(figures);
        EXPECT_EQ(figures.without_frame, 0);
        for (const TargetRun& run : r.runs) EXPECT_FALSE(run.interrupted) << run.name;
    }
}
