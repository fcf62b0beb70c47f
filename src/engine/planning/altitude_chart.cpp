#include "planning/altitude_chart.h"

#include <cmath>

#include "catalogue/catalog.h"
#include "planning/dates.h"
#include "base/number_text.h"

namespace zelvaro {

AltitudeChart altitude_chart(const std::vector<const ObjectRow*>& rows, std::chrono::year_month_day day,
                             const Site& site, const Limits& limits, int step) {
    std::vector<const ObjectRow*> planned;
    for (const ObjectRow* row : rows)
        if (row->visibility && planned.size() < MAX_CHART_OBJECTS) planned.push_back(row);

    AltitudeChart chart;
    chart.day = day;
    chart.min_altitude = limits.min_altitude;
    chart.has_horizon = limits.horizon != nullptr;
    if (!planned.empty() && planned.front()->visibility->skalen_proben)
        chart.sky = *planned.front()->visibility->skalen_proben;
    chart.span = curve_span(chart.sky);
    std::vector<const CatalogEntry*> entries;
    for (const ObjectRow* row : planned) entries.push_back(&row->entry);
    AltitudeCurves curves =
        altitude_curves(day, site, chart.span, step, entries, illumination_minute(chart.sky, limits.sun_limit),
                        limits.horizon.get());
    chart.illumination = curves.illumination;
    for (size_t i = 0; i < curves.minutes.size(); ++i) {
        chart.sun.push_back({curves.minutes[i], curves.sun[i]});
        chart.moon.push_back({curves.minutes[i], curves.moon[i]});
    }
    for (size_t r = 0; r < planned.size(); ++r) {
        const ObjectRow& row = *planned[r];
        const ObjectCurve& object = curves.objects[r];
        ChartCurve curve;
        curve.id = row.entry.id;
        curve.type = std::string(type_name(row.entry.type));
        for (size_t i = 0; i < curves.minutes.size(); ++i) curve.points.push_back({curves.minutes[i], object.altitude[i]});
        curve.moon_distance = object.moon_distance;
        curve.horizon = object.horizon;
        curve.best = {double(row.visibility->zeit_index), row.visibility->hoehe};
        if (is_scheduled(row)) {
            const int start = beob_start_index(row), end = beob_ende_index(row);
            curve.block = {start, end};
            curve.block_points.push_back({double(start), altitude_at_minute(day, site, row.entry, start)});
            for (const CurvePoint& p : curve.points)
                if (p.minute > start && p.minute < end) curve.block_points.push_back(p);
            curve.block_points.push_back({double(end), altitude_at_minute(day, site, row.entry, end)});
        }
        chart.curves.push_back(std::move(curve));
    }
    return chart;
}

std::string moon_label(double illumination) {
    return "Mond (" + fixed_text(100 * illumination, 0) + " % beleuchtet)";
}

std::string min_alt_label(double min_altitude) {
    return "Mindesthöhe " + fixed_text(min_altitude, min_altitude == std::trunc(min_altitude) ? 0 : 1) + "°";
}

std::string chart_title(std::chrono::year_month_day day) { return "Höhenverlauf – " + german_date(day); }

}  // namespace zelvaro
