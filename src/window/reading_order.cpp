#include "window/reading_order.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <numeric>

namespace zelvaro {
namespace {

// A control the user reaches by Tab; the editors inside spin and combo boxes go with their box.
bool takes_tab(const QWidget* w) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()) || w->focusProxy()) return false;
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)) return false;
    return true;
}

}  // namespace

std::vector<size_t> reading_order(const std::vector<QRect>& boxes) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].top() < boxes[b].top(); });
    // Lines, each as wide in height as its first box; a box belongs to the line its middle is in.
    std::vector<std::vector<size_t>> lines;
    int line_top = 0, line_bottom = -1;
    for (size_t i : order) {
        const int middle = boxes[i].center().y();
        if (lines.empty() || middle < line_top || middle > line_bottom) {
            lines.emplace_back();
            line_top = boxes[i].top();
            line_bottom = boxes[i].bottom();
        }
        lines.back().push_back(i);
    }
    std::vector<size_t> result;
    for (std::vector<size_t>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [&](size_t a, size_t b) { return boxes[a].left() < boxes[b].left(); });
        result.insert(result.end(), line.begin(), line.end());
    }
    return result;
}

void follow_reading_order(QWidget* window) {
    std::vector<QWidget*> controls;
    std::vector<QRect> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !takes_tab(w)) continue;  // not the help or chart windows'
        controls.push_back(w);
        boxes.emplace_back(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    const std::vector<size_t> order = reading_order(boxes);
    for (size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(controls[order[k - 1]], controls[order[k]]);
}

}  // namespace zelvaro
