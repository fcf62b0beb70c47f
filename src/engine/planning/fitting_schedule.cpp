/*
 * Drops rows from the weak end of the score ranking until the kept ones pass fits_together, then
 * schedules those and appends the dropped rows behind them. When nothing has to go, the rows are
 * scheduled in place.
 */
#include "planning/fitting_schedule.h"

#include <algorithm>

#include "planning/best_objects.h"
#include "planning/scheduler.h"

namespace zelvaro {

int schedule_what_fits(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds, int least) {
    const long long minutes = frame_minutes(frame_length(frame_seconds));
    const std::vector<size_t> ranking = score_ranking(records);
    std::vector<bool> kept(records.size(), true);
    size_t left_out = 0;
    // The postfix increment walks the ranking backwards: the first miss drops the last position,
    // the next the one before it. The size check ends the loop once no row is kept.
    while (left_out < records.size() && !fits_together(records, kept, least, setup_minutes, minutes))
        kept[ranking[ranking.size() - 1 - left_out++]] = false;
    if (left_out == 0) {
        schedule_observations(records, setup_minutes, frame_seconds, least);
        return 0;
    }
    std::vector<ObjectRow> scheduled, dropped;
    // Moves the rows out, so records holds moved-from rows until it is reassigned below.
    for (size_t i = 0; i < records.size(); ++i) (kept[i] ? scheduled : dropped).push_back(std::move(records[i]));
    schedule_observations(scheduled, setup_minutes, frame_seconds, least);
    // Clears whatever an earlier scheduling left in the row.
    for (ObjectRow& row : dropped) row.schedule = ScheduleFields{};
    std::stable_sort(dropped.begin(), dropped.end(), [](const ObjectRow& a, const ObjectRow& b) {
        return a.visibility.value().window_end_minute < b.visibility.value().window_end_minute;
    });
    records = std::move(scheduled);
    records.insert(records.end(), std::make_move_iterator(dropped.begin()), std::make_move_iterator(dropped.end()));
    return int(left_out);
}

}  // namespace zelvaro
