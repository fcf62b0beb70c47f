#pragma once
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "session/plan_night.h"

namespace zelvaro::cli {

std::vector<OptionSpec> plan_options();
// The help of --filter, naming where the filter's name comes from ("im Profil von N.I.N.A.").
std::string filter_help(const std::string& where);
std::vector<OptionSpec> nights_options();
std::vector<OptionSpec> nina_options();
std::vector<OptionSpec> ekos_options();
std::vector<OptionSpec> altitude_options();
std::vector<OptionSpec> places_options();
std::vector<OptionSpec> project_options();

// zelvaro-cli nachtplan: the scheduled rows of one night.
int run_plan(const Arguments& args);
// zelvaro-cli naechte: the ten best nights of a year.
int run_nights(const Arguments& args);
// zelvaro-cli nina: the scheduled rows of one night as a N.I.N.A. sequence.
int run_nina(const Arguments& args);
// zelvaro-cli ekos: the scheduled rows of one night as an Ekos scheduler list with its sequences.
int run_ekos(const Arguments& args);
// zelvaro-cli hoehenverlauf: altitude curves of chosen objects over the night.
int run_altitude(const Arguments& args);
// zelvaro-cli orte: the saved observing places.
int run_places(const Arguments& args);
// zelvaro-cli projekt anlegen|zeigen|plan|fortschritt|loeschen NAME: imaging projects.
int run_project(const Arguments& args);
// nachtplan --projekt NAME: tonight's plan of the project, with the plan options.
Result<PlannedNight> project_plan(const Arguments& args, SequenceProgram program = SequenceProgram::nina);

}  // namespace zelvaro::cli
