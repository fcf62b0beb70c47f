// The "Bildfeld" of framed rows in the table and its files, and every file as before without.
#include <gtest/gtest.h>

#include "framing/frame_fit.h"
#include "session/export_bytes.h"
#include "support/real_catalog.h"
#include "table/cells.h"

namespace zelvaro {
namespace {

// Checks that framing rows adds the "Bildfeld" data to exports and that unframed rows leave no
// trace of it. Each test builds rows, lets frame_rows change them in place for a camera or for
// none, then compares the cells or the export bytes. The rows come from the real catalogue through
// this lookup, which throws on an unknown id, so a missing object fails the test.
const CatalogEntry& entry(const std::string& id) {
    for (const CatalogEntry& e : testing::real_catalog())
        if (e.id == id) return e;
    throw std::runtime_error(id);
}

// M31 scheduled 21:40–22:40, M57 planned but not scheduled, M40 (no size) in its catalogue form.
std::vector<Row> mixed_rows() {
    // Minutes count from noon: 580 is 9 h 40 min after 12:00, so 21:40. The 60 frames of 60 s fill
    // the hour to 640.
    Block block{580, 640, 60, 60};
    ObjectRow m31{entry("M31"), Visibility{60, 90, 600, 560, 700, nullptr}, ScheduleFields{block}, 2.0};
    ObjectRow m57{entry("M57"), Visibility{70, 80, 500, 400, 620, nullptr}, ScheduleFields{}, 2.0};
    ObjectRow m40{entry("M40"), std::nullopt, std::nullopt};
    return {m31, m57, m40};
}

// 6248 × 3.76 µm is 23.49 mm, which at 800 mm gives a field of 101.0′ × 67.5′. M31 (177.83′ ×
// 69.66′) exceeds both sides and needs 2 × 2 panels.
const Equipment APS_C_800{"Refraktor", 800, PixelCount{6248, 4176}, 3.76, std::nullopt, 1.0};

TEST(FramingExports, WithoutEquipmentEveryFileStaysByteForByte) {
    std::vector<Row> rows = mixed_rows();
    std::vector<Row> framed_then_not = rows;
    frame_rows(framed_then_not, APS_C_800);
    // Framing with no equipment must undo the earlier framing, not merely skip it.
    frame_rows(framed_then_not, std::nullopt);
    for (ExportFormat format : {ExportFormat::csv, ExportFormat::json, ExportFormat::text, ExportFormat::data_csv}) {
        EXPECT_EQ(export_bytes(framed_then_not, format), export_bytes(rows, format)) << int(format);
        std::string bytes = export_bytes(rows, format);
        // Leaving out the first letter matches both the "Bildfeld" headings and the lower-case
        // JSON keys.
        EXPECT_EQ(bytes.find("ildfeld"), std::string::npos) << int(format);
    }
    for (const Row& row : rows) EXPECT_EQ(row_cells(row).size(), size_t(DATA_COLUMN_COUNT));
}

TEST(FramingExports, FramedRowsCarryTheColumnLastInEveryFile) {
    std::vector<Row> rows = mixed_rows();
    frame_rows(rows, APS_C_800);
    const CellTexts m31 = row_cells(rows[0]);
    // An assertion that stops the test, because the lookup below needs the extra cell.
    ASSERT_EQ(m31.size(), size_t(DATA_COLUMN_COUNT + 1));
    EXPECT_EQ(cell(m31, Column::framing), "2 × 2 Mosaik");
    EXPECT_EQ(cell(row_cells(rows[1]), Column::framing), "1 %");
    EXPECT_EQ(cell(row_cells(rows[2]), Column::framing), "—");

    const std::string csv = export_bytes(rows, ExportFormat::csv);
    // Including the line end pins the column to last place.
    EXPECT_NE(csv.find(";Mondabstand;Bildfeld\r\n"), std::string::npos);
    EXPECT_NE(csv.find(";2 × 2 Mosaik\r\n"), std::string::npos);
    EXPECT_NE(export_bytes(rows, ExportFormat::text).find("\t2 × 2 Mosaik"), std::string::npos);

    const std::string data = export_bytes(rows, ExportFormat::data_csv);
    EXPECT_NE(data.find(";Mondabstand (°);Bildfeld (%);Bildfeld Spalten;Bildfeld Zeilen\r\n"), std::string::npos);
    EXPECT_NE(data.find(";176;2;2\r\n"), std::string::npos);  // 177.83′ over 101.0′
    // Percent, columns and rows each stay empty but keep their separators.
    EXPECT_NE(data.find(";;;\r\n"), std::string::npos);       // M40 has no size

    std::string json = export_bytes(rows, ExportFormat::json);
    std::erase(json, '\r');  // the platform's line ends
    // After every key the record had: the offset of planned rows, the catalogue form's Moon distance.
    EXPECT_NE(json.find("\"utc_versatz\": 2.0,\n    \"bildfeld\": \"2 × 2 Mosaik\",\n    \"bildfeld_prozent\": 176."),
              std::string::npos)
        << json.substr(0, 3000);
    EXPECT_NE(json.find("\"bildfeld_felder\": [\n      2,\n      2\n    ]"), std::string::npos);
    // Without a size the keys remain, with null values; no comma after the last one shows that the
    // record ends there.
    EXPECT_NE(json.find("\"mondabstand\": null,\n    \"bildfeld\": \"—\",\n    \"bildfeld_prozent\": null,\n"
                        "    \"bildfeld_felder\": null\n"),
              std::string::npos);
}

TEST(FramingExports, NightTablesHaveNoFramingColumn) {
    std::vector<Row> nights = {NightRow{std::chrono::year(2026) / 8 / 2, 33, 60}};
    frame_rows(nights, APS_C_800);
    EXPECT_EQ(export_bytes(nights, ExportFormat::data_csv).find("Bildfeld"), std::string::npos);
    EXPECT_EQ(export_bytes(nights, ExportFormat::csv).find("Bildfeld"), std::string::npos);
}

}  // namespace
}  // namespace zelvaro
