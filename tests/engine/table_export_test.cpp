/*
 * Checks the four writers of table content (CSV, plain text, clipboard, JSON) and the choice of a
 * format from a file name. The fixture rows are turned into cell texts by row_cells; the CSV, text
 * and clipboard writers take those texts, while the JSON writer takes the rows themselves. Small
 * cases are compared with literals, the fixture rows with stored files that end their records with
 * CR LF. Expected texts with plain line feeds are derived from those same files by with_lf, so one
 * stored file serves both line endings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "catalogue/catalog.h"
#include "exports/table_export.h"
#include "support/catalogue_rows.h"
#include "support/json_reader.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

const CatalogEntry& entry(std::string_view id) { return zelvaro::testing::catalogue_entry(id); }

// The rows of the fixtures: M1 as the start-up table shows it; M31 scheduled, with a size
// text that holds a ";" and double quotes and a night of only two samples; one best night.
std::vector<Row> fixture_rows() {
    // The row holds its own copy of the entry, so replacing the details below leaves the shared
    // catalogue entry as it was for M1 and for other tests.
    ObjectRow m31{entry("M31"), std::nullopt, std::nullopt};
    m31.entry.details = CatalogDetails{"190′ × 60′; \"Andromeda\"", "3,4", "Abd al-Rahman as-Sufi", "964"};
    auto samples = std::make_shared<const std::vector<ScaleSample>>(
        std::vector<ScaleSample>{{560, -18.5, 12.25}, {580, -20.0, -3.0}});
    m31.visibility = Visibility{67.5, 101.25, 640, 560, 720, samples};
    // Block minutes count from noon: 580 is 21:40 and 680 is 23:20, with 42 frames of 60 seconds.
    m31.schedule = ScheduleFields{Block{580, 680, 42, 60}};
    return {ObjectRow{entry("M1"), std::nullopt, std::nullopt}, m31, NightRow{2026y / August / 2, 40, 76}};
}

std::vector<CellTexts> cells_of(const std::vector<Row>& rows) {
    std::vector<CellTexts> items;
    for (const Row& row : rows) items.push_back(row_cells(row));
    return items;
}

// One item whose first cell is `text`; all others empty.
std::vector<CellTexts> one_cell(std::string text) {
    CellTexts cells(DATA_COLUMN_COUNT);
    cells[0] = std::move(text);
    return {cells};
}

// Binary mode keeps the CR LF pairs as stored on every platform. A file that cannot be opened
// yields an empty string, so the comparison fails instead of throwing.
std::string slurp(const std::string& name) {
    std::ifstream in(std::filesystem::path(ZELVARO_TEST_DATA) / "exports" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drops a CR only where a line feed follows; a lone CR stays. "a\r\nb\rc" becomes "a\nb\rc".
std::string with_lf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

const std::string BOM = "\xEF\xBB\xBF";
const std::string EMPTY_FIELDS = ";;;;;;;;;;;;";  // the twelve separators of a record

}  // namespace

TEST(TableExport, FormatByTheEndingIgnoringCase) {
    struct Case { const char* path; ExportFormat format; };
    // What counts is the text after the last dot, in either case. No ending, an unknown one, or
    // "json" as a bare file name falls back to CSV.
    const Case cases[] = {
        {"/tmp/plan.json", ExportFormat::json}, {"C:/x/Plan.JSON", ExportFormat::json},
        {"plan.Txt", ExportFormat::text},       {"plan.json.txt", ExportFormat::text},
        {"plan.txt.json", ExportFormat::json},  {"plan.tsv", ExportFormat::csv},
        {"plan.csv", ExportFormat::csv},        {"plan", ExportFormat::csv},
        {"/tmp/json", ExportFormat::csv},       {"plan.jsonx", ExportFormat::csv},
    };
    for (const Case& c : cases) EXPECT_EQ(export_format(c.path), c.format) << c.path;
}

TEST(TableExport, CsvQuotesOnlyWhatNeedsIt) {
    struct Case { std::string cell; std::string field; };
    // The apostrophe goes in first, then the quoting is decided: "\r=1" gains the apostrophe and
    // is quoted for its CR, while "\t=1" stays unquoted because a tab is harmless between
    // semicolons. A leading sign is tolerated if one number follows, with or without a unit.
    const Case cases[] = {
        {"M31", "M31"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"3\" Bogen", "\"3\"\" Bogen\""},
        {"zwei\nZeilen", "\"zwei\nZeilen\""},  // the line feed stays a line feed
        {"cr\rhier", "\"cr\rhier\""},
        {"Tab\tund Komma, bleiben", "Tab\tund Komma, bleiben"},
        {"\"", "\"\"\"\""},
        // What a spreadsheet would take for a formula becomes text; numbers stay numbers.
        {"=1+1", "'=1+1"},
        {"+A1", "'+A1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"x\";\"y\")", "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\""},
        {"-", "'-"},
        {"-1.2.3", "'-1.2.3"},
        {"- 5", "'- 5"},
        {"-20.72°", "-20.72°"},
        {"+30.66°", "+30.66°"},
        {"-20,72", "-20,72"},
        {"-5′", "-5′"},
        {"+3", "+3"},
        {"a=1", "a=1"},
    };
    const std::string header = BOM + "Objekt/Nacht;Typ/Anzahl;Kurztext;RA;Dekl.;Größe;Helligkeit;Belichtung;Start;"
                                     "Beste Zeit;Ende;Höhe;Mondabstand\r\n";
    for (const Case& c : cases) EXPECT_EQ(csv_export(one_cell(c.cell)), header + c.field + EMPTY_FIELDS + "\r\n") << c.cell;
    EXPECT_EQ(csv_export({}), header);
}

TEST(TableExport, TextAndClipboardWriteCellsRawWithTheGivenLineEnding) {
    std::vector<CellTexts> items = one_cell("a;\"b\"\nc");
    items.push_back(one_cell("M2")[0]);
    // The given ending also replaces the line feed inside a cell. Text ends every record with it;
    // the clipboard puts it only between records, so its last one has none.
    for (std::string_view newline : {"\n", "\r\n"}) {
        std::string first = "a;\"b\"" + std::string(newline) + "c" + std::string(12, '\t');
        std::string second = "M2" + std::string(12, '\t');
        EXPECT_EQ(text_export(items, newline), first + std::string(newline) + second + std::string(newline));
        EXPECT_EQ(clipboard_text(items, newline), first + std::string(newline) + second);
    }
    EXPECT_EQ(text_export({}), "");
    EXPECT_EQ(clipboard_text({}), "");
}

TEST(TableExport, FixturesByteForByte) {
    std::vector<Row> rows = fixture_rows();
    std::vector<CellTexts> items = cells_of(rows);
    // The short text of M1 is wrapped over lines; those line feeds stay inside its quotes.
    ASSERT_NE(cell(items[0], Column::short_text).find('\n'), std::string::npos);
    // The CSV writer takes no line ending: records end in CR LF while line feeds inside quotes
    // stay bare, so with_lf is not needed here.
    EXPECT_EQ(csv_export(items), slurp("table.csv"));
    std::string text = slurp("table.txt");  // as written on Windows
    EXPECT_EQ(text_export(items, "\r\n"), text);
    EXPECT_EQ(text_export(items, "\n"), with_lf(text));
    std::string json = slurp("table.json");
    EXPECT_EQ(json_export(rows, "\r\n"), json);
    EXPECT_EQ(json_export(rows, "\n"), with_lf(json));
    // Line endings are mere layout in JSON: both forms must read back as equal data.
    EXPECT_EQ(zelvaro::testing::read_json(json), zelvaro::testing::read_json(with_lf(json)));
    EXPECT_FALSE(text.starts_with(BOM));
    EXPECT_FALSE(json.starts_with(BOM));
}
