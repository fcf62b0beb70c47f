/*
 * Turns the planned night into an Ekos schedule and its sequence files, saved as one set. The
 * option list is the night plan's, reworked for Ekos, and the run passes from the scheduled night
 * to sequence targets, to rows, to the bytes of the files. Nothing is written until planning has
 * succeeded and the check for foreign files has passed. Clock risks and the closing message go to
 * standard error after the save.
 */
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <iostream>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include <QDir>

#include "files/file_set.h"
#include "session/ekos_save.h"
#include "session/export_bytes.h"

namespace zelvaro::cli {

std::vector<OptionSpec> ekos_options() {
    std::vector<OptionSpec> specs = plan_options();
    for (OptionSpec& spec : specs)
        if (spec.name == "filter") spec.help = filter_help("im Filterrad von Ekos");
    // Ekos has no choice of format, and --ausgabe comes back below with its own help, so both plan
    // entries go first; otherwise --ausgabe would be listed twice.
    std::erase_if(specs, [](const OptionSpec& s) { return s.name == "format" || s.name == "ausgabe"; });
    for (OptionSpec& spec : specs)
        if (spec.name == "projekt")
            spec.help = "Die Nacht eines Aufnahmeprojekts als Zeitplan: je Block ein Auftrag mit seinem Objekt und Filter";
    specs.insert(specs.end() - 1, {
        {"scharfstellung", "", "Je Ziel eine Scharfstellung (Schritt „Focus“)"},
        {"position-pruefen", "", "Je Ziel die Position prüfen und zentrieren (Schritt „Align“)"},
        mosaic_option(),
        {"ausgabe", "DATEI.esl", std::string("Zeitplan in diese Datei, die Aufnahmesequenzen (.esq) daneben (Standard: ") +
                                     EKOS_DEFAULT_NAME + ")"},
        {"ueberschreiben", "", "Dateien ersetzen, die nicht von einem Ekos-Zeitplan von Zelvaro stammen"},
    });
    return specs;
}

int run_ekos(const Arguments& args) {
    const std::string path = args.get("ausgabe").value_or(EKOS_DEFAULT_NAME);
    // Standard output can carry only one stream, so "-" is refused here although the other
    // commands take it.
    if (path == "-" || path.empty())
        return fail("Der Ekos-Zeitplan besteht aus mehreren Dateien und braucht mit --ausgabe einen Dateinamen.");
    auto night = scheduled_plan(args, SequenceProgram::ekos);
    if (!night) return fail(night.message());
    auto planned = sequence_targets(night->rows);
    // A night that yields no targets ends with status 1: the input was accepted, but there is
    // nothing to save.
    if (!planned) return fail(planned.message(), EXIT_FAILED);
    MosaicTargets panels;
    auto targets = sequence_rows(args, *planned, panels);
    if (!targets) return fail(targets.message());
    NinaOptions form;
    form.filter_name = night->exposure.filters.front().name;
    form.autofocus = args.has("scharfstellung");
    form.verify_position = args.has("position-pruefen");
    form.clock = night->clock;
    const QString file = QString::fromStdString(path);
    // KStars finds the sequences only by an absolute path.
    const std::string absolute = QDir::fromNativeSeparators(QFileInfo(file).absoluteFilePath()).toStdString();
    // The inner ekos_options is the overload that takes the night's values, not the option list
    // above.
    Result<EkosSave> save = ekos_save(
        absolute, *targets, ekos_options(night->day, night->site, night->limits, night->skies, form), regular_file_bytes);
    if (!save) return fail(save.message(), save.kind() == ErrorKind::io ? EXIT_FAILED : EXIT_BAD_INPUT);
    // Checked before the save, so without --ueberschreiben a refusal leaves the files as they
    // were.
    if (!save->foreign.empty() && !args.has("ueberschreiben"))
        return fail(foreign_files_text(save->foreign) + " Mit --ueberschreiben ersetzen.", EXIT_FAILED);
    if (Result<void> saved = save_file_set(file_set(save->sequences, save->list, save->obsolete)); !saved)
        return fail("Der Ekos-Zeitplan „" + path + "“ konnte nicht geschrieben werden: " + saved.message(), EXIT_FAILED);
    // The risks are warnings: they come after a successful save and leave the status at 0.
    for (const std::string& risk : ekos_clock_risks(*targets, night->clock)) std::cerr << console_lines(risk + "\n");
    std::cerr << console_lines("Ekos-Zeitplan mit " + std::to_string(targets->size()) + " Zielen gespeichert: " +
                               QFileInfo(file).fileName().toStdString() + "\n");
    return 0;
}

}  // namespace zelvaro::cli
