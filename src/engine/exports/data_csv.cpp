/*
 * Writes table rows as CSV text for spreadsheets. data_csv first looks through the rows to settle
 * the header, then turns each row into one record or, by way of filter_records, into one per block
 * and filter. object_record supplies the base columns for both ways, and data_csv widens its
 * result with frame and filter fields until it matches the header. A value that is absent becomes
 * an empty field, so columns never shift.
 */
#include "exports/data_csv.h"

#include <algorithm>

#include "base/number_text.h"
#include "framing/frame_fit.h"
#include "exports/csv_fields.h"
#include "planning/dates.h"
#include "table/row_fields.h"
#include "table/short_text.h"

namespace zelvaro {
namespace {

// Same order and count as the fields of object_record; data_csv also uses this list's length as
// the place for the frame columns, so a column added here must be added there too.
const std::vector<std::string> OBJECT_HEADER = {
    "Objekt", "Typ", "Kurztext", "RA (h)", "Dekl. (°)", "Größe lange Achse (′)", "Größe kurze Achse (′)",
    "Helligkeit (mag)", "Einzelbilder", "Einzelbelichtung (s)", "Start", "Beste Zeit", "Ende", "Höhe (°)",
    "Mondabstand (°)",
};
// After the others, only in a table of framed rows.
const std::vector<std::string> FRAMING_HEADER = {"Bildfeld (%)", "Bildfeld Spalten", "Bildfeld Zeilen"};
// After the others, only in a table of rows with several filters or skies: each such row
// then has a record per block and filter.
const std::vector<std::string> FILTER_HEADER = {"Filter", "Himmel"};
const std::vector<std::string> NIGHT_HEADER = {"Nacht", "Sichtbare Objekte", "Verschiedene Objekte"};

// A clock field without the table's "—" for a block that did not fit.
std::string clock_field(std::string text) { return text == "—" ? "" : text; }

// Gives three fields in every case to keep the record's width; without a fill percentage the panel
// counts stay empty as well.
std::vector<std::string> framing_fields(const std::optional<FrameFit>& fit) {
    if (!fit || !fit->fill_percent) return {"", "", ""};
    return {decimal_comma(fit->fill_percent, 0), std::to_string(fit->columns), std::to_string(fit->rows)};
}

// Right ascension is stored in degrees and written in hours, 15 degrees to the hour: 83.82 becomes
// "5,59".
std::vector<std::string> object_record(const ObjectRow& row) {
    const std::optional<Visibility>& seen = row.visibility;
    const auto [major, minor] = size_axes(size_text(row));
    const std::optional<double> brightness = magnitude(row.entry);
    const bool exposed = total_exposure_seconds(row) > 0;
    // The dereference relies on a positive total exposure meaning that the row has a block.
    const Block* block = exposed ? &*row.schedule->block : nullptr;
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

// The records of a row with several filters or skies: one per block and filter that has
// frames, each with that block's times, that filter's frames and its name and sky.
std::vector<std::vector<std::string>> filter_records(const ObjectRow& row) {
    std::vector<std::vector<std::string>> records;
    for (const Block& block : blocks_of(row))
        for (const FilterFrames& filter : block.filters) {
            // A row in which no filter has frames therefore gives no record at all.
            if (filter.frames <= 0) continue;
            ObjectRow one = row;
            // A copy reduced to a one-filter block lets object_record do the work unchanged. A
            // block of 6 × 300 s in one filter and 4 × 600 s in another gives two records with the
            // same start and end, one with 6 and 300, the other with 4 and 600.
            one.schedule = ScheduleFields{Block{block.start_minute, block.end_minute, filter.frames, filter.frame_seconds,
                                                block.sky, {}}};
            std::vector<std::string> record = object_record(one);
            record.push_back(filter.name);
            record.push_back(filter.sky);
            records.push_back(std::move(record));
        }
    return records;
}

std::vector<std::string> night_record(const NightRow& row) {
    return {iso_date(row.night), std::to_string(row.visible_count), std::to_string(row.coverage)};
}

}  // namespace

std::string decimal_comma(std::optional<double> value, int decimals) {
    if (!value) return "";
    std::string text = fixed_text(*value, decimals);
    // Drops the sign when only zeros follow it: "-0.00" becomes "0.00", while "-0.04" keeps its
    // sign. This has to come before the comma is set, because the test looks for a point.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (const size_t point = text.find('.'); point != std::string::npos) text[point] = ',';
    return text;
}

std::string data_csv_start(const std::vector<std::string>& header) {
    // The mark must be the very first bytes; by it spreadsheets recognise UTF-8 and show "Größe"
    // and "°" correctly.
    std::string out = "\xEF\xBB\xBF";
    append_csv_record(out, header);
    return out;
}

std::string data_csv(const std::vector<Row>& rows) {
    // An empty table counts as one of objects and still gets their header.
    const bool nights = !rows.empty() && std::holds_alternative<NightRow>(rows.front());
    // Night rows never pass the test, whatever it asks.
    auto any_object = [&](auto test) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            const auto* object = std::get_if<ObjectRow>(&row);
            return object && test(*object);
        });
    };
    const bool framed = any_object([](const ObjectRow& row) { return row.framing.has_value(); });
    const bool filtered = any_object([](const ObjectRow& row) { return has_filters(row); });
    std::vector<std::string> header = nights ? NIGHT_HEADER : OBJECT_HEADER;
    if (framed && !nights) header.insert(header.end(), FRAMING_HEADER.begin(), FRAMING_HEADER.end());
    if (filtered && !nights) header.insert(header.end(), FILTER_HEADER.begin(), FILTER_HEADER.end());
    std::string out = data_csv_start(header);
    for (const Row& row : rows) {
        if (const auto* night = std::get_if<NightRow>(&row)) {
            append_csv_record(out, night_record(*night));
            continue;
        }
        const ObjectRow& object = std::get<ObjectRow>(row);
        const bool own_filters = has_filters(object);
        std::vector<std::vector<std::string>> records;
        if (own_filters) records = filter_records(object);
        else records.push_back(object_record(object));
        for (std::vector<std::string>& record : records) {
            // Empty name and sky for a row without filters of its own, in a table where another
            // row has them.
            if (filtered && !own_filters) record.insert(record.end(), FILTER_HEADER.size(), "");
            if (framed) {
                // The frame columns stand before the filter columns.
                std::vector<std::string> fit = framing_fields(object.framing);
                // Filter fields are already at the end here, so the frame fields go in after the
                // 15 base fields; with both groups a record has 15 + 3 + 2 = 20.
                record.insert(record.begin() + std::ptrdiff_t(OBJECT_HEADER.size()), fit.begin(), fit.end());
            }
            append_csv_record(out, record);
        }
    }
    return out;
}

}  // namespace zelvaro
