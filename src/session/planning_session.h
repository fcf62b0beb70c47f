#pragma once
// One planning session: the rows the table shows and the remembered sort. The window holds
// one; the commands that make rows (plan_night.h) and write them (export_bytes.h) are free
// functions that the command line calls as well.
#include <string_view>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/records.h"
#include "framing/equipment.h"
#include "table/sort_rows.h"

namespace zelvaro {

class PlanningSession {
public:
    const std::vector<Row>& rows() const { return rows_; }
    // What the exports and the sequences take: a plan in the order the plan made (by block
    // start, those without a block after), whatever the table's sort; other rows as shown.
    const std::vector<Row>& rows_to_export() const { return planned_.empty() ? rows_ : planned_; }

    // New rows replace the old ones; the sort state stays, as the next heading click expects.
    void set_rows(std::vector<Row> rows);
    // The 110 objects in their catalogue form.
    void show_catalogue(const Catalog& catalog);
    // Every object row framed for `equipment`, or unframed without.
    void frame(const std::optional<Equipment>& equipment);

    // A heading click on `column`: the rows reordered (or left), the state remembered.
    SortOutcome sort_by(Column column);

private:
    std::vector<Row> rows_;
    std::vector<Row> planned_;  // the rows of a plan as it made them; empty for other rows
    SortState sort_state_;
};

}  // namespace zelvaro
