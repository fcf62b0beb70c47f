/*
 * Edits a project as plain texts and closes with an answer once those texts read as a project. The
 * constructor fills the fields and the target table from the form it is given, form() gathers them
 * back into the same structure, and save() puts the result through read_project_form. A refusal
 * goes into the label under the table and the dialog stays open. On success the texts are kept,
 * not the project read from them, so the caller has to read them again. The table's labels, the
 * Column enum and the order of texts in add_line and form() must agree.
 */
#include "window/project_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/exposure_plan_text.h"
#include "window/dialog_field.h"
#include "window/qt_text.h"

namespace zelvaro {
ProjectDialog::ProjectDialog(QWidget* parent, const ProjectForm& shown, bool is_new) : QDialog(parent) {
    setWindowTitle(is_new ? "Neues Projekt" : "Projekt bearbeiten");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    fields_.name = dialog_field(form, "Name", shown.name, "Unter diesem Namen wird das Projekt gespeichert.");
    if (!is_new) {
        fields_.name->setReadOnly(true);
        fields_.name->setToolTip("Der Name eines gespeicherten Projekts bleibt, wie er ist.");
    }
    fields_.first_night =
        dialog_field(form, "Erste Nacht", shown.first_night, "Der Abend der ersten Nacht, JJJJ-MM-TT.");
    fields_.last_night = dialog_field(form, "Letzte Nacht", shown.last_night,
                               "Das Ende der Saison: der Abend der letzten Nacht, JJJJ-MM-TT.");
    fields_.clear_percent = dialog_field(form, "Klare Nächte %", shown.clear_percent,
                                  "Welcher Anteil der geplanten Stunden wirklich klar ist, 1 bis 100 (deutscher Durchschnitt etwa 40).");
    fields_.targets = new QTableWidget(0, column_count);
    // Creates the header items that the tooltips below are set on; before this call
    // horizontalHeaderItem would return null. The labels stand in the order of Column.
    fields_.targets->setHorizontalHeaderLabels({"Objekt", "Priorität", "Filter", "Stunden"});
    fields_.targets->horizontalHeaderItem(object)->setToolTip("Ein Messier-Objekt: M31, M 31, NGC 224 oder sein Name.");
    fields_.targets->horizontalHeaderItem(priority)->setToolTip("1 zuerst, 2 oder 3.");
    fields_.targets->horizontalHeaderItem(filters)->setToolTip(
        QString("Die Filter, durch Kommas getrennt, je ") + FILTER_SYNTAX + ", z. B. „L:300:2, Ha:600:1:schmalband“.");
    fields_.targets->horizontalHeaderItem(hours)->setToolTip(
        "Das Ziel in Stunden: eine Zahl für das ganze Objekt, nach den Anteilen der Filter geteilt, "
        "oder eine je Filter, durch „;“ getrennt.");
    fields_.targets->verticalHeader()->hide();
    fields_.targets->horizontalHeader()->setSectionResizeMode(filters, QHeaderView::Stretch);
    // add_line appends to fields_.targets, so the table must exist by now.
    for (const ProjectTargetForm& line : shown.targets) add_line(line);
    layout->addWidget(fields_.targets, 1);
    auto* lines = new QHBoxLayout;
    add_ = new QPushButton("Objekt hinzufügen");
    remove_ = new QPushButton("Objekt entfernen");
    remove_->setToolTip("Entfernt die gewählte Zeile; ihre gezählten Aufnahmen bleiben im Projekt.");
    lines->addWidget(add_);
    lines->addWidget(remove_);
    lines->addStretch(1);
    layout->addLayout(lines);
    problem_ = new QLabel;
    // Plain text keeps characters such as < in a message visible instead of having them read as
    // markup.
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    layout->addWidget(problem_);
    auto* buttons = new QDialogButtonBox;
    save_ = buttons->addButton("Speichern", QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(add_, &QPushButton::clicked, this, [this] {
        // A new line starts with an empty object, which the user has to fill in, and with usable
        // defaults for the rest, in the order object, priority, filters, hours.
        add_line({"", std::to_string(DEFAULT_PRIORITY), "L:300", "10"});
        // The new row becomes the current one, so it is also the row that the remove button would
        // take.
        fields_.targets->setCurrentCell(fields_.targets->rowCount() - 1, object);
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current, for example in an empty table; then nothing is
        // removed.
        if (fields_.targets->currentRow() >= 0) fields_.targets->removeRow(fields_.targets->currentRow());
    });
    // The button calls save() rather than accept(), so a click closes the dialog only when the
    // texts pass the check there.
    connect(save_, &QPushButton::clicked, this, &ProjectDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

void ProjectDialog::add_line(const ProjectTargetForm& line) {
    QTableWidget* table = fields_.targets;
    const int row = table->rowCount();
    table->insertRow(row);
    // Same order as Column, because the loop uses one index for both the text and the table
    // column.
    const std::string* texts[] = {&line.object, &line.priority, &line.filters, &line.hours};
    for (int c = 0; c < column_count; ++c) table->setItem(row, c, new QTableWidgetItem(qt_text(*texts[c])));
}

ProjectForm ProjectDialog::form() const {
    auto text = [](QLineEdit* edit) { return edit->text().toStdString(); };
    ProjectForm typed{text(fields_.name), text(fields_.first_night), text(fields_.last_night), text(fields_.clear_percent), {}};
    const QTableWidget* table = fields_.targets;
    for (int row = 0; row < table->rowCount(); ++row) {
        // A cell without an item counts as empty text, so that item() returning null is never
        // dereferenced.
        auto cell = [&](int c) { return table->item(row, c) ? table->item(row, c)->text().toStdString() : std::string(); };
        typed.targets.push_back({cell(object), cell(priority), cell(filters), cell(hours)});
    }
    return typed;
}

// Checks the texts as they stand at the click. The project that comes out of the check is dropped;
// what counts here is whether reading succeeds.
void ProjectDialog::save() {
    const ProjectForm typed = form();
    if (Result<Project> read = read_project_form(typed); !read) {
        problem_->setText(qt_text(read.message()));
        return;
    }
    // Stored before accept() ends the dialog, so the answer is there when exec() returns.
    // Cancelling does not pass through here and leaves it empty.
    answer_ = typed;
    accept();
}

}  // namespace zelvaro
