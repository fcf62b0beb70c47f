/*
 * Turns table rows into CSV text. data_csv picks the header from the first row, then sends each
 * row through the record builder for its kind, and append_csv_record joins and quotes the fields.
 * The builders list their fields in the order of the matching header, so a column added to one
 * must be added at the same place in the other. Absent numbers travel as empty optionals until
 * decimal_comma makes them empty fields.
 */
#include "exports/data_csv.h"

#include "base/number_text.h"
#include "exports/csv_fields.h"
#include "planning/dates.h"
#include "table/row_fields.h"
#include "table/short_text.h"

namespace zelvaro {
namespace {

const std::vector<std::string> OBJECT_HEADER = {
    "Objekt", "Typ", "Kurztext", "RA (h)", "Dekl. (°)", "Größe lange Achse (′)", "Größe kurze Achse (′)",
    "Helligkeit (mag)", "Einzelbilder", "Einzelbelichtung (s)", "Start", "Beste Zeit", "Ende", "Höhe (°)",
    "Mondabstand (°)",
};
const std::vector<std::string> NIGHT_HEADER = {"Nacht", "Sichtbare Objekte", "Verschiedene Objekte"};

// One axis of a size text ("8.00", "4.00′", "—"): its number, none for anything else.
std::optional<double> size_axis(std::string_view text) {
    constexpr std::string_view PRIME = "′";
    // The prime takes several bytes in UTF-8, so it is cut by its byte length, not as one
    // character.
    if (text.ends_with(PRIME)) text.remove_suffix(PRIME.size());
    return read_decimal(text);
}

// "8.00 × 4.00′" or "110′ × 110′" as its two axes in arc minutes.
std::pair<std::optional<double>, std::optional<double>> size_axes(std::optional<std::string_view> text) {
    constexpr std::string_view TIMES = " × ";
    if (!text) return {};
    const size_t at = text->find(TIMES);
    // Without the spaced separator both axes stay empty; a single number is not taken for either
    // of them.
    if (at == std::string_view::npos) return {};
    return {size_axis(text->substr(0, at)), size_axis(text->substr(at + TIMES.size()))};
}

// A clock field without the table's "—" for a block that did not fit.
std::string clock_field(std::string text) { return text == "—" ? "" : text; }

std::vector<std::string> object_record(const ObjectRow& row) {
    const std::optional<Visibility>& seen = row.visibility;
    const auto [major, minor] = size_axes(size_text(row));
    const std::optional<double> brightness = magnitude(row.entry);
    const bool exposed = total_exposure_seconds(row) > 0;
    // Schedule and block are read only for a row with exposure time; otherwise the null pointer
    // leaves both frame fields empty.
    const Block* block = exposed ? &*row.schedule->block : nullptr;
    // Right ascension is held in degrees, 15 to the hour, so 83.82 is written as 5,59.
    return {
        row.entry.id,
        std::string(class_name(row)),
        short_text_sentence(class_name(row), discoverer(row), discovery_year(row)),
        decimal_comma(row.entry.ra / 15.0, 2),
        decimal_comma(row.entry.dec, 2),
        decimal_comma(major, 2),
        decimal_comma(minor, 2),
        decimal_comma(brightness, 1),
        block ? std::to_string(block->frames) : "",
        block ? std::to_string(block->frame_seconds) : "",
        clock_field(start_text(row)),
        best_time_text(row),
        clock_field(end_text(row)),
        decimal_comma(seen ? std::optional(seen->best_altitude) : std::nullopt, 0),
        decimal_comma(seen ? std::optional(seen->moon_distance) : std::nullopt, 0),
    };
}

std::vector<std::string> night_record(const NightRow& row) {
    return {iso_date(row.night), std::to_string(row.visible_count), std::to_string(row.coverage)};
}

}  // namespace

std::string decimal_comma(std::optional<double> value, int decimals) {
    if (!value) return "";
    std::string text = fixed_text(*value, decimals);
    // Must run while the text still has its point: -0.004 with two decimals gives "-0.00", which
    // holds nothing but the listed characters and loses its sign, while "-0.01" keeps it.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (const size_t point = text.find('.'); point != std::string::npos) text[point] = ',';
    return text;
}

std::string data_csv_start(const std::vector<std::string>& header) {
    std::string out = "\xEF\xBB\xBF";
    append_csv_record(out, header);
    return out;
}

std::string data_csv(const std::vector<Row>& rows) {
    // An empty table gets the object header.
    const bool nights = !rows.empty() && std::holds_alternative<NightRow>(rows.front());
    std::string out = data_csv_start(nights ? NIGHT_HEADER : OBJECT_HEADER);
    for (const Row& row : rows) {
        if (const auto* night = std::get_if<NightRow>(&row)) append_csv_record(out, night_record(*night));
        else append_csv_record(out, object_record(std::get<ObjectRow>(row)));
    }
    return out;
}

}  // namespace zelvaro
