/*
 * Converts an equipment profile to the dialog's texts and back. Reading goes field by field and
 * returns at the first one that fails; check_equipment then judges the complete profile. Blank
 * optional fields leave the defaults of Equipment in place.
 */
#include "framing/equipment_form.h"

#include <algorithm>

#include "base/number_text.h"

namespace zelvaro {
namespace {

std::string with_point(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

bool blank(const std::string& text) { return trim_ascii_space(text).empty(); }

// Quotes the text as typed, before a comma is replaced, so the user recognises the entry.
Result<Equipment> refused(const std::string& field, const std::string& text, const std::string& what) {
    return Result<Equipment>::failure(ErrorKind::other, field + ": „" + text + "“ ist " + what + ".");
}

}  // namespace

EquipmentForm equipment_form(const Equipment& e) {
    EquipmentForm form;
    form.name = e.name;
    form.focal_length = plain_number_text(e.focal_length_mm);
    // A factor of 1 is shown as an empty field, which read_equipment_form turns back into the
    // default 1.0.
    form.reducer = e.reducer == 1.0 ? "" : plain_number_text(e.reducer);
    if (e.pixels) form.pixels = pixel_count_text(*e.pixels);
    if (e.pixel_size_um) form.pixel_size = plain_number_text(*e.pixel_size_um);
    if (e.sensor_mm) form.sensor = extent_text(*e.sensor_mm);
    return form;
}

Result<Equipment> read_equipment_form(const EquipmentForm& form) {
    Equipment e;
    e.name = std::string(trim_ascii_space(form.name));
    if (e.name.empty()) return Result<Equipment>::failure(ErrorKind::other, "Bitte einen Namen für die Ausrüstung angeben.");
    std::optional<double> focal = read_decimal(with_point(form.focal_length));
    if (!focal) return refused("Brennweite", form.focal_length, "keine Zahl");
    e.focal_length_mm = *focal;
    if (!blank(form.reducer)) {
        std::optional<double> reducer = read_decimal(with_point(form.reducer));
        if (!reducer) return refused("Reduzierer", form.reducer, "keine Zahl");
        e.reducer = *reducer;
    }
    // The assignment sits inside the condition: a blank field is skipped and stays unset, while an
    // unreadable one assigns an empty optional and is refused.
    if (!blank(form.pixels) && !(e.pixels = read_pixel_count(form.pixels)))
        return refused("Pixel", form.pixels, "keine Pixelzahl wie 6248x4176");
    if (!blank(form.pixel_size) && !(e.pixel_size_um = read_decimal(with_point(form.pixel_size))))
        return refused("Pixelgröße", form.pixel_size, "keine Zahl");
    if (!blank(form.sensor) && !(e.sensor_mm = read_extent(form.sensor)))
        return refused("Sensor", form.sensor, "keine Größe wie 23.5x15.6");
    // Range rules live in check_equipment: a focal length of "0" is a number and passes above, but
    // is refused here.
    if (Result<void> checked = check_equipment(e); !checked) return Result<Equipment>::failure(checked.error());
    return e;
}

}  // namespace zelvaro
