/*
 * Checks the way from a table row to what is shown: number and UTF-8 texts, wrapped short texts,
 * the thirteen cells of a row, column widths and the sort. Rows are built from raw entries without
 * details, from enriched ones, or from a real night plan whose schedule is then set by hand. The
 * sort tests hand a vector to sort_by, which orders it in place, and feed the returned SortState
 * into the next call; that is how a second click on a column reverses. The resulting order is read
 * back through the cells, mainly as the list of ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "catalogue/enrichment.h"
#include "base/clock_text.h"
#include "planning/ephemeris.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "table/cells.h"
#include "table/column_widths.h"
#include "table/columns.h"
#include "base/number_text.h"
#include "table/short_text.h"
#include "table/sort_rows.h"
#include "table/underlined_link.h"
#include "table/utf8.h"
#include "support/plan_case.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// Every planned row below comes from Berlin in the night of 2 August 2026, default criteria.
constexpr year_month_day NIGHT = 2026y / August / 2;

// Only size and brightness are given here; the enriched M1 row still shows its discoverer and
// year. M13's decimal comma is read like a point, so its cell says 5.8ᵐ.
const DetailsMap DETAILS = {
    {"M1", {"8.00 × 4.00′", "8.4"}},
    {"M13", {"16.60 × 16.60′", "5,8"}},
};

Catalog enriched() { return enrich_catalog(raw_catalog(), DETAILS); }

// Returns a reference into the catalogue passed in, and the id must exist there. Callers pass the
// temporary from enriched(), which lives until the end of the full expression, so the entry has to
// be copied into a row within that same expression.
const CatalogEntry& entry_of(const Catalog& catalog, std::string_view id) {
    return *std::find_if(catalog.begin(), catalog.end(), [&](const CatalogEntry& e) { return e.id == id; });
}

// The catalogue form: no visibility, no schedule.
ObjectRow catalogue_row(const CatalogEntry& entry) { return ObjectRow{entry, std::nullopt, std::nullopt}; }

// Plans the whole night and picks one object. The throw makes the test fail with the object's name
// if the plan no longer contains it, rather than dereferencing end().
ObjectRow planned_row(std::string_view id) {
    std::vector<ObjectRow> plan = night_plan(enriched(), NIGHT, PlanCase{});
    auto it = std::find_if(plan.begin(), plan.end(), [&](const ObjectRow& r) { return r.entry.id == id; });
    if (it == plan.end()) throw std::runtime_error(std::string(id) + " is not visible");
    return *it;
}

// The block is start minute, end minute, number of frames and seconds per frame. The minutes count
// from noon, so 600 means 22:00.
ObjectRow scheduled(ObjectRow row, Block block) {
    row.schedule = ScheduleFields{block};
    return row;
}

// The column a heading key names, as the table's sort takes it.
Column column(std::string_view key) { return column_by_key(key).value(); }

// Empty ScheduleFields differ from no schedule at all: this row was considered and not placed, and
// shows "—" for start and end, where a row with std::nullopt leaves both cells empty.
ObjectRow unscheduled(ObjectRow row) {
    row.schedule = ScheduleFields{};
    return row;
}

// Starts from the raw entry and sets the details as a whole, so size and brightness are exactly
// the texts given, whatever the object.
ObjectRow with_details(std::string_view id, std::string size_text, std::string brightness_text) {
    ObjectRow row = catalogue_row(entry_of(raw_catalog(), id));
    row.entry.details = CatalogDetails{std::move(size_text), std::move(brightness_text), "Unbekannt", "—"};
    return row;
}

std::vector<Row> catalogue_rows() {
    std::vector<Row> rows;
    for (const CatalogEntry& e : enriched()) rows.push_back(catalogue_row(e));
    return rows;
}

// Reads the first cell, which is the Messier id for an object row and the date for a night row;
// the night table tests rely on that.
std::vector<std::string> ids(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& row : rows) out.push_back(cell(row_cells(row), Column::object));
    return out;
}

// Rounds ties to even, as whole_degrees_text does: 45.5 gives 46° and 44.5 gives 44°.
std::string whole(double degrees) { return fixed_text(std::nearbyint(degrees), 0) + "°"; }

}  // namespace

// ---- columns and links ----

TEST(TableColumns, EveryDataKeyFindsItsColumnAndNothingElseDoes) {
    for (const ColumnInfo& info : COLUMNS) {
        // The picture column has no cell among the data: the cells run from object at 0 to moon
        // distance at 12.
        if (info.column == Column::picture) continue;
        EXPECT_EQ(column_by_key(info.key), info.column) << info.key;
    }
    EXPECT_EQ(column_by_key("beste zeit"), Column::best_time);
    EXPECT_EQ(column_by_key("größe"), Column::size);
    EXPECT_EQ(cell_index(Column::object), 0);
    EXPECT_EQ(cell_index(Column::moon_distance), 12);
    // Keys match exactly. A capital letter, an underscore for the space or a transcribed umlaut
    // finds nothing.
    for (std::string_view other : {"zeit", "", "Objekt", "beste_zeit", "groesse"})
        EXPECT_EQ(column_by_key(other), std::nullopt) << other;
}

TEST(TableColumns, TypeHeadingIsUnderlinedWithAnArrow) {
    // The low line U+0332 follows each character of the word and the space after it, but not the
    // arrow at the end.
    std::vector<char32_t> expected = {'T', 0x332, 'y', 0x332, 'p', 0x332, ' ', 0x2197};
    std::vector<char32_t> actual;
    for (const CodePoint& p : code_points(column_info(Column::type).title)) actual.push_back(p.value);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(column_info(Column::picture).title, "Bild / Nacht");
}

// Marks go in per code point, not per byte: "Ü" is two bytes and gets a single mark after them.
// Spaces are marked too, which keeps the line unbroken between words.
TEST(UnderlinedLink, MarksFollowEveryCodePoint) {
    EXPECT_EQ(underlined_link("Galaxie"), "G\u0332a\u0332l\u0332a\u0332x\u0332i\u0332e\u0332");
    EXPECT_EQ(code_point_count(underlined_link("Galaxie")), 14u);
    EXPECT_NE(underlined_link("Offener Sternhaufen").find(" \u0332"), std::string::npos);
    EXPECT_EQ(underlined_link("Üb"), "Ü\u0332b\u0332");
    EXPECT_EQ(underlined_link(""), "");
}

TEST(Utf8, MalformedBytesCountAsOneCodePointEach) {
    struct Case { std::string_view text; std::size_t count; std::string_view shown; };
    // Each byte that belongs to no valid sequence counts once and is shown as one U+FFFD. This
    // covers a stray byte, a cut-off sequence, an overlong form (two bytes, so two) and an encoded
    // surrogate (three). A U+FFFD already in the text is ordinary valid input.
    for (Case c : {Case{"Größe", 5, "Größe"}, {"—", 1, "—"}, {"a\xFF" "b", 3, "a\uFFFDb"}, {"\xC3", 1, "\uFFFD"},
                   {"\xC0\xAF", 2, "\uFFFD\uFFFD"}, {"\xED\xA0\x80", 3, "\uFFFD\uFFFD\uFFFD"},
                   {"\xF0\x9F\x94\xAD", 1, "\xF0\x9F\x94\xAD"}, {"\uFFFD", 1, "\uFFFD"}, {"", 0, ""}}) {
        EXPECT_EQ(code_point_count(c.text), c.count) << c.text;
        EXPECT_EQ(valid_utf8(c.text), c.shown) << c.text;
        // Text is valid exactly when the replacement leaves it unchanged, which ties the two
        // functions together.
        EXPECT_EQ(is_valid_utf8(c.text), c.text == c.shown) << c.text;
    }
}

// ---- numbers ----

TEST(NumberText, FixedDecimalsRoundFromTheDoubleWithTiesToEven) {
    // 8.25 and 8.75 are exact in binary, so they are real ties and go to the even digit: 8.2 and
    // 8.8. A negative value that rounds to zero keeps its minus sign.
    struct Case { double value; int decimals; const char* text; };
    for (Case c : {Case{8.25, 1, "8.2"}, {8.75, 1, "8.8"}, {45.5, 0, "46"}, {44.5, 0, "44"},
                   {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {-2.5, 0, "-2"},
                   // Not ties at all: the doubles lie just below or above the written value.
                   {2.675, 2, "2.67"}, {1.005, 2, "1.00"}, {8.35, 1, "8.3"}, {0.05, 1, "0.1"},
                   {-0.001, 2, "-0.00"}, {-0.4, 0, "-0"}, {1e21, 0, "1000000000000000000000"}})
        EXPECT_EQ(fixed_text(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

// Short decimals take a quicker way than long ones; every one reads as the C library reads it,
// to the last bit and sign, and the texts it refuses stay refused.
TEST(NumberText, EveryDecimalReadsAsStrtodReadsIt) {
    // Many of these lie at the limits of exact arithmetic. 9007199254740992 is 2^53, and the
    // integer after it has no double of its own; 1e22 is the last power of ten a double holds
    // exactly, 1e23 is already rounded. The others include denormal and largest values, long runs
    // of zeros and surrounding blanks.
    for (const char* text : {"0", "-0", "-0.0", "+0.5", "0.1", "0.3", "130.0", "359.99999999999994", "1e22", "1e23",
                             "9007199254740992", "9007199254740993", "9007199254740993.0", "1234567890123456789",
                             "12345678901234567890", "0.000000000000000000001", "1e-22", "1e-23", "4.9e-324",
                             "2.2250738585072011e-308", "1.7976931348623157e308", "123.456e-5", "5.", ".5", "1E2",
                             "0000000000000000000000012.5", "12.50000000000000000000000", " 7.25\t"}) {
        char* end = nullptr;
        const double expected = std::strtod(text, &end);
        const std::optional<double> read = read_decimal(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, expected) << text;
        // Needed beside the comparison above, since -0.0 == 0.0 holds and a lost sign would pass
        // unnoticed.
        EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text;
    }
    // Too small is not a fault and reads as zero; too large, such as 1e400 in the list below, is
    // refused.
    EXPECT_EQ(read_decimal("1e-400"), 0.0);
    // Stricter than strtod in places: hexadecimal, "nan" and "inf" are refused, and the whole text
    // must be one number. The decimal comma is refused here too, although the brightness texts may
    // use it.
    for (const char* text : {"", "-", "+", ".", "1.2.3", "1e", "1e+", "--1", "1-", "0x10", "1,5", "nan", "inf", "1e400",
                             "1e99999", "5 5", "٣"})
        EXPECT_FALSE(read_decimal(text)) << text;
}

TEST(NumberText, CoordinatesAndDegrees) {
    // Right ascension goes in as degrees and comes out as hours, 15 degrees to the hour: 1.875 /
    // 15 = 0.125, a tie that rounds to 0.12 h. Declination carries a sign even at zero, and -0.0
    // keeps its minus.
    struct Case { std::string actual; const char* expected; };
    for (const Case& c : {Case{ra_text(250.423475), "16.69 h"}, {ra_text(1.875), "0.12 h"},
                          {ra_text(351.195), "23.41 h"}, {dec_text(36.461319), "+36.46°"},
                          {dec_text(-5.3876), "-5.39°"}, {dec_text(-0.001), "-0.00°"},
                          {dec_text(0.0), "+0.00°"}, {dec_text(-0.0), "-0.00°"}, {dec_text(-0.125), "-0.12°"},
                          {whole_degrees_text(45.5), "46°"}, {whole_degrees_text(44.5), "44°"},
                          {whole_degrees_text(-0.4), "-0°"}, {whole_degrees_text(std::nullopt), ""}})
        EXPECT_EQ(c.actual, c.expected);
}

// The brightness is read from its text once, with the details; the cell shows that value.
TEST(NumberText, BrightnessShowsOnlyWholeNumbers) {
    struct Case { std::optional<std::string_view> text; const char* cell; };
    // Comma and point both work as decimal sign, and blanks around the number are ignored.
    // "2,5E-1" is 0.25, a tie shown as 0.2ᵐ. Anything left over after the number, as in "5.8 mag",
    // makes the whole text unreadable and the cell "—".
    for (Case c : {Case{"5.8", "5.8ᵐ"}, {"12.17", "12.2ᵐ"}, {"9,7", "9.7ᵐ"}, {"8.25", "8.2ᵐ"},
                   {" 6 ", "6.0ᵐ"}, {"+5", "5.0ᵐ"}, {"-1.5", "-1.5ᵐ"}, {".5", "0.5ᵐ"}, {"5.", "5.0ᵐ"},
                   {"1e1", "10.0ᵐ"}, {"2,5E-1", "0.2ᵐ"}, {"—", "—"}, {"?", "—"}, {std::nullopt, "—"},
                   {"", "—"}, {".", "—"}, {"5.8 mag", "—"}, {"1,2,3", "—"}, {"nan", "—"}, {"inf", "—"},
                   {"0x1p3", "—"}, {"1e", "—"}, {"1e400", "—"}})
    {
        ObjectRow row = catalogue_row(entry_of(raw_catalog(), "M1"));
        // Without a text the row keeps its raw entry, which is the case of missing details rather
        // than empty ones.
        if (c.text) row.entry.details = CatalogDetails{"—", std::string(*c.text), "Unbekannt", "—"};
        EXPECT_EQ(cell(object_cells(row), Column::brightness), c.cell) << c.text.value_or("(missing)");
    }
}

// ---- short text ----

TEST(ShortText, ChunksBreakAfterHyphensBetweenLetters) {
    struct Case { std::string_view text; std::vector<std::string_view> chunks; };
    // A break after a hyphen needs two letters on each side, where one more hyphen may stand
    // between the two. In "ab-c-de" both hyphens qualify; in "ab-c-d" the second has a lone "d"
    // after it and does not. Digits and underscores are not letters here. The hyphen stays with
    // the left chunk and a run of blanks is a chunk of its own, so the chunks joined together give
    // the text again.
    const Case cases[] = {
        {"Deep-Sky-Objekt.", {"Deep-", "Sky-", "Objekt."}},
        {"Supernova-Überrest;", {"Supernova-", "Überrest;"}},
        {"Jean-Dominique Maraldi", {"Jean-", "Dominique", " ", "Maraldi"}},
        {"Abd ar-Rahman", {"Abd", " ", "ar-", "Rahman"}},
        {"ké-ßé", {"ké-", "ßé"}},
        {"ab-c-de", {"ab-", "c-", "de"}},  // letter, hyphen, letter before the second hyphen
        {"ab-c-d", {"ab-", "c-d"}},        // a single letter after it
        {"ab-c", {"ab-c"}},
        {"A-Wert", {"A-Wert"}},
        {"Nr-12", {"Nr-12"}},
        {"12-ab", {"12-ab"}},
        {"ab--cd", {"ab--cd"}},
        {"ab_-cd", {"ab_-cd"}},
        {"ab  \tcd ", {"ab", "  \t", "cd", " "}},
        {"a\u00A0b", {"a\u00A0b"}},  // a no-break space holds its words together
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_chunks(c.text), c.chunks) << c.text;
}

TEST(ShortText, LinesHoldTwentyCodePointsAndLongChunksStandAlone) {
    struct Case { std::string_view text; std::vector<std::string> lines; };
    // Chunks are added while the line stays within 20 code points. Blanks at a line break or at
    // the end of the text are dropped, those at the very start are kept. A chunk longer than the
    // width is not split but gets its own line, and an empty text gives no line at all.
    const Case cases[] = {
        {"Kugelsternhaufen; visuelles Deep-Sky-Objekt. Entdeckt: Unbekannt, —.",
         {"Kugelsternhaufen;", "visuelles Deep-Sky-", "Objekt. Entdeckt:", "Unbekannt, —."}},
        {"Größe ist überall da", {"Größe ist überall da"}},  // 20 code points, 23 bytes
        {"Größe ist überall dan", {"Größe ist überall", "dan"}},
        {"Ein Sternhaufenkomplexobjekt dort", {"Ein", "Sternhaufenkomplexobjekt", "dort"}},
        {"Sternhaufenkomplexobjekt da", {"Sternhaufenkomplexobjekt", "da"}},
        {"Beobachtungs-Nachtplanung", {"Beobachtungs-", "Nachtplanung"}},
        {"abcdefghijklmnopqrst   uv", {"abcdefghijklmnopqrst", "uv"}},
        {"abcdefghijklmnopqrs   uv", {"abcdefghijklmnopqrs", "uv"}},
        {"  ab", {"  ab"}},
        {"ab   cd  ", {"ab   cd"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_lines(c.text, SHORT_TEXT_WIDTH), c.lines) << c.text;
    EXPECT_EQ(wrapped_text("Sternhaufenkomplexobjekt da", SHORT_TEXT_WIDTH), "Sternhaufenkomplexobjekt\nda");
}

// ---- cells ----

TEST(TableCells, CatalogueRowOfM1) {
    CellTexts expected = {"M1", underlined_link("Supernova-Überrest"),
                          "Supernova-Überrest;\nvisuelles Deep-Sky-\nObjekt. Entdeckt:\nJohn Bevis, 1731.",
                          "5.58 h", "+22.02°", "8.00 × 4.00′", "8.4ᵐ", "—", "", "", "", "", ""};
    // A catalogue row shows "—" for its exposure, yet leaves start, best time, end, altitude and
    // moon distance empty.
    EXPECT_EQ(object_cells(catalogue_row(entry_of(enriched(), "M1"))), expected);
}

TEST(TableCells, RowWithoutEnrichmentFallsBack) {
    CellTexts cells = object_cells(catalogue_row(entry_of(raw_catalog(), "M1")));
    EXPECT_EQ(cell(cells, Column::size), "—");
    EXPECT_EQ(cell(cells, Column::brightness), "—");
    EXPECT_EQ(cell(cells, Column::short_text),
              "Supernova-Überrest;\nvisuelles Deep-Sky-\nObjekt. Entdeckt:\nUnbekannt, —.");
}

TEST(TableCells, PlannedScheduledAndUnscheduledRowsOfM13) {
    ObjectRow planned = planned_row("M13");
    const Visibility& seen = *planned.visibility;
    // Planned but without schedule fields: the sky values are filled, start and end are empty. The
    // plan's minutes count from noon while minute_to_time expects them from midnight, hence the
    // 720 added to the best minute.
    CellTexts expected = {"M13", underlined_link("Kugelsternhaufen"),
                          "Kugelsternhaufen;\nvisuelles Deep-Sky-\nObjekt. Entdeckt:\nEdmond Halley, 1714.",
                          "16.69 h", "+36.46°", "16.60 × 16.60′", "5.8ᵐ", "—", "",
                          minute_to_time(seen.best_minute + 720), "", whole(seen.best_altitude),
                          whole(seen.moon_distance)};
    EXPECT_EQ(object_cells(planned), expected);

    struct Case { ObjectRow row; const char* exposure; const char* start; const char* end; };
    // The clock wraps at midnight: minute 1420 after noon is 1420 + 720 = 2140, less 1440 is 700,
    // so 11:40. The last possible end, 1440, is noon of the next day.
    const Case cases[] = {
        {scheduled(planned, Block{600, 645, 12, 60}), "12×60 s", "22:00", "22:45"},
        {scheduled(planned, Block{1420, 1440, 1, 300}), "1×300 s", "11:40", "12:00"},
        {unscheduled(planned), "—", "—", "—"},
    };
    for (const Case& c : cases) {
        CellTexts cells = object_cells(c.row);
        EXPECT_EQ(cell(cells, Column::exposure), c.exposure);
        EXPECT_EQ(cell(cells, Column::start), c.start);
        EXPECT_EQ(cell(cells, Column::end), c.end);
        // The best time belongs to the object's visibility, so no schedule may change it.
        EXPECT_EQ(cell(cells, Column::best_time), cell(expected, Column::best_time));
    }
}

TEST(TableCells, NightRowFillsThreeCells) {
    // A night row reuses the object columns: the date stands under object, the number of visible
    // objects under type and the number of different ones under best time.
    CellTexts expected = {"02.08.2026", "57 sichtbare Objekte", "", "", "", "", "", "", "",
                          "98 verschiedene", "", "", ""};
    EXPECT_EQ(row_cells(NightRow{NIGHT, 57, 98}), expected);
}

TEST(TableCells, WidthsFollowHeadingsAndWidestLines) {
    TextWidth six_per_code_point = [](std::string_view line) { return 6 * int(code_point_count(line)); };
    std::vector<CellTexts> none;
    std::vector<CellTexts> m1 = {object_cells(catalogue_row(entry_of(enriched(), "M1")))};
    m1[0][cell_index(Column::moon_distance)] = std::string(30, 'x');
    struct Case { Column column; const std::vector<CellTexts>& items; int width; };
    for (const Case& c : {Case{Column::object, none, 50}, {Column::ra, none, 48},
                          {Column::short_text, m1, 126},  // "visuelles Deep-Sky-", not the whole text
                          {Column::moon_distance, m1, 192},  // the text wins over the fitted maximum
                          {Column::picture, m1, 420}})
        EXPECT_EQ(fitted_width(c.column, c.items, six_per_code_point), c.width) << int(c.column);
}

// ---- sorting ----

TEST(TableSort, CatalogueKeepsItsOrderWhereAllKeysAreEqual) {
    const std::vector<std::string> catalogue_order = ids(catalogue_rows());
    // Catalogue rows have no value in these columns. Reversing must therefore not turn the list
    // round: rows without a value keep their order in both directions.
    for (std::string_view key : {"höhe", "mond", "start", "ende", "beste zeit", "belichtung"}) {
        std::vector<Row> rows = catalogue_rows();
        SortOutcome up = sort_by(rows, SortState{}, column(key));
        EXPECT_EQ(up.state.column, column(key));
        EXPECT_FALSE(up.state.reverse);
        EXPECT_TRUE(up.sorted);
        EXPECT_EQ(up.status, "Sortiert nach " + std::string(key) + ": aufsteigend.");
        EXPECT_EQ(ids(rows), catalogue_order) << key;
        SortOutcome down = sort_by(rows, up.state, column(key));
        EXPECT_TRUE(down.state.reverse);
        EXPECT_EQ(down.status, "Sortiert nach " + std::string(key) + ": absteigend.");
        EXPECT_EQ(ids(rows), catalogue_order) << key;
    }
}

TEST(TableSort, ObjectSortsByMessierNumberNotByText) {
    std::vector<Row> rows = catalogue_rows();
    // Starting from the reverse order gives the ascending sort real work. By text, M10 and M110
    // would come before M2.
    std::reverse(rows.begin(), rows.end());
    SortOutcome up = sort_by(rows, SortState{}, column("objekt"));
    std::vector<std::string> sorted = ids(rows);
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.begin() + 3), (std::vector<std::string>{"M1", "M2", "M3"}));
    EXPECT_EQ(sorted.back(), "M110");
    sort_by(rows, up.state, column("objekt"));
    EXPECT_EQ(ids(rows).front(), "M110");
}

TEST(TableSort, TypeSortsByClassNameStablyInBothDirections) {
    std::vector<Row> rows = catalogue_rows();
    SortOutcome up = sort_by(rows, SortState{}, column("typ"));
    std::vector<std::string> sorted = ids(rows);
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.begin() + 6),
              (std::vector<std::string>{"M40", "M42", "M43", "M31", "M32", "M33"}));
    // The descending pass runs on the rows just sorted. Rows of one class keep the order they
    // stood in, so a plain reversal of the ascending list would be wrong.
    sort_by(rows, up.state, column("typ"));
    sorted = ids(rows);
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.begin() + 5),
              (std::vector<std::string>{"M1", "M24", "M73", "M78", "M27"}));
    // The short text column sorts by the class name as well.
    std::vector<Row> by_short_text = catalogue_rows();
    sort_by(by_short_text, SortState{}, column("kurztext"));
    std::vector<Row> by_type = catalogue_rows();
    sort_by(by_type, SortState{}, column("typ"));
    EXPECT_EQ(ids(by_short_text), ids(by_type));
}

TEST(TableSort, SizesSortByTheirMajorAxisAndThoseWithoutOneLast) {
    // The number first, as a number; sizes without one after every number in both directions,
    // in the order they stood.
    ObjectRow never_enriched = catalogue_row(entry_of(raw_catalog(), "M4"));
    // M3 and M7 have equal major axes written differently, 9.00 and 9.0, and so keep their order
    // both ways. M5 has a minor axis only and counts as having no size. As text, 10.00 and 110
    // would sort before 9.00.
    const std::vector<Row> sizes = {with_details("M1", "—", "—"),           with_details("M2", "10.00 × 8.00′", "—"),
                                    with_details("M3", "9.00 × 4.00′", "—"), never_enriched,
                                    with_details("M5", "— × 3.00′", "—"),     with_details("M6", "110′ × 110′", "—"),
                                    with_details("M7", "9.0 × 1.00′", "—")};
    std::vector<Row> rows = sizes;
    SortState up = sort_by(rows, SortState{}, column("größe")).state;
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"M3", "M7", "M2", "M6", "M1", "M4", "M5"}));
    sort_by(rows, up, column("größe"));
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"M6", "M2", "M3", "M7", "M1", "M4", "M5"}));
}

TEST(TableSort, TimesSortByTheirPlaceInTheNight) {
    // Not as clock texts: 00:20 after midnight comes after 21:40 of the evening. The empty
    // time of a catalogue row and the "—" of an unscheduled row come last both ways.
    ObjectRow planned = planned_row("M13");
    // Minute 740 is 00:20 and 580 is 21:40. The sort compares the minutes, 580 < 740, where the
    // clock texts would give the opposite order.
    std::vector<Row> times = {catalogue_row(entry_of(enriched(), "M1")), unscheduled(planned),
                              scheduled(planned_row("M13"), Block{740, 760, 1, 60}),
                              scheduled(planned, Block{580, 600, 1, 60})};
    auto column_texts = [](const std::vector<Row>& rows, Column column) {
        std::vector<std::string> texts;
        for (const Row& row : rows) texts.push_back(cell(row_cells(row), column));
        return texts;
    };
    SortOutcome up = sort_by(times, SortState{}, column("start"));
    EXPECT_EQ(column_texts(times, Column::start), (std::vector<std::string>{"21:40", "00:20", "", "—"}));
    sort_by(times, up.state, column("start"));
    EXPECT_EQ(column_texts(times, Column::start), (std::vector<std::string>{"00:20", "21:40", "", "—"}));
    sort_by(times, SortState{}, column("ende"));
    EXPECT_EQ(column_texts(times, Column::end), (std::vector<std::string>{"22:00", "00:40", "", "—"}));

    // A whole night that crosses midnight (planned from the nautical twilight on), best
    // times and blocks alike.
    PlanCase nautical;
    nautical.sun_limit = -12;
    std::vector<ObjectRow> plan = night_plan(enriched(), NIGHT, nautical);
    schedule_observations(plan, 1);
    // The minute functions below are read for every row, so each must have a block; otherwise the
    // test stops here.
    ASSERT_TRUE(std::all_of(plan.begin(), plan.end(), [](const ObjectRow& r) { return is_scheduled(r); }));
    std::vector<Row> rows(plan.begin(), plan.end());
    struct Case { std::string_view key; Column column; int (*minute)(const ObjectRow&); };
    for (const Case& c : {Case{"start", Column::start, [](const ObjectRow& r) { return block_start_minute(r); }},
                          Case{"beste zeit", Column::best_time,
                               [](const ObjectRow& r) { return r.visibility->best_minute; }},
                          Case{"ende", Column::end, [](const ObjectRow& r) { return block_end_minute(r); }}}) {
        // Turned round before each sort, so that an order left by the previous column cannot pass
        // as sorted.
        std::reverse(rows.begin(), rows.end());
        sort_by(rows, SortState{}, column(c.key));
        std::vector<int> minutes;
        for (const Row& row : rows) minutes.push_back(c.minute(std::get<ObjectRow>(row)));
        EXPECT_TRUE(std::is_sorted(minutes.begin(), minutes.end())) << c.key;
        std::vector<std::string> texts = column_texts(rows, c.column);
        // Clock texts are zero-padded and can be compared as strings. Together the two checks
        // prove that the column crosses midnight, without which the minute check would also hold
        // for a sort by text.
        EXPECT_GE(texts.front(), "12:00") << c.key;  // the evening first …
        EXPECT_LT(texts.back(), "12:00") << c.key;   // … the morning last
    }
}

// The rows without a value ("—", empty) stay last in both directions, in the order they stood.
TEST(TableSort, RowsWithoutAValueStayLastBothWays) {
    // Takes the rows by value, so the cases do not see each other's order. Two clicks on the same
    // column mean descending, because the state is passed on.
    auto order = [](std::vector<Row> rows, std::string_view key, int clicks) {
        SortState state;
        for (int i = 0; i < clicks; ++i) state = sort_by(rows, state, column(key)).state;
        return ids(rows);
    };
    ObjectRow planned = planned_row("M13");
    planned.visibility->best_altitude = 30;
    // Zero is a value, not a missing one: M13 with a moon distance of 0 must stay ahead of M1,
    // which has none, in both directions.
    planned.visibility->moon_distance = 0;
    // "—", "?" and missing details all count as no value. The other two compare as numbers, 5.8
    // before 12.17, which as texts would be the other way round.
    const std::vector<Row> brightness = {with_details("M1", "—", "—"), with_details("M2", "—", "12.17"),
                                         with_details("M3", "—", "?"), with_details("M4", "—", "5,8"),
                                         catalogue_row(entry_of(raw_catalog(), "M5"))};
    const std::vector<Row> exposure = {catalogue_row(entry_of(enriched(), "M1")), scheduled(planned, Block{0, 20, 5, 120}),
                                       unscheduled(planned), scheduled(planned, Block{0, 20, 12, 60})};
    const std::vector<Row> sky = {planned, catalogue_row(entry_of(enriched(), "M1"))};
    struct Case { const std::vector<Row>& rows; std::string_view key; int clicks; std::vector<std::string> ids; };
    const Case cases[] = {
        {brightness, "helligkeit", 1, {"M4", "M2", "M1", "M3", "M5"}},
        {brightness, "helligkeit", 2, {"M2", "M4", "M1", "M3", "M5"}},
        {exposure, "belichtung", 1, {"M13", "M13", "M1", "M13"}},
        {exposure, "belichtung", 2, {"M13", "M13", "M1", "M13"}},
        {sky, "höhe", 1, {"M13", "M1"}},
        {sky, "höhe", 2, {"M13", "M1"}},
        {sky, "mond", 1, {"M13", "M1"}},
        {sky, "mond", 2, {"M13", "M1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(order(c.rows, c.key, c.clicks), c.ids) << c.key << " × " << c.clicks;

    std::vector<Row> rows = exposure;
    // The inner call sorts ascending first, and its state makes the outer call reverse the same
    // rows. The cells are compared because three of the four rows are M13 and their ids cannot
    // tell them apart.
    sort_by(rows, sort_by(rows, SortState{}, column("belichtung")).state, column("belichtung"));
    std::vector<std::string> cells;
    for (const Row& row : rows) cells.push_back(cell(row_cells(row), Column::exposure));
    EXPECT_EQ(cells, (std::vector<std::string>{"12×60 s", "5×120 s", "—", "—"}));
}

TEST(TableSort, UnreadableBrightnessAbandonsTheSortButNotTheState) {
    std::vector<Row> rows = {with_details("M2", "—", "7.0"), with_details("M1", "—", "hell")};
    // Unlike "—" or "?", the word "hell" stops the sort. The unchanged order alone would not show
    // this, since a row without a value would also end up last; the sorted flag and the absent
    // status do. The state moves on regardless, from ra to ascending brightness, so the next click
    // reverses.
    SortOutcome first = sort_by(rows, SortState{column("ra"), false}, column("helligkeit"));
    EXPECT_EQ(first.state.column, column("helligkeit"));
    EXPECT_FALSE(first.state.reverse);
    EXPECT_FALSE(first.sorted);
    EXPECT_EQ(first.status, std::nullopt);
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"M2", "M1"}));
    EXPECT_TRUE(sort_by(rows, first.state, column("helligkeit")).state.reverse);
}

TEST(TableSort, SameKeyFlipsOtherKeyStartsAscending) {
    std::vector<Row> rows = catalogue_rows();
    SortState state;
    struct Step { std::string_view key; bool reverse; };
    // The direction is remembered for the current column alone: ra was descending before the click
    // on dec and starts ascending again after it.
    for (Step step : {Step{"ra", false}, {"ra", true}, {"ra", false}, {"ra", true}, {"dec", false}, {"ra", false}}) {
        state = sort_by(rows, state, column(step.key)).state;
        EXPECT_EQ(state.column, column(step.key));
        EXPECT_EQ(state.reverse, step.reverse) << step.key;
    }
}

TEST(TableSort, EmptyTableIgnoresClicks) {
    std::vector<Row> rows;
    // The state comes back untouched: a click on the current column would otherwise have turned
    // reverse to false.
    SortOutcome outcome = sort_by(rows, SortState{column("ra"), true}, column("ra"));
    EXPECT_EQ(outcome.state.column, column("ra"));
    EXPECT_TRUE(outcome.state.reverse);
    EXPECT_FALSE(outcome.sorted);
    EXPECT_EQ(outcome.status, std::nullopt);
}

TEST(TableSort, NightTableSortsByDateOrCountAndKeepsTheStatus) {
    // The type column sorts by the first count, in which 2 August and 1 September tie at 50 and
    // keep their order both ways. The other columns tried here fall back to the date, compared as
    // a date: as text, "01.08.2026" would come before "15.07.2026".
    const std::vector<Row> nights = {NightRow{2026y / 8 / 2, 50, 90}, NightRow{2026y / 7 / 15, 70, 90},
                                     NightRow{2026y / 9 / 1, 50, 90}, NightRow{2026y / 8 / 1, 60, 90}};
    struct Case { std::string_view key; int clicks; std::vector<std::string> dates; };
    const Case cases[] = {
        {"objekt", 1, {"15.07.2026", "01.08.2026", "02.08.2026", "01.09.2026"}},
        {"objekt", 2, {"01.09.2026", "02.08.2026", "01.08.2026", "15.07.2026"}},
        {"typ", 1, {"02.08.2026", "01.09.2026", "01.08.2026", "15.07.2026"}},
        {"typ", 2, {"15.07.2026", "01.08.2026", "02.08.2026", "01.09.2026"}},
        {"höhe", 1, {"15.07.2026", "01.08.2026", "02.08.2026", "01.09.2026"}},
        {"helligkeit", 1, {"15.07.2026", "01.08.2026", "02.08.2026", "01.09.2026"}},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows = nights;
        SortState state;
        SortOutcome outcome;
        // Keeps the outcome of the last click while passing its state on to the next one.
        for (int i = 0; i < c.clicks; ++i) state = (outcome = sort_by(rows, state, column(c.key))).state;
        EXPECT_TRUE(outcome.sorted);
        // No status although the rows were sorted: an absent text tells the caller to leave the
        // present status standing.
        EXPECT_EQ(outcome.status, std::nullopt);
        EXPECT_EQ(ids(rows), c.dates) << c.key << " × " << c.clicks;
    }
}

TEST(TableSort, RowsOfTheOtherKindAreNotSorted) {
    // One row of each kind: the sort declines the mixed table as a whole and leaves the order
    // alone.
    std::vector<Row> rows = {NightRow{NIGHT, 5, 9}, catalogue_row(entry_of(enriched(), "M1"))};
    EXPECT_FALSE(sort_by(rows, SortState{}, column("objekt")).sorted);
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"02.08.2026", "M1"}));
}
