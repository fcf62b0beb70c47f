#include "window/calendar_button.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include "planning/form_input.h"
#include "window/screen_fit.h"

namespace zelvaro {
namespace {

// The field's date where it reads as one, else today.
QDate shown_date(const QLineEdit* field) {
    auto day = read_date(field->text().toStdString());
    if (!day) return QDate::currentDate();
    return QDate(int(day->year()), int(unsigned(day->month())), int(unsigned(day->day())));
}

void open_calendar(QToolButton* button, QLineEdit* field) {
    auto* popup = new QWidget(button, Qt::Popup);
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
    place_popup(popup, button->mapToGlobal(QPoint(0, button->height())), QPoint(0, 0));
    popup->show();
    calendar->setFocus();
}

}  // namespace

QToolButton* calendar_button(QLineEdit* date_field) {
    auto* button = new QToolButton;
    button->setText("Kalender");
    QObject::connect(button, &QToolButton::clicked, button, [button, date_field] { open_calendar(button, date_field); });
    return button;
}

}  // namespace zelvaro
