#pragma once
// The cell texts of a table row, the ones the table shows, the hover help quotes and the
// clipboard and the text exports carry: 13, and a 14th ("Bildfeld") for a framed object row.
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/records.h"
#include "table/columns.h"

namespace zelvaro {

using CellTexts = std::vector<std::string>;  // in column order

// The cell of `column`; empty for a column the row has none of.
inline const std::string& cell(const CellTexts& cells, Column column) {
    static const std::string none;
    const size_t at = size_t(cell_index(column));
    return at < cells.size() ? cells[at] : none;
}

// Whether any of `items` has the "Bildfeld" cell: the files then carry that column.
bool has_framing_cells(const std::vector<CellTexts>& items);

// Right ascension in hours: 250.423475 → "16.69 h".
std::string ra_text(double ra_degrees);
// Declination with its sign: "+36.46°", "-5.39°", "-0.00°".
std::string dec_text(double dec_degrees);
// A whole number of degrees, ties to even: "46°"; empty for none.
std::string whole_degrees_text(std::optional<double> degrees);
// "5.8ᵐ" for a brightness in magnitudes, "—" for none.
std::string brightness_text(std::optional<double> magnitude);
// "12×60 s", or "—" when the row has no exposure; with several filters each one's frames,
// "L 8×60 s, R 4×60 s", over all the row's blocks.
std::string exposure_text(const ObjectRow& row);

CellTexts object_cells(const ObjectRow& row);
// Date, "<visible_count> sichtbare Objekte" and "<coverage> verschiedene"; the other ten empty.
CellTexts night_cells(const NightRow& row);
CellTexts row_cells(const Row& row);
// The lines of the text exports: one per row, or for a row of several filters one per block
// and filter, each with that block's times and that filter's frames ("L 8×60 s").
std::vector<CellTexts> export_lines(const Row& row);
// What the table shows of a night: date, visible objects, new objects and the coverage so far,
// as plain numbers under the night view's headings; the exports keep night_cells.
CellTexts night_view_cells(const NightRow& row);
CellTexts view_cells(const Row& row);

}  // namespace zelvaro
