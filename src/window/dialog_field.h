#pragma once
// A captioned line of a dialog's form, filled with the engine's text.
#include <QFormLayout>
#include <QLineEdit>
#include <string>

#include "window/qt_text.h"

namespace zelvaro {

inline QLineEdit* dialog_field(QFormLayout* layout, const QString& caption, const std::string& text, const QString& tip) {
    auto* edit = new QLineEdit(qt_text(text));
    edit->setToolTip(tip);
    layout->addRow(caption, edit);
    return edit;
}

}  // namespace zelvaro
