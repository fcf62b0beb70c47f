/*
 * Turns a project into the JSON of its file, and a finished season plan into JSON, CSV or a text
 * table. The functions only read their arguments and return the result; writing it anywhere is
 * left to the caller. All three plan outputs walk the nights and their blocks in the order the
 * plan holds them and share the same clock text, so they agree on times. They differ on nights
 * without blocks: JSON and text keep such a night, the CSV has no record for it.
 */
#include "season/project_json.h"

#include <cmath>
#include <cstdio>

#include "base/clock_text.h"
#include "base/number_text.h"
#include "exports/data_csv.h"
#include "planning/dates.h"

namespace zelvaro {
namespace {

// Hours as they are shown and written: two decimals, no binary rounding noise.
double hours_rounded(double hours) { return std::round(hours * 100) / 100; }

JsonValue filter_json(const ProjectFilter& f) {
    // The goal is written as held, not through hours_rounded, so saving a project does not change
    // it.
    return JsonObject{{"name", f.name},
                      {"sekunden", f.frame_seconds},
                      {"anteil", f.share},
                      {"himmel", sky_word(f.sky)},
                      {"ziel_stunden", f.goal_hours}};
}

JsonValue target_json(const ProjectTarget& t) {
    JsonArray filters;
    for (const ProjectFilter& f : t.filters) filters.push_back(filter_json(f));
    // The array is moved in, as it is not needed again; the same holds for the larger arrays
    // below.
    return JsonObject{{"objekt", t.id}, {"prioritaet", t.priority}, {"filter", std::move(filters)}};
}

// "40", "62.5": a percentage without a needless ".0".
std::string percent_text(double percent) {
    std::string text = shortest_text(percent);
    return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

std::string block_clock(int minute_index) { return clock_text(minute_index); }

// Quotes a field only when it holds a separator, a quote or a line break, and doubles the quotes
// inside: a;b"c becomes "a;b""c".
std::string csv_field(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

JsonValue project_json(const Project& project) {
    JsonArray targets;
    for (const ProjectTarget& t : project.targets) targets.push_back(target_json(t));
    JsonArray captured;
    for (const CapturedLight& c : project.captured)
        captured.push_back(JsonObject{{"objekt", c.id}, {"filter", c.filter}, {"sekunden", c.seconds}, {"bilder", c.frames}});
    JsonArray counted;
    for (const CountedFrame& c : project.counted)
        counted.push_back(JsonObject{{"pfad", c.path}, {"groesse", std::int64_t(c.size)}, {"date_obs", c.date_obs}});
    return JsonObject{{"format", PROJECT_FORMAT},
                      {"version", PROJECT_FORMAT_VERSION},
                      {"name", project.name},
                      {"von", iso_date(project.first_night)},
                      {"bis", iso_date(project.last_night)},
                      {"klare_naechte_prozent", project.clear_percent},
                      {"ziele", std::move(targets)},
                      {"aufgenommen", std::move(captured)},
                      {"gezaehlte_dateien", std::move(counted)}};
}

JsonValue season_plan_json(const SeasonPlan& plan) {
    JsonArray targets;
    // Each figure is rounded on its own, and planned hours are full exposure while missing hours
    // shrink only by the expected light. Goal minus captured minus planned therefore need not
    // equal the missing value.
    for (const TargetOutlook& t : plan.targets)
        targets.push_back(JsonObject{{"objekt", t.id},
                                     {"ziel_stunden", hours_rounded(t.goal_hours)},
                                     {"aufgenommen_stunden", hours_rounded(t.captured_hours)},
                                     {"geplant_stunden", hours_rounded(t.planned_hours)},
                                     {"fehlt_stunden", hours_rounded(t.missing_hours)},
                                     {"fertig_am", t.done_on ? JsonValue(iso_date(*t.done_on)) : JsonValue(nullptr)}});
    JsonArray nights;
    for (const SeasonNight& night : plan.nights) {
        JsonArray blocks;
        // A night without blocks keeps its entry, with an empty array.
        for (const FilterBlock& b : night.blocks)
            blocks.push_back(JsonObject{{"objekt", b.id},
                                        {"filter", b.filter},
                                        {"start", block_clock(b.start_minute)},
                                        {"ende", block_clock(b.end_minute)},
                                        {"minuten", b.end_minute - b.start_minute}});
        nights.push_back(JsonObject{{"nacht", iso_date(night.night)}, {"bloecke", std::move(blocks)}});
    }
    return JsonObject{{"ziele", std::move(targets)}, {"naechte", std::move(nights)}};
}

std::string season_plan_data_csv(const SeasonPlan& plan) {
    std::string out = data_csv_start({"Nacht", "Objekt", "Filter", "Start", "Ende", "Minuten", "Bilder", "Belichtung s"});
    for (const SeasonNight& night : plan.nights)
        for (const FilterBlock& b : night.blocks)
            out += iso_date(night.night) + ";" + b.id + ";" + csv_field(b.filter) + ";" + block_clock(b.start_minute) + ";" +
                   block_clock(b.end_minute) + ";" + std::to_string(b.end_minute - b.start_minute) + ";" +
                   std::to_string(b.frames) + ";" + std::to_string(b.frame_seconds) + "\r\n";
    return out;
}

std::string season_plan_text(const Project& project, const SeasonPlan& plan) {
    std::string out = "Projekt „" + project.name + "“: " + german_date(project.first_night) + " bis " +
                      german_date(project.last_night) + ", klare Nächte " + percent_text(project.clear_percent) + " %\n\n";
    // The headings fix the column widths of the format below: "  Aufgenommen h" takes 15 places, a
    // space and %14s. Change one and the other must follow.
    out += "Objekt  Ziel h  Aufgenommen h  Geplant h  Fehlt h  Fertig am\n";
    for (const TargetOutlook& t : plan.targets) {
        char line[160];
        // Without a date there are two cases: light is still missing (dash), or the goals were met
        // before the first planned block. The test uses the unrounded hours, so a small remainder
        // can show a dash beside 0.0.
        const std::string done = t.done_on ? german_date(*t.done_on) : t.missing_hours > 0 ? "—" : "erreicht";
        // The temporary strings behind the c_str() calls live until the end of this statement,
        // long enough for snprintf. It writes at most sizeof line bytes, terminator included; %-6s
        // pads short ids but does not cut long ones, which push their row to the right.
        std::snprintf(line, sizeof line, "%-6s %7s %14s %10s %8s  %s\n", t.id.c_str(), fixed_text(t.goal_hours, 1).c_str(),
                      fixed_text(t.captured_hours, 1).c_str(), fixed_text(t.planned_hours, 1).c_str(),
                      fixed_text(t.missing_hours, 1).c_str(), done.c_str());
        out += line;
    }
    out += "\n";
    for (const SeasonNight& night : plan.nights) {
        // The illumination is a fraction, so 0.42 is shown as 42.
        out += german_date(night.night) + "  Mond " + fixed_text(100 * night.moon_illumination, 0) + " %";
        if (night.blocks.empty()) out += "  –";
        for (std::size_t i = 0; i < night.blocks.size(); ++i) {
            const FilterBlock& b = night.blocks[i];
            // Two spaces set the first block off from the Moon, commas part the others.
            out += (i == 0 ? "  " : ", ") + b.id + " " + b.filter + " " + block_clock(b.start_minute) + "–" +
                   block_clock(b.end_minute) + " (" + std::to_string(b.end_minute - b.start_minute) + " min)";
        }
        out += "\n";
    }
    return out;
}

}  // namespace zelvaro
