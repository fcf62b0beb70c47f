/*
 * Draws the altitude curves of a night's objects and shows them in a window that can save the
 * drawing as a PNG. The view stores no pixel positions: plot_box and position derive them from the
 * current widget size, so painting, label placement and the mouse tips agree after a resize. Both
 * paintEvent and picture run draw, which keeps the saved image like the screen. draw has
 * text_layout place the texts first and then paints from the sky upward, later steps covering
 * earlier ones.
 */
#include "window/altitude_chart_window.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "planning/dates.h"
#include "base/number_text.h"
#include "table/row_fields.h"
#include "files/atomic_save.h"
#include "window/chart_labels.h"
#include "window/close_with_owner.h"
#include "window/desktop.h"
#include "window/hover_popups.h"
#include "window/night_bar.h"

namespace zelvaro {
namespace {

// The scale spans 100 degrees, from 10 below the horizon. The grid steps by 10 from LOWEST, so
// keep it a multiple of 10 or the line at 0° is missed.
constexpr double LOWEST = -10, HIGHEST = 90;  // degrees on the y axis
// Room for the title and the marks' labels above the plot, the clock and its title below, the
// altitude's title on the left and the air mass scale on the right.
constexpr int LEFT = 64, TOP = 66, BOTTOM = 50, AIRMASS_WIDTH = 70, LEGEND_WIDTH = 220;
constexpr int MARK_ROWS = 3;          // lines of the Sun's moments above the plot
constexpr double MARK_ROW_STEP = 12;  // pixels between them
constexpr double TRANSIT_MARK = 4;    // half the width of the transit's triangle
constexpr int FONT_PIXELS = 11;
constexpr double MIN_BLOCK_WIDTH = 3;  // pixels: a block of one short frame still shows
constexpr double TIP_REACH = 12;  // pixels
constexpr double BEST_MARK = 8;   // half the height of the best-time line

const QColor BACKGROUND{0x0d, 0x1d, 0x31};
const QColor LABEL{0xdb, 0xe9, 0xf7};
const QColor GRID{0x9c, 0xb4, 0xcb};
const QColor BLOCK{0xf5, 0xc5, 0x42};
const QColor MOON{0xff, 0xff, 0xff};
const QColor BEST_TIME{0xff, 0xff, 0xff};
const QColor NOW{0xff, 0x33, 0x66};
const QColor HORIZON{0xa0, 0xa0, 0xa0, 150};  // grey, the curve shows through
constexpr double HORIZON_BAND = 7;             // pixels

QString qt(const std::string& text) { return QString::fromStdString(text); }

QColor colour(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QString degrees_text(double value) { return qt(fixed_text(value, 1)) + "°"; }

QFont chart_font(QFont font) {
    // A size in pixels, not points, so that the text fits the margins above, which are pixels too,
    // whatever the font the widget came with.
    font.setPixelSize(FONT_PIXELS);
    return font;
}

// The index of a curve's highest point, when it lies inside the curve: the object transits
// during the night.
std::optional<size_t> transit_index(const std::vector<CurvePoint>& points) {
    // A highest point with a neighbour on both sides needs at least three points.
    if (points.size() < 3) return std::nullopt;
    const auto peak = std::max_element(points.begin(), points.end(),
                                       [](const CurvePoint& a, const CurvePoint& b) { return a.altitude < b.altitude; });
    const size_t index = size_t(peak - points.begin());
    // A maximum at either end means the object is still sinking or rising there, so its transit
    // lies outside the curve. Of several equally high points max_element gives the first.
    if (index == 0 || index + 1 == points.size()) return std::nullopt;
    return index;
}

}  // namespace

// The places of the texts, worked out before anything is drawn. draw paints from them and
// label_boxes reports them, so both see the same layout.
struct AltitudeChartView::TextLayout {
    std::vector<PlacedLabel> curves;      // one per curve, in curve order
    QRectF min_altitude;                  // "Mindesthöhe 25°"
    std::vector<ChartMark> marks;         // the Sun's moments, then now
    std::vector<QRectF> mark_boxes;       // one per mark
};

// Places the marks' labels first, then the minimum altitude's, then the curve names around the
// latter. It depends on the widget's size and on `metrics`, so it is computed anew for each
// drawing and must get the metrics of the font that draws the texts.
AltitudeChartView::TextLayout AltitudeChartView::text_layout(const QFontMetrics& metrics) const {
    TextLayout texts;
    const QRectF box = plot_box();
    for (const ChartMark& m : sun_marks(chart_)) texts.marks.push_back({m.minute, m.label});
    // Now goes in last: draw_axes_and_marks recognises it by being the final mark.
    if (chart_.now) texts.marks.push_back({*chart_.now, "Jetzt"});
    std::vector<double> xs;
    std::vector<QSizeF> sizes;
    for (const ChartMark& m : texts.marks) {
        // A moment outside the charted span is held at the plot's edge. The line of the mark is
        // clamped in the same way, so line and label stay together.
        xs.push_back(std::clamp(position(m.minute, 0).x(), box.left(), box.right()));
        sizes.emplace_back(metrics.horizontalAdvance(qt(m.label)), metrics.height());
    }
    std::vector<double> rows;
    // The descent added here is taken off again when the label is drawn. With the plot's top at 66
    // the baselines lie at 60, 48 and 36 pixels, below the title, which ends at 22.
    for (int r = 0; r < MARK_ROWS; ++r) rows.push_back(box.top() - 6 - MARK_ROW_STEP * r + metrics.descent());
    // Never beyond the plot's right edge, where the air mass scale begins.
    texts.mark_boxes = place_mark_labels(xs, sizes, rows, 2, box.right() + 4);

    const double min_y = position(0, chart_.min_altitude).y();
    const QString min_label = qt(min_alt_label(chart_.min_altitude));
    // The text's baseline lies 4 pixels above the dashed line; the drawing adds the ascent back to
    // this top edge to find it.
    texts.min_altitude = QRectF(box.left() + 4, min_y - 4 - metrics.ascent(), metrics.horizontalAdvance(min_label),
                                metrics.height());
    // The minimum altitude's label has a fixed place, so it is handed over as space already taken
    // and the names have to give way.
    std::vector<QRectF> taken = {texts.min_altitude};
    std::vector<QSizeF> name_sizes;
    std::vector<std::vector<QPointF>> anchors;
    for (const ChartCurve& curve : chart_.curves) {
        // The extra 6 by 2 pixels are the margin of the backing that is filled behind each name.
        name_sizes.emplace_back(metrics.horizontalAdvance(qt(curve.id)) + 6, metrics.height() + 2);
        // The curve's points inside the plot, the highest first, then outward along the curve.
        const std::vector<CurvePoint>& points = curve.points;
        std::vector<size_t> order;
        for (size_t k = 0; k < points.size(); ++k)
            if (points[k].altitude > LOWEST && points[k].altitude < HIGHEST) order.push_back(k);
        const auto peak = std::max_element(points.begin(), points.end(),
                                           [](const CurvePoint& a, const CurvePoint& b) { return a.altitude < b.altitude; });
        // The peak is sought among all points, even those outside the plot. An empty curve has no
        // peak; 0 then merely stands in, as `order` is empty too.
        const double top = peak == points.end() ? 0 : double(peak - points.begin());
        // Sorted by distance from the peak in steps along the curve. Being stable, it puts the
        // earlier point first on a tie: with the peak at 5 the order is 5, 4, 6, 3, 7.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return std::abs(double(a) - top) < std::abs(double(b) - top); });
        std::vector<QPointF> along;
        for (size_t k : order) along.push_back(position(points[k].minute, points[k].altitude));
        anchors.push_back(std::move(along));
    }
    texts.curves = place_curve_labels(name_sizes, anchors, box.adjusted(2, 2, -2, -2), taken);
    return texts;
}

// The boxes in the order marks, minimum altitude, curve names, laid out with the chart's font at
// the widget's present size.
std::vector<QRectF> AltitudeChartView::label_boxes() const {
    const TextLayout texts = text_layout(QFontMetrics(chart_font(font())));
    std::vector<QRectF> boxes = texts.mark_boxes;
    boxes.push_back(texts.min_altitude);
    for (const PlacedLabel& label : texts.curves) boxes.push_back(label.box);
    return boxes;
}

// One entry per curve in curve order, empty where the curve has its highest point at an end, so
// that the indices still match the curves.
std::vector<std::optional<double>> AltitudeChartView::transits() const {
    std::vector<std::optional<double>> minutes;
    for (const ChartCurve& curve : chart_.curves) {
        const std::optional<size_t> index = transit_index(curve.points);
        minutes.push_back(index ? std::optional(curve.points[*index].minute) : std::nullopt);
    }
    return minutes;
}

const QColor& AltitudeChartView::curve_colour(size_t index) {
    // Paul Tol's light scheme, whose colours stay apart for the common forms of colour
    // blindness and show on the dark sky; its light yellow is left out, being the block's.
    static const std::array<QColor, MAX_CHART_OBJECTS> colours = {
        QColor(0x77, 0xaa, 0xdd), QColor(0xee, 0x88, 0x66), QColor(0x44, 0xbb, 0x99), QColor(0xff, 0xaa, 0xbb),
        QColor(0x99, 0xdd, 0xff), QColor(0xbb, 0xcc, 0x33), QColor(0xaa, 0xaa, 0x00), QColor(0xdd, 0xdd, 0xdd)};
    // The index wraps round, so a curve beyond the list gets an earlier colour again. Change the
    // list together with MAX_CHART_OBJECTS: places without a colour in it would hold invalid ones.
    return colours[index % colours.size()];
}

QString AltitudeChartView::title() const { return qt(picture_title(chart_)); }

AltitudeChartView::AltitudeChartView(AltitudeChart chart, QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)) {
    // Without tracking, Qt reports mouse moves only while a button is held, and the tips would not
    // follow the pointer.
    setMouseTracking(true);
    // At this size the margins still leave a plot of 286 by 244 pixels.
    setMinimumSize(640, 360);
}

// The plot is what the fixed margins leave over, so a larger window enlarges the plot and not the
// legend.
QRectF AltitudeChartView::plot_box() const {
    return QRectF(LEFT, TOP, width() - LEFT - AIRMASS_WIDTH - LEGEND_WIDTH, height() - TOP - BOTTOM);
}

QPointF AltitudeChartView::position(double minute, double altitude) const {
    const QRectF box = plot_box();
    // At least 1, so that a span of no length does not divide by zero.
    const double span = std::max(1, chart_.span.last_minute - chart_.span.first_minute);
    // Linear on both axes, with y growing downwards: altitude 40 is 50 of the 100 degrees above
    // LOWEST and lies at half the height. Nothing is clamped here; values outside the ranges give
    // points outside the plot, which callers clip or clamp.
    return {box.left() + (minute - chart_.span.first_minute) / span * box.width(),
            box.bottom() - (altitude - LOWEST) / (HIGHEST - LOWEST) * box.height()};
}

// Searches the sample points, not the lines between them, and gives the text for the nearest one.
// The result is empty when no sample lies closer than TIP_REACH.
std::optional<QString> AltitudeChartView::tip_at(QPointF at) const {
    const ChartCurve* nearest = nullptr;
    size_t index = 0;
    // Squared pixels, like the distances compared with it, which saves the root. The comparison is
    // strict, so the first of two equally near points wins.
    double best = TIP_REACH * TIP_REACH;
    for (const ChartCurve& curve : chart_.curves)
        for (size_t i = 0; i < curve.points.size(); ++i) {
            const QPointF d = position(curve.points[i].minute, curve.points[i].altitude) - at;
            const double distance = d.x() * d.x() + d.y() * d.y();
            if (distance < best) best = distance, nearest = &curve, index = i;
        }
    if (!nearest) return std::nullopt;
    const CurvePoint& p = nearest->points[index];
    // The Moon's distance is read at the index of the curve's point, so moon_distance must hold a
    // value for each point. The clock drops the fraction of a minute.
    return qt(nearest->id + " (" + nearest->type + ")") + "\n" + qt(clock_text(int(std::floor(p.minute)))) +
           " Uhr\nHöhe " + degrees_text(p.altitude) + "\nMondabstand " + degrees_text(nearest->moon_distance[index]);
}

QImage AltitudeChartView::picture() const {
    // As sharp as the screen shows it: at 200 % twice the pixels in each direction.
    const double ratio = devicePixelRatioF();
    // Size in device pixels: a view of 800 by 500 at a ratio of 2 gives 1600 by 1000. Setting the
    // ratio next lets draw go on in the view's own coordinates.
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    draw(painter);
    // Ends the painting before the image is changed and returned.
    painter.end();
    image.setText("Title", title());  // the PNG names its night in its text chunk too
    return image;
}

void AltitudeChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter);
}

// Paints the whole view with any painter whose coordinates are the widget's. The order matters:
// sky, grid and marks lie beneath the curves, and the best times, transits and names on top of
// them.
void AltitudeChartView::draw(QPainter& painter) const {
    painter.fillRect(rect(), BACKGROUND);
    const QRectF box = plot_box();
    // Off for the sky and the straight lines, which stay crisp that way; it is switched on for the
    // curves and off again for the frame.
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The sky of every 20-minute sample, coloured as in the night bar.
    painter.save();
    painter.setClipRect(box);
    for (const ScaleSample& s : chart_.sky) {
        const double x0 = position(s.minute, 0).x(), x1 = position(s.minute + SAMPLE_STEP, 0).x();
        // One pixel wider than the step, so that rounding leaves no gap between neighbouring
        // bands. The clip cuts off what the last band puts beyond the plot.
        painter.fillRect(QRectF(x0, box.top(), x1 - x0 + 1, box.height()), colour(sky_colour(s)));
    }
    painter.restore();

    const QFont font = chart_font(painter.font());
    // Set before text_layout measures, so that measured and drawn texts have the same font.
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const TextLayout texts = text_layout(metrics);

    // Altitude grid every 10°, the horizon a little brighter.
    for (int a = int(LOWEST); a <= int(HIGHEST); a += 10) {
        const double y = position(0, a).y();
        QColor line = GRID;
        line.setAlpha(a == 0 ? 160 : 55);
        painter.setPen(line);
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        painter.setPen(LABEL);
        const QString text = (a < 0 ? QString("−%1°").arg(-a) : QString("%1°").arg(a));
        painter.drawText(QRectF(0, y - 8, LEFT - 6, 16), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // Hourly ticks of the local clock.
    for (int m = (chart_.span.first_minute + 59) / 60 * 60; m <= chart_.span.last_minute; m += 60) {
        const double x = position(m, 0).x();
        painter.setPen(GRID);
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x, box.bottom() + 4));
        painter.setPen(LABEL);
        painter.drawText(QRectF(x - 20, box.bottom() + 6, 40, 14), Qt::AlignCenter, qt(clock_text(m)));
    }

    draw_axes_and_marks(painter, metrics, texts);

    // The minimum altitude.
    const double min_y = position(0, chart_.min_altitude).y();
    painter.setPen(QPen(GRID, 1, Qt::DashLine));
    painter.drawLine(QPointF(box.left(), min_y), QPointF(box.right(), min_y));
    painter.setPen(LABEL);
    painter.drawText(QPointF(texts.min_altitude.left(), texts.min_altitude.top() + metrics.ascent()),
                     qt(min_alt_label(chart_.min_altitude)));

    painter.setRenderHint(QPainter::Antialiasing, true);
    // Two pixels of slack above and below keep a thick line along the plot's edge from being cut
    // in half. Parts of a curve beyond the altitude range are hidden here, not removed from its
    // points.
    painter.setClipRect(box.adjusted(0, -2, 0, 2));
    auto polyline = [&](const std::vector<CurvePoint>& points) {
        QPolygonF line;
        line.reserve(qsizetype(points.size()));
        for (const CurvePoint& p : points) line << position(p.minute, p.altitude);
        return line;
    };
    // The horizon under each curve, along the curve's own azimuths, beneath the curves.
    painter.setPen(QPen(HORIZON, HORIZON_BAND, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const ChartCurve& curve : chart_.curves) {
        // The horizon altitudes are paired with the curve's points by index, so a curve without
        // one for each point gets no band.
        if (curve.horizon.size() != curve.points.size()) continue;
        std::vector<CurvePoint> band;
        for (size_t k = 0; k < curve.points.size(); ++k) band.push_back({curve.points[k].minute, curve.horizon[k]});
        painter.drawPolyline(polyline(band));
    }
    painter.setPen(QPen(MOON, 1.5, Qt::DashLine));
    painter.drawPolyline(polyline(chart_.moon));
    for (size_t i = 0; i < chart_.curves.size(); ++i) {
        const ChartCurve& curve = chart_.curves[i];
        painter.setPen(QPen(curve_colour(i), 2));
        painter.drawPolyline(polyline(curve.points));
        // The block goes over its own curve, but a later curve may still cross it.
        if (curve.block) {
            painter.setPen(QPen(BLOCK, 5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            painter.drawPolyline(polyline(curve.block_points));
            // A block of a few minutes is a dot on the time axis: drawn no narrower than 3 pixels.
            const double x0 = position(curve.block->first, 0).x(), x1 = position(curve.block->second, 0).x();
            // The flat caps add no length to the line, so a block of a minute or two would all but
            // vanish. It gets a bar 3 pixels wide and 10 high at the middle of its time.
            if (x1 - x0 < MIN_BLOCK_WIDTH && !curve.block_points.empty()) {
                const QPointF middle = position((curve.block->first + curve.block->second) / 2.0,
                                                curve.block_points[curve.block_points.size() / 2].altitude);
                painter.fillRect(QRectF(middle.x() - MIN_BLOCK_WIDTH / 2, middle.y() - 5, MIN_BLOCK_WIDTH, 10), BLOCK);
            }
        }
    }
    // Best times last, as the night bar's white line across the curve.
    painter.setPen(QPen(BEST_TIME, 2, Qt::SolidLine, Qt::FlatCap));
    for (const ChartCurve& curve : chart_.curves) {
        const QPointF at = position(curve.best.minute, curve.best.altitude);
        painter.drawLine(at - QPointF(0, BEST_MARK), at + QPointF(0, BEST_MARK));
    }
    // Each transit as a small triangle pointing down at the curve's highest point.
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < chart_.curves.size(); ++i) {
        const std::optional<size_t> index = transit_index(chart_.curves[i].points);
        // No triangle for an object that only rises or only sinks during the night.
        if (!index) continue;
        const QPointF at = position(chart_.curves[i].points[*index].minute, chart_.curves[i].points[*index].altitude);
        painter.setBrush(curve_colour(i));
        // The tip ends 2 pixels above the curve and the base 8 pixels above it, with the curve
        // itself left visible.
        painter.drawPolygon(QPolygonF({at - QPointF(0, 2), at + QPointF(-TRANSIT_MARK, -2 - 1.5 * TRANSIT_MARK),
                                       at + QPointF(TRANSIT_MARK, -2 - 1.5 * TRANSIT_MARK)}));
    }
    painter.setBrush(Qt::NoBrush);
    draw_curve_names(painter, texts);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(GRID);
    painter.drawRect(box);

    // The legend: objects, the Moon, block and best time.
    double x = box.right() + AIRMASS_WIDTH + 4, y = box.top() + 6;
    auto entry = [&](const QPen& pen, const QString& text, bool upright = false) {
        painter.setPen(pen);
        if (upright)
            painter.drawLine(QPointF(x + 11, y - BEST_MARK), QPointF(x + 11, y + BEST_MARK));
        else
            painter.drawLine(QPointF(x, y), QPointF(x + 22, y));
        painter.setPen(LABEL);
        // Text longer than its 176 pixels is shortened with an ellipsis, so that it does not run
        // out of the picture.
        painter.drawText(QRectF(x + 30, y - 9, LEGEND_WIDTH - 44, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, LEGEND_WIDTH - 44));
        y += 20;
    };
    for (size_t i = 0; i < chart_.curves.size(); ++i)
        entry(QPen(curve_colour(i), 2), qt(chart_.curves[i].id + " – " + chart_.curves[i].type));
    y += 6;
    entry(QPen(MOON, 1.5, Qt::DashLine), qt(moon_label(chart_.illumination)));
    entry(QPen(BLOCK, 5, Qt::SolidLine, Qt::FlatCap), "Geplanter Block");
    entry(QPen(BEST_TIME, 2, Qt::SolidLine, Qt::FlatCap), "Beste Zeit", true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LABEL);
    // The same triangle as on the curves, drawn by hand because `entry` knows only lines; the step
    // of 20 pixels below must therefore match its own.
    painter.drawPolygon(QPolygonF({QPointF(x + 11, y + 3), QPointF(x + 11 - TRANSIT_MARK, y - 3),
                                   QPointF(x + 11 + TRANSIT_MARK, y - 3)}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(LABEL);
    painter.drawText(QRectF(x + 30, y - 9, LEGEND_WIDTH - 44, 18), Qt::AlignLeft | Qt::AlignVCenter, "Meridiandurchgang");
    y += 20;
    // The band's entry appears only for a chart that has a horizon, so the note below it moves up
    // when there is none.
    if (chart_.has_horizon) entry(QPen(HORIZON, HORIZON_BAND, Qt::SolidLine, Qt::FlatCap), "Horizont");
    if (std::optional<std::string> note = shown_note(chart_)) {
        y += 10;
        painter.setPen(LABEL);
        painter.drawText(QRectF(x, y - 9, LEGEND_WIDTH - 14, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qt(*note));
    }
}

// The names on a backing of the chart's background, so that they read on every band of the sky
// (and the light blue names on the blue twilight too).
void AltitudeChartView::draw_curve_names(QPainter& painter, const TextLayout& texts) const {
    for (size_t i = 0; i < texts.curves.size(); ++i) {
        const PlacedLabel& label = texts.curves[i];
        // The leader is drawn before the backing is filled, so the name stays clear of it.
        if (label.leader) {
            painter.setPen(QPen(curve_colour(i), 1));
            painter.drawLine(QPointF(label.box.center().x(), label.box.bottom()), *label.leader);
        }
        painter.fillRect(label.box, BACKGROUND);
        painter.setPen(curve_colour(i));
        painter.drawText(label.box, Qt::AlignCenter, qt(chart_.curves[i].id));
    }
}

// Draws the title, the axis titles, the air mass scale and the marks. It runs before the curves
// and without a clip, since nearly all of its texts lie outside the plot.
void AltitudeChartView::draw_axes_and_marks(QPainter& painter, const QFontMetrics& metrics, const TextLayout& texts) const {
    const QRectF box = plot_box();
    painter.setPen(LABEL);
    // The title, as the saved picture carries it.
    QFont bold = painter.font();
    bold.setBold(true);
    // The painter's state is saved around the bold font and around the rotation below, so neither
    // reaches the texts that follow.
    painter.save();
    painter.setFont(bold);
    painter.drawText(QRectF(8, 4, width() - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, title());
    painter.restore();
    // Axis titles: the altitude upright on the left, the local clock below.
    painter.save();
    // The origin moves to the middle of the left margin before the turn, so the text's rectangle
    // can simply be centred on it.
    painter.translate(14, box.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-80, -8, 160, 16), Qt::AlignCenter, "Höhe °");
    painter.restore();
    painter.drawText(QRectF(box.left(), box.bottom() + 26, box.width(), 18), Qt::AlignCenter, qt(time_axis_title(chart_.utc_offset)));
    // The air mass at its altitudes on the right.
    painter.drawText(QRectF(box.right() + 8, position(0, airmass_altitude(3)).y() + 10, AIRMASS_WIDTH - 10, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, "Luftmasse");
    for (double airmass : {1.0, 1.5, 2.0, 3.0}) {
        // Placed through the altitude that has this air mass, so the ticks are unevenly spaced on
        // the linear altitude axis.
        const double y = position(0, airmass_altitude(airmass)).y();
        painter.setPen(GRID);
        painter.drawLine(QPointF(box.right(), y), QPointF(box.right() + 4, y));
        painter.setPen(LABEL);
        // Whole values lose their decimal except the first: the scale reads 1.0, 1.5, 2, 3.
        const QString text = airmass == std::trunc(airmass) && airmass != 1.0 ? QString::number(int(airmass))
                                                                              : QString::number(airmass, 'f', 1);
        painter.drawText(QRectF(box.right() + 8, y - 8, AIRMASS_WIDTH - 10, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    // Sunset, both ends of the darkness, sunrise and the present moment, each with its name in
    // the first row above the plot where it touches no other.
    for (size_t i = 0; i < texts.marks.size(); ++i) {
        // text_layout adds the present moment last, so with `now` set the final mark is the one to
        // draw solid and in its own colour.
        const bool now = chart_.now && i + 1 == texts.marks.size();
        const QPen pen = now ? QPen(NOW, 2) : QPen(LABEL, 1, Qt::DotLine);
        const double x = std::clamp(position(texts.marks[i].minute, 0).x(), box.left(), box.right());
        painter.setPen(pen);
        painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        painter.setPen(pen.color());
        // mark_boxes is read with the mark's index, so the layout has to keep both lists in the
        // same order and of the same length.
        painter.drawText(QPointF(texts.mark_boxes[i].left(), texts.mark_boxes[i].bottom() - metrics.descent()),
                         qt(texts.marks[i].label));
    }
}

void AltitudeChartView::mouseMoveEvent(QMouseEvent* event) {
    std::optional<QString> text = tip_at(event->position());
    // The text stands for the point under the mouse: while it stays the same the open tip is left
    // alone, and so does not flicker with each movement.
    if (text == tip_text_) return;
    hide_tip();
    // Set after hide_tip, which clears it; the other way round the next move would take the tip
    // for a new one.
    tip_text_ = text;
    if (text) tip_ = open_header_tip(this, *text, event->globalPosition().toPoint());
}

void AltitudeChartView::leaveEvent(QEvent*) { hide_tip(); }

// Clears the text along with the tip, so that coming back to the same point opens it again.
void AltitudeChartView::hide_tip() {
    if (tip_) tip_->close();
    tip_ = nullptr;
    tip_text_.reset();
}

// Qt::Window makes this a window of its own although it has a parent. The view and the button are
// created without one and become its children through the layouts. The chart has been moved into
// the view, so the title reads it from there.
AltitudeChartWindow::AltitudeChartWindow(QWidget* owner, Desktop* desktop, AltitudeChart chart, QString save_folder)
    : QWidget(owner, Qt::Window), desktop_(desktop), save_folder_(std::move(save_folder)), view_(new AltitudeChartView(std::move(chart))),
      save_(new QPushButton("Bild speichern unter …")) {
    setAttribute(Qt::WA_DeleteOnClose);
    close_with_owner(this, owner);
    close_on_escape(this);
    setWindowTitle(qt(chart_title(view_->chart().day)));
    resize(980, 560);
    connect(save_, &QPushButton::clicked, this, &AltitudeChartWindow::save_image);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
}

// Asks for a file name, encodes the picture in memory and then writes it. Cancelling the dialog
// ends it without a message.
void AltitudeChartWindow::save_image() {
    SaveDialog dialog;
    dialog.default_suffix = "png";
    const std::chrono::year_month_day day = view_->chart().day;
    dialog.initial_name = qt("Hoehenverlauf_" + iso_date(day) + ".png");
    dialog.initial_folder = save_folder_;
    dialog.filters = {{"PNG-Bild", "*.png"}};
    std::optional<QString> path = desktop_->save_file_name(this, dialog);
    if (!path) return;
    QByteArray bytes;
    // The PNG is encoded into memory first, so the target file is not touched until the bytes to
    // write are at hand. The picture has the view's present size, so enlarging the window enlarges
    // the saved image.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view_->picture().save(&buffer, "PNG");
    if (Result<void> saved = save_atomically(*path, bytes); !saved)
        return desktop_->message(this, MessageKind::Error,
                                 "Bild speichern fehlgeschlagen:\n" + QString::fromStdString(saved.message()));
    // Reached only after a successful write. The callback gets the file's name without its folder,
    // and may be empty.
    if (saved_) saved_(QFileInfo(*path).fileName());
}

}  // namespace zelvaro
