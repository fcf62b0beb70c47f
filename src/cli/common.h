#pragma once
// What the subcommands of zelvaro-cli share: the plan options, output and failures.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalog.h"
#include "base/result.h"
#include "cli/arguments.h"
#include "exports/table_export.h"
#include "session/plan_form.h"
#include "session/plan_night.h"

namespace zelvaro::cli {

constexpr int EXIT_BAD_INPUT = 2;

// A default as the help names it: "52.52", "25", "-18".
std::string default_text(double value);
// The option of a limit, from the limit table.
OptionSpec limit_option(LimitKey key);
// The options every planning command takes: the date, the site and the limits.
std::vector<OptionSpec> criteria_options();
// The form as the window would hold it, with the window's defaults for what is not given:
// the zone of --zeitzone (Europe/Berlin), or the fixed offset of --utc; both together fail.
// --ort takes a saved place's coordinates, zone and horizon first; the other options override
// them, --horizont with the file's horizon.
Result<PlanForm> form_from(const Arguments& args);
// The catalogue, completed from the OpenNGC file unless --ohne-katalogdaten is given. When the
// file cannot be had, standard error says so once: the plan is not the one the file gives.
Catalog load_catalog(const Arguments& args);

// The night of the options, planned and scheduled as "Nachtplan erstellen" does it (--nur-beste
// cuts it to the --ziele strongest first; targets that do not fit are left out, their places
// going to the next candidates);
// a German message when the input is refused. A clock change inside the night is said once on
// standard error, in the words of the sequence `program` writes.
Result<PlannedNight> scheduled_plan(const Arguments& args, SequenceProgram program = SequenceProgram::nina);

// The equipment of --ausruestung, --brennweite and --sensor; none when none is given.
Result<std::optional<Equipment>> equipment_from(const Arguments& args);

// --typ galaxie|nebel|sternhaufen|andere, repeatable: the object types a plan or the year
// analysis takes, all when it is not given.
OptionSpec type_option();
Result<ObjectKinds> object_kinds(const Arguments& args);
// --auswahl hoehe|dauer ("Höhe und Helligkeit" when not given).
Result<BestChoice> best_choice(const Arguments& args);

// The format of --format (json when not given); a German message for any other name.
Result<ExportFormat> output_format(const Arguments& args);

constexpr int EXIT_FAILED = 1;

// `message` on standard error; `status`.
int fail(const std::string& message, int status = EXIT_BAD_INPUT);
// Writes exactly `bytes` to standard output: 0, or 1 after a German message on a write fault
// (quietly when the reader of a pipe has gone).
int write_stdout(std::string_view bytes);
// Writes exactly `bytes` to the file of --ausgabe, atomically, or to standard output when it
// is not given or "-".
int write_output(const Arguments& args, const std::string& bytes);
// Whether --ausgabe names a file rather than standard output.
bool writes_file(const Arguments& args);

std::string today_iso();
// "Unbekannter Beobachtungsort: „Garten“."
std::string unknown_place_message(const std::string& name);

}  // namespace zelvaro::cli
