/*
 * Holds the rows on show and, when they come from a plan, a second copy in plan order. set_rows
 * renews both, while sort_by reorders only the shown ones.
 */
#include "session/planning_session.h"

#include <algorithm>
#include "framing/frame_fit.h"

namespace zelvaro {

namespace {

bool holds_plan(const std::vector<Row>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const Row& row) {
        const auto* object = std::get_if<ObjectRow>(&row);
        return object && object->schedule;
    });
}

}  // namespace

void PlanningSession::set_rows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    // One object row with a schedule makes the whole list a plan; otherwise the empty copy lets
    // rows_to_export fall back to rows_.
    planned_ = holds_plan(rows_) ? rows_ : std::vector<Row>{};
}

void PlanningSession::show_catalogue(const Catalog& catalog) {
    std::vector<Row> rows;
    rows.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) rows.push_back(ObjectRow{entry, std::nullopt, std::nullopt});
    set_rows(std::move(rows));
}

SortOutcome PlanningSession::sort_by(Column column) {
    SortOutcome outcome = zelvaro::sort_by(rows_, sort_state_, column);
    sort_state_ = outcome.state;
    return outcome;
}

void PlanningSession::frame(const std::optional<Equipment>& equipment) { frame_rows(rows_, equipment); }

}  // namespace zelvaro
