/*
 * Turns the session's rows into the bytes of a file, leaving the writing to the caller. A table
 * export goes straight through export_bytes. For a sequence, sequence_targets picks the targets,
 * with_mosaics can split them into panels, and the result goes to sequence_bytes for N.I.N.A. or,
 * with the settings from ekos_options, to ekos_files_at.
 */
#include "session/export_bytes.h"

#include "exports/data_csv.h"
#include "exports/json.h"
#include "table/cells.h"

namespace zelvaro {

// The match is exact, so "CSV" gives none.
std::optional<ExportFormat> export_format_named(std::string_view name) {
    if (name == "json") return ExportFormat::json;
    if (name == "csv") return ExportFormat::csv;
    if (name == "txt") return ExportFormat::text;
    if (name == "daten") return ExportFormat::data_csv;
    return std::nullopt;
}

// JSON and data CSV are made from the records themselves; CSV and text share the cell lines built
// below and differ only in how these are joined.
std::string export_bytes(const std::vector<Row>& rows, ExportFormat format) {
    if (format == ExportFormat::json) return json_export(rows);
    if (format == ExportFormat::data_csv) return data_csv(rows);
    std::vector<CellTexts> cells;
    // Only a starting size, as export_lines hands back a list of lines for a row.
    cells.reserve(rows.size());
    for (const Row& row : rows)
        for (CellTexts& line : export_lines(row)) cells.push_back(std::move(line));
    return format == ExportFormat::csv ? csv_export(cells) : text_export(cells);
}

// The pointers returned point into kept.rows: filling `kept` again or changing its rows makes them
// invalid.
std::vector<const ObjectRow*> with_mosaics(const std::vector<const ObjectRow*>& targets, const Equipment& equipment,
                                           MosaicTargets& kept) {
    kept = mosaic_targets(targets, equipment);
    std::vector<const ObjectRow*> rows;
    rows.reserve(kept.rows.size());
    for (const ObjectRow& row : kept.rows) rows.push_back(&row);
    return rows;
}

Result<std::vector<const ObjectRow*>> sequence_targets(const std::vector<Row>& rows) {
    std::vector<const ObjectRow*> targets = nina_targets(rows);
    if (targets.empty()) return Result<std::vector<const ObjectRow*>>::failure(ErrorKind::no_targets, NO_TARGETS_MESSAGE);
    return targets;
}

// Folder, stem and sequence names are not set here; ekos_files_at and ekos_save derive them from
// the list's path.
EkosOptions ekos_options(std::chrono::year_month_day day, const Site& site, const Limits& limits,
                         const std::vector<Limits>& skies, const NinaOptions& form) {
    EkosOptions options;
    options.day = day;
    options.site = site;
    options.limits = limits;
    options.skies = skies;
    options.clock = form.clock;
    options.filter_name = form.filter_name;
    options.autofocus = form.autofocus;
    options.verify_position = form.verify_position;
    return options;
}

// Unlike ekos_save it does not look at what is on the disk and takes the sequence names as the
// export gives them. For "/home/u/nacht.esl" the folder is "/home/u" and the stem "nacht".
std::vector<EkosFile> ekos_files_at(const std::string& list_path, const std::vector<const ObjectRow*>& targets,
                                    EkosOptions options) {
    const size_t slash = list_path.rfind('/');
    options.folder = slash == std::string::npos ? "." : list_path.substr(0, slash);
    options.stem = ekos_list_stem(slash == std::string::npos ? list_path : list_path.substr(slash + 1));
    EkosSchedule schedule = ekos_schedule(targets, options);
    std::vector<EkosFile> files;
    for (EkosFile& sequence : schedule.sequences)
        files.push_back({options.folder + "/" + sequence.name, std::move(sequence.bytes)});
    files.push_back({list_path, std::move(schedule.list.bytes)});
    return files;
}

std::string ekos_list_stem(const std::string& name) {
    // The length test comes first because the position size - 4 would wrap around for a shorter
    // name and compare would throw. A name that is just ".esl" stays whole, as does one ending in
    // ".Esl".
    const bool esl = name.size() > 4 && (name.compare(name.size() - 4, 4, ".esl") == 0 ||
                                         name.compare(name.size() - 4, 4, ".ESL") == 0);
    return esl ? name.substr(0, name.size() - 4) : name;
}

std::string sequence_bytes(const std::vector<const ObjectRow*>& targets, const NinaOptions& options) {
    return write_json(nina_sequence_data(targets, options));
}

}  // namespace zelvaro
