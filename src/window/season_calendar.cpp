/*
 * Draws a season plan as one row per night and answers the mouse over it. Painting and hit testing
 * share the same geometry: x_of turns minutes into pixels, block_rect builds a bar from it, and
 * tip_at tests the pointer against that bar. set_plan replaces the nights and ids that the other
 * methods read. The open tip and its text are set on a mouse move and cleared together in
 * hide_tip.
 */
#include "window/season_calendar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "base/clock_text.h"
#include "base/number_text.h"
#include "planning/dates.h"
#include "window/hover_popups.h"
#include "window/qt_text.h"

namespace zelvaro {
namespace {

// Eight colours that stay apart for colour-blind eyes (Paul Tol's "light" scheme).
const QColor TARGET_COLOURS[] = {QColor(0x77, 0xaa, 0xdd), QColor(0xee, 0x88, 0x66), QColor(0x44, 0xbb, 0x99),
                                 QColor(0xff, 0xaa, 0xbb), QColor(0x99, 0xdd, 0xff), QColor(0xbb, 0xcc, 0x33),
                                 QColor(0xaa, 0xaa, 0x00), QColor(0xdd, 0xdd, 0xdd)};
constexpr int HOUR = 60;

}  // namespace

SeasonCalendar::SeasonCalendar(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(LABEL_WIDTH + 360);
    // Without tracking, Qt sends move events only while a button is held, and hovering would open
    // no tip.
    setMouseTracking(true);
}

void SeasonCalendar::set_plan(const SeasonPlan& plan, const std::vector<std::string>& ids) {
    // An open tip describes a block of the plan about to be replaced.
    hide_tip();
    nights_ = plan.nights;
    ids_ = ids;
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

QSize SeasonCalendar::sizeHint() const { return {LABEL_WIDTH + 600, ROW_HEIGHT * (int(nights_.size()) + 1)}; }

int SeasonCalendar::night_at(QPoint point) const {
    const int row = point.y() / ROW_HEIGHT - 1;  // the first row holds the hours
    // Integer division rounds toward zero, so y = -30 would give row -2; the test on y turns
    // everything above the first night into -1. With rows of 22, y = 50 gives row 1, the second
    // night.
    return point.y() >= ROW_HEIGHT && row < int(nights_.size()) ? row : -1;
}

QColor SeasonCalendar::colour_of(const std::string& id) const {
    auto it = std::find(ids_.begin(), ids_.end(), id);
    // An unknown id takes the first colour. The ninth target, index 8, wraps round to that colour
    // too.
    const std::size_t index = it == ids_.end() ? 0 : std::size_t(it - ids_.begin());
    return TARGET_COLOURS[index % std::size(TARGET_COLOURS)];
}

int SeasonCalendar::x_of(int minute) const {
    const int span = std::max(1, width() - LABEL_WIDTH - 24);  // room for the last hour's label
    const int clamped = std::clamp(minute, FIRST_MINUTE, LAST_MINUTE);
    // Multiplied before dividing, as the integer quotient alone would be 0 short of the axis end.
    // At width 770 the span is 576, so minute 720 lands at 170 + 360 * 576 / 720 = 458.
    return LABEL_WIDTH + (clamped - FIRST_MINUTE) * span / (LAST_MINUTE - FIRST_MINUTE);
}

QRect SeasonCalendar::block_rect(int night, const FilterBlock& block) const {
    const int top = ROW_HEIGHT * (night + 1) + 2;
    const int left = x_of(block.start_minute);
    // At least 3 pixels, so that a very short block, or one clamped wholly to an edge of the axis,
    // can still be seen and hovered.
    return QRect(left, top, std::max(3, x_of(block.end_minute) - left), ROW_HEIGHT - 4);
}

void SeasonCalendar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QColor grid = palette().mid().color();
    p.setPen(palette().text().color());
    for (int minute = FIRST_MINUTE; minute <= LAST_MINUTE; minute += 2 * HOUR) {
        const int x = x_of(minute);
        p.setPen(grid);
        p.drawLine(x, ROW_HEIGHT, x, height());
        p.setPen(palette().text().color());
        p.drawText(QRect(x - 30, 0, 60, ROW_HEIGHT), Qt::AlignCenter, qt_text(clock_text(minute)));
    }
    for (std::size_t i = 0; i < nights_.size(); ++i) {
        const SeasonNight& night = nights_[i];
        const int top = ROW_HEIGHT * (int(i) + 1);
        // The stripe goes first, since it would cover the row's text and bars.
        if (i % 2 == 1) p.fillRect(QRect(0, top, width(), ROW_HEIGHT), palette().alternateBase());
        p.setPen(palette().text().color());
        p.drawText(QRect(4, top, LABEL_WIDTH - 8, ROW_HEIGHT), Qt::AlignVCenter | Qt::AlignLeft,
                   qt_text(german_date(night.night) + "  Mond " + fixed_text(100 * night.moon_illumination, 0) + " %"));
        for (const FilterBlock& block : night.blocks) {
            const QRect bar = block_rect(int(i), block);
            p.fillRect(bar, colour_of(block.id));
            p.setPen(Qt::black);
            // Where a target's next filter begins, a dark line parts the two.
            p.drawLine(bar.topLeft(), bar.bottomLeft());
            const QString label = qt_text(block.id + " " + block.filter + " " + std::to_string(block.end_minute - block.start_minute));
            p.drawText(bar.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(label, Qt::ElideRight, bar.width() - 4));
        }
    }
}

std::optional<QString> SeasonCalendar::tip_at(QPoint point) const {
    const int night = night_at(point);
    if (night < 0) return std::nullopt;
    for (const FilterBlock& block : nights_[std::size_t(night)].blocks) {
        if (!block_rect(night, block).contains(point)) continue;
        // Computed in double to keep part hours: 30 frames of 300 s give 2.5.
        const double hours = double(block.frames) * block.frame_seconds / 3600;
        return qt_text(block.id + ", Filter " + block.filter + "\n" + german_date(nights_[std::size_t(night)].night) + ", " +
                       clock_text(block.start_minute) + "–" + clock_text(block.end_minute) + " (" +
                       std::to_string(block.end_minute - block.start_minute) + " min)\n" + std::to_string(block.frames) +
                       (block.frames == 1 ? " Bild" : " Bilder") + " zu " + std::to_string(block.frame_seconds) + " s: " +
                       fixed_text(hours, 1) + " h");
    }
    return std::nullopt;
}

void SeasonCalendar::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<QString> text = tip_at(event->position().toPoint());
    // Equal text means the same bar, or still none, so the tip stays where it opened.
    if (text == tip_text_) return;
    // Must precede the assignment below, because hide_tip also clears tip_text_.
    hide_tip();
    tip_text_ = text;
    if (text) tip_ = open_header_tip(this, *text, event->globalPosition().toPoint());
}

void SeasonCalendar::leaveEvent(QEvent*) { hide_tip(); }

bool SeasonCalendar::event(QEvent* event) {
    // Over a bar its own tip stands; the calendar's help only elsewhere.
    if (event->type() == QEvent::ToolTip && tip_text_) return true;
    return QWidget::event(event);
}

QLabel* SeasonCalendar::tip() const { return tip_; }

void SeasonCalendar::hide_tip() {
    // The QPointer becomes null when the label is destroyed elsewhere, so no dead tip is closed.
    if (tip_) tip_->close();
    tip_ = nullptr;
    tip_text_.reset();
}

void SeasonCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    const int night = night_at(event->position().toPoint());
    // The signal carries an index into the nights of the last set_plan, not a date.
    if (night >= 0) emit night_activated(night);
}

}  // namespace zelvaro
