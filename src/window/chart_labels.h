#pragma once
// Where the altitude chart writes its names: each curve's name near the curve, moved along
// it (or stacked above with a leader line) until it touches no other text; the Sun's moments
// in rows above the plot, none over another or over the air mass scale.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace zelvaro {

struct PlacedLabel {
    QRectF box;                    // the text's box with its backing margin
    std::optional<QPointF> leader;  // the curve point a line joins it to, when it had to move off the curve
};

// Boxes of `sizes` for curve names: each tries the points of its curve in `anchors` (nearest
// the preferred point first) with the box centred above the point, inside `area`, clear of
// `taken` and of the boxes placed before it by `gap` pixels; a name that finds no free place
// on its curve goes into the first free row from the top of `area` above its first anchor,
// with a leader. Boxes placed are added to `taken`.
std::vector<PlacedLabel> place_curve_labels(const std::vector<QSizeF>& sizes,
                                            const std::vector<std::vector<QPointF>>& anchors, const QRectF& area,
                                            std::vector<QRectF>& taken, double gap = 2);

// Rows for the labels of time marks centred at `xs` with `sizes`: the first of `rows` baselines
// (top row last) where the box, kept between `left` and `right`, touches no box placed before.
std::vector<QRectF> place_mark_labels(const std::vector<double>& xs, const std::vector<QSizeF>& sizes,
                                      const std::vector<double>& rows, double left, double right, double gap = 4);

}  // namespace zelvaro
