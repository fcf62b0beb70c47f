#pragma once
// A project as the window's dialog shows it: every value as typed, read into a project in one
// place so that a fault names its field and the texts stay to be corrected.
#include <chrono>
#include <string>
#include <vector>

#include "base/result.h"
#include "season/project.h"

namespace zelvaro {

// One target's line: "M31", "1", "L:300:2, Ha:600:1:schmalband", "6" (split by the shares) or
// "4; 2" (per filter).
struct ProjectTargetForm {
    std::string object;
    std::string priority;
    std::string filters;
    std::string hours;
    bool operator==(const ProjectTargetForm&) const = default;
};

struct ProjectForm {
    std::string name;
    std::string first_night;    // JJJJ-MM-TT
    std::string last_night;     // the end of the season
    std::string clear_percent;  // "Klare Nächte %"
    std::vector<ProjectTargetForm> targets;
    bool operator==(const ProjectForm&) const = default;
};

// A new project's texts: its first night `first`, DEFAULT_PROJECT_NIGHTS nights, one line "L"
// of 10 hours waiting for its object.
ProjectForm new_project_form(std::chrono::year_month_day first);
// The texts of `project`, which read_project_form reads back to the same targets and range.
ProjectForm project_form(const Project& project);

// The project the texts describe, with the captured light and counted frames of `kept` (the
// project as its file holds it now; none for a new one). Lines without an object are skipped.
// The first fault in German with its field ("Objekt 2, Filter: …"); the checks of the project
// file (check_project) are the store's.
Result<Project> read_project_form(const ProjectForm& form, const Project* kept = nullptr);

}  // namespace zelvaro
