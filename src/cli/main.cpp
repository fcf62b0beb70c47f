// zelvaro-cli: the planning engine without a window, for scripts and quick checks.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/app_info.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"

namespace zelvaro::cli {
namespace {

void print_help() {
    std::ostringstream help;
    help << "Zelvaro " << VERSION
              << " – Messier-Beobachtungsplanung auf der Kommandozeile\n\n"
                 "Aufruf:\n"
                 "  zelvaro-cli nachtplan [Optionen]   Nachtplan mit Belichtungsblöcken für eine Nacht\n"
                 "  zelvaro-cli naechte [Optionen]     Die zehn besten Nächte eines Jahres\n"
                 "  zelvaro-cli nina [Optionen]        Der Nachtplan als Sequenz für N.I.N.A. 3.2\n"
                 "  zelvaro-cli hoehenverlauf [Optionen]\n"
                 "                                     Höhenverlauf einzelner Objekte über die Nacht\n"
                 "  zelvaro-cli --help                 Diese Hilfe\n\n"
                 "Optionen von nachtplan:\n"
              << options_help(plan_options()) << "\nOptionen von naechte:\n"
              << options_help(nights_options()) << "\nOptionen von nina:\n"
              << options_help(nina_options()) << "\nOptionen von hoehenverlauf:\n"
              << options_help(altitude_options())
              << "\nNegative Werte folgen der Option direkt, z. B. --sonne -18 oder --laenge -70.4.\n"
                 "Fehlerhafte Eingaben enden mit einer Meldung und dem Status 2; nina ohne eingeplantes\n"
                 "Objekt und ein Schreibfehler enden mit dem Status 1.\n"
                 "Umgebungsvariable ZELVARO_OPENNGC_URL: Adresse der OpenNGC-Datei NGC.csv "
                 "(auch file:// für eine lokale Kopie).\n";
    std::cout << console_lines(help.str());
}

struct Command {
    const char* name;
    std::vector<OptionSpec> (*options)();
    int (*run)(const Arguments&);
};

const Command COMMANDS[] = {
    {"nachtplan", plan_options, run_plan},
    {"naechte", nights_options, run_nights},
    {"nina", nina_options, run_nina},
    {"hoehenverlauf", altitude_options, run_altitude},
};

int dispatch(const std::string& name, const std::vector<std::string>& raw) {
    auto command = std::find_if(std::begin(COMMANDS), std::end(COMMANDS), [&](const Command& c) { return name == c.name; });
    if (command == std::end(COMMANDS)) return fail("Unbekannter Befehl „" + name + "“. Hilfe: zelvaro-cli --help");
    std::vector<OptionSpec> specs = command->options();
    specs.push_back({"help", "", "Diese Hilfe zeigen"});
    auto args = parse_arguments(raw, specs);
    if (!args) return fail(args.message());
    if (args->has("help")) {
        print_help();
        return 0;
    }
    return command->run(*args);
}

}  // namespace
}  // namespace zelvaro::cli

int main(int argc, char** argv) {
    using namespace zelvaro::cli;
    use_utf8_console();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "hilfe") {
        print_help();
        return args.empty() ? EXIT_BAD_INPUT : 0;
    }
    std::string command = args[0];
    args.erase(args.begin());
    return dispatch(command, args);
}
