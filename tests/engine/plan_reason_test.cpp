// Why a plan is empty or cut: the sentence for each night that shows it, and the best-objects
// count that leaves a default plan exactly as it was.
#include <gtest/gtest.h>

#include "planning/best_nights.h"
#include "planning/best_objects.h"
#include "planning/night_plan.h"
#include "session/export_bytes.h"
#include "session/plan_night.h"
#include "session/plan_reason.h"
#include "support/literal_scheduler.h"
#include "support/real_catalog.h"

using namespace zelvaro;

namespace {

// Shared by the tests that plan a real night, so the expected object names and counts, such as M13
// or 33 visible objects, depend on the contents of this catalog.
const Catalog& catalog() { return zelvaro::testing::real_catalog(); }

// Form input as text, with defaults that describe a complete, valid night. A case names just the
// fields it changes through designated initializers, which C++ requires in declaration order, so
// moving a field here can stop the cases from compiling.
struct Form {
    const char* date = "2026-08-02";
    const char* latitude = "52.52";
    const char* longitude = "13.405";
    const char* utc_offset = "2.0";
    const char* min_altitude = "25.0";
    const char* frame_seconds = "60.0";
    // Takes effect with ObjectScope::best_only. Under a default TargetChoice the same "15" still
    // yields a plan of 33 objects, as the case that holds every target shows.
    const char* target_count = "15";
    // Minutes wanted per target, turned into a number of frames: "600" with 60 s frames asks for
    // 600 frames. With "0" a target still needs one frame, which is why 36000 s frames fit
    // nowhere.
    const char* least_minutes = "0";
};

// Sends the texts through the real form reader, so parsing is exercised too. The result is
// unwrapped without a check, so a Form passed here must be one that read_plan_request accepts;
// refused input is tested through read_plan_request directly. Fields not copied, such as the Sun
// limit behind the −18° in the sentences, keep the defaults of PlanForm.
PlanRequest request(const Form& f) {
    PlanForm form;
    form.date = f.date;
    form.latitude = f.latitude;
    form.longitude = f.longitude;
    form.utc_offset = f.utc_offset;
    form.min_altitude = f.min_altitude;
    form.frame_seconds = f.frame_seconds;
    form.target_count = f.target_count;
    form.least_minutes = f.least_minutes;
    return read_plan_request(form).value();
}

}  // namespace

// Runs the whole path for each case: form text, request, planned night, summary. The complete
// sentence is compared, so a change in wording, rounding, object order or catalog data shows up
// here.
TEST(PlanReason, EachNightSaysWhyItsPlanIsEmptyOrCut) {
    struct Case {
        const char* night;
        Form form;
        TargetChoice choice;
        std::string status;
    };
    // The two counts add up to the 33 visible objects whenever something did not fit: 25 + 8 with
    // 300 s frames, 13 + 20 with 600 s. With the 3 best all placed, the second count is 0 although
    // more objects are visible. Six left-out names are printed and the rest counted, so 8 gives
    // six names "und 2 weitere". Where nothing fits, M13's 150 minutes set the advice: 150 frames
    // of 60 s, or one frame of 150 × 60 = 9000 s.
    const Case cases[] = {
        {"Berlin at midsummer: the Sun stays above −18°", {.date = "2026-06-21"}, {},
         "0 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 21.06.2026. Die Sonne sinkt in dieser "
         "Nacht nur bis −14.0°; mit „Sonne unter“ −18° gibt es keine Planungszeit. −14 oder höher ergibt eine."},
        {"78° N at midsummer: the Sun does not set",
         {.date = "2026-06-21", .latitude = "78", .longitude = "15"}, {},
         "0 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 21.06.2026. Die Sonne geht in dieser "
         "Nacht nicht unter (tiefster Stand 11.4°); es gibt keine Planungszeit."},
        {"polar night at 89° N, 75° minimum altitude: dark all day, nothing so high",
         {.date = "2026-12-21", .latitude = "89", .longitude = "0", .utc_offset = "0", .min_altitude = "75"}, {},
         "0 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 21.12.2026. Kein Objekt erreicht in "
         "der dunklen Zeit 75° Höhe mit 35° Mondabstand."},
        {"33 objects with 300 s frames: those that do not fit are left out", {.frame_seconds = "300"}, {},
         "25 konfliktfrei eingeplante, 8 sichtbare weitere Messier-Objekte für 02.08.2026. M94, M32, M52, M76, M103, "
         "M110 und 2 weitere passten nicht mehr in die Nacht."},
        {"the 15 best with 600 s frames: the next candidates take the places", {.frame_seconds = "600"},
         {ObjectScope::best_only},
         "13 konfliktfrei eingeplante, 20 sichtbare weitere Messier-Objekte für 02.08.2026. M32, M34, M76, M33, M103, "
         "M110 und 14 weitere passten nicht mehr in die Nacht."},
        {"one target left out: the minutes it lacked", {.frame_seconds = "180"}, {},
         "32 konfliktfrei eingeplante, 1 sichtbare weitere Messier-Objekte für 02.08.2026. M94 passte nicht mehr in "
         "die Nacht (es fehlte 1 min)."},
        {"three left out", {.frame_seconds = "200"}, {},
         "30 konfliktfrei eingeplante, 3 sichtbare weitere Messier-Objekte für 02.08.2026. M94, M33 und M34 passten "
         "nicht mehr in die Nacht."},
        {"nothing fits at all: the longest stretch and what would fit", {.least_minutes = "600"}, {},
         "0 konfliktfrei eingeplante, 33 sichtbare weitere Messier-Objekte für 02.08.2026. Kein Objekt ist lange "
         "genug am Stück sichtbar für je 600 Einzelbelichtungen (600 min): am längsten M13 mit 150 min. Höchstens "
         "150 Einzelbelichtungen (150 min) je Ziel passen."},
        {"nothing fits at all with one frame", {.frame_seconds = "36000"}, {},
         "0 konfliktfrei eingeplante, 33 sichtbare weitere Messier-Objekte für 02.08.2026. Kein Objekt ist lange "
         "genug am Stück sichtbar für je 1 Einzelbelichtung (600 min): am längsten M13 mit 150 min. "
         "Einzelbelichtungen bis 9000 s passen."},
        {"a plan that holds every target says nothing more", {}, {},
         "33 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026."},
        {"the 3 best, when all fit, say nothing more", {.target_count = "3"}, {ObjectScope::best_only},
         "3 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.night);
        Result<PlannedNight> night = plan_night(catalog(), request(c.form), c.choice);
        // ASSERT leaves the test at once, because the next line dereferences the result; the cases
        // after a failed one are then not run.
        ASSERT_TRUE(night) << night.message();
        EXPECT_EQ(plan_summary(*night), c.status);
    }
}

// A roof at 20° all round under a minimum altitude of 25°: the horizon hides every object, and
// the reason says so rather than blaming the altitude.
TEST(PlanReason, TheHorizonThatHidesEverythingIsNamed) {
    // All defaults, the same request that plans 33 objects in the test above. That is where the 33
    // in the expected sentence comes from: the horizon is the single difference.
    PlanRequest r = request({});
    // Form has no field for a horizon, so it is set on the limits after the form has been read.
    // Both points carry the same heights, which keeps the line flat from 0 to 360.
    r.limits.horizon = std::make_shared<const Horizon>(
        Horizon::from_points({{0, 0, 20.0}, {360, 0, 20.0}}, "dach.txt").value());
    Result<PlannedNight> night = plan_night(catalog(), r, {});
    ASSERT_TRUE(night);
    EXPECT_EQ(plan_summary(*night),
              "0 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026. Der Horizont verdeckt "
              "in der dunklen Zeit jedes Objekt; ohne ihn wären 33 Objekte mit 25° Höhe und 35° Mondabstand sichtbar.");
}

// The sentences themselves, where a real night is hard to come by: one object, one frame, a
// night long enough in all whose windows do not allow the order, nothing fitting even alone.
TEST(PlanReason, SingularsAndTheRarerCases) {
    // Starting figures for a night with dark time and 33 visible targets, none of them yet marked
    // as scheduled or left out. Fields not set here keep the defaults of PlanFigures; the
    // sentences with "je 1 Einzelbelichtung" rely on least_frames being 1 by default.
    PlanFigures base;
    base.lowest_sun = -30;
    base.dark_minutes = 160;
    base.sun_limit = -18;
    base.min_altitude = 25;
    base.min_moon_distance = 35;
    base.visible = 33;
    base.targets = 33;
    base.setup_minutes = 1;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; a lambda
        // with a capture would not convert to it.
        void (*change)(PlanFigures&);
        // The exact sentence, or nullopt where plan_reason must stay silent.
        std::optional<std::string> reason;
    };
    // The missing minutes are named for a single left-out target and dropped from two on. A
    // stretch from 700 to 721 lasts 21 minutes, so frames up to 21 × 60 = 1260 s fit; in 19
    // minutes one whole 10-minute frame fits, not the 3 wanted. The proposed Sun limit is the
    // lowest Sun rounded up to a whole degree: −17.5 gives −17. A Sun at −13.97 keeps two
    // decimals, since "−14.0°" beside "−13 oder höher" would suggest that −14 works too.
    const Case cases[] = {
        {"one target left out, one minute short",
         [](PlanFigures& f) { f.scheduled = 32, f.left_out = {{"M42", 1}}; },
         "M42 passte nicht mehr in die Nacht (es fehlte 1 min)."},
        {"two left out", [](PlanFigures& f) { f.scheduled = 31, f.left_out = {{"M42", 5}, {"M43", 3}}; },
         "M42 und M43 passten nicht mehr in die Nacht."},
        {"many left out: six named, the rest counted",
         [](PlanFigures& f) {
             // 25 scheduled and 8 left out make up the 33 targets of the base figures. Each lacks
             // 4 minutes, which the sentence must not mention when several are left out.
             f.scheduled = 25;
             for (const char* id : {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"}) f.left_out.push_back({id, 4});
         },
         "M1, M2, M3, M4, M5, M6 und 2 weitere passten nicht mehr in die Nacht."},
        {"one frame longer than every stretch",
         [](PlanFigures& f) { f.frame_minutes = 30, f.longest_usable = UsableStretch{"M31", {700, 721}}; },
         "Kein Objekt ist lange genug am Stück sichtbar für je 1 Einzelbelichtung (30 min): am längsten M31 mit "
         "21 min. Einzelbelichtungen bis 1260 s passen."},
        {"one frame fits where the least frames do not",
         [](PlanFigures& f) { f.least_frames = 3, f.frame_minutes = 10, f.longest_usable = UsableStretch{"M31", {700, 719}}; },
         "Kein Objekt ist lange genug am Stück sichtbar für je 3 Einzelbelichtungen (30 min): am längsten M31 mit "
         "19 min. Höchstens 1 Einzelbelichtung (10 min) je Ziel passt."},
        {"the horizon hides what would be visible",
         [](PlanFigures& f) { f.visible = 0, f.targets = 0, f.hidden_by_horizon = 1; },
         "Der Horizont verdeckt in der dunklen Zeit jedes Objekt; ohne ihn wäre 1 Objekt mit 25° Höhe und 35° "
         "Mondabstand sichtbar."},
        {"a Sun limit with decimals, a Sun just below the horizon",
         [](PlanFigures& f) { f.dark_minutes = 0, f.lowest_sun = -0.25, f.sun_limit = -6.5; },
         "Die Sonne sinkt in dieser Nacht nur bis −0.2°; mit „Sonne unter“ −6.5° gibt es keine Planungszeit. 0 oder "
         "höher ergibt eine."},
        {"the Sun shown with the decimals that keep the proposal true",
         [](PlanFigures& f) { f.dark_minutes = 0, f.lowest_sun = -13.97; },
         "Die Sonne sinkt in dieser Nacht nur bis −13.97°; mit „Sonne unter“ −18° gibt es keine Planungszeit. −13 "
         "oder höher ergibt eine."},
        {"no dark time wins over everything else",
         [](PlanFigures& f) { f.dark_minutes = 0, f.lowest_sun = -17.5, f.visible = 0, f.targets = 0; },
         "Die Sonne sinkt in dieser Nacht nur bis −17.5°; mit „Sonne unter“ −18° gibt es keine Planungszeit. −17 "
         "oder höher ergibt eine."},
        {"every target scheduled", [](PlanFigures& f) { f.scheduled = 33; }, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the changes of one never reach the next.
        PlanFigures figures = base;
        c.change(figures);
        EXPECT_EQ(plan_reason(figures), c.reason) << c.name;
    }
}

// "Anzahl" 15 is "Nur beste Objekte" as it always was: the night plan, the fifteen best, the
// scheduler, byte for byte in every export format.
TEST(TargetCount, FifteenGivesTheFilesOfTheFifteenBest) {
    // Three frame lengths, because longer frames leave less room: at 600 s not even 15 objects
    // fit, and the replacements for those left out must match as well.
    for (const char* frame : {"60.0", "300", "600"}) {
        SCOPED_TRACE(frame);
        // One request feeds both sides below, so the reference and plan_night work from the same
        // day, site, limits, setup time and frame length.
        PlanRequest r = request({.frame_seconds = frame, .target_count = "15"});
        // The fifteen best, with the next candidates in the places of those left out.
        const std::vector<ObjectRow> plan = night_plan(catalog(), r.day, r.site, r.limits);
        // Built from night_plan, the ranking and the literal scheduler without calling plan_night,
        // so the comparison does not test plan_night against itself.
        std::vector<ObjectRow> reference =
            literal::schedule_best(plan, literal::score_ranking(plan), 15, r.setup_minutes, r.frame_seconds, 1);
        std::vector<Row> expected;
        for (ObjectRow& row : reference) {
            // The reference rows get the site's offset here, before they are copied, so that they
            // can be compared byte for byte with the rows of plan_night.
            row.utc_offset_hours = r.site.utc_offset;
            expected.push_back(row);
        }
        Result<PlannedNight> night = plan_night(catalog(), r, {ObjectScope::best_only});
        ASSERT_TRUE(night);
        // Comparing exported bytes also checks the order of the rows and the formatting of their
        // values, not just which objects were chosen.
        for (ExportFormat format : {ExportFormat::json, ExportFormat::csv, ExportFormat::text})
            EXPECT_EQ(export_bytes(night->rows, format), export_bytes(expected, format));
    }
    // Another count keeps that many, the best by score.
    Result<PlannedNight> five = plan_night(catalog(), request({.target_count = "5"}), {ObjectScope::best_only});
    ASSERT_TRUE(five);
    // Exactly five can be expected because the default night has room for 33 objects with these 60
    // s frames, so time does not limit the count.
    EXPECT_EQ(five->rows.size(), 5u);
}

// Covers both sides of each limit. Counts run from 1 to 110 and must be whole, though "15.0"
// passes as 15; minutes run from 0 to 600 and may have decimals, written with a point or a comma.
// Each refused row breaks one rule only, so the expected message does not depend on which field is
// checked first.
TEST(TargetCount, TheFormRefusesCountsAndMinutesOutsideTheirRange) {
    struct Case { const char* count; const char* minutes; std::optional<std::string> message; };
    const Case cases[] = {
        {"1", "0", std::nullopt},          {"110", "600", std::nullopt},   {"15.0", "12.5", std::nullopt},
        {"0", "0", TARGET_COUNT_MESSAGE},  {"111", "0", TARGET_COUNT_MESSAGE}, {"2.5", "0", TARGET_COUNT_MESSAGE},
        {"", "0", TARGET_COUNT_MESSAGE},   {"zehn", "0", TARGET_COUNT_MESSAGE},
        {"15", "-1", LEAST_MINUTES_MESSAGE}, {"15", "600.5", LEAST_MINUTES_MESSAGE}, {"15", "eins", LEAST_MINUTES_MESSAGE}, {"15", "1,5", std::nullopt},
    };
    for (const Case& c : cases) {
        // Filled directly instead of through request(), which would unwrap a refusal. The fields
        // left alone keep PlanForm's own defaults, so the accepted rows also show that those
        // defaults pass the reader.
        PlanForm form;
        form.date = "2026-08-02";
        form.target_count = c.count;
        form.least_minutes = c.minutes;
        Result<PlanRequest> read = read_plan_request(form);
        // Folds both outcomes into one optional: nullopt when the form was accepted, otherwise the
        // message. A wrongly accepted form and a wrong message therefore fail the same comparison.
        EXPECT_EQ(read ? std::nullopt : std::optional(read.message()), c.message) << c.count << " / " << c.minutes;
    }
}

namespace {

// Builds a night in January 2026 that shows the given object indices. The day must exist in
// January; the tests use 1 to 14.
NightCandidate candidate(int day, std::initializer_list<std::size_t> objects) {
    NightCandidate c{std::chrono::year(2026) / 1 / day, {}};
    for (std::size_t o : objects) c.objects.insert(o);
    return c;
}

}  // namespace

// Works on hand-made nights instead of the catalog, so the smallest covering set can be read off
// the lists. The same options go to pick_best_nights and to coverage_note, as the note depends on
// how the nights were picked.
TEST(CoverageNote, SaysWhenFewNightsAlreadyShowTheWholeYear) {
    BestNightsOptions coverage, plain;
    plain.coverage_first = false;
    // Day 1 and day 3 together hold every object of the "year"; the rest repeat day 1's.
    std::vector<NightCandidate> year = {candidate(1, {0, 1, 2, 3}), candidate(2, {0, 1}), candidate(3, {4}),
                                        candidate(4, {0, 1, 2})};
    // Ten more nights that add no new object. They bring the year to 14 candidates, so nights
    // remain to choose from after the two that cover it.
    for (int day = 5; day <= 14; ++day) year.push_back(candidate(day, {0}));
    BestNights best = pick_best_nights(year, coverage);
    EXPECT_EQ(best.year_objects, 5);
    // Day 1 brings objects 0 to 3 and day 3 the missing 4; days 2 and 4 hold nothing that day 1
    // lacks.
    EXPECT_EQ(best.nights_covering_year, 2);
    EXPECT_EQ(coverage_note(best, coverage), "Schon 2 Nächte zeigen alle 5 Objekte, die in diesem Jahr sichtbar "
                                             "sind; die übrigen Nächte haben die meisten Objekte.");
    // The same year picked without coverage_first: the note has to disappear even though two
    // nights would still cover everything.
    EXPECT_EQ(coverage_note(pick_best_nights(year, plain), plain), std::nullopt);

    // Day 1 alone holds both objects, which leads to the singular "1 Nacht zeigt".
    std::vector<NightCandidate> one = {candidate(1, {0, 1})};
    for (int day = 2; day <= 12; ++day) one.push_back(candidate(day, {1}));
    EXPECT_EQ(coverage_note(pick_best_nights(one, coverage), coverage),
              "Schon 1 Nacht zeigt alle 2 Objekte, die in diesem Jahr sichtbar sind; die übrigen Nächte haben die "
              "meisten Objekte.");

    // Covered only by the tenth night, or never, or nothing visible at all: nothing to say.
    std::vector<NightCandidate> slow;
    // Each night shows one object that no other night has, so covering the year takes all twelve.
    // The conversion to std::size_t is needed because a braced list does not accept a narrowing
    // int variable.
    for (int day = 1; day <= 12; ++day) slow.push_back(candidate(day, {std::size_t(day)}));
    EXPECT_EQ(coverage_note(pick_best_nights(slow, coverage), coverage), std::nullopt);
    std::vector<NightCandidate> empty;
    // With no objects in the year, coverage is complete before a night is picked; this must not
    // turn into a sentence about 0 nights showing 0 objects.
    for (int day = 1; day <= 12; ++day) empty.push_back(candidate(day, {}));
    EXPECT_EQ(coverage_note(pick_best_nights(empty, coverage), coverage), std::nullopt);
}
