#pragma once
// The targets of a project's season as a table: goal, captured, planned and missing hours, and
// the night the goal is reached.
#include <QAbstractTableModel>
#include <vector>

#include "season/season_plan.h"

namespace zelvaro {

class ProjectTargetsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { object, goal, captured, planned, missing, done_on, COLUMN_COUNT };
    using QAbstractTableModel::QAbstractTableModel;

    void set_targets(std::vector<TargetOutlook> targets);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TargetOutlook> targets_;
};

}  // namespace zelvaro
