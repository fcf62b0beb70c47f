/*
 * Finds the night's start from the day and the site's offset, then runs one visibility pass with
 * rules made for that start.
 */
#include "planning/visible_objects.h"

#include "planning/visibility_pass.h"

namespace zelvaro {

ObjectSet visible_object_set(const std::vector<SkyObject>& objects, std::chrono::year_month_day day,
                             const Site& site, const Limits& limits) {
    Instant start = night_start(day, site.utc_offset);
    return VisibilityPass(objects, visibility_rules(site, limits, start), site.longitude).visible_set(start);
}

}  // namespace zelvaro
