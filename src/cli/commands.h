#pragma once
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace zelvaro::cli {

std::vector<OptionSpec> plan_options();
std::vector<OptionSpec> nights_options();

// zelvaro-cli nachtplan: the scheduled rows of one night.
int run_plan(const Arguments& args);
// zelvaro-cli naechte: the ten best nights of a year.
int run_nights(const Arguments& args);

}  // namespace zelvaro::cli
