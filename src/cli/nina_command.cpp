/*
 * Writes the planned night as a sequence for N.I.N.A. The option list is the night plan's without
 * a format and with switches for what each target's sequence contains. A run schedules the night,
 * derives the targets, expands them into rows and renders these with the chosen options. Clock
 * risks and the message about the saved file go to standard error, so the sequence itself can go
 * to standard output.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/commands.h"
#include "cli/common.h"
#include "session/export_bytes.h"
#include "cli/utf8_console.h"

namespace zelvaro::cli {

std::vector<OptionSpec> nina_options() {
    std::vector<OptionSpec> specs = plan_options();
    for (OptionSpec& spec : specs)
        if (spec.name == "filter") spec.help = filter_help("im Profil von N.I.N.A.");
    // The output is always a sequence, so a choice of format would mean nothing here.
    std::erase_if(specs, [](const OptionSpec& s) { return s.name == "format"; });
    for (OptionSpec& spec : specs)
        if (spec.name == "projekt")
            spec.help = "Die Nacht eines Aufnahmeprojekts als Sequenz: je Block sein Objekt und sein Filter";
    // The switches go in front of --ausgabe. If that name were missing, find_if would return the
    // end and they would be appended. The insert invalidates `output`, which is not used again.
    auto output = std::find_if(specs.begin(), specs.end(), [](const OptionSpec& s) { return s.name == "ausgabe"; });
    specs.insert(output, {
        {"scharfstellung", "", "Je Ziel nach dem Anfahren eine Scharfstellung (Autofokus) einfügen"},
        {"position-pruefen", "", "Je Ziel nach dem Anfahren die Position prüfen und zentrieren"},
        {"startzeiten-abwarten", "", "Je Ziel zuerst bis zur geplanten Startzeit warten (Uhr des N.I.N.A.-Rechners)"},
        {"blockende", "", "Jedes Ziel endet spätestens zu seinem geplanten Blockende, auch wenn noch Einzelbilder fehlen"},
        {"meridian-flip", "", "Den Auslöser „Meridian Flip“ von N.I.N.A. hinzufügen (für parallaktische Montierungen)"},
        mosaic_option(),
    });
    return specs;
}

int run_nina(const Arguments& args) {
    auto night = scheduled_plan(args);
    if (!night) return fail(night.message());
    auto planned = sequence_targets(night->rows);
    if (!planned) {
        // Status 1, not 2: the options were fine, but the night gives no targets.
        return fail(planned.message(), 1);
    }
    MosaicTargets panels;
    auto targets = sequence_rows(args, *planned, panels);
    if (!targets) return fail(targets.message());
    NinaOptions options;
    // Takes the first filter of the exposure plan, so that list must not be empty.
    options.filter_name = night->exposure.filters.front().name;
    options.autofocus = args.has("scharfstellung");
    options.verify_position = args.has("position-pruefen");
    options.wait_for_start = args.has("startzeiten-abwarten");
    options.end_with_block = args.has("blockende");
    options.meridian_flip = args.has("meridian-flip");
    options.clock = night->clock;
    options.setup_minutes = night->figures.setup_minutes;
    int status = write_output(args, sequence_bytes(*targets, options));
    // Printed whatever the write returned; the status stays that of write_output.
    for (const std::string& risk : nina_clock_risks(*targets, options)) std::cerr << console_lines(risk + "\n");
    // Nothing is announced when the sequence itself goes to standard output. writes_file also
    // guarantees that --ausgabe has a value to dereference below.
    if (status == 0 && writes_file(args))
        std::cerr << "N.I.N.A.-Sequenz mit " << targets->size() << " Zielen gespeichert: "
                  << std::filesystem::path(*args.get("ausgabe")).filename().string() << console_lines("\n");
    return status;
}

}  // namespace zelvaro::cli
