#include "window/calendar_button.h"

#include <QCalendarWidget>
#include <QDate>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QLocale>
#include <QAction>
#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/form_input.h"
#include "window/screen_fit.h"

namespace zelvaro {
namespace {

// The field's date where it reads as one, else today.
QDate shown_date(const QLineEdit* field) {
    auto day = read_date(field->text().toStdString());
    if (!day) return QDate::currentDate();
    return QDate(int(day->year()), int(unsigned(day->month())), int(unsigned(day->day())));
}

void open_calendar(QLineEdit* field) {
    auto* popup = new QWidget(field, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    calendar->setSelectedDate(shown_date(field));
    layout->addWidget(calendar);
    QObject::connect(calendar, &QCalendarWidget::clicked, popup, [popup, field](QDate day) {
        field->setText(day.toString(Qt::ISODate));
        popup->close();
    });
    QObject::connect(calendar, &QCalendarWidget::activated, popup, [popup, field](QDate day) {
        field->setText(day.toString(Qt::ISODate));
        popup->close();
    });
    popup->adjustSize();
    place_popup(popup, field->mapToGlobal(QPoint(0, field->height())), QPoint(0, 0));
    popup->show();
    calendar->setFocus();
}

// A small sheet of a calendar: a frame, its top bar and three rows of days, drawn at twice the
// size so that it stays sharp on a screen at 200 %; with focus, on the highlight's colour.
QIcon calendar_icon(const QColor& ink, const QColor& focus = Qt::transparent) {
    QPixmap sheet(32, 32);
    sheet.setDevicePixelRatio(2);
    sheet.fill(focus);
    QPainter painter(&sheet);
    painter.setPen(QPen(ink, 1));
    painter.drawRect(QRectF(1.5, 2.5, 13, 12));
    painter.fillRect(QRectF(1.5, 2.5, 13, 3), ink);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.fillRect(QRectF(3.5 + column * 3, 7 + row * 2.5, 1.5, 1.5), ink);
    painter.end();
    return QIcon(sheet);
}

// Swaps the button's icon as its focus comes and goes.
class FocusIcon : public QObject {
public:
    FocusIcon(QObject* parent, QAction* action, const QPalette& colours)
        : QObject(parent), action_(action), plain_(calendar_icon(colours.color(QPalette::Text))),
          focused_(calendar_icon(colours.color(QPalette::HighlightedText), colours.color(QPalette::Highlight))) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) action_->setIcon(focused_);
        if (event->type() == QEvent::FocusOut) action_->setIcon(plain_);
        return QObject::eventFilter(watched, event);
    }

private:
    QAction* action_;
    QIcon plain_, focused_;
};

}  // namespace

QAction* add_calendar_button(QLineEdit* date_field) {
    // Inside the field, so the form keeps its width; the name is what the help calls it.
    QAction* action = date_field->addAction(calendar_icon(date_field->palette().color(QPalette::Text)),
                                            QLineEdit::TrailingPosition);
    action->setText("Kalender");
    action->setToolTip("Öffnet einen Kalender; der gewählte Tag wird als Datum übernommen.");
    QObject::connect(action, &QAction::triggered, date_field, [date_field] { open_calendar(date_field); });
    // The field's button is Tab's as well, Space opens it; with focus it shows on the highlight.
    if (auto* button = date_field->findChild<QToolButton*>()) {
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName("Kalender");
        button->installEventFilter(new FocusIcon(button, action, date_field->palette()));
    }
    // The field grows by the button's room: Qt's 16 px icon with a quarter of it on either side.
    date_field->setFixedWidth(date_field->minimumWidth() + 16 + 2 * 4 + 4);
    return action;
}

}  // namespace zelvaro
