#pragma once
// Enter in the form: in the place field it searches the place, in any other field of the
// form it makes the plan.
#include <functional>

class QWidget;

namespace zelvaro {

// Watches every text field, spin box and combo box inside `form` as it stands now, so a field
// added to the form later in its building gets the key as well. Buttons and check boxes keep
// Enter to themselves.
void bind_form_keys(QWidget* form, QWidget* place_field, std::function<void()> search_place,
                    std::function<void()> make_plan);

}  // namespace zelvaro
