#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include "exports/json.h"
#include "exports/nina_sequence.h"

namespace zelvaro::cli {

std::vector<OptionSpec> nina_options() {
    std::vector<OptionSpec> specs = plan_options();
    std::erase_if(specs, [](const OptionSpec& s) { return s.name == "format"; });
    auto output = std::find_if(specs.begin(), specs.end(), [](const OptionSpec& s) { return s.name == "ausgabe"; });
    specs.insert(output, {
        {"filter", "NAME", "Aufnahmefilter, genau wie im Profil von N.I.N.A. benannt (Standard: L)"},
        {"scharfstellung", "", "Je Ziel nach dem Anfahren eine Scharfstellung (Autofokus) einfügen"},
        {"position-pruefen", "", "Je Ziel nach dem Anfahren die Position prüfen und zentrieren"},
    });
    return specs;
}

int run_nina(const Arguments& args) {
    auto rows = scheduled_plan(args);
    if (!rows) return fail(rows.message());
    std::vector<const ObjectRow*> targets;
    for (const ObjectRow& row : *rows)
        if (is_scheduled(row)) targets.push_back(&row);
    if (targets.empty())
        return fail("Bitte zuerst einen Nachtplan mit mindestens einem konfliktfrei geplanten Objekt erstellen.", 1);
    NinaOptions options;
    options.filter_name = args.get("filter").value_or("L");
    options.autofocus = args.has("scharfstellung");
    options.verify_position = args.has("position-pruefen");
    int status = write_output(args, write_json(nina_sequence_data(targets, options)));
    if (status == 0 && args.has("ausgabe"))
        std::cerr << "N.I.N.A.-Sequenz mit " << targets.size() << " Zielen gespeichert: "
                  << std::filesystem::path(*args.get("ausgabe")).filename().string() << console_lines("\n");
    return status;
}

}  // namespace zelvaro::cli
