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


}  // namespace zelvaro
