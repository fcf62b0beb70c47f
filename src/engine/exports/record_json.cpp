/*
 * Turns catalogue, object and night records into JSON values. Members are appended one after
 * another, so the order of the calls is the order in the output. An object row starts with its
 * catalogue members and gains the visibility, schedule, filter and framing groups as far as it
 * holds them. A mixed list goes through the Row overload, which picks the object or night form by
 * what the variant holds.
 */
#include "exports/record_json.h"

#include "base/clock_text.h"
#include "planning/dates.h"
#include "framing/frame_fit.h"

namespace zelvaro {
namespace {

void add_catalog_keys(JsonObject& o, const CatalogEntry& e) {
    o.emplace_back("id", e.id);
    o.emplace_back("ra", e.ra);
    o.emplace_back("dec", e.dec);
    // A missing magnitude is written as null, so the key stays. Both branches name JsonValue
    // because the conditional operator needs one common type.
    o.emplace_back("mag", e.listed_magnitude ? JsonValue(*e.listed_magnitude) : JsonValue(nullptr));
    o.emplace_back("type", e.type);
    if (e.details) {
        o.emplace_back("größe", e.details->size_text);
        o.emplace_back("helligkeit", e.details->brightness_text);
        o.emplace_back("entdecker", e.details->discoverer);
        o.emplace_back("entdeckungsjahr", e.details->discovery_year);
    }
}

// Appends 10 members, which brings an enriched row from 9 to 19. Times appear both as clock text
// and as the minute index the text was made from.
void add_visibility_keys(JsonObject& o, const Visibility& v) {
    std::string start = clock_text(v.window_start_minute), end = clock_text(v.window_end_minute);
    o.emplace_back("höhe", v.best_altitude);
    o.emplace_back("zeit", clock_text(v.best_minute));
    o.emplace_back("mondabstand", v.moon_distance);
    o.emplace_back("zeit_index", v.best_minute);
    o.emplace_back("fenster", start + "–" + end);
    o.emplace_back("sicht_start", start);
    o.emplace_back("sicht_ende", end);
    o.emplace_back("sicht_start_index", v.window_start_minute);
    o.emplace_back("sicht_ende_index", v.window_end_minute);
    // Without samples the array stays empty but its key is still written, so the number of members
    // does not depend on them.
    JsonArray samples;
    if (v.scale_samples) {
        samples.reserve(v.scale_samples->size());
        for (const ScaleSample& s : *v.scale_samples) samples.push_back(to_json(s));
    }
    o.emplace_back("skalen_proben", std::move(samples));
}

// Both branches write the same 7 keys in the same order; a key added to one belongs in the other
// too, or scheduled and unscheduled rows get different shapes.
void add_schedule_keys(JsonObject& o, const ScheduleFields& fields) {
    if (const auto& b = fields.block) {
        o.emplace_back("start", clock_text(b->start_minute));
        o.emplace_back("ende", clock_text(b->end_minute));
        o.emplace_back("beob_start_index", b->start_minute);
        o.emplace_back("beob_ende_index", b->end_minute);
        // Widened before multiplying, so the product is formed in 64 bits: 120 frames of 300 s
        // give 36000.
        o.emplace_back("belichtung_gesamt_s", std::int64_t(b->frames) * b->frame_seconds);
        o.emplace_back("belichtungszeit_s", b->frame_seconds);
        o.emplace_back("belichtungen", b->frames);
    } else {
        o.emplace_back("start", "—");
        o.emplace_back("ende", "—");
        // -1 keeps "no block" apart from a block at minute index 0.
        o.emplace_back("beob_start_index", -1);
        o.emplace_back("beob_ende_index", -1);
        o.emplace_back("belichtung_gesamt_s", 0);
        o.emplace_back("belichtungszeit_s", 0);
        o.emplace_back("belichtungen", 0);
    }
}

// With several filters or skies, "filter_belichtungen": per block and filter, in running
// order, the block's times and that filter's frames; the row's own keys keep its first block
// as the schedule made it.
void add_filter_keys(JsonObject& o, const ObjectRow& row) {
    JsonArray filters;
    // One flat entry per pair of block and filter: two blocks with three filters each give six
    // entries, and the block's times repeat in three of them. A block without filters adds none.
    for (const Block& block : blocks_of(row))
        for (const FilterFrames& f : block.filters)
            filters.push_back(JsonObject{
                {"filter", f.name},
                {"himmel", f.sky},
                {"start", clock_text(block.start_minute)},
                {"ende", clock_text(block.end_minute)},
                {"beob_start_index", block.start_minute},
                {"beob_ende_index", block.end_minute},
                {"belichtung_gesamt_s", std::int64_t(f.frames) * f.frame_seconds},
                {"belichtungszeit_s", f.frame_seconds},
                {"belichtungen", f.frames},
            });
    o.emplace_back("filter_belichtungen", std::move(filters));
}

}  // namespace

JsonValue to_json(const CatalogEntry& entry) {
    JsonObject o;
    add_catalog_keys(o, entry);
    return o;
}

JsonValue to_json(const ScaleSample& s) {
    return JsonObject{{"minute", s.minute}, {"sonne", s.sun_altitude}, {"mond", s.moon_altitude}};
}

// "bildfeld" as the table shows it, the fill in % and the panels [columns, rows]; null
// for an object without a size.
void add_framing_keys(JsonObject& o, const FrameFit& fit) {
    o.emplace_back("bildfeld", frame_fit_text(fit));
    // The fill alone decides: without it columns and rows say nothing about the object, so both
    // keys are written as null.
    if (!fit.fill_percent) {
        o.emplace_back("bildfeld_prozent", nullptr);
        o.emplace_back("bildfeld_felder", nullptr);
        return;
    }
    o.emplace_back("bildfeld_prozent", *fit.fill_percent);
    o.emplace_back("bildfeld_felder", JsonArray{fit.columns, fit.rows});
}

JsonValue to_json(const ObjectRow& row) {
    JsonObject o;
    add_catalog_keys(o, row.entry);
    // A row without visibility gets 5 placeholder members, 14 in all once enriched. Its schedule,
    // filters and UTC offset are not looked at in this case.
    if (!row.visibility) {
        o.emplace_back("höhe", nullptr);
        o.emplace_back("zeit", "");
        o.emplace_back("start", "");
        o.emplace_back("ende", "");
        o.emplace_back("mondabstand", nullptr);
    } else {
        add_visibility_keys(o, *row.visibility);
        if (row.schedule) add_schedule_keys(o, *row.schedule);
        if (has_filters(row)) add_filter_keys(o, row);
        if (row.utc_offset_hours) o.emplace_back("utc_versatz", *row.utc_offset_hours);
    }
    // Outside the branch above, so a row without visibility can carry its framing too.
    if (row.framing) add_framing_keys(o, *row.framing);
    return o;
}

JsonValue to_json(const NightRow& row) {
    JsonObject o{{"nacht", german_date(row.night)}, {"anzahl", row.visible_count}, {"abdeckung", row.coverage}};
    if (row.utc_offset_hours) o.emplace_back("utc_versatz", *row.utc_offset_hours);
    return o;
}

JsonValue to_json(const Row& row) {
    // The lambda relies on an exact overload for the type held. A new alternative without its own
    // to_json would convert back to Row and call this function again without end.
    return std::visit([](const auto& r) { return to_json(r); }, row);
}

JsonValue to_json(const std::vector<ObjectRow>& rows) {
    JsonArray array;
    array.reserve(rows.size());
    for (const ObjectRow& row : rows) array.push_back(to_json(row));
    return array;
}

JsonValue to_json(const std::vector<Row>& rows) {
    JsonArray array;
    array.reserve(rows.size());
    for (const Row& row : rows) array.push_back(to_json(row));
    return array;
}

}  // namespace zelvaro
