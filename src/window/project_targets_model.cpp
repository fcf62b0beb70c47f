/*
 * Turns the outlook of a project's targets into table texts, one row per target and one column per
 * Column value. set_targets replaces all rows at once, and data() formats the hours and the
 * completion date when the view asks for them. The enum, the switch in data() and the heading list
 * follow the same order, so a new column needs a change in all three.
 */
#include "window/project_targets_model.h"

#include "base/number_text.h"
#include "planning/dates.h"
#include "window/qt_text.h"

namespace zelvaro {

void ProjectTargetsModel::set_targets(std::vector<TargetOutlook> targets) {
    beginResetModel();
    targets_ = std::move(targets);
    endResetModel();
}

int ProjectTargetsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(targets_.size()); }
int ProjectTargetsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

QVariant ProjectTargetsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(targets_.size())) return {};
    // Hours and dates are aligned right; the object column falls through to the empty answer below
    // and keeps the view's default.
    if (role == Qt::TextAlignmentRole && index.column() != object)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    const TargetOutlook& t = targets_[std::size_t(index.row())];
    switch (Column(index.column())) {
        case object: return qt_text(t.id);
        case goal: return qt_text(fixed_text(t.goal_hours, 1));
        case captured: return qt_text(fixed_text(t.captured_hours, 1));
        case planned: return qt_text(fixed_text(t.planned_hours, 1));
        case missing: return qt_text(fixed_text(t.missing_hours, 1));
        case done_on:
            if (t.done_on) return qt_text(german_date(*t.done_on));
            // Without a date the missing hours decide: 2.5 h missing gives the dash, as no night
            // is known to reach the goal, while 0 h missing means it is reached already.
            return t.missing_hours > 0 ? QStringLiteral("—") : QStringLiteral("erreicht");
        // Listed so that the switch names each value of the enum; it is no real column.
        case COLUMN_COUNT: break;
    }
    return {};
}

QVariant ProjectTargetsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Indexed by section, so the order must be that of Column; the range check below guards the
    // access.
    static const char* const HEADINGS[] = {"Objekt", "Ziel h", "Aufgenommen h", "Geplant h", "Fehlt h", "Fertig am"};
    return section >= 0 && section < COLUMN_COUNT ? QString::fromUtf8(HEADINGS[section]) : QVariant();
}

}  // namespace zelvaro
