#include "season/project.h"

namespace zelvaro {

double captured_seconds(const Project& project, const ProjectTarget& target, const ProjectFilter& filter) {
    double seconds = 0;
    for (const CapturedLight& light : project.captured) {
        if (light.id != target.id) continue;
        if (light.filter == filter.name || (light.filter.empty() && target.filters.size() == 1)) seconds += light.seconds;
    }
    return seconds;
}

const char* sky_name(FilterSky sky) {
    switch (sky) {
        case FilterSky::narrowband: return "schmalband";
        case FilterSky::moon_down: return "mondunter";
        case FilterSky::dark: break;
    }
    return "dunkel";
}

}  // namespace zelvaro
