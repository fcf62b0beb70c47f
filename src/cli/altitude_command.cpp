// zelvaro-cli hoehenverlauf: the altitude curves of chosen objects over the night.
#include <algorithm>
#include <cmath>

#include "base/quoted_excerpt.h"
#include "catalogue/catalog.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "exports/csv_fields.h"
#include "exports/data_csv.h"
#include "exports/json.h"
#include "planning/altitude_curves.h"
#include "planning/ephemeris.h"
#include "planning/dates.h"
#include "session/form_input.h"
#include "base/ascii.h"
#include "base/number_text.h"
#include "table/row_fields.h"
#include "zones/zone_offsets.h"

namespace zelvaro::cli {
namespace {

// The option help in altitude_options() and the refusal in run_altitude() both spell this bound
// out as 60, so changing it means changing those two texts as well.
constexpr int MAX_STEP = 60;

// Upper-cases its own copy of the id, so "m31" finds "M31"; the comparison itself is exact. The
// result points into `catalog`, which must outlive it, and is null for an unknown id.
const CatalogEntry* find_entry(const Catalog& catalog, std::string id) {
    std::transform(id.begin(), id.end(), id.begin(), ascii_upper);
    auto found = std::find_if(catalog.begin(), catalog.end(), [&](const CatalogEntry& e) { return e.id == id; });
    return found == catalog.end() ? nullptr : &*found;
}

// Gives the plan's row for a catalogue id, skipping rows of other kinds in the variant. Null means
// the plan has no row for the object; json_curves() then still lists it, with null times and
// altitude. The pointer is good only while `rows` is unchanged.
const ObjectRow* row_of(const std::vector<Row>& rows, const std::string& id) {
    for (const Row& row : rows)
        if (const ObjectRow* object = std::get_if<ObjectRow>(&row); object && object->entry.id == id) return object;
    return nullptr;
}

// A negative minute is the mark for "no time" and becomes a JSON null instead of a clock text.
JsonValue clock_or_null(int minute) { return minute < 0 ? JsonValue() : JsonValue(clock_text(minute)); }

// Joins two sources by object id: the sampled curves and the rows of the plan. First comes one
// record per object with its times from the plan, then one record per sampled minute with the
// values of all objects at that minute.
std::string json_curves(const AltitudeCurves& curves, const std::vector<Row>& rows,
                        std::chrono::year_month_day day, int step, double illumination_at) {
    JsonArray objects;
    for (const ObjectCurve& curve : curves.objects) {
        const ObjectRow* row = row_of(rows, curve.entry->id);
        // A row can exist without visibility data, so both are tested before `row->visibility` is
        // dereferenced below.
        const bool visible = row && row->visibility;
        objects.push_back(JsonObject{
            {"objekt", curve.entry->id},
            {"typ", type_name(curve.entry->type)},
            {"beob_start", clock_or_null(row ? block_start_minute(*row) : -1)},
            {"beob_ende", clock_or_null(row ? block_end_minute(*row) : -1)},
            {"beste_zeit", clock_or_null(visible ? row->visibility->best_minute : -1)},
            {"höhe", visible ? JsonValue(row->visibility->best_altitude) : JsonValue()},
        });
    }
    JsonArray steps;
    for (size_t i = 0; i < curves.minutes.size(); ++i) {
        // Keyed by object id. run_altitude() drops repeated objects beforehand, so no key turns up
        // twice within a step.
        JsonObject values;
        for (const ObjectCurve& curve : curves.objects) {
            // The same index runs through `minutes`, `sun`, `moon` and each object's series, so
            // every series needs one value per sampled minute.
            JsonObject value{{"höhe", curve.altitude[i]}, {"mondabstand", curve.moon_distance[i]}};
            // With --horizont: the horizon at the object's azimuth.
            if (!curve.horizon.empty()) value.push_back({"horizont", curve.horizon[i]});
            values.push_back({curve.entry->id, std::move(value)});
        }
        steps.push_back(JsonObject{{"zeit", clock_text(int(curves.minutes[i]))},
                                   {"minute", int(curves.minutes[i])},
                                   {"sonne", curves.sun[i]},
                                   {"mond", curves.moon[i]},
                                   {"objekte", std::move(values)}});
    }
    // The minute of the illumination can have a fraction and is rounded down for the clock text:
    // 725.8 is shown as minute 725.
    return write_json(JsonObject{
               {"datum", iso_date(day)},
               {"schritt_minuten", step},
               {"mond_beleuchtung", curves.illumination},
               {"mond_beleuchtung_zeit", clock_text(int(std::floor(illumination_at)))},
               {"objekte", std::move(objects)},
               {"verlauf", std::move(steps)},
           }) +
           std::string(PLATFORM_NEWLINE);
}

// UTF-8 with byte-order mark, ";" between fields and CR LF, as the table export writes CSV.
std::string csv_curves(const AltitudeCurves& curves) {
    // A hex escape takes in every hex digit that follows it. The mark can stand directly before
    // "zeit" because "z" is none; a first column starting with a digit or a to f would need a
    // split literal.
    std::string out = "\xEF\xBB\xBFzeit;sonne;mond";
    // Writes the separator before the text, so the first column of a line is appended without it.
    // Nothing is quoted: a text holding ";" would shift the columns.
    auto field = [&out](std::string_view text) { out.append(";").append(text); };
    for (const ObjectCurve& curve : curves.objects) {
        field(curve.entry->id);
        out.append(" höhe");
        field(curve.entry->id);
        out.append(" mondabstand");
        // The same test decides on the horizon column here and in the value lines below; the two
        // must agree, or values end up under the wrong heading.
        if (!curve.horizon.empty()) {
            field(curve.entry->id);
            out.append(" horizont");
        }
    }
    out += "\r\n";
    for (size_t i = 0; i < curves.minutes.size(); ++i) {
        out += clock_text(int(curves.minutes[i]));
        field(fixed_text(curves.sun[i], 2));
        field(fixed_text(curves.moon[i], 2));
        for (const ObjectCurve& curve : curves.objects) {
            field(fixed_text(curve.altitude[i], 2));
            field(fixed_text(curve.moon_distance[i], 2));
            if (!curve.horizon.empty()) field(fixed_text(curve.horizon[i], 2));
        }
        out += "\r\n";
    }
    return out;
}

// The same values for spreadsheets: the date of every step (the night passes midnight),
// numbers with a decimal comma and plain column names.
std::string data_curves(const AltitudeCurves& curves, std::chrono::year_month_day day) {
    std::vector<std::string> header = {"Datum", "Zeit", "Sonne (°)", "Mond (°)"};
    for (const ObjectCurve& curve : curves.objects) {
        header.push_back(curve.entry->id + " Höhe (°)");
        header.push_back(curve.entry->id + " Mondabstand (°)");
        if (!curve.horizon.empty()) header.push_back(curve.entry->id + " Horizont (°)");
    }
    std::string out = data_csv_start(header);
    for (size_t i = 0; i < curves.minutes.size(); ++i) {
        const int minute = int(curves.minutes[i]);
        // Minutes count from noon of `day`, so adding 720 gives minutes from its midnight. Minute
        // 700 becomes 1420, which is 23:40 on the same date; minute 750 becomes 1470, whose
        // remainder 30 leaves 1440, one day later at 00:30.
        const long long clock = minute + 720;
        const auto date = std::chrono::sys_days(day) + std::chrono::days((clock - floor_mod(clock, 1440LL)) / 1440);
        std::vector<std::string> record = {iso_date(std::chrono::year_month_day(date)), clock_text(minute),
                                           decimal_comma(curves.sun[i], 2), decimal_comma(curves.moon[i], 2)};
        for (const ObjectCurve& curve : curves.objects) {
            record.push_back(decimal_comma(curve.altitude[i], 2));
            record.push_back(decimal_comma(curve.moon_distance[i], 2));
            if (!curve.horizon.empty()) record.push_back(decimal_comma(curve.horizon[i], 2));
        }
        append_csv_record(out, record);
    }
    return out;
}

}  // namespace

std::vector<OptionSpec> altitude_options() {
    // Starts from the plan's options because run_altitude() passes its arguments on to
    // scheduled_plan(). An option added to plan_options() is therefore accepted here too unless it
    // is erased below.
    std::vector<OptionSpec> specs = plan_options();
    // The curves are those of the objects, whatever the filters.
    std::erase_if(specs, [](const OptionSpec& s) { return s.name == "filter" || s.name.starts_with("schmalband-"); });
    // A curve is the same with any camera.
    std::erase_if(specs, [](const OptionSpec& s) {
        return s.name == "ausruestung" || s.name == "brennweite" || s.name == "sensor" || s.name == "bildfeld";
    });
    // Looked up only after the erasures, which would invalidate the iterator. plan_options() has
    // to contain "format", since the entry is overwritten without a test.
    auto format = std::find_if(specs.begin(), specs.end(), [](const OptionSpec& s) { return s.name == "format"; });
    *format = {"format", "json|csv|daten", "Ausgabeformat; daten für Tabellenkalkulationen (Standard: json)"};
    // The insertion puts both options before "format" and may move the vector's storage, so
    // `format` must not be used afterwards.
    specs.insert(format, {
        {"objekt", "ID", "Objekt des Verlaufs, z. B. M31; mehrfach angeben für mehrere"},
        {"schritt", "MINUTEN", "Minuten zwischen zwei Werten, 1 bis 60 (Standard: 5)"},
    });
    return specs;
}

int run_altitude(const Arguments& args) {
    const std::string format = args.get("format").value_or("json");
    if (format != "json" && format != "csv" && format != "daten")
        return fail("Unbekanntes Format " + quoted_excerpt(format) + ": erlaubt sind json, csv und daten.");
    int step = DEFAULT_CURVE_STEP;
    if (auto text = args.get("schritt")) {
        Result<double> value = read_number(*text);
        // Comparing with the truncated value refuses fractions: 2.5 differs from 2, while 60
        // passes and 61 fails the bound. The range is settled before the cast to int.
        if (!value || *value != std::trunc(*value) || *value < 1 || *value > MAX_STEP)
            return fail("--schritt muss eine ganze Zahl von 1 bis 60 sein.");
        step = int(*value);
    }
    const std::vector<std::string> ids = args.all("objekt");
    if (ids.empty()) return fail("Bitte mindestens ein Objekt mit --objekt angeben, z. B. --objekt M31.");
    const Catalog& catalog = raw_catalog();
    std::vector<const CatalogEntry*> entries;
    for (const std::string& id : ids) {
        const CatalogEntry* entry = find_entry(catalog, id);
        if (!entry) return fail("Unbekanntes Objekt: " + id + ".");
        // Pointers into the one catalogue identify the objects, so "M31" and "m31" count as the
        // same. The order of first mention is kept and becomes the order of the columns.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
    }
    // The night as "Nachtplan erstellen" plans it, read and told once.
    auto rows = scheduled_plan(args);
    if (!rows) return fail(rows.message());
    // These samples determine both the minute of the illumination and the span of the curves, so
    // both belong to the same night and site.
    const std::vector<ScaleSample> samples = scale_samples(rows->day, rows->site);
    const double illumination_at = illumination_minute(samples, rows->limits.sun_limit);
    const AltitudeCurves curves = altitude_curves(rows->day, rows->site, curve_span(samples), step, entries,
                                                  illumination_at, rows->limits.horizon.get());
    if (format == "csv") return write_output(args, csv_curves(curves));
    if (format == "daten") return write_output(args, data_curves(curves, rows->day));
    return write_output(args, json_curves(curves, rows->rows, rows->day, step, illumination_at));
}

}  // namespace zelvaro::cli
