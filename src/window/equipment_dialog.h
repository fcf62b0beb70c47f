#pragma once
// "Ausrüstung …": one equipment profile's fields, its field of view and image scale as typed,
// and "Speichern", "Löschen" (for a saved profile) and "Abbrechen".
#include <QDialog>
#include <optional>

#include "framing/equipment_form.h"
#include "window/desktop.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvaro {

class EquipmentDialog : public QDialog {
    Q_OBJECT
public:
    // On `current`'s texts, or empty fields for a new profile.
    EquipmentDialog(QWidget* parent, const std::optional<Equipment>& current);

    // What the user left the dialog with; none while open or when cancelled.
    const std::optional<EquipmentEdit>& answer() const { return answer_; }

    struct Fields {
        QLineEdit* name;
        QLineEdit* focal_length;
        QLineEdit* reducer;
        QLineEdit* pixels;
        QLineEdit* pixel_size;
        QLineEdit* sensor;
    };
    const Fields& fields() const { return fields_; }
    QLabel* field_of_view() const { return field_of_view_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* delete_button() const { return delete_; }

private:
    EquipmentForm form() const;
    // The field of view of what is typed, or why it cannot be computed.
    void show_field();
    void save();

    Fields fields_{};
    QLabel* field_of_view_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    std::optional<Equipment> current_;
    std::optional<EquipmentEdit> answer_;
};

}  // namespace zelvaro
