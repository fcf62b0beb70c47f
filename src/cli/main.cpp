// zelvaro-cli: the planning engine without a window, for scripts and quick checks.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "base/quoted_excerpt.h"
#include "base/app_info.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include "files/standard_output.h"
#include "table/utf8.h"

namespace zelvaro::cli {
namespace {

// One row per subcommand. `options` is a function rather than a list, so the specs are built only
// when a command or a help text asks for them.
struct Command {
    const char* name;
    const char* summary;
    std::vector<OptionSpec> (*options)();
    int (*run)(const Arguments&);
};

// The order here is the order in the general help. A new command also needs its name in
// GENERAL_USAGE, which is written out by hand.
const Command COMMANDS[] = {
    {"nachtplan", "Nachtplan mit Belichtungsblöcken für eine Nacht", plan_options, run_plan},
    {"naechte", "Die zehn besten Nächte eines Jahres", nights_options, run_nights},
    {"nina", "Der Nachtplan als Sequenz für N.I.N.A. 3.2", nina_options, run_nina},
    {"ekos", "Der Nachtplan als Zeitplan für den Ekos-Scheduler von KStars", ekos_options, run_ekos},
    {"hoehenverlauf", "Höhenverlauf einzelner Objekte über die Nacht", altitude_options, run_altitude},
    {"orte", "Die gespeicherten Beobachtungsorte", places_options, run_places},
    {"projekt", "Aufnahmeprojekte über viele Nächte: anlegen, zeigen, plan, fortschritt, loeschen NAME", project_options,
     run_project},
};

// Kept apart from the commands' own options: options_of adds them for parsing and for a command's
// help, while the general help leaves them out of its lists.
const std::vector<OptionSpec> COMMON_OPTIONS = {
    {"help", "", "Diese Hilfe zeigen", 'h'},
    {"version", "", "Die Version zeigen", 'V'},
};

const std::string GENERAL_USAGE = "Aufruf: zelvaro-cli nachtplan|naechte|nina|ekos|hoehenverlauf|orte|projekt [Optionen]";

const std::string NOTES =
    "\nNegative Werte folgen der Option direkt, z. B. --sonne -18 oder --laenge -70.4.\n"
    "Falsche Aufrufe und fehlerhafte Eingaben enden mit einer Meldung und dem Status 2;\n"
    "nina und ekos ohne eingeplantes Objekt und ein Schreibfehler, auch auf die Standardausgabe,\n"
    "enden mit dem Status 1.\n"
    "Umgebungsvariable ZELVARO_OPENNGC_URL: Adresse der OpenNGC-Datei NGC.csv "
    "(auch file:// für eine lokale Kopie).\n"
    "Umgebungsvariable ZELVARO_PROJEKTORDNER: Ordner der Projektdateien statt des Datenordners des Programms.\n";

std::vector<OptionSpec> options_of(const Command& command) {
    std::vector<OptionSpec> specs = command.options();
    specs.insert(specs.end(), COMMON_OPTIONS.begin(), COMMON_OPTIONS.end());
    return specs;
}

// The words "projekt" takes before its options: the action and the project's name.
constexpr std::size_t PROJECT_WORDS = 2;
// For the other commands a leading word stays in the arguments and goes to parse_arguments with
// the rest.
bool takes_words(const Command& command) { return std::string_view(command.name) == "projekt"; }

std::string usage_of(const Command& command) {
    if (takes_words(command)) return "Aufruf: zelvaro-cli projekt anlegen|zeigen|plan|fortschritt|loeschen NAME [Optionen]";
    return "Aufruf: zelvaro-cli " + std::string(command.name) + " [Optionen]";
}

// Built from COMMANDS, so a new row shows up here by itself, both in the list of calls and with
// its options.
std::string general_help() {
    std::string text = "Zelvaro " + std::string(VERSION) + " – Messier-Beobachtungsplanung auf der Kommandozeile\n\nAufruf:\n";
    for (const Command& command : COMMANDS) {
        std::string head = "  zelvaro-cli " + std::string(command.name) + " [Optionen]";
        // Summaries start at column 37. "orte" gives a head of 29 characters and gets 8 spaces;
        // "hoehenverlauf" gives 38, so its summary moves to a line of its own, indented by 37. The
        // count is in bytes, which equals columns as long as command names stay ASCII.
        head += head.size() < 37 ? std::string(37 - head.size(), ' ') : "\n" + std::string(37, ' ');
        text += head + command.summary + "\n";
    }
    text += "  zelvaro-cli BEFEHL --help          Die Hilfe eines Befehls\n"
            "  zelvaro-cli -h, --help             Diese Hilfe\n"
            "  zelvaro-cli -V, --version          Die Version\n";
    // Takes command.options() and not options_of, so --help and --version are not repeated under
    // each command.
    for (const Command& command : COMMANDS)
        text += "\nOptionen von " + std::string(command.name) + ":\n" + options_help(command.options());
    return text + NOTES;
}

std::string command_help(const Command& command) {
    return usage_of(command) + "\n" + command.summary + ".\n\nOptionen:\n" + options_help(options_of(command)) + NOTES;
}

std::string version_text() { return "zelvaro-cli " + std::string(VERSION) + "\n"; }

// A call that does not fit the command line: what is wrong, then how to call.
int wrong_call(const std::string& message, const std::string& usage, const std::string& help) {
    // Relies on the default status of fail, so every wrong call ends with 2.
    return fail(message + "\n" + usage + "\nHilfe: " + help);
}

// Runs one command in fixed steps: find it, split off the words, parse the options, answer --help
// and --version, check the texts, run. `raw` is the command line after the command's name.
int dispatch(const std::string& name, const std::vector<std::string>& raw) {
    // Names must match exactly; abbreviations and other cases are unknown commands.
    auto command = std::find_if(std::begin(COMMANDS), std::end(COMMANDS), [&](const Command& c) { return name == c.name; });
    if (command == std::end(COMMANDS))
        return wrong_call("Unbekannter Befehl " + zelvaro::quoted_excerpt(valid_utf8(name)) + ".", GENERAL_USAGE, "zelvaro-cli --help");
    std::vector<std::string> words;
    std::size_t first_option = 0;
    // "projekt plan Herbst --klar 40" gives the words "plan" and "Herbst" and leaves "--klar 40"
    // to the parser. The loop stops at the first argument with a leading "-", so words after an
    // option are not taken, and a third word goes to the parser as well.
    if (takes_words(*command))
        while (first_option < raw.size() && words.size() < PROJECT_WORDS && raw[first_option].rfind("-", 0) != 0)
            words.push_back(raw[first_option++]);
    auto args = parse_arguments(std::vector<std::string>(raw.begin() + long(first_option), raw.end()), options_of(*command));
    if (!args) return wrong_call(args.message(), usage_of(*command), "zelvaro-cli " + name + " --help");
    // Answered before the command checks anything itself, so "projekt --help" works without an
    // action or a name.
    if (args->has("help")) return write_stdout(console_lines(command_help(*command)));
    if (args->has("version")) return write_stdout(console_lines(version_text()));
    // Every text goes on into files and messages that are UTF-8 throughout.
    for (const auto& [option, value] : args->given)
        if (!is_valid_utf8(value)) return fail("Der Wert von --" + option + " ist kein gültiger UTF-8-Text.");
    for (const std::string& word : words)
        if (!is_valid_utf8(word)) return fail(zelvaro::quoted_excerpt(valid_utf8(word)) + " ist kein gültiger UTF-8-Text.");
    // The parser never sees the words, so they are added to a copy of its result; run_project
    // reads them from there.
    Arguments given = *args;
    given.words = words;
    return command->run(given);
}

}  // namespace
}  // namespace zelvaro::cli

int main(int argc, char** argv) {
    using namespace zelvaro::cli;
    zelvaro::hold_missing_standard_descriptors();
    // Comes before the first text is written, since help and messages contain umlauts and
    // typographic quotes.
    use_utf8_console();
    std::vector<std::string> args(argv + 1, argv + argc);
    // A call without arguments is a wrong call: the help goes to standard error with status 2,
    // whereas --help writes the same text to standard output.
    if (args.empty()) {
        std::cerr << console_lines(general_help());
        return EXIT_BAD_INPUT;
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "hilfe") return write_stdout(console_lines(general_help()));
    if (first == "--version" || first == "-V") return write_stdout(console_lines(version_text()));
    // Only the options handled above may stand in place of a command. Without this check, "--ort"
    // would be reported as an unknown command.
    if (first.rfind("-", 0) == 0)
        return wrong_call("Unbekannte Option " + zelvaro::quoted_excerpt(zelvaro::valid_utf8(first)) + ".", GENERAL_USAGE, "zelvaro-cli --help");
    try {
        return dispatch(first, std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const std::exception& failure) {
        // Every command reports its own failures; what reaches here is the program's fault.
        return fail(zelvaro::failure_message(failure), EXIT_FAILED);
    }
}
