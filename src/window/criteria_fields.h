#pragma once
// The form's kept criteria (session/form_criteria.h) read from its controls and shown in them.
#include "session/form_criteria.h"
#include "window/main_layout.h"

namespace zelvaro {

FormCriteria criteria_in(const Controls& controls);
// Every control the criteria name takes its value; the others stay.
void show_criteria(const Controls& controls, const FormCriteria& criteria);

}  // namespace zelvaro
