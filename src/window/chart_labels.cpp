/*
 * Places chart labels greedily: they are handled in the order given, the first free candidate
 * wins, and a placed box is not moved again, so earlier labels have priority. Curve labels avoid
 * the boxes in the caller's `taken` and add their own to it; mark labels avoid just each other. A
 * label that finds no free spot is still placed, overlapping, so results match the input index by
 * index.
 */
#include "window/chart_labels.h"

#include <algorithm>

namespace zelvaro {
namespace {

bool clear_of(const QRectF& box, const std::vector<QRectF>& taken, double gap) {
    const QRectF grown = box.adjusted(-gap, -gap, gap, gap);
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) { return grown.intersects(other); });
}

// The inner max keeps clamp's bounds in order when the box is larger than the area; such a box
// sticks to the left or top edge.
QRectF kept_inside(QRectF box, const QRectF& area) {
    box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - box.width())));
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - box.height())));
    return box;
}

}  // namespace

std::vector<PlacedLabel> place_curve_labels(const std::vector<QSizeF>& sizes,
                                            const std::vector<std::vector<QPointF>>& anchors, const QRectF& area,
                                            std::vector<QRectF>& taken, double gap) {
    constexpr double ABOVE = 8;  // pixels between the curve and the box: room for the transit mark
    std::vector<PlacedLabel> placed;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const QSizeF size = sizes[i];
        std::optional<PlacedLabel> found;
        for (const QPointF& at : anchors[i]) {
            // An anchor at (100, 50) with a 40 × 10 label gives a box from (80, 32) to (120, 42),
            // before it is pushed inside the area.
            const QRectF box = kept_inside(QRectF(QPointF(at.x() - size.width() / 2, at.y() - ABOVE - size.height()), size), area);
            if (clear_of(box, taken, gap)) {
                found = PlacedLabel{box, std::nullopt};
                break;
            }
        }
        if (!found) {
            // Stacked from the top, above the curve's first point, with a line down to it.
            const QPointF at = anchors[i].empty() ? area.center() : anchors[i].front();
            // Half-height steps also find gaps between boxes that do not line up in rows.
            for (double y = area.top(); y + size.height() <= area.bottom() && !found; y += size.height() / 2) {
                for (double dx : {0.0, size.width(), -size.width(), 2 * size.width(), -2 * size.width()}) {
                    const QRectF box = kept_inside(QRectF(QPointF(at.x() - size.width() / 2 + dx, y), size), area);
                    if (clear_of(box, taken, gap)) {
                        found = PlacedLabel{box, at};
                        break;
                    }
                }
            }
        }
        if (!found) found = PlacedLabel{kept_inside(QRectF(area.topLeft(), size), area), std::nullopt};
        taken.push_back(found->box);
        placed.push_back(*found);
    }
    return placed;
}

std::vector<QRectF> place_mark_labels(const std::vector<double>& xs, const std::vector<QSizeF>& sizes,
                                      const std::vector<double>& rows, double left, double right, double gap) {
    std::vector<QRectF> placed;
    for (size_t i = 0; i < xs.size(); ++i) {
        const QSizeF size = sizes[i];
        const double x = std::clamp(xs[i] - size.width() / 2, left, std::max(left, right - size.width()));
        QRectF chosen;
        // Each row is a box's bottom edge, tried in order; if none is free, the last one stays
        // chosen.
        for (double baseline : rows) {
            chosen = QRectF(QPointF(x, baseline - size.height()), size);
            if (clear_of(chosen, placed, gap)) break;
        }
        placed.push_back(chosen);
    }
    return placed;
}

}  // namespace zelvaro
