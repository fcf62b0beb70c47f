/*
 * Converts a project between its record and the text fields of a form. new_project_form supplies
 * defaults, project_form writes an existing project as text, and read_project_form checks the text
 * and stops at the first refusal with a German message. What project_form writes has to stay
 * readable for read_project_form, so separators and number formats must change on both sides
 * together.
 */
#include "session/project_form.h"

#include <cmath>

#include "framing/equipment.h"
#include "planning/dates.h"
#include "season/messier_names.h"
#include "session/exposure_plan_text.h"
#include "session/form_input.h"
#include "session/plan_form.h"

namespace zelvaro {
namespace {

using namespace std::chrono;
using R = Result<Project>;

constexpr const char* DEFAULT_GOAL_TEXT = "10";
constexpr int NO_DEFAULT_SECONDS = 0;  // a filter's text always names its seconds

// Strips spaces and tabs only; a text of nothing else becomes empty.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Returns one part more than there are separators, so empty text gives one empty part and "4;"
// gives "4" and an empty one.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(trimmed(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

R refused(const std::string& text) { return R::failure(ErrorKind::other, text); }

Result<year_month_day> date_of(const std::string& text, const char* caption) {
    Result<year_month_day> day = read_date(trimmed(text));
    if (!day) return Result<year_month_day>::failure(day.kind(), std::string(caption) + ": " + day.message());
    return day;
}

// The goals of `filters` from "6" (split by the shares) or "4; 2" (one per filter).
Result<void> read_goals(const std::string& text, std::vector<ProjectFilter>& filters, const std::string& lead) {
    const std::vector<std::string> parts = split(text.empty() ? DEFAULT_GOAL_TEXT : text, ';');
    std::vector<double> hours;
    for (const std::string& part : parts) {
        Result<double> value = read_number(part);
        // Written as a negated range so that a NaN is refused as well.
        if (!value || !(*value >= 0 && *value <= 1000))
            return Result<void>::failure(ErrorKind::invalid_number,
                                         lead + "Stunden: „" + part + "“ liegt nicht zwischen 0 und 1000 Stunden.");
        hours.push_back(*value);
    }
    if (hours.size() == 1) {
        // A single number is the goal of the whole object: 6 hours over shares 2 and 1 become 4
        // and 2. The shares must not add up to zero, as they are the divisor.
        double shares = 0;
        for (const ProjectFilter& f : filters) shares += f.share;
        for (ProjectFilter& f : filters) f.goal_hours = hours[0] * f.share / shares;
        return {};
    }
    if (hours.size() != filters.size())
        return Result<void>::failure(ErrorKind::other, lead + "Stunden: eine Zahl für das ganze Objekt oder eine je Filter (" +
                                                           std::to_string(filters.size()) + "), getrennt durch „;“.");
    for (std::size_t i = 0; i < filters.size(); ++i) filters[i].goal_hours = hours[i];
    return {};
}

}  // namespace

ProjectForm new_project_form(year_month_day first) {
    ProjectForm form;
    form.first_night = iso_date(first);
    // Both ends count as nights, hence one day less than the default number. Going through
    // sys_days carries the sum over month and year ends.
    form.last_night = iso_date(sys_days(first) + days(DEFAULT_PROJECT_NIGHTS - 1));
    form.clear_percent = plain_number_text(DEFAULT_CLEAR_PERCENT);
    form.targets.push_back({"", std::to_string(DEFAULT_PRIORITY), "L:300", DEFAULT_GOAL_TEXT});
    return form;
}

ProjectForm project_form(const Project& project) {
    ProjectForm form;
    form.name = project.name;
    form.first_night = iso_date(project.first_night);
    form.last_night = iso_date(project.last_night);
    form.clear_percent = plain_number_text(project.clear_percent);
    for (const ProjectTarget& target : project.targets) {
        ProjectTargetForm line{target.id, std::to_string(target.priority), "", ""};
        // Hours are written one per filter and in filter order, so reading them back assigns each
        // goal directly instead of splitting by shares.
        for (const ProjectFilter& f : target.filters) {
            line.filters += (line.filters.empty() ? "" : ", ") + filter_text(f, NO_DEFAULT_SECONDS);
            line.hours += (line.hours.empty() ? "" : "; ") + plain_number_text(f.goal_hours);
        }
        form.targets.push_back(std::move(line));
    }
    return form;
}

Result<Project> read_project_form(const ProjectForm& form, const Project* kept) {
    Project p;
    // Captured and counted work has no field in the form, so it is carried over from `kept`, which
    // is null when there is no earlier project. `kept` itself is not changed.
    if (kept) {
        p.captured = kept->captured;
        p.counted = kept->counted;
    }
    p.name = trimmed(form.name);
    if (p.name.empty()) return refused("Das Projekt braucht einen Namen.");
    Result<year_month_day> first = date_of(form.first_night, "Erste Nacht");
    if (!first) return R::failure(first.error());
    Result<year_month_day> last = date_of(form.last_night, "Letzte Nacht");
    if (!last) return R::failure(last.error());
    p.first_night = *first;
    p.last_night = *last;
    Result<double> clear = read_number(form.clear_percent);
    if (!clear || !(*clear >= 1 && *clear <= 100))
        return refused("Klare Nächte: „" + trimmed(form.clear_percent) + "“ liegt nicht zwischen 1 und 100 Prozent.");
    p.clear_percent = *clear;
    int number = 0;
    for (const ProjectTargetForm& line : form.targets) {
        // Blank lines are skipped before numbering, so with an empty second line the third is
        // called "Objekt 2" in messages.
        if (trimmed(line.object).empty()) continue;
        const std::string lead = "Objekt " + std::to_string(++number) + ", ";
        const std::optional<std::string> id = messier_id_of(trimmed(line.object));
        if (!id) return refused(lead + "„" + trimmed(line.object) + "“ ist kein Messier-Objekt (M1 bis M110).");
        Result<double> priority = read_number(line.priority.empty() ? std::to_string(DEFAULT_PRIORITY) : line.priority);
        // Comparing with the three allowed values also refuses fractions such as 1.5, which the
        // int conversion below would otherwise cut to 1.
        if (!priority || !(*priority == HIGHEST_PRIORITY || *priority == DEFAULT_PRIORITY || *priority == LOWEST_PRIORITY))
            return refused(lead + "Priorität: „" + trimmed(line.priority) + "“ ist keine Priorität 1, 2 oder 3.");
        Result<ExposurePlan> plan = read_exposure_plan(split_filter_list(line.filters), DEFAULT_FRAME_SECONDS);
        if (!plan) return refused(lead + "Filter: " + plan.message());
        ProjectTarget target{*id, int(*priority), {}};
        // The goal of 0 only holds the place until read_goals sets it; a failure there abandons
        // the whole project.
        for (const FilterExposure& f : plan->filters) target.filters.push_back({f, 0});
        if (Result<void> goals = read_goals(trimmed(line.hours), target.filters, lead); !goals) return R::failure(goals.error());
        // Compares the ids found by messier_id_of, so the same object typed in two ways is still
        // caught.
        for (const ProjectTarget& other : p.targets)
            if (other.id == target.id) return refused(lead + target.id + " steht schon als Objekt im Projekt.");
        p.targets.push_back(std::move(target));
    }
    // Reached with no targets when every line was blank, since those are skipped without a
    // message.
    if (p.targets.empty()) return refused("Ein Projekt braucht mindestens ein Objekt.");
    return p;
}

}  // namespace zelvaro
