#include "window/tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include "window/screen_fit.h"

namespace zelvaro {

QLabel* make_popup_label(QWidget* owner, const QString& text, int margin_x, int margin_y, PopupBorder border) {
    constexpr int WRAP = 330;
    auto* label = new QLabel(text, owner, Qt::ToolTip | Qt::FramelessWindowHint);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setIndent(0);  // no extra indent beside the border
    // Padding inside the border, in the tooltip colours; a frame would draw its border
    // inside the margins instead.
    const QString base = label->palette().color(QPalette::ToolTipBase).name();
    const QString ink = label->palette().color(QPalette::ToolTipText).name();
    label->setStyleSheet(QString("QLabel { background-color: %1; color: %2; padding: %3px %4px; border: %5; }")
                             .arg(base, ink)
                             .arg(margin_y)
                             .arg(margin_x)
                             .arg(border == PopupBorder::solid ? "1px solid " + ink : QString("none")));
    QFontMetrics metrics(label->font());
    int natural = 0;
    // The widest line decides, since line breaks in the text are kept.
    for (const QString& line : text.split('\n')) natural = std::max(natural, metrics.horizontalAdvance(line));
    if (natural > WRAP) {
        label->setWordWrap(true);
        // The width includes padding and border, so that the text itself keeps 330 pixels: with
        // margin_x 8 and a solid border, 330 + 16 + 2 = 348.
        label->setFixedWidth(WRAP + 2 * margin_x + (border == PopupBorder::solid ? 2 : 0));
    }
    // Callers place the label by its size before it is shown, so the size must be settled here.
    label->adjustSize();
    return label;
}

void close_other_popups(const QWidget* kept) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != kept && window->windowType() == Qt::ToolTip && window->isVisible()) window->close();
}

Tooltip::Tooltip(QWidget* widget, QString text) : QObject(widget), widget_(widget), text_(std::move(text)) {
    widget_->installEventFilter(this);
    // An open list or menu takes every pointer event, so no leave arrives while it is open, and
    // none after it closes elsewhere: the pointer's place is checked while the tip is open.
    watch_ = new QTimer(this);
    watch_->setInterval(150);
    connect(watch_, &QTimer::timeout, this, [this] {
        if (gone()) hide();
    });
}

void Tooltip::show() {
    if ((popup_ && popup_->isVisible()) || text_.isEmpty()) return;
    hide();  // one closed from outside
    popup_ = make_popup_label(widget_, shown_text(), 8, 5, PopupBorder::solid);
    place_popup(popup_, QCursor::pos(), QPoint(14, 14));
    close_other_popups(popup_);
    popup_->show();
    qApp->installEventFilter(this);
    watch_->start();
}

QString Tooltip::shown_text() const {
    const QString more = more_ ? more_() : QString();
    return more.isEmpty() ? text_ : text_ + "\n" + more;
}

void Tooltip::hide() {
    watch_->stop();
    qApp->removeEventFilter(this);
    if (!popup_) return;
    popup_->close();
    popup_ = nullptr;
}

bool Tooltip::gone() const {
    if (!popup_ || !popup_->isVisible()) return true;
    if (!widget_->isVisible() || QApplication::activePopupWidget()) return true;
    const QRect area(widget_->mapToGlobal(QPoint(0, 0)), widget_->size());
    return !area.contains(QCursor::pos());
}

bool Tooltip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Enter) show();
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) hide();
    }
    if (!popup_) return false;
    // Only while open: whatever the user does next, anywhere, the help has done its work.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::FocusOut:
        case QEvent::ApplicationDeactivate:
        case QEvent::WindowDeactivate:
            hide();
            break;
        case QEvent::Show:
            // A list, menu or dialog opening over the control.
            if (auto* shown = qobject_cast<QWidget*>(watched); shown && shown->isWindow() && shown != popup_ &&
                                                                 shown->windowType() != Qt::ToolTip)
                hide();
            break;
        default: break;
    }
    return false;
}

}  // namespace zelvaro
