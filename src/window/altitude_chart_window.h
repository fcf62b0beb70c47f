#pragma once
// "Höhenverlauf – <Datum>": altitude over the night of up to eight planned rows, drawn with
// QPainter in the night bar's colours, with a hover tip and a PNG save.
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "planning/altitude_chart.h"

class QFontMetrics;
class QPushButton;

namespace zelvaro {

class Desktop;

// The drawing itself. The plot box and the mapping of minutes and degrees to pixels are
// public so that tests can compare pixels with the chart's data.
class AltitudeChartView : public QWidget {
    Q_OBJECT
public:
    explicit AltitudeChartView(AltitudeChart chart, QWidget* parent = nullptr);
    const AltitudeChart& chart() const { return chart_; }

    QRectF plot_box() const;
    QPointF position(double minute, double altitude) const;
    // The tip for the curve point nearest to `at` (within 12 pixels): object and type, local
    // time, altitude and Moon distance.
    std::optional<QString> tip_at(QPointF at) const;
    // The chart drawn at the view's size and the screen's pixel ratio, with its title in the
    // picture and in its "Title" text.
    QImage picture() const;
    // Every name the chart writes over or above the plot (curves, the Sun's moments, now), as
    // boxes in the view's coordinates; none touches another.
    std::vector<QRectF> label_boxes() const;
    // The minute of each curve's transit (its highest point inside the night), none at an edge.
    std::vector<std::optional<double>> transits() const;
    // "Höhenverlauf – 02.08.2026 – 52.52° N, 13.405° O – UTC+2.0".
    QString title() const;
    QLabel* tip() const { return tip_; }

    static const QColor& curve_colour(size_t index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TextLayout;
    TextLayout text_layout(const QFontMetrics& metrics) const;
    void draw(QPainter& painter) const;
    // The title, the axis titles, the air mass scale and the marks of the Sun and of now.
    void draw_axes_and_marks(QPainter& painter, const QFontMetrics& metrics, const TextLayout& texts) const;
    void draw_curve_names(QPainter& painter, const TextLayout& texts) const;
    void hide_tip();

    AltitudeChart chart_;
    QPointer<QLabel> tip_;
    std::optional<QString> tip_text_;
};

// A top-level window owned by `owner` (closed and freed with it, freed when closed, and
// closed by Escape); its picture is proposed in `save_folder`.
class AltitudeChartWindow : public QWidget {
    Q_OBJECT
public:
    AltitudeChartWindow(QWidget* owner, Desktop* desktop, AltitudeChart chart, QString save_folder = {});
    AltitudeChartView* view() const { return view_; }
    QPushButton* save_button() const { return save_; }
    // "Bild speichern unter …": PNG through the desktop's dialog, written atomically; the
    // report learns the file's name.
    void save_image();
    void set_saved_report(std::function<void(const QString& file_name)> report) { saved_ = std::move(report); }

private:
    Desktop* desktop_;
    QString save_folder_;
    AltitudeChartView* view_;
    QPushButton* save_;
    std::function<void(const QString&)> saved_;
};

}  // namespace zelvaro
