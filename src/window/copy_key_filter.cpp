#include "window/copy_key_filter.h"

#include <QKeyEvent>

namespace zelvaro {

bool CopyKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The key code is the letter whatever Shift or Caps Lock make of it.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
            copy_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelvaro
