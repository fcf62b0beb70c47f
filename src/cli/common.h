#pragma once
// What the subcommands of zelvaro-cli share: the plan options, output and failures.
#include <string>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/result.h"
#include "cli/arguments.h"
#include "planning/plan_form.h"

namespace zelvaro::cli {

constexpr int EXIT_BAD_INPUT = 2;

// The options every planning command takes: the date and the six criteria.
std::vector<OptionSpec> criteria_options();
// The form as the window would hold it, with the window's defaults for what is not given.
PlanForm form_from(const Arguments& args);
// The catalogue, completed from the OpenNGC file unless --ohne-katalogdaten is given.
Catalog load_catalog(const Arguments& args);

// The night of the options, planned and scheduled as "Nachtplan erstellen" does it (--nur-beste
// cuts it to the fifteen strongest first); a German message when the input is refused.
Result<std::vector<ObjectRow>> scheduled_plan(const Arguments& args);

// The bytes of a table export of `rows` in `format` ("json", "csv" or "txt"), as the window
// writes them.
std::string table_bytes(const std::vector<Row>& rows, const std::string& format);

int fail(const std::string& message, int status = EXIT_BAD_INPUT);
// Writes exactly `bytes` to the file of --ausgabe or to standard output.
int write_output(const Arguments& args, const std::string& bytes);

std::string today_iso();

}  // namespace zelvaro::cli
