#pragma once
// Everything the window asks of the desktop: dialogs, message boxes, the browser, processes
// and the clipboard. Tests replace it with a recording fake.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "base/result.h"
#include "framing/equipment.h"
#include "session/project_form.h"

class QWidget;

namespace zelvaro {

struct SaveDialog {
    QString default_suffix;                   // appended when the typed name has none, e.g. "csv"
    QString initial_folder;                   // empty: the dialog's own choice
    QString initial_name;                     // empty: none proposed
    QList<QPair<QString, QString>> filters;   // (name, pattern) in the order shown
};

// What the save-file dialog returned: the path, and which of its file types was chosen.
struct SaveChoice {
    QString path;
    int filter = 0;  // index into SaveDialog::filters
};

struct OpenDialog {
    QString initial_folder;                   // empty: the dialog's own choice
    QList<QPair<QString, QString>> filters;   // (name, pattern) in the order shown
};

enum class MessageKind { Error, Warning, Information };

// What the dialog "Ausrüstung …" was left with: a profile to save, or the shown one to delete.
struct EquipmentEdit {
    enum class Action { save, remove };
    Action action = Action::save;
    Equipment equipment;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // The chosen path and file type, or none when the user cancelled.
    virtual std::optional<SaveChoice> save_file(QWidget* parent, const SaveDialog& dialog) = 0;
    // The chosen path alone, for a save whose format does not depend on the type.
    std::optional<QString> save_file_name(QWidget* parent, const SaveDialog& dialog) {
        std::optional<SaveChoice> choice = save_file(parent, dialog);
        return choice ? std::optional<QString>(choice->path) : std::nullopt;
    }
    // An existing file to read, or none when the user cancelled.
    virtual std::optional<QString> open_file_name(QWidget* parent, const OpenDialog& dialog) = 0;
    // An existing folder, chosen in a dialog titled `title`; none when the user cancelled.
    virtual std::optional<QString> folder_name(QWidget* parent, const QString& title) = 0;
    // A line of text the user types after `label`, starting with `initial`; none when cancelled.
    virtual std::optional<QString> text_input(QWidget* parent, const QString& label, const QString& initial) = 0;
    // A modal box titled with the program's name.
    virtual void message(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // A question with "Ja" and "Nein", "Nein" chosen first; whether the user said yes.
    virtual bool ask(QWidget* parent, const QString& question) = 0;
    // Whether a browser took the address.
    virtual bool open_url(const QUrl& url) = 0;
    // Starts a program on its own, never through a shell; a failure is ErrorKind::process_start
    // with a German description.
    virtual Result<void> start_detached(const QString& program, const QStringList& arguments,
                                        const QString& working_folder) = 0;
    virtual void set_clipboard_text(const QString& text) = 0;
    // The dialog "Ausrüstung …" on `current` (none: a new profile); none when cancelled.
    virtual std::optional<EquipmentEdit> edit_equipment(QWidget* parent, const std::optional<Equipment>& current) = 0;
    // The dialog "Neues Projekt …" or "Projekt bearbeiten …" on `shown`: the texts saved, none
    // when cancelled.
    virtual std::optional<ProjectForm> edit_project(QWidget* parent, const ProjectForm& shown, bool is_new) = 0;
};

// The real desktop: QFileDialog, QInputDialog, QMessageBox, QDesktopServices, QProcess, QClipboard.
class QtDesktop : public Desktop {
public:
    std::optional<SaveChoice> save_file(QWidget* parent, const SaveDialog& dialog) override;
    std::optional<QString> open_file_name(QWidget* parent, const OpenDialog& dialog) override;
    std::optional<QString> folder_name(QWidget* parent, const QString& title) override;
    std::optional<QString> text_input(QWidget* parent, const QString& label, const QString& initial) override;
    void message(QWidget* parent, MessageKind kind, const QString& text) override;
    bool ask(QWidget* parent, const QString& question) override;
    bool open_url(const QUrl& url) override;
    Result<void> start_detached(const QString& program, const QStringList& arguments,
                                const QString& working_folder) override;
    void set_clipboard_text(const QString& text) override;
    std::optional<EquipmentEdit> edit_equipment(QWidget* parent, const std::optional<Equipment>& current) override;
    std::optional<ProjectForm> edit_project(QWidget* parent, const ProjectForm& shown, bool is_new) override;
};

}  // namespace zelvaro
