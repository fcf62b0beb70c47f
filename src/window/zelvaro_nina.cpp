// "N.I.N.A.-Sequenz speichern unter …" and "In N.I.N.A. laden".
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "exports/nina_executable.h"
#include "exports/nina_sequence.h"
#include "window/atomic_save.h"
#include "window/zelvaro.h"

namespace zelvaro {
namespace {

const QString NO_TARGETS =
    "Bitte zuerst einen Nachtplan mit mindestens einem konfliktfrei geplanten Objekt erstellen.";
const QString NOT_SAVED_YET = "Bitte die Sequenz zuerst mit „N.I.N.A.-Sequenz speichern unter …“ speichern.";
const QString NINA_NOT_FOUND =
    "N.I.N.A. wurde nicht gefunden. Bitte N.I.N.A. installieren oder den Testplan dort manuell öffnen.";
const QString SAVE_FAILED = "NINA-Testplan konnte nicht gespeichert werden:\n";

// Takes the state of the controls at the moment of saving; the filter name is passed on as typed,
// without trimming.
NinaOptions nina_options(const Controls& c) {
    NinaOptions options;
    options.filter_name = c.filter_name->text().toStdString();
    options.autofocus = c.autofocus->isChecked();
    options.verify_position = c.verify_position->isChecked();
    options.wait_for_start = c.wait_for_start->isChecked();
    return options;
}

// The user's Documents folder, else the folder that holds the program's assets folder.
QString proposed_folder(const HostSystem& host, const QString& assets_folder) {
    // With an empty home folder this path would be relative and could match a "Documents" in the
    // working directory, hence the isEmpty test below.
    QString documents = QDir(host.home_folder).filePath("Documents");
    if (!host.home_folder.isEmpty() && QFileInfo(documents).isDir()) return documents;
    // cleanPath drops a trailing slash, which would otherwise make absolutePath return the assets
    // folder itself: "/opt/app/assets/" becomes "/opt/app/assets", and the result is "/opt/app".
    return QFileInfo(QDir::cleanPath(assets_folder)).absolutePath();
}

}  // namespace

// The targets point into rows_ and are still used after the dialog closes, so rows_ must stay
// unchanged until this method is done. Cancelling the dialog ends it without a message.
void Zelvaro::save_nina_test() {
    std::vector<const ObjectRow*> targets = nina_targets(rows_);
    if (targets.empty()) return setup_.desktop->message(root_, MessageKind::Warning, NO_TARGETS);
    SaveDialog dialog;
    dialog.default_suffix = "json";
    dialog.initial_folder = proposed_folder(setup_.host, setup_.assets_folder);
    dialog.initial_name = "Zelvaro_Nachtplan.sequence.json";
    dialog.filters = {{"N.I.N.A. Advanced Sequencer", "*.sequence.json"}, {"JSON", "*.json"}};
    std::optional<QString> path = setup_.desktop->save_file_name(root_, dialog);
    if (!path) return;
    QFileInfo file(*path);
    // Checked ahead of writing, so that a missing folder is named to the user instead of surfacing
    // as a general save failure.
    if (!QFileInfo(file.path()).isDir())
        return error("Der gewählte Ordner existiert nicht:\n" + QDir::toNativeSeparators(file.path()));
    // Two kinds of failure meet here: building the JSON may throw, while save_atomically returns
    // its text. Both get the same lead sentence.
    try {
        std::string bytes = write_json(nina_sequence_data(targets, nina_options(controls_)));
        if (auto failure = save_atomically(*path, QByteArray::fromStdString(bytes))) return error(SAVE_FAILED + *failure);
    } catch (const std::exception& failure) {
        return error(SAVE_FAILED + QString::fromUtf8(failure.what()));
    }
    // Reached only after a successful save. A cancelled or failed one keeps the earlier path, and
    // load_nina_test goes on using that file.
    nina_plan_path_ = *path;
    set_status(QString("N.I.N.A.-Sequenz mit %1 Zielen gespeichert: %2").arg(targets.size()).arg(file.fileName()));
}

// Starts the program with the file last saved by save_nina_test; changes made to the plan since
// then are not in it.
void Zelvaro::load_nina_test() {
    // The file is looked up again because it may have been moved or deleted since the save; that
    // case gets the same hint as never having saved.
    if (!nina_plan_path_ || !QFileInfo(*nina_plan_path_).isFile())
        return setup_.desktop->message(root_, MessageKind::Information, NOT_SAVED_YET);
    const HostSystem& host = setup_.host;
    std::optional<NinaCandidate> nina =
        find_nina_executable(host.nina_install_folder, host.environment, host.is_regular_file, host.platform);
    if (!nina) return error(NINA_NOT_FOUND);
    // The path is made absolute below so that it does not depend on the working folder of the
    // started program.
    QFileInfo plan(*nina_plan_path_);
    // Two separate arguments and no shell: a path with blanks or quotes arrives whole.
    QStringList arguments = {"--sequencefile", QDir::toNativeSeparators(plan.absoluteFilePath())};
    std::optional<QString> failure = setup_.desktop->start_detached(
        QDir::toNativeSeparators(qt_text(nina->program)), arguments, QDir::toNativeSeparators(qt_text(nina->folder)));
    // Success means only that the process was started; whether it accepted the sequence is not
    // reported back.
    if (failure) return error("N.I.N.A. konnte nicht gestartet werden:\n" + *failure);
    set_status("N.I.N.A. mit dargestellter Advanced-Sequenz gestartet: " + plan.fileName());
}

}  // namespace zelvaro
