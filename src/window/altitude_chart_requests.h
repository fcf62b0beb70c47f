#pragma once
// Where the table asks for altitude charts: a double-click on an object row (not on its type
// link) or Enter on it, and "Höhenverlauf anzeigen" in a row's context menu (right button,
// Menu key, Shift+F10), for the selected rows.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "planning/altitude_chart.h"

class QTreeView;
class QWidget;

namespace zelvaro {

class AltitudeChartWindow;
class Desktop;

struct ChartSource {
    // The chart of these table rows (model row numbers in table order), or none when none of
    // them is a planned object row.
    std::function<std::optional<AltitudeChart>(const std::vector<int>& table_rows)> chart;
    QString save_folder;  // where "Bild speichern unter …" proposes the picture
    std::function<void(const QString& file_name)> saved;  // a picture was written (may be empty)
};

// The table rows a request at `clicked` covers: the selected rows in table order when
// `clicked` is among them, else `clicked` alone.
std::vector<int> chart_rows(const QTreeView& tree, int clicked);

// Watches `tree` for chart requests; each opens a window owned by `owner`.
void watch_chart_requests(QTreeView* tree, QWidget* owner, Desktop* desktop, ChartSource source);

}  // namespace zelvaro
