// zelvaro-cli projekt anlegen|zeigen|plan|fortschritt|loeschen NAME …: imaging projects across nights.
#include <cmath>
#include <iostream>

#include "base/number_text.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/utf8_console.h"
#include "exports/json.h"
#include "planning/dates.h"
#include "projects/frame_folder.h"
#include "projects/project_file.h"
#include "projects/project_store.h"
#include "season/messier_names.h"
#include "season/project_json.h"
#include "session/exposure_plan_text.h"
#include "session/form_input.h"
#include "session/project_night.h"
#include "zones/season_request.h"
#include "zones/zone_offsets.h"

namespace zelvaro::cli {
namespace {

using namespace std::chrono;

// Hours per object, not per project or filter: project_from gives every --objekt the full amount.
constexpr double DEFAULT_GOAL_HOURS = 10;
const char* const ACTIONS = "anlegen, zeigen, plan, fortschritt oder loeschen";

// Reads a number option and requires it to lie in low to high, both ends included. A missing
// option gives `fallback` as it is, without a range check. `what` finishes the sentence after the
// quoted value, as in "--klar: „0“ liegt nicht zwischen 1 und 100 Prozent."
Result<double> read_ranged(const Arguments& args, const char* option, double fallback, double low, double high,
                           const std::string& what) {
    const std::optional<std::string> text = args.get(option);
    if (!text) return fallback;
    Result<double> value = read_number(*text);
    // Written as a negated "in range" so that a NaN, which fails both comparisons, is refused too.
    if (!value || !(*value >= low && *value <= high))
        return Result<double>::failure(ErrorKind::invalid_number, "--" + std::string(option) + ": „" + *text + "“ " + what + ".");
    return value;
}

// Builds the project of "anlegen" from the options alone and touches no file. The first fault ends
// it, and the date faults get the name of their option in front, since read_date does not know
// which one it reads.
Result<Project> project_from(const Arguments& args, const std::string& name) {
    using R = Result<Project>;
    Project p;
    p.name = name;
    Result<year_month_day> first = read_date(args.get("von").value_or(today_iso()));
    if (!first) return R::failure(first.kind(), "--von: " + first.message());
    p.first_night = *first;
    // Both nights count, hence the minus 1: with the 90 nights the help names, a start on
    // 2026-01-01 ends on 2026-03-31.
    p.last_night = year_month_day(sys_days(*first) + days(DEFAULT_PROJECT_NIGHTS - 1));
    if (auto last_text = args.get("bis")) {
        Result<year_month_day> last = read_date(*last_text);
        if (!last) return R::failure(last.kind(), "--bis: " + last.message());
        p.last_night = *last;
    }
    Result<double> priority = read_ranged(args, "prioritaet", DEFAULT_PRIORITY, 1, 3, "ist keine Priorität 1, 2 oder 3");
    if (!priority) return R::failure(priority.error());
    // The range check lets 2.5 through; this one keeps the later int conversion from turning it
    // into 2.
    if (*priority != std::trunc(*priority)) return R::failure(ErrorKind::invalid_number, "--prioritaet: 1, 2 oder 3.");
    Result<double> clear = read_ranged(args, "klar", DEFAULT_CLEAR_PERCENT, 1, 100, "liegt nicht zwischen 1 und 100 Prozent");
    if (!clear) return R::failure(clear.error());
    p.clear_percent = *clear;
    Result<double> hours = read_ranged(args, "stunden", DEFAULT_GOAL_HOURS, 0, 1000, "liegt nicht zwischen 0 und 1000 Stunden");
    if (!hours) return R::failure(hours.error());
    Result<double> seconds = read_ranged(args, "einzelbelichtung", DEFAULT_FRAME_SECONDS, 1, 3600, "liegt nicht zwischen 1 und 3600 Sekunden");
    if (!seconds) return R::failure(seconds.error());
    // The filters as every plan reads them (NAME[:SEKUNDEN[:ANTEIL[:HIMMEL]]]), each with a goal.
    Result<ExposurePlan> plan = read_exposure_plan(args.all("filter"), int(*seconds));
    if (!plan) return R::failure(plan.error());
    std::vector<ProjectFilter> filters;
    // The goal of 0 is a placeholder; it can be set only once the sum of all shares is known.
    for (const FilterExposure& f : plan->filters) filters.push_back({f, 0});
    double shares = 0;
    for (const ProjectFilter& f : filters) shares += f.share;
    // Shares are relative, so they need not add up to 1 or 100: 10 hours with shares 3 and 1 give
    // 7.5 and 2.5 hours.
    for (ProjectFilter& f : filters) f.goal_hours = *hours * f.share / shares;
    const std::vector<std::string> objects = args.all("objekt");
    if (objects.empty()) return R::failure(ErrorKind::other, "Ein Projekt braucht mindestens ein --objekt.");
    for (const std::string& text : objects) {
        const std::optional<std::string> id = messier_id_of(text);
        if (!id) return R::failure(ErrorKind::other, "--objekt: „" + text + "“ ist kein Messier-Objekt (M1 bis M110).");
        // Each target gets its own copy of the filters with the full goals, so two objects at 10
        // hours make 20 hours for the project. The id stored is the one messier_id_of returns, not
        // the text typed.
        p.targets.push_back({*id, int(*priority), filters});
    }
    // Checks the project as a whole, after the single options have been read one by one.
    if (Result<void> checked = check_project(p); !checked) return R::failure(checked.error());
    return p;
}

// Creates the project file and reports the period and the path. A file fault ends with 1; any
// other refusal by the store counts as bad input and ends with 2.
int run_create(const Arguments& args, const std::string& name) {
    Result<Project> project = project_from(args, name);
    if (!project) return fail(project.message());
    const ProjectStore store = ProjectStore::user_folder();
    if (Result<void> created = store.create(*project); !created)
        return fail(created.message(), created.kind() == ErrorKind::io ? EXIT_FAILED : EXIT_BAD_INPUT);
    return write_stdout(console_lines("Projekt „" + name + "“ angelegt: " + std::to_string(project->targets.size()) +
                                      (project->targets.size() == 1 ? " Objekt, " : " Objekte, ") +
                                      german_date(project->first_night) + " bis " + german_date(project->last_night) +
                                      ".\nDatei: " + store.path_of(name).toStdString() + "\n"));
}

Result<Project> load(const std::string& name) { return ProjectStore::user_folder().load(name); }

// Call only with a failed result. A project that cannot be used as stored ends with 1, since the
// call itself was right; every other failure, such as one caused by the name, ends with 2.
int failed_load(const Result<Project>& project) {
    return fail(project.message(), project.kind() == ErrorKind::invalid_project ? EXIT_FAILED : EXIT_BAD_INPUT);
}

// One line for the project, then one per target with its filters, each as captured hours of goal
// hours.
std::string project_text(const Project& p) {
    std::string text = "Projekt „" + p.name + "“: " + german_date(p.first_night) + " bis " + german_date(p.last_night) +
                       ", klare Nächte " + default_text(p.clear_percent) + " %\n";
    for (const ProjectTarget& t : p.targets) {
        text += "  " + t.id + " (Priorität " + std::to_string(t.priority) + "):";
        for (std::size_t i = 0; i < t.filters.size(); ++i) {
            const ProjectFilter& f = t.filters[i];
            // captured_seconds counts in seconds and the goal is in hours, hence the division:
            // 5400 seconds show as 1.5 hours.
            text += (i ? ", " : " ") + f.name + " " + std::to_string(f.frame_seconds) + " s " + std::string(sky_word(f.sky)) + " " +
                    fixed_text(captured_seconds(p, t, f) / 3600, 1) + " von " + fixed_text(f.goal_hours, 1) + " h";
        }
        text += "\n";
    }
    return text;
}

// Without a name it lists the stored projects, one per line; with a name it shows that project.
int run_show(const std::string& name) {
    if (name.empty()) {
        const ProjectStore store = ProjectStore::user_folder();
        std::string text;
        for (const std::string& n : store.names()) text += n + "\n";
        // An empty folder is not a failure: the message goes to standard output and the status
        // stays 0.
        if (text.empty()) text = "Keine Projekte in " + store.folder().toStdString() + ".\n";
        return write_stdout(console_lines(text));
    }
    Result<Project> project = load(name);
    if (!project) return failed_load(project);
    return write_stdout(console_lines(project_text(*project)));
}

// The site, the limits and the zone's offset of every night, from the plan options.
Result<SeasonRequest> season_request(const Arguments& args, const Project& project) {
    // The planning options fill the same form as for a single night; the period comes from the
    // project.
    Result<PlanForm> form = form_from(args);
    if (!form) return Result<SeasonRequest>::failure(form.error());
    return read_season_request(*form, project);
}

// Computes the season calendar of a stored project and writes it as text, CSV or JSON. It only
// reads the project: nothing is saved back.
int run_season(const Arguments& args, const std::string& name) {
    const std::string format = args.get("format").value_or("txt");
    // Has its own check instead of output_format because the names differ: csv is not offered
    // here, and the default is txt, not json.
    if (format != "txt" && format != "daten" && format != "json")
        return fail("Unbekanntes Format „" + format + "“: erlaubt sind txt, daten und json.");
    Result<Project> project = load(name);
    if (!project) return failed_load(project);
    Project p = *project;
    // The project's own value is the fallback, so --klar changes this calculation only. "--klar
    // 40" on a project stored with 100 plans with 40, and the file keeps 100.
    Result<double> clear = read_ranged(args, "klar", p.clear_percent, 1, 100, "liegt nicht zwischen 1 und 100 Prozent");
    if (!clear) return fail(clear.message());
    p.clear_percent = *clear;
    Result<SeasonRequest> request = season_request(args, p);
    if (!request) return fail(request.message());
    Result<SeasonPlan> plan = plan_project_season(load_catalog(args), p, *request);
    if (!plan) return fail(plan.message());
    if (format == "json") return write_output(args, write_json(season_plan_json(*plan)) + std::string(PLATFORM_NEWLINE));
    if (format == "daten") return write_output(args, season_plan_data_csv(*plan));
    // Only text meant for standard output goes through console_lines; a file gets the text
    // unchanged, as do the two data formats above.
    return write_output(args, writes_file(args) ? season_plan_text(p, *plan) : console_lines(season_plan_text(p, *plan)));
}

// Scans a folder of frames, updates a copy of the project with what it finds and saves that copy.
// The same store serves for loading and saving.
int run_progress(const Arguments& args, const std::string& name) {
    const std::optional<std::string> folder = args.get("ordner");
    if (!folder) return fail("projekt fortschritt braucht --ordner ORDNER.");
    const ProjectStore store = ProjectStore::user_folder();
    Result<Project> project = store.load(name);
    if (!project) return failed_load(project);
    // A copy that can be changed: read_progress works on it, and it is written back only if the
    // scan succeeds.
    Project p = *project;
    Result<FrameScan> scan = read_progress(p, QString::fromStdString(*folder));
    if (!scan) return fail(scan.message());
    // Files that could not be used are named on standard error and skipped; the other frames still
    // count.
    for (const std::string& broken : scan->broken_files) std::cerr << console_lines("Übersprungen: " + broken + "\n");
    // With nothing counted the project file is not rewritten. A failed save ends with 1 before the
    // summary, so the summary never reports progress that was not stored.
    if (scan->counted > 0)
        if (Result<void> saved = store.save(p); !saved) return fail(saved.message(), EXIT_FAILED);
    return write_stdout(console_lines(progress_summary(*scan) + "\n"));
}

// Deletes without asking back. Any failure ends with status 2.
int run_remove(const std::string& name) {
    if (Result<void> removed = ProjectStore::user_folder().remove(name); !removed) return fail(removed.message());
    return write_stdout(console_lines("Projekt „" + name + "“ gelöscht.\n"));
}

}  // namespace

// One list for all actions, so the parser accepts every option with each of them; the help texts
// name the action that uses an option. An option an action does not read has no effect there.
std::vector<OptionSpec> project_options() {
    std::vector<OptionSpec> specs = criteria_options();
    // Depends on the date being the first entry of criteria_options.
    specs.erase(specs.begin());  // the nights are the project's
    // The defaults in the help come from the constants where default_text or to_string is used;
    // the 90 nights, the 100 percent and the filter L are written out and must be kept in step by
    // hand.
    specs.insert(specs.end() - 1, {
        {"objekt", "ID", "anlegen: ein Ziel, z. B. M31 oder „NGC 224“; mehrfach für mehrere Ziele"},
        {"stunden", "H", "anlegen: Belichtungsziel je Objekt in Stunden, nach den Anteilen auf die Filter verteilt (Standard: " +
                             default_text(DEFAULT_GOAL_HOURS) + ")"},
        {"filter", "NAME[:S[:ANTEIL[:HIMMEL]]]", "anlegen: ein Filter mit Belichtung, Anteil und Himmel "
                                                "(dunkel, schmalband, mondunter); mehrfach (Standard: L)"},
        {"einzelbelichtung", "SEKUNDEN", "anlegen: Belichtung der Filter ohne eigene (Standard: " +
                                             default_text(DEFAULT_FRAME_SECONDS) + ")"},
        {"von", "JJJJ-MM-TT", "anlegen: erste Nacht (Standard: heute)"},
        {"bis", "JJJJ-MM-TT", "anlegen: letzte Nacht (Standard: 90 Nächte ab --von)"},
        {"prioritaet", "1-3", "anlegen: Priorität der Objekte, 1 zuerst (Standard: " + std::to_string(DEFAULT_PRIORITY) + ")"},
        {"klar", "PROZENT", "anlegen, plan: Anteil klarer Nächte, 40 ist ein deutsches Mittel (Standard: 100)"},
        {"einstellzeit", "MINUTEN", "plan: Minuten zwischen zwei Zielen (Standard: " + default_text(DEFAULT_SETUP_MINUTES) + ")"},
        {"ordner", "ORDNER", "fortschritt: Ordner mit den Aufnahmen (.fits, .fit, .fts, .xisf, auch in Unterordnern)"},
        {"format", "txt|daten|json", "plan: Kalender als Text, CSV (Daten) oder JSON (Standard: txt)"},
        {"ausgabe", "DATEI", "plan: in diese Datei schreiben (ganz oder gar nicht); „-“: Standardausgabe"},
    });
    return specs;
}

// Picks the action from the words that dispatch split off: first the action, then the name, at
// most two.
int run_project(const Arguments& args) {
    if (args.words.empty()) return fail("projekt braucht eine Aktion: " + std::string(ACTIONS) + ".");
    const std::string& action = args.words[0];
    const std::string name = args.words.size() > 1 ? args.words[1] : "";
    // Comes before the check for a name because "zeigen" is the one action that works without it.
    if (action == "zeigen") return run_show(name);
    // Checked before the name, so a mistyped action is reported as such and not as a missing name.
    // A new action must be added here, in ACTIONS and in the usage text of main.cpp.
    if (action != "anlegen" && action != "plan" && action != "fortschritt" && action != "loeschen")
        return fail("Unbekannte Aktion „" + action + "“: " + ACTIONS + ".");
    if (name.empty()) return fail("projekt " + action + " braucht den Namen des Projekts.");
    if (action == "anlegen") return run_create(args, name);
    if (action == "plan") return run_season(args, name);
    if (action == "fortschritt") return run_progress(args, name);
    // Only "loeschen" is left here. The check above must stay complete, or another action would
    // end up deleting the project.
    return run_remove(name);
}

// Plans tonight's share of a project, with the site and limits from the options. --projekt must be
// given, since its value is dereferenced without a check. Failures go back to the caller
// unprinted, while the notices of a successful plan are printed here.
Result<PlannedNight> project_plan(const Arguments& args, SequenceProgram program) {
    Result<Project> project = ProjectStore::user_folder().load(*args.get("projekt"));
    if (!project) return Result<PlannedNight>::failure(project.error());
    Result<PlanForm> form = form_from(args);
    if (!form) return Result<PlannedNight>::failure(form.error());
    Result<PlanRequest> request = read_project_plan_request(*form, *project);
    if (!request) return Result<PlannedNight>::failure(request.error());
    Result<PlannedNight> night = plan_project_night(load_catalog(args), *project, *request);
    if (!night) return night;
    // The same clock change is worded differently for Ekos, so the notice follows the program the
    // sequence is meant for.
    const auto& notice = program == SequenceProgram::ekos ? night->ekos_clock_notice : night->clock_notice;
    if (notice) std::cerr << console_lines(*notice + "\n");
    if (night->offset_notice) std::cerr << console_lines(*night->offset_notice + "\n");
    // Goes to standard error like the notices, which keeps standard output free for the table or
    // sequence the calling command writes.
    std::cerr << console_lines(project_night_summary(*project, *night) + "\n");
    return night;
}

}  // namespace zelvaro::cli
