/*
 * Pins down the CSV export's text: number format, byte-order mark, quoting, line ends and dates.
 * Object rows are built from catalogue entries, some with visibility and schedule set by hand, and
 * data_csv turns them into one string. That string is cut into records and these into fields, so a
 * wrong column count shows up apart from wrong text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "catalogue/catalog.h"
#include "exports/data_csv.h"
#include "support/catalogue_rows.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

const CatalogEntry& entry(std::string_view id) { return zelvaro::testing::catalogue_entry(id); }

// The row holds its own copy of the catalogue entry, so replacing the details leaves the shared
// catalogue as it was. Without a block the row still has a schedule, only an empty one.
ObjectRow planned(std::string_view id, CatalogDetails details, std::optional<Block> block) {
    ObjectRow row{entry(id), std::nullopt, std::nullopt};
    row.entry.details = std::move(details);
    auto samples = std::make_shared<const std::vector<ScaleSample>>(std::vector<ScaleSample>{{560, -18.5, 12.25}});
    row.visibility = Visibility{67.5, 101.25, 640, 560, 720, samples};
    row.schedule = ScheduleFields{block};
    return row;
}

// Splits one CR LF record at ";" outside quotes.
std::vector<std::string> fields_of(std::string_view record) {
    // Starting with one field, n separators give n + 1 fields, and an empty record gives one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : record) {
        if (c == '"') quoted = !quoted;
        else if (c == ';' && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

std::vector<std::string> records_of(const std::string& file) {
    std::vector<std::string> records;
    size_t start = 3;  // after the byte-order mark
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        records.push_back(file.substr(start, end - start));
    // Text after the last CR LF is never pushed as a record; start then stops short of the file's
    // size.
    EXPECT_EQ(start, file.size()) << "the file ends with CR LF";
    return records;
}

}  // namespace

TEST(DataCsv, DecimalCommaWithoutANegativeZero) {
    struct Case { std::optional<double> value; int decimals; const char* text; };
    // 12.25 is exact in binary and gives 12,2 while 67.5 gives 68: ties go to the even digit.
    const Case cases[] = {
        {-5.385, 2, "-5,38"}, {12.25, 1, "12,2"}, {67.5, 0, "68"}, {-0.001, 2, "0,00"},
        {-0.4, 0, "0"},       {0.0, 1, "0,0"},    {std::nullopt, 2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_comma(c.value, c.decimals), c.text) << c.text;
}

// Every display text of the table becomes a plain value; "—" and the catalogue form's empty
// cells become empty fields.
TEST(DataCsv, ObjectRowsCarryPlainValues) {
    // Minutes count from noon: 580 is 9 h 40 min after 12:00, so 21:40, and 1400 runs past
    // midnight to 11:20. M45 keeps its best time although it has no block.
    const std::vector<Row> rows = {
        ObjectRow{entry("M1"), std::nullopt, std::nullopt},
        planned("M31", {"178.00 × 63.00′", "3,4", "Abd al-Rahman as-Sufi", "964"}, Block{580, 680, 42, 60}),
        planned("M45", {"110′ × 110′", "1.6", "Unbekannt", "—"}, std::nullopt),
        planned("M2", {"— × —′", "—", "Jean-Dominique Maraldi", "1746"}, Block{1400, 1440, 3, 300}),
    };
    const std::string file = data_csv(rows);
    // Checked first because records_of skips three bytes without looking at them.
    ASSERT_TRUE(file.starts_with("\xEF\xBB\xBF"));
    const std::vector<std::string> records = records_of(file);
    const std::vector<std::string> expected = {
        "Objekt;Typ;Kurztext;RA (h);Dekl. (°);Größe lange Achse (′);Größe kurze Achse (′);Helligkeit (mag);"
        "Einzelbilder;Einzelbelichtung (s);Start;Beste Zeit;Ende;Höhe (°);Mondabstand (°)",
        "M1;Supernova-Überrest;\"Supernova-Überrest; visuelles Deep-Sky-Objekt. Entdeckt: Unbekannt, —.\";"
        "5,58;22,02;;;;;;;;;;",
        "M31;Galaxie;\"Galaxie; visuelles Deep-Sky-Objekt. Entdeckt: Abd al-Rahman as-Sufi, 964.\";"
        "0,71;41,27;178,00;63,00;3,4;42;60;21:40;22:40;23:20;68;101",
        "M45;Offener Sternhaufen;\"Offener Sternhaufen; visuelles Deep-Sky-Objekt. Entdeckt: Unbekannt, —.\";"
        "3,77;24,11;110,00;110,00;1,6;;;;22:40;;68;101",
        "M2;Kugelsternhaufen;\"Kugelsternhaufen; visuelles Deep-Sky-Objekt. Entdeckt: Jean-Dominique Maraldi, 1746.\";"
        "21,56;-0,82;;;;3;300;11:20;22:40;12:00;68;101",
    };
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i], expected[i]) << i;
        EXPECT_EQ(fields_of(records[i]).size(), 15u) << i;
    }
}

TEST(DataCsv, NightRowsWithIsoDates) {
    // August before January: the rows come out in the order given, not sorted by date.
    const std::vector<Row> rows = {NightRow{2026y / August / 2, 40, 76}, NightRow{2026y / January / 13, 52, 76}};
    EXPECT_EQ(data_csv(rows), "\xEF\xBB\xBFNacht;Sichtbare Objekte;Verschiedene Objekte\r\n"
                              "2026-08-02;40;76\r\n2026-01-13;52;76\r\n");
}
