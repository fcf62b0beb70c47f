#pragma once
// The calendar of a season plan: a row per night with its date and the Moon's lit part, and a
// coloured bar per filter block with its target, filter and minutes, on one axis from 18:00 to
// 06:00. A double-click on a night asks for its plan.
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "season/season_plan.h"

class QLabel;

namespace zelvaro {

class SeasonCalendar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 22;
    static constexpr int LABEL_WIDTH = 170;  // date and Moon
    static constexpr int FIRST_MINUTE = 360;  // minute index of 18:00
    static constexpr int LAST_MINUTE = 1080;  // … of 06:00

    explicit SeasonCalendar(QWidget* parent = nullptr);
    // `ids` give each target its colour, in the project's order.
    void set_plan(const SeasonPlan& plan, const std::vector<std::string>& ids);
    // The night under `point`, or -1.
    int night_at(QPoint point) const;
    // The colour of the target `id` (the project's order, eight colours in turn).
    QColor colour_of(const std::string& id) const;
    // Where a block lies in the widget.
    QRect block_rect(int night, const FilterBlock& block) const;
    QSize sizeHint() const override;
    // The tip of the bar under `point`: its target, filter, time and hours; none off the bars.
    std::optional<QString> tip_at(QPoint point) const;
    // The tip open now, if any.
    QLabel* tip() const;

signals:
    void night_activated(int night);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int x_of(int minute) const;
    void hide_tip();
    QPointer<QLabel> tip_;
    std::optional<QString> tip_text_;
    std::vector<SeasonNight> nights_;
    std::vector<std::string> ids_;
};

}  // namespace zelvaro
