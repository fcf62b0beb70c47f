#pragma once
// The project file (README: "Project files") and the season plan as the command line prints
// it: JSON, CSV (Daten) and text.
#include <string>

#include "exports/json.h"
#include "season/project.h"
#include "season/season_plan.h"

namespace zelvaro {

// The marker of a project file, the value of its key "format".
inline constexpr const char* PROJECT_FORMAT = "zelvaro-projekt";

// The file's JSON: format, version, name, von, bis, klare_naechte_prozent, ziele (objekt,
// prioritaet, filter: name, sekunden, anteil, himmel, ziel_stunden), aufgenommen (objekt,
// filter, sekunden, bilder), gezaehlte_dateien (pfad, groesse, date_obs), in this order.
JsonValue project_json(const Project& project);

// {"ziele": [{objekt, ziel_stunden, aufgenommen_stunden, geplant_stunden, fehlt_stunden,
// fertig_am}], "naechte": [{nacht, bloecke: [{objekt, filter, start, ende, minuten}]}]};
// hours to two decimals, fertig_am an ISO date or null, start and ende local clock times.
JsonValue season_plan_json(const SeasonPlan& plan);

// One record per block: Nacht;Objekt;Filter;Start;Ende;Minuten;Bilder;Belichtung s, as the
// spreadsheet export writes its data (byte-order mark, ";", CR LF).
std::string season_plan_data_csv(const SeasonPlan& plan);

// The targets with their hours and completion, then night by night the blocks, with the Moon.
std::string season_plan_text(const Project& project, const SeasonPlan& plan);

}  // namespace zelvaro
