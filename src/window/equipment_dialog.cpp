/*
 * Builds the dialog for one equipment profile, shows the field of view again at each change of a
 * text, and leaves the outcome in answer_. The live line and saving both pass the typed texts
 * through form() and read_equipment_form(), so they judge by the same rules except for an empty
 * name. Saving and deleting set answer_ and accept the dialog; cancelling leaves it empty.
 */
#include "window/equipment_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/dialog_field.h"
#include "window/qt_text.h"

namespace zelvaro {
EquipmentDialog::EquipmentDialog(QWidget* parent, const std::optional<Equipment>& current)
    : QDialog(parent), current_(current) {
    setWindowTitle("Ausrüstung");
    const EquipmentForm shown = current ? equipment_form(*current) : EquipmentForm{};
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    fields_.name = dialog_field(form, "Name", shown.name, "Unter diesem Namen wird die Ausrüstung gespeichert.");
    fields_.focal_length =
        dialog_field(form, "Brennweite mm", shown.focal_length, "Brennweite des Teleskops oder Objektivs.");
    fields_.reducer = dialog_field(form, "Reduzierer", shown.reducer,
                            "Faktor eines Reduzierers oder einer Barlowlinse, z. B. 0.8; leer: keiner.");
    fields_.pixels = dialog_field(form, "Pixel (B×H)", shown.pixels, "Pixelzahl der Kamera, z. B. 6248x4176.");
    fields_.pixel_size =
        dialog_field(form, "Pixelgröße µm", shown.pixel_size, "Kantenlänge eines Pixels, z. B. 3.76.");
    fields_.sensor = dialog_field(form, "Sensor mm (B×H)", shown.sensor,
                           "Sensorgröße, z. B. 23.5x15.6; leer: aus Pixelzahl und Pixelgröße.");
    field_of_view_ = new QLabel;
    // The label also shows error messages; as plain text, characters such as "<" appear as they
    // are instead of being read as markup.
    field_of_view_->setTextFormat(Qt::PlainText);
    field_of_view_->setWordWrap(true);
    layout->addWidget(field_of_view_);
    auto* buttons = new QDialogButtonBox;
    save_ = buttons->addButton("Speichern", QDialogButtonBox::AcceptRole);
    // For a new profile delete_ stays null, which is why it is tested before connecting.
    if (current) delete_ = buttons->addButton("Löschen", QDialogButtonBox::DestructiveRole);
    QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(save_, &QPushButton::clicked, this, &EquipmentDialog::save);
    if (delete_)
        connect(delete_, &QPushButton::clicked, this, [this] {
            // Deletes the profile the dialog was opened with, not what is typed: opened on "A" and
            // renamed to "B" in the field, it still names "A". The copy in current_ outlives the
            // constructor's argument.
            answer_ = EquipmentEdit{EquipmentEdit::Action::remove, *current_};
            accept();
        });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* edit : {fields_.name, fields_.focal_length, fields_.reducer, fields_.pixels, fields_.pixel_size,
                            fields_.sensor})
        connect(edit, &QLineEdit::textChanged, this, &EquipmentDialog::show_field);
    // The fields were filled before their signals were connected, so the first text needs this
    // call.
    show_field();
}

// The texts go in by position, so their order has to match the members of EquipmentForm.
EquipmentForm EquipmentDialog::form() const {
    auto text = [](QLineEdit* edit) { return edit->text().toStdString(); };
    return {text(fields_.name),   text(fields_.focal_length), text(fields_.reducer),
            text(fields_.pixels), text(fields_.pixel_size),   text(fields_.sensor)};
}

void EquipmentDialog::show_field() {
    EquipmentForm typed = form();
    if (typed.name.empty()) typed.name.push_back('?');  // the field of view shows before the name is given
    Result<Equipment> read = read_equipment_form(typed);
    field_of_view_->setText(qt_text(read ? field_text(*read) : read.message()));
}

void EquipmentDialog::save() {
    // The name goes in as typed, without the placeholder show_field() uses, so an empty one is
    // judged here.
    Result<Equipment> read = read_equipment_form(form());
    if (!read) {
        // The dialog stays open with the reason in the label, and answer_ remains empty.
        field_of_view_->setText(qt_text(read.message()));
        return;
    }
    // Set before accept(), whose signals may lead a listener straight to answer().
    answer_ = EquipmentEdit{EquipmentEdit::Action::save, *read};
    accept();
}

}  // namespace zelvaro
