/*
 * Fills the table from the catalogue and sorts it, keeping the sort state between clicks.
 */
#include "session/planning_session.h"

namespace zelvaro {

void PlanningSession::show_catalogue(const Catalog& catalog) {
    std::vector<Row> rows;
    rows.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) rows.push_back(ObjectRow{entry, std::nullopt, std::nullopt});
    rows_ = std::move(rows);
}

SortOutcome PlanningSession::sort_by(Column column) {
    // The qualifier is needed: the member sort_by hides the free function.
    SortOutcome outcome = zelvaro::sort_by(rows_, sort_state_, column);
    sort_state_ = outcome.state;
    return outcome;
}

}  // namespace zelvaro
