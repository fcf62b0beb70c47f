#include "session/export_bytes.h"

#include "exports/data_csv.h"
#include "exports/json.h"
#include "table/cells.h"

namespace zelvaro {

std::optional<ExportFormat> export_format_named(std::string_view name) {
    if (name == "json") return ExportFormat::json;
    if (name == "csv") return ExportFormat::csv;
    if (name == "txt") return ExportFormat::text;
    if (name == "daten") return ExportFormat::data_csv;
    return std::nullopt;
}

std::string export_bytes(const std::vector<Row>& rows, ExportFormat format) {
    if (format == ExportFormat::json) return json_export(rows);
    if (format == ExportFormat::data_csv) return data_csv(rows);
    std::vector<CellTexts> cells;
    cells.reserve(rows.size());
    for (const Row& row : rows) cells.push_back(row_cells(row));
    return format == ExportFormat::csv ? csv_export(cells) : text_export(cells);
}

Result<std::vector<const ObjectRow*>> sequence_targets(const std::vector<Row>& rows) {
    std::vector<const ObjectRow*> targets = nina_targets(rows);
    if (targets.empty()) return Result<std::vector<const ObjectRow*>>::failure(ErrorKind::no_targets, NO_TARGETS_MESSAGE);
    return targets;
}

std::string sequence_bytes(const std::vector<const ObjectRow*>& targets, const NinaOptions& options) {
    return write_json(nina_sequence_data(targets, options));
}

}  // namespace zelvaro
