#pragma once
// The button beside "Datum" that opens a calendar in German; the day chosen there is
// written into the date field as the field writes dates (YYYY-MM-DD).
class QLineEdit;
class QToolButton;

namespace zelvaro {

QToolButton* calendar_button(QLineEdit* date_field);

}  // namespace zelvaro
