#include "exports/record_json.h"

#include "base/clock_text.h"
#include "planning/dates.h"

namespace zelvaro {
namespace {

void add_catalog_keys(JsonObject& o, const CatalogEntry& e) {
    o.emplace_back("id", e.id);
    o.emplace_back("ra", e.ra);
    o.emplace_back("dec", e.dec);
    o.emplace_back("mag", e.mag ? JsonValue(*e.mag) : JsonValue(nullptr));
    o.emplace_back("type", e.type);
    if (e.details) {
        o.emplace_back("größe", e.details->groesse);
        o.emplace_back("helligkeit", e.details->helligkeit);
        o.emplace_back("entdecker", e.details->entdecker);
        o.emplace_back("entdeckungsjahr", e.details->entdeckungsjahr);
    }
}

void add_visibility_keys(JsonObject& o, const Visibility& v) {
    std::string start = clock_text(v.sicht_start_index), end = clock_text(v.sicht_ende_index);
    o.emplace_back("höhe", v.hoehe);
    o.emplace_back("zeit", clock_text(v.zeit_index));
    o.emplace_back("mondabstand", v.mondabstand);
    o.emplace_back("zeit_index", v.zeit_index);
    o.emplace_back("fenster", start + "–" + end);
    o.emplace_back("sicht_start", start);
    o.emplace_back("sicht_ende", end);
    o.emplace_back("sicht_start_index", v.sicht_start_index);
    o.emplace_back("sicht_ende_index", v.sicht_ende_index);
    JsonArray samples;
    if (v.skalen_proben) {
        samples.reserve(v.skalen_proben->size());
        for (const ScaleSample& s : *v.skalen_proben) samples.push_back(to_json(s));
    }
    o.emplace_back("skalen_proben", std::move(samples));
}

void add_schedule_keys(JsonObject& o, const ScheduleFields& fields) {
    if (const auto& b = fields.block) {
        o.emplace_back("start", clock_text(b->beob_start_index));
        o.emplace_back("ende", clock_text(b->beob_ende_index));
        o.emplace_back("beob_start_index", b->beob_start_index);
        o.emplace_back("beob_ende_index", b->beob_ende_index);
        o.emplace_back("belichtung_gesamt_s", std::int64_t(b->belichtungen) * b->belichtungszeit_s);
        o.emplace_back("belichtungszeit_s", b->belichtungszeit_s);
        o.emplace_back("belichtungen", b->belichtungen);
    } else {
        o.emplace_back("start", "—");
        o.emplace_back("ende", "—");
        o.emplace_back("beob_start_index", -1);
        o.emplace_back("beob_ende_index", -1);
        o.emplace_back("belichtung_gesamt_s", 0);
        o.emplace_back("belichtungszeit_s", 0);
        o.emplace_back("belichtungen", 0);
    }
}

}  // namespace

JsonValue to_json(const CatalogEntry& entry) {
    JsonObject o;
    add_catalog_keys(o, entry);
    return o;
}

JsonValue to_json(const ScaleSample& s) {
    return JsonObject{{"minute", s.minute}, {"sonne", s.sonne}, {"mond", s.mond}};
}

JsonValue to_json(const ObjectRow& row) {
    JsonObject o;
    add_catalog_keys(o, row.entry);
    if (!row.visibility) {
        o.emplace_back("höhe", nullptr);
        o.emplace_back("zeit", "");
        o.emplace_back("start", "");
        o.emplace_back("ende", "");
        o.emplace_back("mondabstand", nullptr);
        return o;
    }
    add_visibility_keys(o, *row.visibility);
    if (row.schedule) add_schedule_keys(o, *row.schedule);
    if (row.utc_versatz) o.emplace_back("utc_versatz", *row.utc_versatz);
    return o;
}

JsonValue to_json(const NightRow& row) {
    JsonObject o{{"nacht", german_date(row.nacht)}, {"anzahl", row.anzahl}, {"abdeckung", row.abdeckung}};
    if (row.utc_versatz) o.emplace_back("utc_versatz", *row.utc_versatz);
    return o;
}

JsonValue to_json(const Row& row) {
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
