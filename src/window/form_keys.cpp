/*
 * Routes Enter from the form's input fields to one of two actions. A single filter object, owned
 * by the form, is installed on each matching field found at the time of the call; it takes plain
 * Enter presses and lets other events through to the field.
 */
#include "window/form_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace zelvaro {
namespace {

bool is_enter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the number pad carries KeypadModifier, which is masked out so that both keys count.
    // With Shift, Ctrl or Alt held the press is not taken.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class FormKeys : public QObject {
public:
    FormKeys(QWidget* form, QWidget* place_field, std::function<void()> search_place, std::function<void()> make_plan)
        : QObject(form), place_field_(place_field), search_place_(std::move(search_place)),
          make_plan_(std::move(make_plan)) {}

protected:
    // The key is taken, so that it reaches neither the field's parents nor, inside a spin or
    // combo box, the box around the field a second time.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!is_enter(event)) return QObject::eventFilter(watched, event);
        auto* field = static_cast<QWidget*>(watched);
        // The place field may be a compound widget such as an editable combo box, whose inner line
        // edit is watched too; the ancestor test counts that inner field as the place field.
        if (field == place_field_ || place_field_->isAncestorOf(field)) search_place_();
        else make_plan_();
        return true;
    }

private:
    QWidget* place_field_;
    std::function<void()> search_place_;
    std::function<void()> make_plan_;
};

}  // namespace

void bind_form_keys(QWidget* form, QWidget* place_field, std::function<void()> search_place,
                    std::function<void()> make_plan) {
    auto* keys = new FormKeys(form, place_field, std::move(search_place), std::move(make_plan));
    // The search is recursive and so also finds the line edits inside spin and combo boxes.
    // Calling this twice for one form would install two filters.
    for (QWidget* field : form->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field))
            field->installEventFilter(keys);
}

}  // namespace zelvaro
