#pragma once
// What "Tabelle exportieren", "N.I.N.A.-Sequenz speichern unter …" and the command
// line write: the bytes of the session's rows in each format, and the sequence of a plan.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "catalogue/records.h"
#include "exports/ekos_schedule.h"
#include "exports/nina_sequence.h"
#include "exports/table_export.h"
#include "framing/mosaic_targets.h"

namespace zelvaro {

inline constexpr const char* NO_TARGETS_MESSAGE =
    "Bitte zuerst einen Nachtplan mit mindestens einem konfliktfrei geplanten Objekt erstellen.";

// The format a command-line name stands for: "json", "csv", "txt", "daten"; none for any other.
std::optional<ExportFormat> export_format_named(std::string_view name);

// The file of `rows` in `format`: CSV and text hold the table's cells, JSON the records,
// the data CSV their plain values.
std::string export_bytes(const std::vector<Row>& rows, ExportFormat format);

// The targets for the sequences with every one the frame of `equipment` cannot hold split into
// its panels (mosaic_targets); the panels live in `kept`, which must outlive the list.
std::vector<const ObjectRow*> with_mosaics(const std::vector<const ObjectRow*>& targets, const Equipment& equipment,
                                           MosaicTargets& kept);

// The targets of a N.I.N.A. sequence (the scheduled rows, in running order), or the
// no_targets error with NO_TARGETS_MESSAGE when there is none.
Result<std::vector<const ObjectRow*>> sequence_targets(const std::vector<Row>& rows);

// The Ekos schedule of a night planned at `site` with `limits` on `day`, each sky with its
// limits of `skies` (sky_limit_list), with the form's settings that the N.I.N.A. sequence takes
// too (filter, focus, position check, the zone's clock).
EkosOptions ekos_options(std::chrono::year_month_day day, const Site& site, const Limits& limits,
                         const std::vector<Limits>& skies, const NinaOptions& form);

// The name the window proposes and the command line writes without --ausgabe.
inline constexpr const char* EKOS_DEFAULT_NAME = "Zelvaro_Nachtplan.esl";

// The Ekos files for a list at `list_path` (absolute, '/'-separated), as paths and bytes in the
// order to write them: the sequences beside the list and named after it, then the list, so that
// a list on disk never names a missing sequence.
std::vector<EkosFile> ekos_files_at(const std::string& list_path, const std::vector<const ObjectRow*>& targets,
                                    EkosOptions options);

// The list's file name without ".esl" (or ".ESL"): what its sequences are named after.
std::string ekos_list_stem(const std::string& name);

// The sequence file of `targets` (from sequence_targets).
std::string sequence_bytes(const std::vector<const ObjectRow*>& targets, const NinaOptions& options);

}  // namespace zelvaro
