#pragma once
// The calendar sheet at the end of the date field, named "Kalender", that opens a calendar in
// German; the day chosen there is written into the field as the field writes dates
// (YYYY-MM-DD).
class QAction;
class QLineEdit;

namespace zelvaro {

QAction* add_calendar_button(QLineEdit* date_field);

}  // namespace zelvaro
