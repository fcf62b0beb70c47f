/*
 * Builds the export and clipboard texts in memory and returns them as strings. CSV, plain text and
 * clipboard start from the cell texts, while JSON goes back to the rows themselves. Plain text and
 * clipboard share the tab joining and differ only in the line break after the last item.
 */
#include "exports/table_export.h"

#include "exports/csv_fields.h"
#include "exports/record_json.h"

namespace zelvaro {
namespace {

// Only `text` is lowered, so `ending` must be given in lower case: "Plan.JSON" is cut to ".JSON"
// and matches ".json".
bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    text.remove_prefix(text.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != ending[i]) return false;
    }
    return true;
}

void append_with_newlines(std::string& out, std::string_view text, std::string_view newline) {
    for (char c : text) {
        if (c == '\n') out += newline;
        else out += c;
    }
}

void append_tabbed(std::string& out, const CellTexts& cells, std::string_view newline) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += '\t';
        append_with_newlines(out, cells[i], newline);
    }
}

}  // namespace

ExportFormat export_format(std::string_view path) {
    if (ends_with_ignoring_case(path, ".json")) return ExportFormat::json;
    if (ends_with_ignoring_case(path, ".txt")) return ExportFormat::text;
    return ExportFormat::csv;
}

std::string csv_export(const std::vector<CellTexts>& items) {
    std::string out = "\xEF\xBB\xBF";
    // Decided once for the whole table: if it has framing cells, the header grows from 13 to 14
    // titles and shorter records must be padded to match.
    const bool framed = has_framing_cells(items);
    std::vector<std::string_view> header(CSV_HEADER.begin(), CSV_HEADER.end());
    if (framed) header.push_back(FRAMING_CSV_TITLE);
    append_csv_record(out, header);
    for (const CellTexts& cells : items) {
        // Night rows and unframed rows in a framed table get the column's empty field too.
        if (framed && cells.size() == DATA_COLUMN_COUNT) {
            // The items are const, so the empty field is added to a copy.
            CellTexts padded = cells;
            padded.emplace_back();
            append_csv_record(out, padded);
        } else {
            append_csv_record(out, cells);
        }
    }
    return out;
}

std::string text_export(const std::vector<CellTexts>& items, std::string_view newline) {
    std::string out;
    for (const CellTexts& cells : items) {
        append_tabbed(out, cells, newline);
        out += newline;
    }
    return out;
}

std::string json_export(const std::vector<Row>& rows, std::string_view newline) {
    return write_json(to_json(rows), newline);
}

std::string clipboard_text(const std::vector<CellTexts>& items, std::string_view newline) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The break goes before each item but the first, which leaves none at the end.
        if (i) out += newline;
        append_tabbed(out, items[i], newline);
    }
    return out;
}

}  // namespace zelvaro
