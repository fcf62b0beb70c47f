/*
 * Plans a night and saves it as an Ekos scheduler list with its sequence files. run_ekos passes
 * the scheduled rows through sequence_targets and ekos_files_at, then gives all resulting files to
 * save_in_order in one list. As the result is several files, it has no form for standard output,
 * and the success line goes to standard error.
 */
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <iostream>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include <QDir>

#include "files/atomic_save.h"
#include "session/export_bytes.h"

namespace zelvaro::cli {

std::vector<OptionSpec> ekos_options() {
    std::vector<OptionSpec> specs = plan_options();
    // There is no table format to choose here, and "ausgabe" comes back below with another
    // meaning; left in, it would be listed twice.
    std::erase_if(specs, [](const OptionSpec& s) { return s.name == "format" || s.name == "ausgabe"; });
    specs.insert(specs.end() - 1, {
        {"filter", "NAME", "Aufnahmefilter, genau wie im Filterrad von Ekos benannt (Standard: L)"},
        {"scharfstellung", "", "Je Ziel eine Scharfstellung (Schritt „Focus“)"},
        {"position-pruefen", "", "Je Ziel die Position prüfen und zentrieren (Schritt „Align“)"},
        {"ausgabe", "DATEI.esl", std::string("Zeitplan in diese Datei, die Aufnahmesequenzen (.esq) daneben (Standard: ") +
                                     EKOS_DEFAULT_NAME + ")"},
    });
    return specs;
}

int run_ekos(const Arguments& args) {
    const std::string path = args.get("ausgabe").value_or(EKOS_DEFAULT_NAME);
    // Refused before planning, so that no catalogue is downloaded for a call that cannot succeed.
    if (path == "-") return fail("Der Ekos-Zeitplan besteht aus mehreren Dateien und braucht mit --ausgabe einen Dateinamen.");
    auto night = scheduled_plan(args);
    if (!night) return fail(night.message());
    auto targets = sequence_targets(night->rows);
    // The options were accepted but no sequence can be made from the rows, hence status 1 rather
    // than 2.
    if (!targets) return fail(targets.message(), EXIT_FAILED);
    // The choices shared with the N.I.N.A. export travel in its options type. The ekos_options
    // called with four arguments below is another function than the one above, which takes none.
    NinaOptions form;
    form.filter_name = args.get("filter").value_or("L");
    form.autofocus = args.has("scharfstellung");
    form.verify_position = args.has("position-pruefen");
    form.clock = night->clock;
    const QString file = QString::fromStdString(path);
    // KStars finds the sequences only by an absolute path.
    const std::string absolute = QDir::fromNativeSeparators(QFileInfo(file).absoluteFilePath()).toStdString();
    // Keeps the order in which ekos_files_at returns the files, since save_in_order receives them
    // as a sequence.
    std::vector<FileToSave> files;
    for (EkosFile& f : ekos_files_at(absolute, *targets, ekos_options(night->day, night->site, night->limits, form)))
        files.push_back({QString::fromStdString(f.name), QByteArray::fromStdString(f.bytes)});
    if (Result<void> saved = save_in_order(files); !saved)
        return fail("Die Datei „" + path + "“ konnte nicht geschrieben werden: " + saved.message(), EXIT_FAILED);
    std::cerr << console_lines("Ekos-Zeitplan mit " + std::to_string(targets->size()) + " Zielen gespeichert: " +
                               QFileInfo(file).fileName().toStdString() + "\n");
    return 0;
}

}  // namespace zelvaro::cli
