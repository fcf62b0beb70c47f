// Plans of several filters: one block per target and sky, frames shared out by share, and the
// sequences that carry them filter by filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "catalogue/enrichment.h"
#include "planning/altitude_chart.h"
#include "planning/moon_phase.h"
#include "planning/night_plan.h"
#include "planning/sky_schedule.h"
#include "session/export_bytes.h"
#include "session/plan_form.h"
#include "session/plan_night.h"
#include "support/json_reader.h"
#include "table/cells.h"
#include "base/clock_text.h"
#include "catalogue/csv_records.h"

using namespace zelvaro;

namespace {

const Catalog& catalog() {
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

// Berlin on the night of the full Moon of 28 August 2026, on a fixed offset.
PlanForm full_moon_form(std::vector<std::string> filters) {
    PlanForm form;
    form.date = "2026-08-28";
    form.filters = std::move(filters);
    return form;
}

PlannedNight planned(const PlanForm& form) {
    Result<PlanRequest> request = read_plan_request(form);
    EXPECT_TRUE(request) << request.message();
    Result<PlannedNight> night = plan_night(catalog(), *request, TargetChoice{});
    EXPECT_TRUE(night) << night.message();
    return *night;
}

std::vector<const ObjectRow*> object_rows(const PlannedNight& night) {
    std::vector<const ObjectRow*> rows;
    for (const Row& row : night.rows) rows.push_back(&std::get<ObjectRow>(row));
    return rows;
}

// The usable interval of every object under `limits` that night.
std::map<std::string, MinuteSpan> usable_under(const Limits& limits) {
    std::map<std::string, MinuteSpan> usable;
    for (const ObjectRow& row : night_plan(catalog(), std::chrono::year(2026) / 8 / 28, Site{}, limits))
        usable[row.entry.id] = row.visibility->usable;
    return usable;
}


}  // namespace

// One filter "L" of the form's frame length in the dark sky is the plan of today, in every
// export; a filter of its own frame length is the plan of that frame length.
TEST(FilterPlans, OneFilterPlansAsTheFrameLengthAlwaysDid) {
    struct Case {
        std::vector<std::string> filters;
        std::string frame_seconds;
        std::vector<std::string> same_as_filters;
        std::string same_as_frame_seconds;
    };
    const Case cases[] = {
        {{"L"}, "60", {}, "60"},
        {{"  L "}, "120", {}, "120"},
        {{"Ha:300"}, "60", {"Ha"}, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filters[0]);
        PlanForm form = full_moon_form(c.filters), same = full_moon_form(c.same_as_filters);
        form.frame_seconds = c.frame_seconds;
        same.frame_seconds = c.same_as_frame_seconds;
        const PlannedNight a = planned(form), b = planned(same);
        for (ExportFormat format : {ExportFormat::json, ExportFormat::text, ExportFormat::csv, ExportFormat::data_csv})
            EXPECT_EQ(export_bytes(a.rows, format), export_bytes(b.rows, format));
        NinaOptions options;
        options.filter_name = a.exposure.filters.front().name;
        EXPECT_EQ(sequence_bytes(*sequence_targets(a.rows), options), sequence_bytes(*sequence_targets(b.rows), options));
        for (const ObjectRow* row : object_rows(a)) EXPECT_TRUE(blocks_of(*row).size() <= 1 && row->schedule->sky_blocks.empty());
    }
}

// LRGB in one sky: the blocks of an L plan, each shared out 2 : 1 : 1 : 1 within its minutes.
TEST(FilterPlans, LrgbSharesEachBlockOfTheDarkSky) {
    const PlannedNight l = planned(full_moon_form({"L"}));
    const PlannedNight lrgb = planned(full_moon_form({"L::2", "R", "G", "B"}));
    ASSERT_EQ(l.rows.size(), lrgb.rows.size());
    int blocks = 0;
    for (size_t i = 0; i < l.rows.size(); ++i) {
        const ObjectRow& one = std::get<ObjectRow>(l.rows[i]);
        const ObjectRow& four = std::get<ObjectRow>(lrgb.rows[i]);
        ASSERT_EQ(one.entry.id, four.entry.id);
        ASSERT_EQ(is_scheduled(one), is_scheduled(four));
        if (!is_scheduled(one)) continue;
        ++blocks;
        const Block& block = *four.schedule->block;
        EXPECT_EQ(block.start_minute, one.schedule->block->start_minute);
        EXPECT_EQ(block.end_minute, one.schedule->block->end_minute);
        ASSERT_EQ(block.filters.size(), 4u);
        int minutes = 0;
        for (const FilterFrames& f : block.filters) minutes += f.frames;  // one minute a frame
        EXPECT_EQ(minutes, block.end_minute - block.start_minute) << four.entry.id;
        EXPECT_EQ(block.filters[0].name, "L");
        EXPECT_NEAR(block.filters[0].frames, 2 * block.filters[1].frames, 2) << four.entry.id;
        EXPECT_LE(std::abs(block.filters[1].frames - block.filters[3].frames), 1) << four.entry.id;
    }
    EXPECT_GT(blocks, 10);
}

// Under the full Moon the narrowband filters get blocks in hours the dark sky does not allow
// their target, broadband ones only where the dark sky allows; every block lies inside its
// sky's usable interval and no two blocks overlap.
TEST(FilterPlans, NarrowbandUnderTheFullMoonBroadbandOnlyWhereItIsDark) {
    const PlannedNight night = planned(full_moon_form({"L", "Ha:300::schmalband"}));
    Limits dark = night.limits;
    const std::map<std::string, MinuteSpan> dark_usable = usable_under(dark);
    const std::map<std::string, MinuteSpan> narrow_usable =
        usable_under(sky_limits(dark, NarrowbandLimits{}, FilterSky::narrowband));
    std::vector<MinuteSpan> all;
    int narrowband_outside_dark = 0, narrowband = 0, broadband = 0;
    for (const ObjectRow* row : object_rows(night)) {
        for (const Block& block : blocks_of(*row)) {
            const MinuteSpan span{block.start_minute, block.end_minute};
            all.push_back(span);
            const auto& usable = block.sky == 0 ? dark_usable : narrow_usable;
            ASSERT_TRUE(usable.contains(row->entry.id)) << row->entry.id;
            EXPECT_GE(span.start, usable.at(row->entry.id).start) << row->entry.id;
            EXPECT_LE(span.end, usable.at(row->entry.id).end) << row->entry.id;
            ASSERT_EQ(block.filters.size(), 1u);
            EXPECT_EQ(block.filters[0].name, block.sky == 0 ? "L" : "Ha");
            if (block.sky == 0) {
                ++broadband;
                continue;
            }
            ++narrowband;
            EXPECT_EQ(block.filters[0].frame_seconds, 300);
            auto d = dark_usable.find(row->entry.id);
            if (d == dark_usable.end() || span.end > d->second.end || span.start < d->second.start) ++narrowband_outside_dark;
        }
    }
    EXPECT_GT(broadband, 0);
    EXPECT_GT(narrowband, 0);
    EXPECT_GT(narrowband_outside_dark, 0);
    std::sort(all.begin(), all.end(), [](const MinuteSpan& a, const MinuteSpan& b) { return a.start < b.start; });
    for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i].start, all[i - 1].end + 1);  // the setup minute
}

// A sky the night never gives (the Moon is up all night) gets no block; the others plan on.
TEST(FilterPlans, ASkyWithoutUsableTimeGetsNoBlock) {
    const PlannedNight night = planned(full_moon_form({"L", "B::1:mondunter"}));
    int blocks = 0;
    for (const ObjectRow* row : object_rows(night))
        for (const Block& block : blocks_of(*row)) {
            EXPECT_EQ(block.sky, 0) << row->entry.id;
            ++blocks;
        }
    EXPECT_GT(blocks, 0);
}

// The frames of a block follow the shares and never take more minutes than the block has.
TEST(FilterPlans, FramesAreSharedOutWithinTheBlock) {
    struct Case {
        long long minutes;
        std::vector<FilterExposure> filters;
        std::vector<int> frames;
    };
    auto f = [](const char* name, int seconds, double share) { return FilterExposure{name, seconds, share, FilterSky::dark}; };
    const Case cases[] = {
        {10, {f("L", 60, 2), f("R", 60, 1), f("G", 60, 1), f("B", 60, 1)}, {4, 2, 2, 2}},
        {5, {f("L", 60, 1)}, {5}},
        {7, {f("L", 300, 1), f("R", 60, 1)}, {1, 2}},
        {3, {f("L", 300, 1), f("R", 60, 1)}, {0, 3}},
        {0, {f("L", 60, 1), f("R", 60, 1)}, {0, 0}},
        {11, {f("Ha", 90, 1.5), f("OIII", 90, 1)}, {3, 2}},
        // A share whose products overflow (found by fuzzing): the block's frames, no more.
        {10, {f("L", 60, 1e307), f("R", 60, 1)}, {9, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<FilterFrames> frames = share_out_frames(c.minutes, c.filters);
        std::vector<int> counts;
        long long minutes = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            counts.push_back(frames[i].frames);
            minutes += frames[i].frames * frame_minutes(frames[i].frame_seconds);
            EXPECT_EQ(frames[i].name, c.filters[i].name);
        }
        EXPECT_EQ(counts, c.frames) << c.minutes;
        EXPECT_LE(minutes, c.minutes);
    }
}

// The sequences carry every filter of a block in plan order: N.I.N.A. a filter change and a
// series per filter, Ekos one capture job per filter in the block's sequence.
TEST(FilterPlans, TheSequencesReadBackFilterByFilter) {
    using namespace zelvaro::testing;
    const PlannedNight night = planned(full_moon_form({"L::2", "R", "Ha:300::schmalband"}));
    std::vector<std::pair<std::string, Block>> expected;  // every block by start
    for (const ObjectRow* row : object_rows(night))
        for (const Block& block : blocks_of(*row)) expected.push_back({row->entry.id, block});
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.second.start_minute < b.second.start_minute; });
    ASSERT_GT(expected.size(), 5u);

    NinaOptions options;
    const std::vector<const ObjectRow*> targets = *sequence_targets(night.rows);
    const JsonValue document = read_json(sequence_bytes(targets, options));
    const JsonArray& containers =
        as_array(member(member(as_array(member(member(document, "Items"), "$values"))[1], "Items"), "$values"));
    ASSERT_EQ(containers.size(), expected.size());
    for (size_t i = 0; i < containers.size(); ++i) {
        const auto& [id, block] = expected[i];
        SCOPED_TRACE(id);
        EXPECT_EQ(as_string(member(member(containers[i], "Target"), "TargetName")), id);
        std::vector<std::pair<std::string, int>> written;  // filter, frames
        std::string filter;
        for (const JsonValue& item : as_array(member(member(containers[i], "Items"), "$values"))) {
            const std::string type = as_string(member(item, "$type"));
            if (type.find("SwitchFilter") != std::string::npos) filter = as_string(member(item, "ComboBoxText"));
            if (!find_member(item, "Conditions")) continue;
            const JsonValue& loop = as_array(member(member(item, "Conditions"), "$values"))[0];
            written.push_back({filter, int(std::get<std::int64_t>(member(loop, "Iterations").variant()))});
        }
        std::vector<std::pair<std::string, int>> wanted;
        for (const FilterFrames& f : block.filters)
            if (f.frames > 0) wanted.push_back({f.name, f.frames});
        EXPECT_EQ(written, wanted);
    }

    EkosOptions ekos = ekos_options(night.day, night.site, night.limits, night.skies, options);
    const std::vector<EkosFile> files = ekos_files_at("/tmp/nacht.esl", targets, ekos);
    const std::string& list = files.back().bytes;
    size_t jobs = 0;
    for (size_t at = list.find("<Job>"); at != std::string::npos; at = list.find("<Job>", at + 1)) ++jobs;
    EXPECT_EQ(jobs, expected.size());
    for (const auto& [id, block] : expected) {
        std::string name = "/tmp/nacht";
        for (const FilterFrames& f : block.filters)
            if (f.frames > 0) name += "_" + std::to_string(f.frames) + "x" + std::to_string(f.frame_seconds) + "s";
        name += ".esq";
        auto file = std::find_if(files.begin(), files.end(), [&](const EkosFile& f) { return f.name == name; });
        ASSERT_NE(file, files.end()) << name;
        EXPECT_NE(list.find("<Sequence>" + name + "</Sequence>"), std::string::npos) << name;
        size_t at = 0;
        for (const FilterFrames& f : block.filters) {
            if (f.frames <= 0) continue;
            at = file->bytes.find("<Exposure>" + std::to_string(f.frame_seconds) + "</Exposure>", at);
            ASSERT_NE(at, std::string::npos) << name;
            at = file->bytes.find("<Filter>" + f.name + "</Filter>", at);
            ASSERT_NE(at, std::string::npos) << name;
            at = file->bytes.find("<Count>" + std::to_string(f.frames) + "</Count>", at);
            ASSERT_NE(at, std::string::npos) << name;
        }
    }
}

// The table shows a row of several filters once, with every filter's frames; the text exports
// give it a line per block and filter, each with that block's start and that filter's frames.
TEST(FilterPlans, TheTextExportsOneLinePerTargetAndFilter) {
    const PlannedNight night = planned(full_moon_form({"L::2", "R", "Ha:300::schmalband"}));
    int rows_with_two_skies = 0;
    for (const Row& row : night.rows) {
        const ObjectRow& object = std::get<ObjectRow>(row);
        const std::vector<CellTexts> lines = export_lines(row);
        std::vector<std::string> wanted, written;
        std::string shown;
        for (const Block& block : blocks_of(object))
            for (const FilterFrames& f : block.filters)
                if (f.frames > 0) {
                    wanted.push_back(f.name + " " + std::to_string(f.frames) + "×" + std::to_string(f.frame_seconds) +
                                     " s " + clock_text(block.start_minute));
                    shown += (shown.empty() ? "" : ", ") + f.name + " " + std::to_string(f.frames) + "×" +
                             std::to_string(f.frame_seconds) + " s";
                }
        for (const CellTexts& line : lines) written.push_back(cell(line, Column::exposure) + " " + cell(line, Column::start));
        if (wanted.empty()) {
            EXPECT_EQ(lines.size(), 1u);
            continue;
        }
        rows_with_two_skies += blocks_of(object).size() == 2;
        EXPECT_EQ(written, wanted) << object.entry.id;
        EXPECT_EQ(cell(row_cells(row), Column::exposure), shown) << object.entry.id;
    }
    EXPECT_GT(rows_with_two_skies, 0);
}

// The data exports carry every filter: the JSON a "filter_belichtungen" entry per block and
// filter (with its sky), the data CSV a record per block and filter that has frames, with the
// filter's name and sky in two columns more. A plan of one "L" has neither (bytes as today,
// above).
TEST(FilterPlans, TheDataExportsCarryEveryFilterOfEveryBlock) {
    using namespace zelvaro::testing;
    for (const std::vector<std::string>& filters :
         {std::vector<std::string>{"L::2", "R", "G", "B"}, std::vector<std::string>{"L::2", "R", "Ha:300::schmalband"}}) {
        SCOPED_TRACE(filters.back());
        const PlannedNight night = planned(full_moon_form(filters));
        std::vector<std::string> wanted_json, wanted_csv;
        for (const ObjectRow* row : object_rows(night))
            for (const Block& block : blocks_of(*row))
                for (const FilterFrames& f : block.filters) {
                    const std::string line = row->entry.id + " " + f.name + " " + f.sky + " " + clock_text(block.start_minute) +
                                             " " + std::to_string(f.frames) + "×" + std::to_string(f.frame_seconds);
                    wanted_json.push_back(line);
                    if (f.frames > 0) wanted_csv.push_back(line);
                    EXPECT_EQ(f.sky, f.name == "Ha" ? "schmalband" : "dunkel");
                }
        ASSERT_FALSE(wanted_csv.empty());

        std::vector<std::string> json_lines;
        const JsonValue records = read_json(export_bytes(night.rows, ExportFormat::json));
        for (const JsonValue& record : as_array(records)) {
            const JsonValue* per_filter = find_member(record, "filter_belichtungen");
            if (!per_filter) continue;
            const std::vector<std::string> names = member_names(record);
            const auto at = std::find(names.begin(), names.end(), "filter_belichtungen");
            EXPECT_EQ(at[-1], "belichtungen");  // after the row's own schedule keys
            for (const JsonValue& f : as_array(*per_filter)) {
                EXPECT_EQ(member_names(f), (std::vector<std::string>{"filter", "himmel", "start", "ende", "beob_start_index",
                                                                     "beob_ende_index", "belichtung_gesamt_s",
                                                                     "belichtungszeit_s", "belichtungen"}));
                auto number = [&](const char* key) { return std::get<std::int64_t>(member(f, key).variant()); };
                EXPECT_EQ(number("belichtung_gesamt_s"), number("belichtungen") * number("belichtungszeit_s"));
                json_lines.push_back(as_string(member(record, "id")) + " " + as_string(member(f, "filter")) + " " +
                                     as_string(member(f, "himmel")) + " " + as_string(member(f, "start")) + " " +
                                     std::to_string(number("belichtungen")) + "×" +
                                     std::to_string(number("belichtungszeit_s")));
            }
        }
        EXPECT_EQ(json_lines, wanted_json);

        const std::string file = export_bytes(night.rows, ExportFormat::data_csv);
        CsvRecords csv(std::string_view(file).substr(3));
        std::vector<std::vector<std::string>> table;
        while (true) {
            std::vector<std::string> record;
            if (csv.next([&](std::size_t, std::string_view field) { record.emplace_back(field); }) !=
                CsvRecords::Step::record)
                break;
            table.push_back(std::move(record));
        }
        ASSERT_FALSE(table.empty());
        const std::vector<std::string>& header = table.front();
        ASSERT_EQ(header.size(), 17u);
        EXPECT_EQ(header[15], "Filter");
        EXPECT_EQ(header[16], "Himmel");
        std::vector<std::string> csv_lines;
        size_t without_block = 0;
        for (size_t r = 1; r < table.size(); ++r) {
            const std::vector<std::string>& f = table[r];
            ASSERT_EQ(f.size(), 17u);
            if (f[15].empty()) {
                ++without_block;
                EXPECT_EQ(f[8], "");  // no frames, no filter
                continue;
            }
            csv_lines.push_back(f[0] + " " + f[15] + " " + f[16] + " " + f[10] + " " + f[8] + "×" + f[9]);
        }
        EXPECT_EQ(csv_lines, wanted_csv);
        EXPECT_EQ(without_block, size_t(night.others));
    }
}

// With several skies a target is left out only when no sky has a block for it, and is named
// once however many skies missed it: before, "M26, M26 und …" named a target twice, and one
// with a narrowband block as not fitting.
TEST(FilterPlans, ATargetIsLeftOutOnlyWhenNoSkyHasABlockForIt) {
    PlanForm form = full_moon_form({"L::2", "R", "Ha:300::schmalband"});
    form.date = "2026-08-02";
    const PlannedNight night = planned(form);
    std::set<std::string> without_block, named;
    for (const ObjectRow* row : object_rows(night))
        if (!is_scheduled(*row)) without_block.insert(row->entry.id);
    for (const LeftOut& out : night.figures.left_out) EXPECT_TRUE(named.insert(out.id).second) << out.id;
    EXPECT_EQ(named, without_block);
    EXPECT_FALSE(named.empty());
}

// "Nur beste Objekte" with several skies refills as with one: a chosen target that no sky has
// room for gives its place to the next candidate, so the night gets as many targets as asked
// while candidates fit (before, the first choice stood and one target of three was planned).
TEST(FilterPlans, TheBestObjectsOfSeveralSkiesRefillThePlacesOfThoseLeftOut) {
    for (int count : {3, 8}) {
        SCOPED_TRACE(count);
        PlanForm form = full_moon_form({"L", "Ha:300::schmalband"});
        form.date = "2026-08-02";
        form.frame_seconds = "300";
        form.least_minutes = "90";
        form.target_count = std::to_string(count);
        Result<PlanRequest> request = read_plan_request(form);
        ASSERT_TRUE(request) << request.message();
        Result<PlannedNight> night = plan_night(catalog(), *request, TargetChoice{ObjectScope::best_only});
        ASSERT_TRUE(night) << night.message();
        std::set<std::string> without_block, named;
        for (const ObjectRow* row : object_rows(*night))
            if (!is_scheduled(*row)) without_block.insert(row->entry.id);
        for (const LeftOut& out : night->figures.left_out) EXPECT_TRUE(named.insert(out.id).second) << out.id;
        EXPECT_FALSE(named.empty());
        EXPECT_EQ(named, without_block);
        EXPECT_EQ(night->scheduled, 3);  // as many as the night holds of such blocks
    }
}

// A changed altitude or Moon rule reaches the plan, the chart and the Ekos constraints alike,
// for a narrowband block the rule of its own sky: every sample inside a block of that sky keeps
// the rule, the chart draws its altitude, and the jobs' constraints lie a degree inside it
// (exactly there for the blocks that keep well clear of both limits).
TEST(FilterPlans, TheAltitudeAndMoonRulesReachThePlanTheChartAndTheEkosJobs) {
    const Instant start = night_start(std::chrono::year(2026) / 8 / 28, Site{}.utc_offset);
    struct Case {
        const char* name;
        std::vector<std::string> filters;
        std::string altitude, moon, narrowband_moon;
        int sky;  // whose blocks are looked at
        double rule_altitude, rule_moon;
    };
    const Case cases[] = {
        {"as the form has it", {"L"}, "25", "35", "15", 0, 25, 35},
        {"higher", {"L"}, "40", "35", "15", 0, 40, 35},
        {"farther from the Moon", {"L"}, "25", "60", "15", 0, 25, 60},
        {"narrowband", {"L", "Ha:300::schmalband"}, "30", "35", "25", 1, 30, phase_distance(start, 25, 3).distance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanForm form = full_moon_form(c.filters);
        form.min_altitude = c.altitude;
        form.min_moon_distance = c.moon;
        form.narrowband_moon_distance = c.narrowband_moon;
        const PlannedNight night = planned(form);
        std::vector<const ObjectRow*> targets;
        int samples = 0;
        for (const ObjectRow* row : object_rows(night)) {
            if (!is_scheduled(*row)) continue;
            targets.push_back(row);
            for (const Block& block : blocks_of(*row)) {
                if (block.sky != c.sky) continue;
                const CurveSpan span{(block.start_minute + SAMPLE_STEP - 1) / SAMPLE_STEP * SAMPLE_STEP,
                                     (block.end_minute - 1) / SAMPLE_STEP * SAMPLE_STEP};
                if (span.first_minute > span.last_minute) continue;
                const AltitudeCurves curves = altitude_curves(night.day, night.site, span, SAMPLE_STEP, {&row->entry}, 0);
                for (size_t i = 0; i < curves.minutes.size(); ++i, ++samples) {
                    EXPECT_GE(curves.objects[0].altitude[i], c.rule_altitude - 1e-6) << row->entry.id;
                    if (curves.moon[i] > 0.01)
                        EXPECT_GE(curves.objects[0].moon_distance[i], c.rule_moon - 1e-6) << row->entry.id;
                }
            }
        }
        EXPECT_GT(samples, 0);

        if (c.sky == 0)
            EXPECT_EQ(altitude_chart(targets, night.day, night.site, night.skies.front()).min_altitude, c.rule_altitude);

        const std::string list =
            ekos_files_at("/tmp/nacht.esl", targets, ekos_options(night.day, night.site, night.limits, night.skies, {}))
                .back()
                .bytes;
        auto value_of = [](const std::string& job, const std::string& name) {
            const size_t end = job.find("'>" + name + "<"), begin = job.rfind('\'', end - 1) + 1;
            double value = 0;
            std::from_chars(job.data() + begin, job.data() + end, value);
            return value;
        };
        double highest_altitude = -90, highest_moon = 0;
        int jobs = 0;
        for (size_t at = list.find("<Job>"); at != std::string::npos; at = list.find("<Job>", at + 1)) {
            const std::string job = list.substr(at, list.find("</Job>", at) - at);
            if ((job.find("x300s.esq") != std::string::npos) != (c.sky == 1)) continue;
            ++jobs;
            highest_altitude = std::max(highest_altitude, value_of(job, "MinimumAltitude"));
            highest_moon = std::max(highest_moon, value_of(job, "MoonSeparation"));
        }
        EXPECT_GT(jobs, 0);
        EXPECT_EQ(highest_altitude, std::floor((c.rule_altitude - EKOS_CONSTRAINT_MARGIN) * 10) / 10);
        EXPECT_EQ(highest_moon, std::floor((c.rule_moon - EKOS_CONSTRAINT_MARGIN) * 10) / 10);
    }
}
