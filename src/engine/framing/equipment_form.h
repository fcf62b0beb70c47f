#pragma once
// An equipment profile as the dialog "Ausrüstung …" shows it: one text per field, read once
// into an Equipment with a German message that names the field at fault.
#include <string>

#include "base/result.h"
#include "framing/equipment.h"

namespace zelvaro {

struct EquipmentForm {
    std::string name;
    std::string focal_length;  // mm
    std::string reducer;       // empty: none (1)
    std::string pixels;        // "6248x4176", may be empty with a sensor size
    std::string pixel_size;    // µm, may be empty with a sensor size
    std::string sensor;        // "23.5x15.6" mm, may be empty with pixels and pixel size
};

// The texts of a saved profile, as the fields show them.
EquipmentForm equipment_form(const Equipment& equipment);

// The profile the texts describe (a decimal comma read as a point); checked as check_equipment
// checks it, the name not empty.
Result<Equipment> read_equipment_form(const EquipmentForm& form);

}  // namespace zelvaro
