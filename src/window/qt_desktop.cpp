/*
 * Carries out the program's desktop requests with Qt: file and text dialogs, messages, questions,
 * links, programs, the clipboard and the two editing dialogs. The dialogs are modal, so a call
 * returns once the user has answered. Cancelling comes back as an empty optional, which keeps it
 * apart from an answer that happens to be empty. Failing to start a program is reported as a
 * Result with a German reason instead of a message box, so the caller decides how to show it.
 */
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>

#include "base/app_info.h"
#include "window/desktop.h"
#include "window/equipment_dialog.h"
#include "window/project_dialog.h"

namespace zelvaro {
namespace {

// Why a program did not start, in German: the common causes are checked, and the system's
// own text (English on most systems) follows only where none of them applies.
QString start_failure(const QString& program, const QString& working_folder, const QString& original) {
    const QFileInfo file(program);
    if (!file.exists()) return "Die Programmdatei wurde nicht gefunden.";
    // Tested before isExecutable, because folders usually carry the execute permission on
    // Unix-like systems and would pass that test.
    if (!file.isFile()) return "Die Programmdatei ist keine gewöhnliche Datei.";
    if (!file.isExecutable()) return "Die Programmdatei ist nicht ausführbar.";
    // Starting also fails when the process cannot change into its working folder, so this is
    // checked even though the program file is fine.
    if (!QFileInfo(working_folder).isDir()) return "Der Arbeitsordner existiert nicht.";
    return "Das Programm ließ sich nicht starten (" + original + ").";
}

}  // namespace

std::optional<SaveChoice> QtDesktop::save_file(QWidget* parent, const SaveDialog& d) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt appends this suffix when the typed name has none.
    dialog.setDefaultSuffix(d.default_suffix);
    if (!d.initial_folder.isEmpty()) dialog.setDirectory(d.initial_folder);
    if (!d.initial_name.isEmpty()) dialog.selectFile(d.initial_name);
    QStringList filters;
    for (const auto& [name, pattern] : d.filters) filters << name + " (" + pattern + ")";
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The selected filter comes back as text and is looked up in the list built above: with two
    // filters, choosing the second gives 1. indexOf returns -1 when there is no match, for example
    // with no filters at all, and max turns that into 0.
    return SaveChoice{dialog.selectedFiles().front(), std::max(0, int(filters.indexOf(dialog.selectedNameFilter())))};
}

std::optional<QString> QtDesktop::open_file_name(QWidget* parent, const OpenDialog& d) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The user can pick one existing file and no folder, so the first selected entry is the whole
    // answer.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!d.initial_folder.isEmpty()) dialog.setDirectory(d.initial_folder);
    QStringList filters;
    for (const auto& [name, pattern] : d.filters) filters << name + " (" + pattern + ")";
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDesktop::folder_name(QWidget* parent, const QString& title) {
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    // Qt returns an empty string when the dialog is cancelled.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QString> QtDesktop::text_input(QWidget* parent, const QString& label, const QString& initial) {
    const QString title = QString::fromUtf8(APP_NAME.data(), qsizetype(APP_NAME.size()));
    bool accepted = false;
    QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &accepted);
    // The flag decides, not the text: confirming an empty field returns an empty string, while
    // cancelling returns none.
    if (!accepted) return std::nullopt;
    return text;
}

void QtDesktop::message(QWidget* parent, MessageKind kind, const QString& text) {
    const QString title = QString::fromUtf8(APP_NAME.data(), qsizetype(APP_NAME.size()));
    // Kinds other than Error and Warning get the information icon.
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // The texts quote servers, files and system errors: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDesktop::ask(QWidget* parent, const QString& question) {
    const QString title = QString::fromUtf8(APP_NAME.data(), qsizetype(APP_NAME.size()));
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // Pressing Enter straight away therefore answers no. Escape or closing the box also counts as
    // No, as that is the one button with a refusing role.
    box.setDefaultButton(QMessageBox::No);
    // Changes the label alone; the button keeps its standard code, which the comparison below
    // relies on.
    box.button(QMessageBox::Yes)->setText("Ja");
    box.button(QMessageBox::No)->setText("Nein");
    return box.exec() == QMessageBox::Yes;
}

bool QtDesktop::open_url(const QUrl& url) { return QDesktopServices::openUrl(url); }

Result<void> QtDesktop::start_detached(const QString& program, const QStringList& arguments,
                                       const QString& working_folder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(working_folder);
    // The member function is used because it takes over the working folder set above. The started
    // program goes on running after `process` is destroyed.
    if (process.startDetached()) return {};
    // The reason is worked out after the failure, with Qt's own error text as the last resort.
    return Result<void>::failure(ErrorKind::process_start,
                                 start_failure(program, working_folder, process.errorString()).toStdString());
}

void QtDesktop::set_clipboard_text(const QString& text) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

std::optional<EquipmentEdit> QtDesktop::edit_equipment(QWidget* parent, const std::optional<Equipment>& current) {
    EquipmentDialog dialog(parent, current);
    // The result of exec() is not needed, since the dialog's answer is empty unless something was
    // confirmed to return.
    dialog.exec();
    return dialog.answer();
}

std::optional<ProjectForm> QtDesktop::edit_project(QWidget* parent, const ProjectForm& shown, bool is_new) {
    ProjectDialog dialog(parent, shown, is_new);
    dialog.exec();
    // answer() refers to a member of the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return dialog.answer();
}

}  // namespace zelvaro
