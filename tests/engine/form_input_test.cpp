/*
 * Checks how typed form text becomes dates, numbers and finally plan or year requests, and which
 * German message a refused text gives. The readers return a result that is tested as a bool,
 * dereferenced for its value and asked for its message, which is empty after success. The first
 * tests take the single readers alone; the PlanForm tests then set one or a few fields of a form
 * and compare what the plan command and the year command make of it. The last test carries
 * accepted values on into night planning, scheduling and the best-nights search, so reader and
 * planner must agree on what may pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/quoted_excerpt.h"
#include "catalogue/enrichment.h"
#include "planning/best_nights.h"
#include "session/form_input.h"
#include "planning/night_plan.h"
#include "session/plan_form.h"
#include "planning/scheduler.h"
#include "support/plan_case.h"

using namespace zelvaro;
using namespace std::chrono;

TEST(FormInput, Dates) {
    EXPECT_EQ(*read_date("2026-08-02"), year(2026) / 8 / 2);
    // 2028 is a leap year, so 29 February is accepted here, while the same day in 2027 is refused
    // below with the month's real length.
    EXPECT_EQ(*read_date("2028-02-29"), year(2028) / 2 / 29);
    // German dates, as the best-nights table writes them.
    EXPECT_EQ(*read_date("02.08.2026"), year(2026) / 8 / 2);
    EXPECT_EQ(*read_date("29.02.2028"), year(2028) / 2 / 29);
    struct Case { const char* text; const char* message; };
    // The shape is judged before the calendar: one-digit parts, a two-digit year, swapped
    // separators, a trailing blank and a full-width digit all give the format message. A text of
    // the right shape is then refused by month, year or day. Day 00 gets the same wording as a day
    // past the month's end, so "2026-05-00" names the 31 days of May.
    const Case refused[] = {
        {"2026-8-2", "„2026-8-2“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"2.8.2026", "„2.8.2026“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"02.08.26", "„02.08.26“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"02-08-2026", "„02-08-2026“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"2026.08.02", "„2026.08.02“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"02.13.2026", "Im Datum „02.13.2026“ liegt der Monat nicht zwischen 1 und 12."},
        {"29.02.2027", "Das Datum „29.02.2027“ gibt es nicht: Der Februar 2027 hat nur 28 Tage."},
        {"01.01.0000", "Im Datum „01.01.0000“ liegt das Jahr nicht zwischen 0001 und 9999."},
        {"2026-08-02 ", "„2026-08-02 “ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"", "„“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"２026-08-02", "„２026-08-02“ ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02)."},
        {"2026-13-01", "Im Datum „2026-13-01“ liegt der Monat nicht zwischen 1 und 12."},
        {"2026-00-10", "Im Datum „2026-00-10“ liegt der Monat nicht zwischen 1 und 12."},
        {"2026-02-30", "Das Datum „2026-02-30“ gibt es nicht: Der Februar 2026 hat nur 28 Tage."},
        {"2027-02-29", "Das Datum „2027-02-29“ gibt es nicht: Der Februar 2027 hat nur 28 Tage."},
        {"2026-04-31", "Das Datum „2026-04-31“ gibt es nicht: Der April 2026 hat nur 30 Tage."},
        {"2026-05-00", "Das Datum „2026-05-00“ gibt es nicht: Der Mai 2026 hat nur 31 Tage."},
        {"0000-01-01", "Im Datum „0000-01-01“ liegt das Jahr nicht zwischen 0001 und 9999."},
    };
    for (const Case& c : refused) {
        auto result = read_date(c.text);
        // ASSERT ends the whole test at the first text that is wrongly accepted, so the cases
        // after it don't run.
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.message(), c.message);
    }
}

// Sixty characters, counted as characters: "ü" is one, not two bytes.
TEST(FormInput, AValueIsQuotedUpToSixtyCharacters) {
    // Exactly sixty characters stay whole; the ellipsis appears from the sixty-first on and stands
    // inside the closing quotation mark.
    const std::string sixty(60, 'x');
    EXPECT_EQ(quoted_excerpt(""), "„“");
    EXPECT_EQ(quoted_excerpt(sixty), "„" + sixty + "“");
    EXPECT_EQ(quoted_excerpt(sixty + "y"), "„" + sixty + "…“");
    // In UTF-8 61 umlauts are 122 bytes, and the expected excerpt keeps 120 bytes, which is 60
    // characters. A cut at byte 60 would keep just 30 of them, and a cut at an odd byte would
    // split one.
    std::string umlauts;
    for (int i = 0; i < 61; ++i) umlauts += "ü";
    EXPECT_EQ(quoted_excerpt(umlauts), "„" + umlauts.substr(0, 120) + "…“");
    // The number reader quotes through the same excerpt, so a field with 1001 characters still
    // gives a short message.
    EXPECT_EQ(read_number(std::string(1000, '5') + "x").message(), "„" + std::string(60, '5') + "…“ ist keine gültige Zahl.");
}

TEST(FormInput, Numbers) {
    struct Case { const char* text; double value; };
    // The comparison is exact, so the reader must yield the same double as the literal. Blanks
    // around a number are dropped. Texts too small for a double become 0 instead of an error: in
    // the long one the exponent -300 alone would still fit, but with the zeros after the point the
    // value falls below the smallest double.
    for (Case c : {Case{"52.52", 52.52}, {"52", 52}, {"-18", -18}, {"-18.0", -18}, {"+5", 5}, {".5", 0.5},
                   {"5.", 5}, {"1e3", 1000}, {"1E-2", 0.01}, {" 52 ", 52}, {"1e308", 1e308}, {"1e-400", 0},
                   {"0.000000000000000000000000000000000000000000001e-300", 0},
                   // A German decimal comma is the point; it never separates thousands.
                   {"52,52", 52.52}, {"-0,5", -0.5}, {" 13,405 ", 13.405}, {",5", 0.5}, {"1,000", 1}, {"1,5e3", 1500}})
        EXPECT_EQ(*read_number(c.text), c.value) << c.text;

    struct Refused { const char* text; const char* message; };
    // Three faults have their own messages: a field that is empty or all blanks, a text that is no
    // decimal number, and a well-formed number too large for a double. A comma together with a
    // point is refused in either order, because the comma already counts as the point. The sign in
    // "−18" is the typographic minus, not the ASCII hyphen, and is refused too.
    const Refused refused[] = {
        {"52,52x", "„52,52x“ ist keine gültige Zahl."},
        {"1,000,000", "„1,000,000“ ist keine gültige Zahl."},
        {"1,000.5", "„1,000.5“ ist keine gültige Zahl."},
        {"1.000,5", "„1.000,5“ ist keine gültige Zahl."},
        {",", "„,“ ist keine gültige Zahl."},
        {"", "Das Feld ist leer; bitte eine Zahl eingeben."},
        {"   ", "Das Feld ist leer; bitte eine Zahl eingeben."},
        {"abc", "„abc“ ist keine gültige Zahl."},
        {"nan", "„nan“ ist keine gültige Zahl."},
        {"inf", "„inf“ ist keine gültige Zahl."},
        {"-infinity", "„-infinity“ ist keine gültige Zahl."},
        {"0x1p3", "„0x1p3“ ist keine gültige Zahl."},
        {"1e", "„1e“ ist keine gültige Zahl."},
        {"−18", "„−18“ ist keine gültige Zahl."},
        {"1_000", "„1_000“ ist keine gültige Zahl."},
        {"1e999", "„1e999“ ist als Zahl zu groß."},
        {"-1e999", "„-1e999“ ist als Zahl zu groß."},
    };
    for (const Refused& r : refused) {
        auto result = read_number(r.text);
        ASSERT_FALSE(result) << r.text;
        EXPECT_EQ(result.message(), r.message);
    }
}

TEST(FormInput, WholeNumbersAreCutTowardZero) {
    struct Case { const char* text; int value; };
    // The range must hold for the cut value, not the typed one: 2147483647.9 lies above the
    // largest int, but cut to 2147483647 it fits. Negative values move up toward zero, so -1.7
    // gives -1, where rounding down would give -2.
    for (Case c : {Case{"2.9", 2}, {"-0.5", 0}, {"-1.7", -1}, {"0.5", 0}, {"60.0", 60}, {"2147483647.9", 2147483647}})
        EXPECT_EQ(*read_truncated_int(c.text), c.value) << c.text;
    // 1e12 is a fine double, so it passes the number reader and is refused by the int range; "x"
    // fails earlier and keeps the number reader's message.
    EXPECT_EQ(read_truncated_int("1e12").message(),
              "„1e12“ liegt außerhalb des erlaubten Bereichs (-2147483648 bis 2147483647).");
    EXPECT_EQ(read_truncated_int("x").message(), "„x“ ist keine gültige Zahl.");
}

TEST(PlanForm, ChecksRunInTheCommandsOrder) {
    PlanForm form;
    form.date = "2026-08-02";
    auto ok = read_plan_request(form);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->setup_minutes, 1);
    EXPECT_EQ(ok->frame_seconds, 60);
    EXPECT_EQ(ok->limits.sun_limit, -18.0);

    // With two faults in one form the commands differ: the plan reports the date first, the year
    // analysis the numbers. A change to either order shows up here.
    PlanForm both = form;
    both.date = "2026-02-30";
    both.latitude = "52,52x";
    EXPECT_EQ(read_plan_request(both).message(), "Das Datum „2026-02-30“ gibt es nicht: Der Februar 2026 hat nur 28 Tage.");
    EXPECT_EQ(read_year_request(both).message(), std::string(INVALID_NUMBERS_MESSAGE) + "\nBreite: „52,52x“");

    struct Case { const char* latitude; const char* longitude; bool accepted; };
    // The limits themselves are accepted, 90 for latitude and 180 for longitude, with either sign.
    for (Case c : {Case{"90", "-180", true}, {"-90", "180", true}, {"90.5", "0", false}, {"0", "-180.1", false}}) {
        PlanForm f = form;
        f.latitude = c.latitude, f.longitude = c.longitude;
        EXPECT_EQ(bool(read_plan_request(f)), c.accepted) << c.latitude << " " << c.longitude;
        EXPECT_EQ(bool(read_year_request(f)), c.accepted) << c.latitude << " " << c.longitude;
        if (!c.accepted) {
            EXPECT_EQ(read_plan_request(f).message(), COORDINATE_RANGE_MESSAGE);
        }
    }

    // No place on Earth is more than 14 hours off UTC; both ends included.
    struct Offset { const char* utc; bool accepted; };
    for (Offset o : {Offset{"14", true}, {"-14", true}, {"-9.5", true}, {"14.01", false}, {"24", false},
                     {"-1000000", false}, {"1e300", false}}) {
        PlanForm f = form;
        f.utc_offset = o.utc;
        // An accepted request has an empty message, so one comparison covers both outcomes for
        // both commands.
        for (const std::string& message : {read_plan_request(f).message(), read_year_request(f).message()})
            EXPECT_EQ(message, o.accepted ? "" : OFFSET_RANGE_MESSAGE) << o.utc;
    }

    // Faults in the whole-number fields carry the field's label in front, as the number reader's
    // message alone doesn't tell which field is meant.
    PlanForm bad_setup = form;
    bad_setup.setup_minutes = "zwei";
    EXPECT_EQ(read_plan_request(bad_setup).message(), "Einstellzeit min: „zwei“ ist keine gültige Zahl.");
    PlanForm bad_frame = form;
    bad_frame.frame_seconds = "";
    EXPECT_EQ(read_plan_request(bad_frame).message(), "Einzelbel. s: Das Feld ist leer; bitte eine Zahl eingeben.");
    // A frame length of "0.5" is cut to 0 and still accepted, so whatever takes the request must
    // cope with zero seconds.
    PlanForm cut = form;
    cut.setup_minutes = "2.9", cut.frame_seconds = "0.5";
    EXPECT_EQ(read_plan_request(cut)->setup_minutes, 2);
    EXPECT_EQ(read_plan_request(cut)->frame_seconds, 0);

    PlanForm year_form = form;
    year_form.date = "2028-03-01";
    EXPECT_EQ(read_year_request(year_form)->year, 2028);
}

// The year analysis takes the filters' skies: none besides the form's limits for the dark sky
// alone, else each sky's limits in the plan's order; a narrowband field is read only when a
// filter needs it, and its fault is the plan's.
TEST(PlanForm, TheYearAnalysisTakesTheSkiesOfTheFilters) {
    PlanForm form;
    form.date = "2026-08-02";
    form.narrowband_sun_limit = "abc";  // unread without a narrowband filter
    // Neither list needs a sky of its own, so the unreadable narrowband limit goes unnoticed and
    // the list of skies stays empty.
    for (const std::vector<std::string>& dark : {std::vector<std::string>{"L"}, {"L::2", "R", "G", "B"}}) {
        form.filters = dark;
        ASSERT_TRUE(read_year_request(form));
        EXPECT_TRUE(read_year_request(form)->skies.empty());
    }
    // The narrowband filter now makes the reader look at "abc", and both commands must give the
    // same text for it.
    form.filters = {"Ha:::schmalband", "L"};
    EXPECT_EQ(read_year_request(form).message(), read_plan_request(form).message());
    form.narrowband_sun_limit = "-10";
    const YearRequest year = *read_year_request(form);
    ASSERT_EQ(year.skies.size(), 2u);
    // The skies follow the order of the filters: the narrowband sky with -10 comes first, then the
    // dark sky with the form's own sun limit.
    EXPECT_EQ(year.skies[0].sun_limit, -10);
    EXPECT_EQ(year.skies[1].sun_limit, year.limits.sun_limit);
    form.filters = {"L", "O:::mondunter"};
    ASSERT_EQ(read_year_request(form)->skies.size(), 2u);
    EXPECT_TRUE(read_year_request(form)->skies[1].moon_down);
    form.filters = {"L:abc"};
    EXPECT_EQ(read_year_request(form).message(), read_plan_request(form).message());
}

// Hostile texts in every field: the reader's German message or the value the text spells,
// and with accepted values the plan and the year analysis end in rows or in a Failure.
TEST(PlanForm, HostileNumbersInEveryField) {
    // The value is what the text spells as a number, or nullopt where the number reader refuses
    // it. Whether a spelled value is allowed depends on the field and is decided in the loop.
    struct Text { std::string text; std::optional<double> value; };
    const Text texts[] = {
        {"NaN", std::nullopt},   {"nan", std::nullopt},  {"inf", std::nullopt},  {"-Infinity", std::nullopt},
        {"1e308", 1e308},        {"-1e308", -1e308},     {"0x1p3", std::nullopt}, {"1e", std::nullopt},
        {" 52", 52},             {"52 ", 52},            {"−18", std::nullopt},   {"1e-400", 0},
    };
    enum class Kind { date, criterion, whole };
    // Pointers to members let one loop write the text into the form and read the value back from
    // the PlanCase. The criterion pointer is null for the date and the whole-number fields. A
    // limit of INFINITY means no range: no finite value exceeds it, so the null range message is
    // never used.
    struct Field {
        const char* name;
        std::string PlanForm::*text;
        Kind kind;
        double PlanCase::*criterion;
        double limit;
        const char* range_message;
    };
    const Field fields[] = {
        {"Datum", &PlanForm::date, Kind::date, nullptr, 0, nullptr},
        {"Breite", &PlanForm::latitude, Kind::criterion, &PlanCase::latitude, 90, COORDINATE_RANGE_MESSAGE},
        {"Länge", &PlanForm::longitude, Kind::criterion, &PlanCase::longitude, 180, COORDINATE_RANGE_MESSAGE},
        {"UTC", &PlanForm::utc_offset, Kind::criterion, &PlanCase::utc_offset, 14, OFFSET_RANGE_MESSAGE},
        {"Mindesthöhe °", &PlanForm::min_altitude, Kind::criterion, &PlanCase::min_altitude, INFINITY, nullptr},
        {"Mondabstand °", &PlanForm::min_moon_distance, Kind::criterion, &PlanCase::min_moon_distance, INFINITY, nullptr},
        {"Sonne unter °", &PlanForm::sun_limit, Kind::criterion, &PlanCase::sun_limit, INFINITY, nullptr},
        {"Einstellzeit min", &PlanForm::setup_minutes, Kind::whole, nullptr, 0, nullptr},
        {"Einzelbel. s", &PlanForm::frame_seconds, Kind::whole, nullptr, 0, nullptr},
    };
    const Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    auto quoted = [](const std::string& t) { return "„" + t + "“"; };

    for (const Field& field : fields) {
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(field.name) + " = " + t.text);
            PlanForm form;
            form.date = "2026-08-02";
            form.*field.text = t.text;
            auto plan = read_plan_request(form);
            auto year = read_year_request(form);

            std::string refusal;  // the message both commands show, if any
            // No text in the table is a date, so the date field always refuses. For the others
            // 1e308 shows the cases: as latitude it exceeds 90 and gives the range message, as
            // minimum altitude it meets no limit and goes on. A value of 52 passes as latitude but
            // not as UTC offset, where 14 is the limit.
            if (field.kind == Kind::date)
                refusal = quoted(t.text) + " ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02).";
            else if (field.kind == Kind::criterion && !t.value)
                refusal = std::string(INVALID_NUMBERS_MESSAGE) + "\n" + field.name + ": " + quoted(t.text);
            else if (field.kind == Kind::criterion && std::fabs(*t.value) > field.limit)
                refusal = field.range_message;
            if (!refusal.empty()) {
                ASSERT_FALSE(plan);
                EXPECT_EQ(plan.message(), refusal);
                ASSERT_FALSE(year);
                EXPECT_EQ(year.message(), refusal);
                continue;
            }
            // From here on the year request must succeed, even with an unreadable setup time or
            // frame length, since those two fields stop the plan alone.
            ASSERT_TRUE(year) << year.message();
            if (field.kind == Kind::whole) {
                if (!t.value) {
                    EXPECT_EQ(plan.message(), std::string(field.name) + ": " + quoted(t.text) + " ist keine gültige Zahl.");
                    continue;
                }
                // In the table just 1e308 and -1e308 exceed this bound; the other values are 0 and
                // 52. Leaving the round here also keeps the int conversion below defined, as
                // converting a double outside the int range is undefined behaviour.
                if (std::fabs(*t.value) > 1e9) {
                    EXPECT_EQ(plan.message(), std::string(field.name) + ": " +
                              quoted(t.text) + " liegt außerhalb des erlaubten Bereichs (-2147483648 bis 2147483647).");
                    continue;
                }
                ASSERT_TRUE(plan) << plan.message();
                EXPECT_EQ(field.text == &PlanForm::setup_minutes ? plan->setup_minutes : plan->frame_seconds,
                          int(*t.value));
            }
            ASSERT_TRUE(plan) << plan.message();
            const PlanCase c = PlanCase::of(plan->site, plan->limits);
            // The criterion must arrive unchanged in both requests, with no clamping or rounding
            // on the way, hence the exact comparison.
            if (field.criterion) {
                EXPECT_EQ(c.*field.criterion, *t.value);
                EXPECT_EQ(PlanCase::of(year->site, year->limits).*field.criterion, *t.value);
            }

            // What the readers let through plans a night and a year; the offset's range keeps
            // every night inside the computable period.
            std::string failure;
            // The text of a Failure is kept and compared with the empty string after the block, so
            // a failing case shows its message together with the field and text of the trace.
            try {
                std::vector<ObjectRow> rows = night_plan(catalog, plan->day, c);
                schedule_observations(rows, plan->setup_minutes, plan->frame_seconds);
                // No object stands higher than 90 degrees, so a minimum altitude of 1e308 must
                // leave the night without rows.
                if (field.text == &PlanForm::min_altitude && *t.value > 90) {
                    EXPECT_TRUE(rows.empty());
                }
                // The search over a whole year runs just for the extreme values. Coordinates and
                // offset of that size were refused above, which leaves minimum altitude, moon
                // distance and sun limit with 1e308 and -1e308, six searches in all. Ten rows are
                // expected even where no object can meet the criterion.
                if (field.criterion && std::fabs(*t.value) > 1e9) {
                    EXPECT_EQ(select_best_nights(catalog, year->year, year->site, year->limits).rows.size(), 10u);
                }
            } catch (const Failure& f) {
                failure = f.what();
            }
            EXPECT_EQ(failure, "");
        }
    }
}
