#include "session/planning_session.h"

#include "framing/frame_fit.h"

namespace zelvaro {

void PlanningSession::show_catalogue(const Catalog& catalog) {
    std::vector<Row> rows;
    rows.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) rows.push_back(ObjectRow{entry, std::nullopt, std::nullopt});
    rows_ = std::move(rows);
}

SortOutcome PlanningSession::sort_by(Column column) {
    SortOutcome outcome = zelvaro::sort_by(rows_, sort_state_, column);
    sort_state_ = outcome.state;
    return outcome;
}

void PlanningSession::frame(const std::optional<Equipment>& equipment) { frame_rows(rows_, equipment); }

}  // namespace zelvaro
