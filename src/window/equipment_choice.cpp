/*
 * Keeps the equipment box, the field of view label and the two check boxes that need a camera in
 * step with one optional profile. Restoring, choosing and editing end in set_chosen(), which
 * updates the controls and then tells the listener. The store keeps the profiles and the name
 * chosen last; when it fails during a choice or an edit, a message box gives the reason.
 */
#include "window/equipment_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "window/desktop.h"
#include "window/main_layout.h"
#include "window/qt_text.h"

namespace zelvaro {
namespace {

QString in_quotes(const std::string& name) { return "„" + qt_text(name) + "“"; }

}  // namespace

EquipmentChoice::EquipmentChoice(QObject* parent, const Controls& controls, std::unique_ptr<EquipmentStore> store,
                                 EquipmentChoiceSetup setup)
    : QObject(parent), controls_(controls), store_(std::move(store)), setup_(std::move(setup)) {
    fill_names();
    // Shown while a camera is chosen, as the narrowband fields while a filter needs them: a
    // scaled window has no room in the strip for two boxes that do nothing.
    for (QCheckBox* box : {controls_.fit_to_frame, controls_.plan_mosaics}) {
        box->setEnabled(false);
        box->setVisible(false);
    }
    // The activated signal comes from the user's choice alone, so filling the box or setting its
    // text in this class never calls choose() again.
    connect(controls_.equipment, &QComboBox::activated, this,
            [this](int index) { choose(controls_.equipment->itemText(index)); });
    connect(controls_.edit_equipment, &QPushButton::clicked, this, &EquipmentChoice::edit);
}

EquipmentChoice::~EquipmentChoice() = default;

std::optional<QString> EquipmentChoice::restore() {
    // With no profile chosen last, set_chosen() is not called: the controls stay as the
    // constructor left them and the listener hears nothing.
    if (std::optional<std::string> last = store_->last_chosen()) set_chosen(*store_->find(*last), false);
    // A damaged file as a whole is said by the saved places already.
    if (store_->problem() && !store_->file_damaged()) return qt_text(*store_->problem());
    return std::nullopt;
}

void EquipmentChoice::choose(const QString& name) {
    const Equipment* profile = store_->find(name.toStdString());
    // The fixed entry wins over a profile of the same name, and a name the store does not know
    // counts as no equipment.
    if (name == NO_EQUIPMENT || !profile) {
        set_chosen(std::nullopt, true);
        if (Result<void> kept = store_->set_last_chosen(""); !kept) error(qt_text(kept.message()));
        return;
    }
    set_chosen(*profile, true);
    // The choice already holds for this run; a failure here costs only its being remembered, so it
    // is reported and not undone.
    if (Result<void> kept = store_->set_last_chosen(profile->name); !kept) error(qt_text(kept.message()));
}

void EquipmentChoice::edit() {
    std::optional<EquipmentEdit> answer = setup_.desktop->edit_equipment(setup_.window, chosen_);
    if (!answer) return;
    const Equipment& profile = answer->equipment;
    if (answer->action == EquipmentEdit::Action::remove) {
        // On failure the list and the chosen profile stay as they were.
        if (Result<void> removed = store_->remove(profile.name); !removed) return error(qt_text(removed.message()));
        fill_names();
        // Silent, since the status line is about to name the deleted profile.
        set_chosen(std::nullopt, false);
        setup_.status("Ausrüstung " + in_quotes(profile.name) + " gelöscht.");
        return;
    }
    // Nothing is chosen or refilled unless the profile was saved. Failing to remember its name, on
    // the next line, does not stop the rest.
    if (Result<void> saved = store_->save(profile); !saved) return error(qt_text(saved.message()));
    if (Result<void> kept = store_->set_last_chosen(profile.name); !kept) error(qt_text(kept.message()));
    // Refilling clears the box and its selection, so the profile has to be chosen after it; its
    // name must be in the list by then.
    fill_names();
    set_chosen(profile, true);
}

void EquipmentChoice::fill_names() {
    QComboBox* box = controls_.equipment;
    box->clear();
    box->addItem(NO_EQUIPMENT);
    for (const Equipment& profile : store_->profiles()) box->addItem(qt_text(profile.name));
}

// The new value is stored first because everything below reads chosen_. The listener is called
// last, whatever `say` is, so that it finds chosen() and the controls up to date; it is also
// called when the same profile is chosen again.
void EquipmentChoice::set_chosen(std::optional<Equipment> equipment, bool say) {
    chosen_ = std::move(equipment);
    controls_.equipment->setCurrentText(chosen_ ? qt_text(chosen_->name) : NO_EQUIPMENT);
    controls_.field_of_view->setText(chosen_ ? qt_text(field_text(*chosen_)) : QString());
    for (QCheckBox* box : {controls_.fit_to_frame, controls_.plan_mosaics}) {
        box->setEnabled(chosen_.has_value());
        box->setVisible(chosen_.has_value());
    }
    if (say)
        setup_.status(chosen_ ? "Ausrüstung " + in_quotes(chosen_->name) + ": " + qt_text(field_text(*chosen_)) + "."
                              : QString("Keine Ausrüstung: ohne Spalte „Bildfeld“."));
    if (setup_.changed) setup_.changed();
}

void EquipmentChoice::error(const QString& text) { setup_.desktop->message(setup_.window, MessageKind::Error, text); }

}  // namespace zelvaro
