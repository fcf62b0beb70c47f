#include "table/cells.h"

#include "planning/dates.h"
#include "base/number_text.h"
#include "table/row_fields.h"
#include "table/short_text.h"
#include "table/underlined_link.h"

namespace zelvaro {

std::string ra_text(double ra_degrees) { return fixed_text(ra_degrees / 15.0, 2) + " h"; }

std::string dec_text(double dec_degrees) { return signed_fixed_text(dec_degrees, 2) + "°"; }

std::string whole_degrees_text(std::optional<double> degrees) {
    return degrees ? fixed_text(*degrees, 0) + "°" : "";
}

std::string brightness_text(std::optional<double> magnitude) {
    return magnitude ? fixed_text(*magnitude, 1) + "ᵐ" : "—";
}

std::string exposure_text(const ObjectRow& row) {
    if (belichtung_gesamt_s(row) == 0) return "—";
    const Block& block = *row.schedule->block;
    return std::to_string(block.belichtungen) + "×" + std::to_string(block.belichtungszeit_s) + " s";
}

CellTexts object_cells(const ObjectRow& row) {
    const std::optional<Visibility>& seen = row.visibility;
    CellTexts cells;
    auto set = [&](Column column, std::string text) { cells[cell_index(column)] = std::move(text); };
    set(Column::objekt, row.entry.id);
    set(Column::typ, underlined_link(class_name(row)));
    set(Column::kurztext,
        wrapped_text(short_text_sentence(class_name(row), entdecker(row), entdeckungsjahr(row)),
                     SHORT_TEXT_WIDTH));
    set(Column::ra, ra_text(row.entry.ra));
    set(Column::dec, dec_text(row.entry.dec));
    set(Column::groesse, std::string(groesse(row).value_or("—")));
    set(Column::helligkeit, brightness_text(magnitude(row.entry)));
    set(Column::belichtung, exposure_text(row));
    set(Column::start, start_text(row));
    set(Column::beste_zeit, zeit_text(row));
    set(Column::ende, ende_text(row));
    set(Column::hoehe, whole_degrees_text(seen ? std::optional(seen->hoehe) : std::nullopt));
    set(Column::mond, whole_degrees_text(seen ? std::optional(seen->mondabstand) : std::nullopt));
    return cells;
}

CellTexts night_cells(const NightRow& row) {
    CellTexts cells;
    cells[cell_index(Column::objekt)] = german_date(row.nacht);
    cells[cell_index(Column::typ)] = std::to_string(row.anzahl) + " sichtbare Objekte";
    cells[cell_index(Column::beste_zeit)] = std::to_string(row.abdeckung) + " verschiedene";
    return cells;
}

CellTexts row_cells(const Row& row) {
    if (const auto* night = std::get_if<NightRow>(&row)) return night_cells(*night);
    return object_cells(std::get<ObjectRow>(row));
}

}  // namespace zelvaro
