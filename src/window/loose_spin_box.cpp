/*
 * Steps a number by the arrows within a range but treats the field as plain text, so typed input
 * stays unchanged until an arrow is used.
 */
#include "window/loose_spin_box.h"

#include <QLineEdit>
#include <algorithm>

#include "session/form_input.h"

namespace zelvaro {

LooseSpinBox::LooseSpinBox(double minimum, double maximum, double step, const QString& text, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum), step_(step) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(text);
}

QString LooseSpinBox::text_value() const { return lineEdit()->text(); }

void LooseSpinBox::set_text_value(const QString& text) { lineEdit()->setText(text); }

void LooseSpinBox::stepBy(int steps) {
    // Text that is no number is left alone: there is nothing to step from.
    auto value = read_number(text_value().toStdString());
    if (!value) return;
    // The result is clamped, not the starting value: with a range of 10 to 60 and a step of 5, one
    // step down from a typed 75 gives 60.0, not 70.0.
    double stepped = std::clamp(*value + steps * step_, minimum_, maximum_);
    lineEdit()->setText(QString::number(stepped, 'f', 1));
}

// Together with the empty fixup this keeps Qt from rejecting or rewriting typed text.
QValidator::State LooseSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

void LooseSpinBox::fixup(QString&) const {}

// A number outside the range can still step back towards it: at 75 in a range of 10 to 60, just
// the down arrow is enabled.
QAbstractSpinBox::StepEnabled LooseSpinBox::stepEnabled() const {
    auto value = read_number(text_value().toStdString());
    if (!value) return StepNone;
    StepEnabled enabled = StepNone;
    if (*value < maximum_) enabled |= StepUpEnabled;
    if (*value > minimum_) enabled |= StepDownEnabled;
    return enabled;
}

}  // namespace zelvaro
