/*
 * Answers two questions about a project by linear search: how much light a filter already has, and
 * which distinct skies its filters need.
 */
#include "season/project.h"

#include <algorithm>

namespace zelvaro {

double captured_seconds(const Project& project, const ProjectTarget& target, const ProjectFilter& filter) {
    double seconds = 0;
    for (const CapturedLight& light : project.captured) {
        if (light.id != target.id) continue;
        // With several filters, light without a filter name counts for none, since nothing tells
        // which it belongs to.
        if (light.filter == filter.name || (light.filter.empty() && target.filters.size() == 1)) seconds += light.seconds;
    }
    return seconds;
}

std::vector<FilterSky> project_skies(const Project& project) {
    std::vector<FilterSky> skies;
    for (const ProjectTarget& target : project.targets)
        for (const ProjectFilter& filter : target.filters)
            if (std::find(skies.begin(), skies.end(), filter.sky) == skies.end()) skies.push_back(filter.sky);
    return skies;
}

}  // namespace zelvaro
