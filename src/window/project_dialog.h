#pragma once
// "Neues Projekt …" and "Projekt bearbeiten …": a project's name, range, clear nights and its
// targets, one line each with priority, filters and hours; "Speichern" only while the texts read
// as a project, the fault shown in the dialog.
#include <QDialog>
#include <optional>

#include "session/project_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zelvaro {

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    // On `shown`; the name stays as it is unless the project is new.
    ProjectDialog(QWidget* parent, const ProjectForm& shown, bool is_new);

    // The texts the user saved; none while open or when cancelled.
    const std::optional<ProjectForm>& answer() const { return answer_; }

    // The table's columns.
    enum Column { object, priority, filters, hours, column_count };
    struct Fields {
        QLineEdit* name;
        QLineEdit* first_night;
        QLineEdit* last_night;
        QLineEdit* clear_percent;
        QTableWidget* targets;
    };
    const Fields& fields() const { return fields_; }
    QLabel* problem() const { return problem_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* add_button() const { return add_; }
    QPushButton* remove_button() const { return remove_; }
    ProjectForm form() const;

private:
    void add_line(const ProjectTargetForm& line);
    void save();

    Fields fields_{};
    QLabel* problem_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    std::optional<ProjectForm> answer_;
};

}  // namespace zelvaro
