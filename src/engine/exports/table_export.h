#pragma once
// The table as a file or clipboard text: CSV, plain text and JSON, and the tab-separated copy.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "exports/json.h"
#include "table/cells.h"

namespace zelvaro {

// The CSV header: one title per data column, so that header and records line up; a table of
// framed rows adds FRAMING_CSV_TITLE.
inline constexpr std::array<std::string_view, DATA_COLUMN_COUNT> CSV_HEADER = {
    "Objekt/Nacht", "Typ/Anzahl", "Kurztext", "RA",    "Dekl.", "Größe",       "Helligkeit",
    "Belichtung",   "Start",      "Beste Zeit", "Ende", "Höhe",  "Mondabstand",
};
inline constexpr std::string_view FRAMING_CSV_TITLE = "Bildfeld";

// data_csv ("CSV (Daten)") is chosen by name, never by a file ending.
enum class ExportFormat { csv, json, text, data_csv };

// By the path's ending, ignoring ASCII case: ".json" JSON, ".txt" text, anything else CSV.
ExportFormat export_format(std::string_view path);

// UTF-8 with byte-order mark, ";" between fields, CR LF after every record, the header first.
// A field holding ";", a double quote, CR or LF is quoted (quotes doubled); its line feeds stay.
std::string csv_export(const std::vector<CellTexts>& items);

// No byte-order mark, no header: the cells joined by tabs, one line per item. Every line
// break, also inside a cell, is written as `newline`; nothing is quoted.
std::string text_export(const std::vector<CellTexts>& items, std::string_view newline = PLATFORM_NEWLINE);

// The records behind the table as one JSON array, each with its members as held.
std::string json_export(const std::vector<Row>& rows, std::string_view newline = PLATFORM_NEWLINE);

// The clipboard copy: the cells joined by tabs, the items by `newline`, which also stands for
// every line break inside a cell; no line break after the last item.
std::string clipboard_text(const std::vector<CellTexts>& items, std::string_view newline = PLATFORM_NEWLINE);

}  // namespace zelvaro
