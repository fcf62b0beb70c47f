/*
 * Carries the form's criteria from its controls into a FormCriteria value and back. Both
 * directions walk the same table of check boxes and the same limit_fields, so a check box added to
 * the table is read and shown alike. The filter text, the best choice and the object kinds are
 * written out by hand in each function and have to be kept in step there.
 */
#include "window/criteria_fields.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "window/loose_spin_box.h"
#include "window/qt_text.h"

namespace zelvaro {
namespace {

// Member pointers tie a check box to its value without naming a particular form, so one constant
// table serves both functions.
struct Box {
    QCheckBox* Controls::*control;
    bool FormCriteria::*value;
};
constexpr Box BOXES[] = {
    {&Controls::moon_by_phase, &FormCriteria::moon_by_phase},
    {&Controls::coverage, &FormCriteria::coverage},
    {&Controls::best_only, &FormCriteria::best_only},
    {&Controls::all_objects, &FormCriteria::all_objects},
    {&Controls::autofocus, &FormCriteria::autofocus},
    {&Controls::verify_position, &FormCriteria::verify_position},
    {&Controls::wait_for_start, &FormCriteria::wait_for_start},
    {&Controls::end_with_block, &FormCriteria::end_with_block},
    {&Controls::meridian_flip, &FormCriteria::meridian_flip},
};

}  // namespace

FormCriteria criteria_in(const Controls& c) {
    FormCriteria criteria;
    for (const auto& [key, field] : c.limit_fields) criteria.set_limit(key, field->text_value().toStdString());
    criteria.filters = c.filter_name->text().toStdString();
    for (const Box& box : BOXES) criteria.*box.value = (c.*box.control)->isChecked();
    // Entry 1 means longest_visible; any other index, also the -1 of an empty selection, reads as
    // height_and_brightness.
    criteria.choice = c.best_choice->currentIndex() == 1 ? BestChoice::longest_visible : BestChoice::height_and_brightness;
    // Filled by position, so the order here has to stay that of the kinds' members.
    criteria.kinds = {c.galaxies->isChecked(), c.nebulae->isChecked(), c.clusters->isChecked(), c.other_objects->isChecked()};
    return criteria;
}

void show_criteria(const Controls& c, const FormCriteria& criteria) {
    for (const auto& [key, field] : c.limit_fields) field->set_text_value(qt_text(criteria.limit(key)));
    const QString filters = qt_text(criteria.filters);
    if (const int preset = c.filters->findText(filters); preset >= 0) c.filters->setCurrentIndex(preset);
    // Comes after the preset, because selecting an entry overwrites the edit text. A text that
    // matches no preset is still shown as typed.
    c.filters->setEditText(filters);
    // Off before on, so that the scope boxes' coupling never turns off the one just set.
    for (bool on : {false, true})
        for (const Box& box : BOXES)
            if (criteria.*box.value == on) (c.*box.control)->setChecked(on);
    c.best_choice->setCurrentIndex(criteria.choice == BestChoice::longest_visible ? 1 : 0);
    c.galaxies->setChecked(criteria.kinds.galaxies);
    c.nebulae->setChecked(criteria.kinds.nebulae);
    c.clusters->setChecked(criteria.kinds.clusters);
    c.other_objects->setChecked(criteria.kinds.others);
}

}  // namespace zelvaro
